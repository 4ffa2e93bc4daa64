// The command line of the quilix tool, parsed into what one run needs or into the one line that
// tells the user what is wrong with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <quilix/configuration.h>
#include "run/functions.h"
#include "run/run_command.h"

namespace quilix::cli {

enum class Action { kRun, kHelp, kVersion };

struct Options {
  Action action = Action::kRun;
  Function function = Function::kPi;
  // The window's defaults.
  std::uint32_t passes = 100;
  std::string argument_text = "0.1244";
  long double argument = 0.1244L;
  std::uint32_t threshold = 512;
  bool json = false;
  // Passes done on stderr while the run goes on.
  bool progress = false;
  Engine engine = Engine::kFast;
  // A sweep: a list or range of thresholds, or both engines. Every threshold runs under every
  // engine in turn, the engines inner, and each run prints a row. Otherwise one run under
  // `threshold` and `engine`, which the lists then hold alone.
  bool sweep = false;
  std::vector<std::uint32_t> thresholds = {512};
  std::vector<Engine> engines = {Engine::kFast};
  std::optional<std::size_t> memory_limit;
  // The threads each run computes on.
  std::uint32_t threads = MachineThreads();
};

struct ParseResult {
  Options options;
  // Empty on success; otherwise one line for stderr, without its newline.
  std::string error;
};

// args are the command-line words after the program name.
ParseResult ParseOptions(const std::vector<std::string>& args);

// The usage text printed by --help.
std::string UsageText();

}  // namespace quilix::cli
