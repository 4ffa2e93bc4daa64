#include "app/background_run.h"

#include <utility>

#include "platform/errors.h"

namespace quilix::gui {

BackgroundRun::~BackgroundRun() {
  if (worker_.joinable()) {
    token_->Cancel();
    worker_.join();
  }
}

void BackgroundRun::Start(const RunRequest& request) {
  token_ = std::make_unique<CancellationToken>();
  Configuration configuration = request.configuration;
  configuration.cancellation = token_.get();
  // Posted to this object, so a report still queued when it goes is dropped with it.
  configuration.progress = [this](std::uint64_t done, std::uint64_t total) {
    QMetaObject::invokeMethod(
        this, [this, done, total] { emit Progress(done, total); }, Qt::QueuedConnection);
  };
  running_ = true;
  worker_ = std::thread([this, configuration, request] {
    Outcome outcome;
    try {
      // The values of the run live and die on this thread; only the text crosses over.
      Evaluation run =
          EvaluateTimed(configuration, request.function, request.passes, request.argument);
      if (run.value) {
        outcome.text = std::move(run.text);
      }
    } catch (const ECancelled&) {
      outcome.kind = Outcome::Kind::kCancelled;
    } catch (const Exception& error) {
      outcome.kind = Outcome::Kind::kFailed;
      outcome.message = error.Message();
    } catch (...) {
      outcome.kind = Outcome::Kind::kFailed;
    }
    QMetaObject::invokeMethod(
        this,
        [this, outcome = std::move(outcome)] {
          worker_.join();
          running_ = false;
          emit Finished(outcome);
        },
        Qt::QueuedConnection);
  });
}

void BackgroundRun::Cancel() {
  if (running_) {
    token_->Cancel();
  }
}

}  // namespace quilix::gui
