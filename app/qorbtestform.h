// The demonstrator's one window: the function selector, the three masked fields, the run and
// contact buttons, the choice of the plain algorithms, and the result box.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <optional>

#include "app/background_run.h"
#include "app/busy_cursor.h"
#include "run/run_command.h"
#include "run/run_record.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quilix::gui {

class HistoryWindow;
class MaskEdit;
class RadioGroupBox;
class RunHistory;

inline constexpr char kApplicationTitle[] = "Quilix library demonstrator";

class TForm1 : public QWidget {
 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Shows the argument's label and field for the three functions that take one.
  void RadioGroupClick(QObject* sender);
  // Starts a run, or cancels the one going once the double-click interval has passed since it
  // started, so that the second click of a double click does not cancel the run the first one
  // started.
  void RunClick(QObject* sender);
  void Button1Click(QObject* sender);
  // Puts a history row's inputs back into the fields, the engine's box and the selector; nothing
  // while a run goes.
  void RestoreRun(const RunRecord& record);

  // A run is being evaluated; Run reads "Cancel" meanwhile.
  bool Running() const { return background_.Running(); }

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* TimeEllapsed;
  QGroupBox* GroupBox1;
  QPlainTextEdit* Result;
  RadioGroupBox* RadioGroup;
  MaskEdit* Passes;
  MaskEdit* Argument;
  MaskEdit* SimplifyThreshold;
  QPushButton* Run;
  QLabel* Label6;
  QPushButton* Button1;
  // Read by each run: checked runs the reference algorithms, unchecked the fast ones.
  QCheckBox* PlainAlgorithms;
  // The passes done of the run going, in the free space below Run; hidden between runs.
  QProgressBar* Progress;
  // Opens the run history (Ctrl+H does too), right of the elapsed time.
  QPushButton* History;
  RunHistory* Runs;
  HistoryWindow* HistoryView;

 protected:
  // GroupBox1 keeps to the bottom edge at full width; Label6 and Button1 keep their right margin.
  void resizeEvent(QResizeEvent* event) override;
  // Closing during a run cancels it, so that the process ends at once.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Arrange(const QSize& client);
  void SetRunning(bool running);
  void RunFinished(const BackgroundRun::Outcome& outcome);
  // The history's row of the run that ended, from the inputs it started with.
  void AddToHistory(const BackgroundRun::Outcome& outcome, std::int32_t elapsed_ms);

  BackgroundRun background_;
  RunRequest request_;
  // The argument field's text when the run started.
  std::string argument_text_;
  std::optional<BusyCursor> busy_;
  QString caption_before_;
  QTimer* ticker_;
  QElapsedTimer started_;
};

}  // namespace quilix::gui
