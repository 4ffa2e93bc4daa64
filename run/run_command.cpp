#include "run/run_command.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "series/series.h"

namespace quilix {

Evaluation EvaluateTimed(const Configuration& configuration, std::int32_t function,
                         std::uint32_t passes, long double argument) {
  const ConfigurationScope scope(configuration);
  Evaluation run;
  const std::uint32_t start = platform::MilliClock();
  switch (function) {
    case kSinus:
      run.value = Sin(FixedPoint(argument), passes);
      break;
    case kCosinus:
      run.value = Cos(FixedPoint(argument), passes);
      break;
    case kArcTangens:
      run.value = ArcTan(FixedPoint(argument), passes);
      break;
    case kPiNumber:
      run.value = Pi(static_cast<std::int32_t>(passes));
      break;
    default:
      break;
  }
  if (run.value) {
    run.text = ToString(*run.value);
  }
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

void RunCommand(RunWindow& window, Engine engine) {
  long double argument = 0;
  GcdThreshold = static_cast<std::uint32_t>(
      platform::StrToInt(platform::Trim(window.SimplifyThresholdText())));
  platform::ScanExtended(platform::Trim(window.ArgumentText()), argument);
  const std::int32_t passes = platform::StrToInt(platform::Trim(window.PassesText()));

  const Configuration configuration{engine, GcdThreshold};
  const ConfigurationScope scope(configuration);
  // The time shown covers the update of the result box too, which a long text makes noticeable.
  const std::uint32_t start = platform::MilliClock();
  const Evaluation run = EvaluateTimed(configuration, window.RadioGroupItemIndex(),
                                       static_cast<std::uint32_t>(passes), argument);
  if (run.value) {
    window.SetResultText(run.text);
  }
  const auto elapsed_ms = static_cast<std::int32_t>(platform::MilliClock() - start);
  window.SetTimeEllapsedCaption(ElapsedCaption(elapsed_ms));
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
