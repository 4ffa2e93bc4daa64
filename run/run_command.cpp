/*
 * Carries a run from the window's field texts to its result and time. RunCommand chains ReadRun,
 * EvaluateTimed and FinishRun, and the request made by the first hands the configuration and
 * starting clock reading to the last. Evaluation and output each open their own
 * ConfigurationScope, while the threshold field is also stored in the global GcdThreshold and
 * stays there after the run.
 */
#include "run/run_command.h"

#include <algorithm>
#include <thread>

#include <quilix/errors.h>
#include "platform/clock.h"
#include "platform/text.h"

namespace quilix {

std::uint32_t MachineThreads() noexcept {
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

Evaluation EvaluateTimed(const Configuration& configuration, Function function,
                         std::uint32_t passes, long double argument) {
  // Must stay open through ToString, which picks its digit algorithm by the current engine just as
  // the series does.
  const ConfigurationScope scope(configuration);
  Evaluation run;
  const std::uint32_t start = platform::MilliClock();
  run.value = Describe(function).evaluate(argument, passes);
  run.text = ToString(run.value);
  // Unsigned subtraction survives a wrap of the clock: from 4294967290 to 10 is 16 ms.
  run.elapsed_ms = static_cast<std::int32_t>(platform::MilliClock() - start);
  return run;
}

namespace {

double Seconds(std::int32_t elapsed_ms) {
  return static_cast<double>(static_cast<long double>(elapsed_ms) * 0.001L);
}

}  // namespace

std::string ElapsedText(std::int32_t elapsed_ms) {
  return platform::FloatToStr(Seconds(elapsed_ms));
}

std::string ElapsedCaption(std::int32_t elapsed_ms) {
  return platform::FloatToStr(Seconds(elapsed_ms), platform::DecimalSeparator());
}

RunRequest ReadRun(RunWindow& window, Engine engine) {
  RunRequest request;
  // Stored before the other fields are read, so a conversion error in the passes text still leaves
  // the new threshold in force.
  GcdThreshold = static_cast<std::uint32_t>(
      platform::StrToInt(platform::Trim(window.SimplifyThresholdText())));
  platform::ScanExtended(platform::Trim(window.ArgumentText()), request.argument);
  request.passes =
      static_cast<std::uint32_t>(platform::StrToInt(platform::Trim(window.PassesText())));
  request.configuration = {
      .engine = engine, .gcd_threshold = GcdThreshold, .threads = MachineThreads()};
  // The time shown covers the update of the result box too, which a long text makes noticeable.
  request.start_ms = platform::MilliClock();
  request.function = FunctionAtItem(window.RadioGroupItemIndex());
  return request;
}

std::int32_t FinishRun(RunWindow& window, const RunRequest& request,
                       const std::optional<std::string>& result_text) {
  // The copy drops the cancellation and progress hooks, so neither acts on the run while its
  // outcome is being written.
  Configuration shown = request.configuration;
  shown.cancellation = nullptr;
  shown.progress = nullptr;
  const ConfigurationScope scope(shown);
  if (result_text) {
    window.SetResultText(*result_text);
  }
  const auto elapsed_ms = static_cast<std::int32_t>(platform::MilliClock() - request.start_ms);
  window.SetTimeEllapsedCaption(ElapsedCaption(elapsed_ms));
  return elapsed_ms;
}

void RunCommand(RunWindow& window, Engine engine) {
  const RunRequest request = ReadRun(window, engine);
  std::optional<std::string> text;
  // With no function chosen the text stays empty: FinishRun leaves the result box alone but still
  // updates the time.
  if (request.function) {
    text = EvaluateTimed(request.configuration, *request.function, request.passes, request.argument)
               .text;
  }
  FinishRun(window, request, text);
}

void RunClick(RunWindow& window, Engine engine) {
  try {
    RunCommand(window, engine);
  } catch (const Exception& error) {
    window.ShowError(error.Message());
  } catch (...) {
    window.ShowError("");
  }
}

}  // namespace quilix
