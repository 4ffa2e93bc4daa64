// The tool's --progress display: passes done out of the total on stderr.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quilix::cli {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  // On a terminal one line is redrawn at every update; elsewhere, a log or a pipe, a line is
  // written at most every half second, and for the last pass.
  ProgressLine(std::FILE* out, bool terminal, Clock::time_point start)
      : out_(out), terminal_(terminal), last_(start) {}

  void Update(std::uint64_t done, std::uint64_t total, Clock::time_point now);
  // Ends a redrawn line, so that what follows starts on a line of its own.
  void Finish();

 private:
  std::FILE* out_;
  bool terminal_;
  Clock::time_point last_;
  bool open_line_ = false;
};

}  // namespace quilix::cli
