// One run's evaluation on a thread of its own, so that the window stays responsive: progress and
// the outcome come back as signals on the interface thread.
#pragma once

#include <QObject>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "run/run_command.h"

namespace quilix::gui {

class BackgroundRun : public QObject {
  Q_OBJECT

 public:
  struct Outcome {
    enum class Kind { kDone, kFailed, kCancelled };
    Kind kind = Kind::kDone;
    // kDone: the result text, none for an index outside the selector, and the stored words of
    // the fraction behind it.
    std::optional<std::string> text;
    std::size_t numerator_words = 0;
    std::size_t denominator_words = 0;
    // kFailed: the error's message, empty for an error of a foreign class.
    std::string message;
  };

  explicit BackgroundRun(QObject* parent = nullptr) : QObject(parent) {}
  // Cancels a run still going and waits for its thread.
  ~BackgroundRun() override;
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  bool Running() const { return running_; }
  // Evaluates the request's function; one run at a time.
  void Start(const RunRequest& request);
  // The run ends soon after with a kCancelled outcome, unless it finished first.
  void Cancel();

 signals:
  void Progress(quint64 done, quint64 total);
  void Finished(const quilix::gui::BackgroundRun::Outcome& outcome);

 protected:
  // The evaluating thread's reports and its outcome, arriving on this object's thread.
  bool event(QEvent* event) override;

 private:
  bool running_ = false;
  std::unique_ptr<CancellationToken> token_;
  std::thread worker_;
};

}  // namespace quilix::gui
