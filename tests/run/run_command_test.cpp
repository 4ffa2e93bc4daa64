/*
 * Exercises a run from the window's text fields to its result box and time label, with a fake
 * window that serves strings and records what is written. A run converts and stores the threshold,
 * then converts the passes, evaluates the selected series, and writes the result and the time.
 * RunCommand lets errors out, while RunClick turns them into ShowError and leaves both outputs as
 * they were. The threshold ends up in the process-wide GcdThreshold, so the fixture resets it
 * before and after its tests. Other tests call EvaluateTimed and the time formatting directly.
 */
#include "run/run_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/errors.h>
#include "tests/support/comma_locale.h"
#include "tests/support/series_texts.h"

namespace quilix {
namespace {

// The selector's items, in the order of the functions' table.
constexpr std::int32_t kSinus = ItemOf(Function::kSin);
constexpr std::int32_t kCosinus = ItemOf(Function::kCos);
constexpr std::int32_t kArcTangens = ItemOf(Function::kArcTan);
constexpr std::int32_t kPiNumber = ItemOf(Function::kPi);

constexpr char kOldResult[] = "old result";
constexpr char kOldCaption[] = "old caption";

// The window at its start-up defaults, with texts already in the result box and time label so
// that a run which must not touch them shows it.
class FakeWindow : public RunWindow {
 public:
  std::string threshold = "  512";
  std::string argument = "      0.1244   ";
  std::string passes = "  100";
  std::int32_t index = kPiNumber;
  // Called inside ArgumentText, so a test can throw from the middle of a run.
  std::function<void()> on_read_argument;

  std::string result = kOldResult;
  std::string caption = kOldCaption;
  int result_updates = 0;
  int caption_updates = 0;
  std::vector<std::string> errors;
  // The configuration in force when the result was written; empty if there was none or nothing was
  // written.
  std::optional<Configuration> writing_under;

  std::string SimplifyThresholdText() const override { return threshold; }
  std::string ArgumentText() const override {
    if (on_read_argument) {
      on_read_argument();
    }
    return argument;
  }
  std::string PassesText() const override { return passes; }
  std::int32_t RadioGroupItemIndex() const override { return index; }
  void SetResultText(const std::string& text) override {
    result = text;
    ++result_updates;
    // Copied, because the run's configuration is no longer active by the time the test looks at
    // it.
    if (const Configuration* active = ActiveConfiguration()) {
      writing_under = *active;
    }
  }
  void SetTimeEllapsedCaption(const std::string& text) override {
    caption = text;
    ++caption_updates;
  }
  void ShowError(const std::string& message) override { errors.push_back(message); }
};

class RunCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { GcdThreshold = 512; }
  // Runs even when a test ends early at a failed ASSERT, so a lowered memory limit or a changed
  // threshold cannot reach the next test.
  void TearDown() override {
    GcdThreshold = 512;
    platform::SetMemoryLimit(platform::DefaultMemoryLimit());
  }

  // A successful run leaves no error and a caption that reads as seconds.
  void ExpectCompleted() const {
    // The streamed part is evaluated only on failure, so front() is never reached with an empty
    // list.
    EXPECT_TRUE(window.errors.empty()) << window.errors.front();
    EXPECT_EQ(window.caption_updates, 1);
    EXPECT_NE(window.caption, kOldCaption);
  }
  // A failed run shows exactly this message and changes neither output.
  void ExpectFailedWith(const std::string& message) const {
    // Fatal, because the next line reads errors[0]; it leaves this helper, not the calling test.
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_EQ(window.errors[0], message);
    EXPECT_EQ(window.result, kOldResult);
    EXPECT_EQ(window.caption, kOldCaption);
    EXPECT_EQ(window.result_updates, 0);
    EXPECT_EQ(window.caption_updates, 0);
  }

  FakeWindow window;
};

TEST_F(RunCommandTest, DefaultsShowPiOfOneHundredPasses) {
  RunClick(window, Engine::kFast);
  ExpectCompleted();
  EXPECT_EQ(window.result, test::kPi100Text);
  EXPECT_EQ(window.result.substr(0, 12), "3.1415926535");
}

TEST_F(RunCommandTest, EachItemEvaluatesItsSeries) {
  // With x = 0.5, one pass of the cosine gives 1 - 1/8 = 0.875 and the second adds 1/384, cut
  // after 11 digits. Sine and arctangent start at x itself, so their second passes give 0.5 - 1/48
  // = 0.479166... and 0.5 - 1/24 = 0.458333...
  const struct {
    std::int32_t index;
    const char* argument;
    const char* passes;
    const char* result;
  } cases[] = {
      {kPiNumber, "      0.1244   ", "    1", "3.18326359832"},
      {kArcTangens, "      0.1244   ", "    1", "0.1244"},
      {kSinus, "      0.1244   ", "    1", "0.1244"},
      {kCosinus, "      0.5      ", "    1", "0.875"},
      {kSinus, "      0.5      ", "    2", "0.47916666666"},
      {kCosinus, "      0.5      ", "    2", "0.87760416666"},
      {kArcTangens, "      0.5      ", "    2", "0.45833333333"},
      // the argument path is the window's: scan, then the fraction of the double,
      // 1234560000000000031 / 10^16
      {kSinus, "    123.456    ", "    1", "123.4560000000000031"},
  };
  for (const auto& c : cases) {
    FakeWindow run;
    run.index = c.index;
    run.argument = c.argument;
    run.passes = c.passes;
    RunClick(run, Engine::kFast);
    EXPECT_TRUE(run.errors.empty()) << "index " << c.index;
    EXPECT_EQ(run.result, c.result)
        << "index " << c.index << " argument '" << c.argument << "' passes '" << c.passes << "'";
  }
}

TEST_F(RunCommandTest, ZeroPassesAreAccepted) {
  // With no passes the sums for sine, arctangent and pi are empty and give 0, while the cosine
  // starts from its constant term 1.
  const struct {
    std::int32_t index;
    const char* result;
  } cases[] = {{kSinus, "0.0"}, {kCosinus, "1.0"}, {kArcTangens, "0.0"}, {kPiNumber, "0.0"}};
  for (const auto& c : cases) {
    FakeWindow run;
    run.index = c.index;
    run.passes = "    0";
    RunClick(run, Engine::kFast);
    EXPECT_TRUE(run.errors.empty()) << "index " << c.index;
    EXPECT_EQ(run.result, c.result) << "index " << c.index;
  }
}

TEST_F(RunCommandTest, ArgumentWithoutANumberEvaluatesAtZero) {
  const struct {
    std::int32_t index;
    const char* result;
  } cases[] = {{kSinus, "0.0"}, {kCosinus, "1.0"}, {kArcTangens, "0.0"}};
  for (const auto& c : cases) {
    FakeWindow run;
    run.index = c.index;
    // A lone point holds no digits to scan; the run goes on with 0 instead of raising, unlike the
    // threshold and passes fields, which reject text that is not a number.
    run.argument = "       .       ";
    run.passes = "    3";
    RunClick(run, Engine::kFast);
    EXPECT_TRUE(run.errors.empty()) << "index " << c.index;
    EXPECT_EQ(run.result, c.result) << "index " << c.index;
  }
}

TEST_F(RunCommandTest, IndexOutsideTheSelectorComputesNothingButShowsTheTime) {
  // These lie on either side of the items 0 to 3; the run counts as a success, so no error is
  // shown.
  for (const std::int32_t index : {-1, 4}) {
    FakeWindow run;
    run.index = index;
    RunClick(run, Engine::kFast);
    EXPECT_TRUE(run.errors.empty()) << "index " << index;
    EXPECT_EQ(run.result, kOldResult) << "index " << index;
    EXPECT_EQ(run.result_updates, 0) << "index " << index;
    EXPECT_EQ(run.caption_updates, 1) << "index " << index;
    EXPECT_NE(run.caption, kOldCaption) << "index " << index;
  }
}

// Pi(2) is 5359397032 / 1706489875 in lowest terms; unreduced it holds 57640315079160 /
// 18353298605625 in 2 words each and prints five more places.
TEST_F(RunCommandTest, StoresTheThresholdBeforeComputing) {
  window.threshold = "    0";
  window.passes = "    2";
  RunClick(window, Engine::kFast);
  ExpectCompleted();
  EXPECT_EQ(GcdThreshold, 0u);
  // The numerator needs two words and the denominator one, which gives 5 * 3 + 1 = 16 digits;
  // unreduced, two words each give 5 * 4 + 1 = 21.
  EXPECT_EQ(window.result, "3.1405970293260603");

  FakeWindow unreduced;
  unreduced.passes = "    2";
  // Set to the value that would reduce, so the unreduced result proves that the field's 512
  // replaced it before the evaluation.
  GcdThreshold = 0;
  RunClick(unreduced, Engine::kFast);
  EXPECT_TRUE(unreduced.errors.empty());
  EXPECT_EQ(GcdThreshold, 512u);
  EXPECT_EQ(unreduced.result, "3.140597029326060314304");
}

TEST_F(RunCommandTest, BlankPassesFailAfterTheThresholdIsStored) {
  window.threshold = "  321";
  window.passes = "     ";
  RunClick(window, Engine::kFast);
  ExpectFailedWith("'' is not a valid integer value");
  // The threshold was converted and stored before the passes failed, and the failure does not roll
  // it back.
  EXPECT_EQ(GcdThreshold, 321u);
}

TEST_F(RunCommandTest, BlankThresholdChangesNothing) {
  window.threshold = "     ";
  RunClick(window, Engine::kFast);
  ExpectFailedWith("'' is not a valid integer value");
  EXPECT_EQ(GcdThreshold, 512u);
}

TEST_F(RunCommandTest, ConversionErrorsNameTheTrimmedText) {
  const struct {
    const char* threshold;
    const char* passes;
    const char* message;
    std::uint32_t stored_threshold;
  } cases[] = {
      {"  512", " 1 2 ", "'1 2' is not a valid integer value", 512},
      {"1  2 ", "  100", "'1  2' is not a valid integer value", 7},
      // the threshold field is read first
      {"  x  ", "  y  ", "'x' is not a valid integer value", 7},
  };
  for (const auto& c : cases) {
    // A value that none of the fields holds, so finding 7 afterwards means the run failed before
    // storing a threshold.
    GcdThreshold = 7;
    FakeWindow run;
    run.threshold = c.threshold;
    run.passes = c.passes;
    RunClick(run, Engine::kFast);
    ASSERT_EQ(run.errors.size(), 1u) << c.message;
    EXPECT_EQ(run.errors[0], c.message);
    EXPECT_EQ(run.result, kOldResult) << c.message;
    EXPECT_EQ(GcdThreshold, c.stored_threshold) << c.message;
  }
}

TEST_F(RunCommandTest, ConversionErrorLeavesRunCommand) {
  window.passes = "     ";
  EXPECT_THROW(RunCommand(window, Engine::kFast), EConvertError);
}

TEST_F(RunCommandTest, OutOfMemoryIsShownAndEveryValueReleased) {
  // The baseline for the last check: after the error the count must be back at this figure, so no
  // value of the broken-off evaluation is still held.
  const std::size_t in_use = platform::MemoryInUse();
  window.threshold = "   64";
  window.passes = " 2000";
  // Leaves only 1024 bytes beyond what is in use, which 2000 passes exceed. Whether creating or
  // resizing a number hits the limit first is left open below.
  platform::SetMemoryLimit(in_use + 1024);
  RunClick(window, Engine::kFast);
  platform::SetMemoryLimit(platform::DefaultMemoryLimit());
  ASSERT_EQ(window.errors.size(), 1u);
  EXPECT_TRUE(window.errors[0] == "BigIntContainer::CreateNew" ||
              window.errors[0] == "BigIntContainer::Resize")
      << window.errors[0];
  EXPECT_EQ(window.result, kOldResult);
  EXPECT_EQ(window.caption, kOldCaption);
  EXPECT_EQ(GcdThreshold, 64u);
  EXPECT_EQ(platform::MemoryInUse(), in_use);
}

TEST_F(RunCommandTest, ForeignErrorIsShownWithAnEmptyMessage) {
  // std::runtime_error is not one of the library's errors; RunClick still stops it, but shows an
  // empty message in place of its text.
  window.on_read_argument = [] { throw std::runtime_error("not ours"); };
  RunClick(window, Engine::kFast);
  ExpectFailedWith("");
}

TEST(EvaluateTimed, TimesTheEvaluationAndKeepsTheFraction) {
  GcdThreshold = 512;
  const Evaluation pi = EvaluateTimed(Configuration{}, Function::kPi, 1, 0);
  // One pass gives 16/5 - 4/239 = (3824 - 20)/1195 = 3804/1195, the first terms of Machin's
  // formula.
  EXPECT_EQ(ToString(pi.value.numerator), "3804");
  EXPECT_EQ(ToString(pi.value.denominator), "1195");
  EXPECT_EQ(pi.text, "3.18326359832");
  EXPECT_GE(pi.elapsed_ms, 0);
}

// The threshold field and the engine hold for the whole run, result text included, and only for
// it: the process defaults are left as they were.
TEST_F(RunCommandTest, RunsUnderTheThresholdFieldAndTheGivenEngine) {
  for (const Engine engine : {Engine::kPlain, Engine::kFast}) {
    FakeWindow run;
    run.threshold = "    0";
    run.passes = "    2";
    RunClick(run, engine);
    ASSERT_TRUE(run.errors.empty());
    ASSERT_TRUE(run.writing_under.has_value());
    EXPECT_EQ(run.writing_under->engine, engine);
    EXPECT_EQ(run.writing_under->gcd_threshold, 0u);
    EXPECT_EQ(run.result, "3.1405970293260603");
    // The run's configuration is gone, and a run on the plain engine has not changed the default
    // for the process.
    EXPECT_EQ(ActiveConfiguration(), nullptr);
    EXPECT_EQ(CurrentEngine(), Engine::kFast);
  }
}

// The configuration's threshold decides the reductions, whatever GcdThreshold holds.
TEST(EvaluateTimed, ReducesByTheConfigurationsThreshold) {
  GcdThreshold = 512;
  const struct {
    std::uint32_t threshold;
    const char* numerator;
    const char* denominator;
    const char* text;
  } cases[] = {
      {0, "5359397032", "1706489875", "3.1405970293260603"},
      {99999, "57640315079160", "18353298605625", "3.140597029326060314304"},
  };
  for (const auto& c : cases) {
    // Both engines must give the same parts and text; only the threshold makes a difference.
    for (const Engine engine : {Engine::kPlain, Engine::kFast}) {
      const Evaluation pi =
          EvaluateTimed({.engine = engine, .gcd_threshold = c.threshold}, Function::kPi, 2, 0);
      EXPECT_EQ(ToString(pi.value.numerator), c.numerator) << c.threshold;
      EXPECT_EQ(ToString(pi.value.denominator), c.denominator) << c.threshold;
      EXPECT_EQ(pi.text, c.text) << c.threshold;
    }
  }
  EXPECT_EQ(GcdThreshold, 512u);
}

TEST(ElapsedText, ShowsMillisecondsAsSeconds) {
  // Trailing zeros and a bare point are dropped: 50 ms is 0.05 and 1000 ms is 1. INT32_MAX keeps
  // all its digits, 2147483.647.
  const struct {
    std::int32_t ms;
    const char* text;
  } cases[] = {
      {0, "0"},          {1, "0.001"},
      {50, "0.05"},      {999, "0.999"},
      {1000, "1"},       {1234, "1.234"},
      {60001, "60.001"}, {123456789, "123456.789"},
      {-5, "-0.005"},    {INT32_MAX, "2147483.647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElapsedText(c.ms), c.text) << c.ms << " ms";
  }
}

// The caption is for the user and takes the locale's separator; the scan of the argument field
// stays in the C locale.
TEST(ElapsedCaption, UsesTheLocaleSeparator) {
  const struct {
    std::int32_t ms;
    const char* c_locale;
    const char* comma;
  } cases[] = {
      {1234, "1.234", "1,234"},
      {50, "0.05", "0,05"},
      {0, "0", "0"},
      {60000, "60", "60"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElapsedCaption(c.ms), c.c_locale) << c.ms << " ms";
  }
  // The comma locale applies from here on, so the loop above has to come first.
  const test::CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  for (const auto& c : cases) {
    EXPECT_EQ(ElapsedCaption(c.ms), c.comma) << c.ms << " ms";
    EXPECT_EQ(ElapsedText(c.ms), c.c_locale) << c.ms << " ms";
  }
  FakeWindow window;
  // One pass of the arctangent returns its argument, so the result shows how the field was
  // scanned: a scan by the comma locale would stop at the point and lose the .5.
  window.argument = "  1.5";
  window.passes = "1";
  window.index = kArcTangens;
  RunCommand(window, Engine::kPlain);
  EXPECT_EQ(window.result, "1.5");
}

}  // namespace
}  // namespace quilix
