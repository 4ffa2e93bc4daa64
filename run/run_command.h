// The run command: reads the three fields, stores the threshold, times one evaluation of the
// chosen series and writes its text and the elapsed seconds back. It sees the window only through
// RunWindow, so it runs the same behind the Qt form, a test fake or any other front end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include "run/functions.h"

namespace quilix {

// The window operations the run command needs.
class RunWindow {
 public:
  virtual ~RunWindow() = default;
  // Field texts exactly as the fields hold them, literal point and blanks included.
  virtual std::string SimplifyThresholdText() const = 0;
  virtual std::string ArgumentText() const = 0;
  virtual std::string PassesText() const = 0;
  // -1 when no item is selected.
  virtual std::int32_t RadioGroupItemIndex() const = 0;
  virtual void SetResultText(const std::string& text) = 0;
  virtual void SetTimeEllapsedCaption(const std::string& caption) = 0;
  // Shows the message of an error that left a handler.
  virtual void ShowError(const std::string& message) = 0;
};

struct Evaluation {
  FixedPoint value = 0;
  std::string text;
  std::int32_t elapsed_ms = 0;
};

// The machine's processors, at least 1: the threads the window and the tool compute on.
std::uint32_t MachineThreads() noexcept;

// The timed span of a run under `configuration`: the argument's fraction, the series and the
// decimal text.
Evaluation EvaluateTimed(const Configuration& configuration, Function function,
                         std::uint32_t passes, long double argument);

// Elapsed milliseconds in seconds, with a full stop: "1.234", "0.05", "0".
std::string ElapsedText(std::int32_t elapsed_ms);
// The same seconds as the window's caption shows them, with the process locale's decimal
// separator: "1,234" under a German locale.
std::string ElapsedCaption(std::int32_t elapsed_ms);

// One run split around its evaluation, for a front end that evaluates off its interface thread.
struct RunRequest {
  Configuration configuration;
  // None when the selector has no item chosen: the run then evaluates nothing.
  std::optional<Function> function = Function::kPi;
  std::uint32_t passes = 0;
  long double argument = 0;
  std::uint32_t start_ms = 0;
};

// The steps before the evaluation: reads the fields, stores the threshold field in GcdThreshold
// and takes it and `engine` as the run's configuration, reads the clock. Raises the conversion
// errors.
RunRequest ReadRun(RunWindow& window, Engine engine);

// The steps after it: the result text (none when no function was chosen) and the elapsed
// seconds since the request's clock reading, written under the run's engine and threshold.
// Returns the milliseconds shown.
std::int32_t FinishRun(RunWindow& window, const RunRequest& request,
                       const std::optional<std::string>& result_text);

// ReadRun, EvaluateTimed and FinishRun in one go. Raises the conversion and library errors to
// the caller.
void RunCommand(RunWindow& window, Engine engine);

// RunCommand with every error shown through the window instead of leaving it: our own error
// classes with their message, anything else with an empty one.
void RunClick(RunWindow& window, Engine engine);

}  // namespace quilix
