/*
 * Runs one evaluation on a worker thread and brings its progress and outcome back to the object's
 * own thread. The worker emits no signal itself: it posts events, which event() turns into
 * Progress and Finished. Both threads use the cancellation token during a run, so it must outlive
 * the worker, which is joined on its finishing event or in the destructor.
 */
#include "app/background_run.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

#include <quilix/errors.h>

namespace quilix::gui {
namespace {

// Posted by the evaluating thread; an event still queued when the object goes goes with it.
class ProgressEvent : public QEvent {
 public:
  static inline const auto kType = static_cast<QEvent::Type>(QEvent::registerEventType());
  ProgressEvent(std::uint64_t done, std::uint64_t total)
      : QEvent(kType), done(done), total(total) {}
  std::uint64_t done;
  std::uint64_t total;
};

class FinishedEvent : public QEvent {
 public:
  static inline const auto kType = static_cast<QEvent::Type>(QEvent::registerEventType());
  explicit FinishedEvent(BackgroundRun::Outcome outcome)
      : QEvent(kType), outcome(std::move(outcome)) {}
  BackgroundRun::Outcome outcome;
};

}  // namespace

BackgroundRun::~BackgroundRun() {
  if (worker_.joinable()) {
    token_->Cancel();
    worker_.join();
  }
}

void BackgroundRun::Start(const RunRequest& request) {
  // Needs the previous worker to be joined already: this destroys the token it used, and assigning
  // to a std::thread that is still joinable ends the program.
  token_ = std::make_unique<CancellationToken>();
  Configuration configuration = request.configuration;
  configuration.cancellation = token_.get();
  configuration.progress = [this](std::uint64_t done, std::uint64_t total) {
    QCoreApplication::postEvent(this, new ProgressEvent(done, total));
  };
  worker_ = std::thread([this, configuration, request] {
    Outcome outcome;
    try {
      // The values of the run live and die on this thread; only the text crosses over.
      if (request.function) {
        Evaluation run =
            EvaluateTimed(configuration, *request.function, request.passes, request.argument);
        outcome.text = std::move(run.text);
        outcome.numerator_words = run.value.numerator.Size();
        outcome.denominator_words = run.value.denominator.Size();
      }
    } catch (const ECancelled&) {
      outcome.kind = Outcome::Kind::kCancelled;
    } catch (const Exception& error) {
      outcome.kind = Outcome::Kind::kFailed;
      outcome.message = error.Message();
    } catch (...) {
      outcome.kind = Outcome::Kind::kFailed;
    }
    QCoreApplication::postEvent(this, new FinishedEvent(std::move(outcome)));
  });
  // The outcome is handled on this thread's event loop, so after this.
  running_ = true;
}

void BackgroundRun::Cancel() {
  if (running_) {
    token_->Cancel();
  }
}

bool BackgroundRun::event(QEvent* event) {
  if (event->type() == ProgressEvent::kType) {
    const auto* progress = static_cast<ProgressEvent*>(event);
    emit Progress(progress->done, progress->total);
    return true;
  }
  if (event->type() == FinishedEvent::kType) {
    // The finishing event is the last thing the worker posts, so this join hardly waits. Clearing
    // running_ before the signal lets a slot of Finished start the next run.
    worker_.join();
    running_ = false;
    // The outcome belongs to the event, which the event loop deletes after delivery, so a slot
    // that needs it later must copy it.
    emit Finished(static_cast<FinishedEvent*>(event)->outcome);
    return true;
  }
  return QObject::event(event);
}

}  // namespace quilix::gui
