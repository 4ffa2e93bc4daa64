// The --json form of a run: one object with the inputs, the result text, the fraction behind it
// and the elapsed time.
#pragma once

#include <string>
#include <string_view>

#include "cli/options.h"
#include "run/run_command.h"

namespace quilix::cli {

// A JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// One line, without its newline. run must hold a value.
std::string JsonReport(const Options& options, const Evaluation& run);

}  // namespace quilix::cli
