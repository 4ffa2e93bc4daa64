// The line the tool writes when a computation fails.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilix::cli {

// For EOutOfMemory: the raising operation, what it means and how to raise the budget.
std::string OutOfMemoryLine(std::string_view raised_by, std::size_t budget_bytes);

// For a run stopped by SIGINT or SIGTERM, and the exit status that tells which.
std::string InterruptedLine(int signal_number);
// For a sweep stopped so, after `finished` of its `runs` had their rows.
std::string InterruptedSweepLine(int signal_number, std::size_t finished, std::size_t runs);
int InterruptedStatus(int signal_number);

}  // namespace quilix::cli
