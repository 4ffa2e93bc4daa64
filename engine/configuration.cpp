/*
 * Keeps a chain of configuration scopes for each thread. A scope saves the previous scope and
 * cancellation token when it is built and puts them back when destroyed, so scopes must end in the
 * reverse order of their creation. Progress reports go to the innermost scope, where an open span
 * turns the count of one part into a count over the whole.
 */
#include <quilix/configuration.h>

#include <atomic>

namespace quilix {
namespace {

constexpr auto kReportInterval = std::chrono::milliseconds(200);

std::atomic<Engine> default_engine{Engine::kFast};
thread_local ConfigurationScope* active_scope = nullptr;
thread_local const Configuration* active = nullptr;

}  // namespace

ConfigurationScope::ConfigurationScope(const Configuration& configuration)
    : configuration_(configuration),
      outer_(active_scope),
      outer_cancellation_(platform::SetCurrentCancellation(configuration_.cancellation)),
      last_report_(std::chrono::steady_clock::now()) {
  active_scope = this;
  active = &configuration_;
}

ConfigurationScope::~ConfigurationScope() {
  platform::SetCurrentCancellation(outer_cancellation_);
  active_scope = outer_;
  active = outer_ != nullptr ? &outer_->configuration_ : nullptr;
}

const Configuration* ActiveConfiguration() noexcept {
  return active;
}

void ReportProgress(std::uint64_t done, std::uint64_t total) {
  ConfigurationScope* scope = active_scope;
  if (scope == nullptr || !scope->configuration_.progress) {
    return;
  }
  // A total of 0 means that no span is open. With offset 100 and total 200, a report of 30 of 100
  // becomes 130 of 200.
  if (scope->span_total_ != 0) {
    done += scope->span_offset_;
    total = scope->span_total_;
  }
  const auto now = std::chrono::steady_clock::now();
  // The final pass skips the interval, so completion is reported however soon it follows.
  if (done < total && now - scope->last_report_ < kReportInterval) {
    return;
  }
  scope->last_report_ = now;
  scope->configuration_.progress(done, total);
}

ProgressSpan::ProgressSpan(std::uint64_t offset, std::uint64_t total) noexcept
    : scope_(active_scope) {
  if (scope_ != nullptr) {
    outer_offset_ = scope_->span_offset_;
    outer_total_ = scope_->span_total_;
    // Inside another span, this one is a part of that one's passes.
    scope_->span_offset_ = outer_offset_ + offset;
    // The outermost span's total stays in force; a nested span only adds its offset.
    if (outer_total_ == 0) {
      scope_->span_total_ = total;
    }
  }
}

ProgressSpan::~ProgressSpan() {
  if (scope_ != nullptr) {
    scope_->span_offset_ = outer_offset_;
    scope_->span_total_ = outer_total_;
  }
}

Engine CurrentEngine() noexcept {
  return active != nullptr ? active->engine : default_engine.load(std::memory_order_relaxed);
}

void SetEngine(Engine engine) noexcept {
  default_engine.store(engine, std::memory_order_relaxed);
}

}  // namespace quilix
