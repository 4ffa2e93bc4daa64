// The demonstrator's one window: the function selector, the three masked fields, the run and
// contact buttons, the choice of the plain algorithms, and the result box.
#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quilix::gui {

class MaskEdit;
class RadioGroupBox;

inline constexpr char kApplicationTitle[] = "Quilix library demonstrator";

class TForm1 : public QWidget {
 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Shows the argument's label and field for the three functions that take one.
  void RadioGroupClick(QObject* sender);
  void RunClick(QObject* sender);
  void Button1Click(QObject* sender);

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

 protected:
  // GroupBox1 keeps to the bottom edge at full width; Label6 and Button1 keep their right margin.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Arrange(const QSize& client);
};

}  // namespace quilix::gui
