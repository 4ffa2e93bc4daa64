/*
 * Builds the one-line texts for a run that ran out of memory or was stopped by a signal, leaving
 * the newline to the caller, and turns the signal into an exit status.
 */
#include "cli/failure.h"

#include <csignal>

namespace quilix::cli {

std::string OutOfMemoryLine(std::string_view raised_by, std::size_t budget_bytes) {
  return "quilix: out of memory in " + std::string(raised_by) +
         ": the numbers need more than the budget of " + std::to_string(budget_bytes) +
         " bytes; raise it with --memory-limit BYTES";
}

namespace {

// Any number other than SIGTERM reads as SIGINT, so handling a further signal needs a case here.
std::string SignalName(int signal_number) {
  return signal_number == SIGTERM ? "SIGTERM" : "SIGINT";
}

}  // namespace

std::string InterruptedLine(int signal_number) {
  return "quilix: interrupted by " + SignalName(signal_number) + "; no result";
}

std::string InterruptedSweepLine(int signal_number, std::size_t finished, std::size_t runs) {
  return "quilix: interrupted by " + SignalName(signal_number) + " after " +
         std::to_string(finished) + " of " + std::to_string(runs) + " runs";
}

// The shells' convention: 128 plus the signal's number.
int InterruptedStatus(int signal_number) {
  // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
  return 128 + signal_number;
}

}  // namespace quilix::cli
