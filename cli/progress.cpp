/*
 * Update writes the pass count and flushes it, noting when a redrawn line is left open, so that
 * Finish adds its newline just once.
 */
#include "cli/progress.h"

namespace quilix::cli {

void ProgressLine::Update(std::uint64_t done, std::uint64_t total, Clock::time_point now) {
  const std::string text = "quilix: " + std::to_string(done) + "/" + std::to_string(total);
  if (terminal_) {
    std::fprintf(out_, "\r%s", text.c_str());
    open_line_ = true;
  } else {
    // last_ begins at the start time, so a run under half a second logs only its final count.
    if (done < total && now - last_ < std::chrono::milliseconds(500)) {
      return;
    }
    std::fprintf(out_, "%s\n", text.c_str());
  }
  last_ = now;
  std::fflush(out_);
}

void ProgressLine::Finish() {
  if (open_line_) {
    std::fputc('\n', out_);
    std::fflush(out_);
    open_line_ = false;
  }
}

}  // namespace quilix::cli
