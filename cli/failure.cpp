#include "cli/failure.h"

namespace quilix::cli {

std::string OutOfMemoryLine(std::string_view raised_by, std::size_t budget_bytes) {
  return "quilix: out of memory in " + std::string(raised_by) +
         ": the numbers need more than the budget of " + std::to_string(budget_bytes) +
         " bytes; raise it with --memory-limit BYTES";
}

}  // namespace quilix::cli
