// The sweep's command line (lists and ranges of thresholds, both engines) and its rows.
#include "cli/sweep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/threshold_list.h"

namespace quilix::cli {
namespace {

using Values = std::vector<std::uint32_t>;

// The listed flag follows the form of the text, not the number of values: "5" and "5..5+1" both
// give the single value 5, yet only the range is listed. Values stay in the order given and
// duplicates are kept, as "7,7" shows.
TEST(ThresholdList, NumbersListsAndRanges) {
  const struct {
    std::string text;
    Values values;
    bool listed;
  } cases[] = {
      {"512", {512}, false},
      {"0", {0}, false},
      {"4294967295", {4294967295u}, false},
      {"0,64,512,4096,99999", {0, 64, 512, 4096, 99999}, true},
      {"7,7", {7, 7}, true},
      {"5", {5}, false},
      // A step or a factor that misses the end still ends there.
      {"0..100+30", {0, 30, 60, 90, 100}, true},
      {"0..90+30", {0, 30, 60, 90}, true},
      {"5..5+1", {5}, true},
      // From 0 a factor goes on from the factor itself.
      {"0..99999*4", {0, 4, 16, 64, 256, 1024, 4096, 16384, 65536, 99999}, true},
      {"3..30*3", {3, 9, 27, 30}, true},
      {"0,64..4096*4,99999", {0, 64, 256, 1024, 4096, 99999}, true},
      // Near the top neither a step nor a factor wraps.
      {"4294967290..4294967295+4", {4294967290u, 4294967294u, 4294967295u}, true},
      {"65536..4294967295*65536", {65536, 4294967295u}, true},
  };
  for (const auto& c : cases) {
    const ThresholdList list = ParseThresholdList(c.text);
    // This check does not end the test, so a text that fails to parse prints its problem and the
    // rows after it still run.
    EXPECT_FALSE(list.Failed()) << c.text << ": " << list.problem;
    EXPECT_EQ(list.values, c.values) << c.text;
    EXPECT_EQ(list.listed, c.listed) << c.text;
  }
}

// Text that cannot be read is quoted whole, so "0,,5" appears as typed. A range that reads well
// but breaks a rule is quoted alone: of "1,9..2+1,3" the message names only '9..2+1'. An escape
// byte in the text comes out as the four characters \x1B, so the message cannot send a control
// sequence to the terminal.
TEST(ParseOptions, BadListsAndRangesGetOneLineNamingTheItem) {
  const std::string unreadable =
      " is not a threshold from 0 to 4294967295, a list of them (0,64,512) or a range with a step "
      "or a factor (0..4096+512, 0..99999*4)";
  const struct {
    std::string text;
    // Holds the message without the program and option prefix, which the loop puts in front.
    std::string error;
  } cases[] = {
      {"", "''" + unreadable},
      {"0,", "'0,'" + unreadable},
      {",0", "',0'" + unreadable},
      {"0,,5", "'0,,5'" + unreadable},
      {"0;5", "'0;5'" + unreadable},
      {"0, 5", "'0, 5'" + unreadable},
      {"-1..5+1", "'-1..5+1'" + unreadable},
      {"0..", "'0..'" + unreadable},
      {"..5+1", "'..5+1'" + unreadable},
      {"0...5+1", "'0...5+1'" + unreadable},
      {"0..5+", "'0..5+'" + unreadable},
      {"0..5+1+1", "'0..5+1+1'" + unreadable},
      {"0..4294967296+1", "'0..4294967296+1'" + unreadable},
      {"0..5*\x1b[2J", "'0..5*\\x1B[2J'" + unreadable},
      {"0..5", "'0..5' needs a step (+S) or a factor (*F)"},
      {"1,9..2+1,3", "'9..2+1' ends below its start"},
      {"0..9+0", "'0..9+0' has a step of 0"},
      {"0..9*1", "'0..9*1' has a factor below 2"},
      {"0..9*0", "'0..9*0' has a factor below 2"},
      {"0..10000+1", "'0..10000+1' makes more than 10000 thresholds"},
      {"0..4294967295+1", "'0..4294967295+1' makes more than 10000 thresholds"},
  };
  for (const auto& c : cases) {
    // The text goes in as an argument of its own, so an empty string and one that begins with a
    // dash, such as "-1..5+1", must still be taken as the value of --threshold.
    const ParseResult parsed = ParseOptions({"pi", "--threshold", c.text});
    // The whole error is compared, so a second line or a trailing newline would fail. The limit
    // counts values, not the end of the range: 0..10000+1 makes 10001 thresholds and is refused,
    // while 0..9999+1 makes 10000 and passes.
    EXPECT_EQ(parsed.error, "quilix: --threshold: " + c.error) << c.text;
  }
  // Exactly the most thresholds is a sweep still.
  EXPECT_EQ(ParseOptions({"pi", "--threshold", "0..9999+1"}).options.thresholds.size(), 10000u);
}

// Either a listed threshold or both engines is enough to make a sweep. What the arguments leave
// out falls back to threshold 512 and the fast engine. "64,0" stays in that order rather than
// being sorted, and both engines run plain before fast.
TEST(ParseOptions, ASweepIsAListARangeOrBothEngines) {
  const struct {
    std::vector<std::string> args;
    bool sweep;
    Values thresholds;
    std::vector<Engine> engines;
  } cases[] = {
      {{"pi"}, false, {512}, {Engine::kFast}},
      {{"pi", "--threshold", "64", "--engine", "plain"}, false, {64}, {Engine::kPlain}},
      {{"pi", "--threshold", "64,0"}, true, {64, 0}, {Engine::kFast}},
      // A list of one is a sweep of one run, so that a script's rows do not change form.
      {{"pi", "--threshold", "0..0+1"}, true, {0}, {Engine::kFast}},
      {{"pi", "--engine", "both"}, true, {512}, {Engine::kPlain, Engine::kFast}},
      {{"pi", "--engine=both", "--threshold=1,2"}, true, {1, 2}, {Engine::kPlain, Engine::kFast}},
  };
  for (const auto& c : cases) {
    const ParseResult parsed = ParseOptions(c.args);
    // Ends the test at the first row that does not parse, as the options compared below count only
    // after a parse without error.
    ASSERT_EQ(parsed.error, "") << c.args.back();
    EXPECT_EQ(parsed.options.sweep, c.sweep) << c.args.back();
    EXPECT_EQ(parsed.options.thresholds, c.thresholds) << c.args.back();
    EXPECT_EQ(parsed.options.engines, c.engines) << c.args.back();
    // The single threshold and engine repeat the first entry of their lists, in a sweep too:
    // "64,0" gives threshold 64, and both engines give plain although fast is the default. The
    // call to front needs each row of the table to name at least one value.
    EXPECT_EQ(parsed.options.threshold, c.thresholds.front()) << c.args.back();
    EXPECT_EQ(parsed.options.engine, c.engines.front()) << c.args.back();
  }
}

// Three rows of one sweep: done, failed, and done with wide results; the table's columns take
// the options' widest values.
class SweepRowsTest : public ::testing::Test {
 protected:
  // The options are filled in before the records are made from them, since SweepRecord reads them
  // at the call. The argument is kept as typed, "-.5", while the result below is written "-0.5".
  SweepRowsTest() {
    options.function = Function::kArcTan;
    options.passes = 25;
    options.argument_text = "-.5";
    options.thresholds = {0, 99999};
    done = SweepRecord(options, 0, Engine::kPlain);
    // The digit count comes from the text without sign and point, so "-0.5" has 2 digits. The time
    // is in milliseconds: 1234 is shown as 1.234 seconds.
    SetResult(done, "-0.5", 1, 1, 1234);
    failed = SweepRecord(options, 99999, Engine::kFast);
    // A failure is set by hand as an outcome with its message, and no result is given, so the rows
    // must leave the result columns empty or drop them.
    failed.outcome = RunRecord::Outcome::kFailed;
    failed.message = "out of memory in BigIntContainer::Resize";
    // The result fields are set directly here, and the outcome stays as SweepRecord left it, which
    // prints as done.
    wide = SweepRecord(options, 99999, Engine::kFast);
    wide.elapsed_ms = 123456789;
    wide.digits = 1234567890;
    wide.numerator_words = 7;
    wide.denominator_words = 8;
  }

  Options options;
  RunRecord done;
  RunRecord failed;
  RunRecord wide;
};

// Text columns are flush left and number columns flush right, with two spaces between columns. The
// outcome comes last, so a message of any length moves no other column.
TEST_F(SweepRowsTest, TableOnATerminal) {
  const SweepRows rows(SweepRows::Form::kTable, options);
  // The 60 blanks of the failed row are 2 to fill the engine column, then 10, 10, 17 and 19 for
  // the four result columns with their gaps, and 2 before the outcome. In the wide row, 123456.789
  // and 1234567890 take ten characters each in columns of eight, so what follows sits four places
  // further right.
  EXPECT_EQ(
      rows.Titles() + rows.Row(done) + rows.Row(failed) + rows.Row(wide),
      "function  passes  argument  threshold  engine   seconds    digits  numerator words  "
      "denominator words  outcome\n"
      "arctan        25  -.5               0  plain      1.234         2                1  "
      "                1  done\n"
      "arctan        25  -.5           99999  fast" +
          std::string(60, ' ') +
          "failed: out of memory in BigIntContainer::Resize\n"
          // Wider results push the rest of their row along.
          "arctan        25  -.5           99999  fast    123456.789  1234567890                7"
          "                  8  done\n");
}

// Nothing is padded here. The failed row keeps the tabs of its four empty results, so the outcome
// is still the tenth field for a script that splits on tabs.
TEST_F(SweepRowsTest, TabSeparatedElsewhere) {
  const SweepRows rows(SweepRows::Form::kTabs, options);
  EXPECT_EQ(rows.Titles() + rows.Row(done) + rows.Row(failed),
            "function\tpasses\targument\tthreshold\tengine\tseconds\tdigits\tnumerator words\t"
            "denominator words\toutcome\n"
            "arctan\t25\t-.5\t0\tplain\t1.234\t2\t1\t1\tdone\n"
            "arctan\t25\t-.5\t99999\tfast\t\t\t\t\tfailed: out of memory in "
            "BigIntContainer::Resize\n");
}

// There is no title line, so each line of the output parses as an object by itself. A failed row
// leaves out the result members and has an error member instead of empty values.
TEST_F(SweepRowsTest, OneJsonObjectPerLine) {
  const SweepRows rows(SweepRows::Form::kJson, options);
  EXPECT_EQ(rows.Titles(), "");
  EXPECT_EQ(rows.Row(done) + rows.Row(failed),
            "{\"function\": \"arctan\", \"passes\": 25, \"argument\": \"-.5\", \"threshold\": 0, "
            "\"engine\": \"plain\", \"outcome\": \"done\", \"elapsed_seconds\": 1.234, "
            "\"digits\": 2, \"numerator_words\": 1, \"denominator_words\": 1}\n"
            "{\"function\": \"arctan\", \"passes\": 25, \"argument\": \"-.5\", \"threshold\": "
            "99999, \"engine\": \"fast\", \"outcome\": \"failed\", \"error\": \"out of memory in "
            "BigIntContainer::Resize\"}\n");
  // Pi takes no argument, and its rows name none.
  options.function = Function::kPi;
  // The record and the rows are both made after the function changes, as each takes the options.
  // The argument text is still "-.5" in them, so it is the function that keeps it out of the row.
  RunRecord pi = SweepRecord(options, 512, Engine::kFast);
  // The text has 12 digits once the point is left out, and a time of 0 milliseconds is written as
  // 0, without decimals.
  SetResult(pi, "3.18326359832", 1, 1, 0);
  EXPECT_EQ(SweepRows(SweepRows::Form::kJson, options).Row(pi),
            "{\"function\": \"pi\", \"passes\": 25, \"threshold\": 512, \"engine\": \"fast\", "
            "\"outcome\": \"done\", \"elapsed_seconds\": 0, \"digits\": 12, \"numerator_words\": "
            "1, \"denominator_words\": 1}\n");
}

}  // namespace
}  // namespace quilix::cli
