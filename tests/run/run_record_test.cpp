// A run's record as the history and the sweep list it: its fields, tab-separated and CSV lines.
#include "run/run_record.h"

#include <gtest/gtest.h>

#include <string>

#include <quilix/series.h>

namespace quilix {
namespace {

// Fills the input fields only. The cancelled and failed records add no result, so their rows rely
// on the untouched result fields printing as empty columns.
RunRecord Inputs(Function function, std::string argument) {
  RunRecord record;
  record.function = function;
  record.passes = 100;
  record.argument = std::move(argument);
  record.threshold = 512;
  record.engine = Engine::kPlain;
  return record;
}

TEST(RunRecord, FieldsOfEachOutcome) {
  RunRecord done = Inputs(Function::kPi, "0.1244");
  const FixedPoint pi = Pi(1);
  // Pi(1) prints as 3.18326359832, which gives 12 in the digits column, and the elapsed 1234
  // appears as 1.234 in the seconds column.
  SetResult(done, ToString(pi), pi.numerator.Size(), pi.denominator.Size(), 1234);
  RunRecord cancelled = Inputs(Function::kSin, "0.5");
  cancelled.outcome = RunRecord::Outcome::kCancelled;
  RunRecord failed = Inputs(Function::kArcTan, "1.");
  failed.outcome = RunRecord::Outcome::kFailed;
  failed.message = "BigIntContainer::Resize";
  // Same failure with the message emptied: the outcome column must then read "failed" alone, with
  // no colon left hanging.
  RunRecord foreign = failed;
  foreign.message.clear();
  const struct {
    // Held by reference, so the records above must outlive the table; both rows for done share one
    // record and differ only in the label.
    const RunRecord& record;
    FunctionLabel label;
    RecordRow fields;
  } cases[] = {
      // Pi's argument field does not count, so its row names none; 3804/1195 in one word each.
      {done,
       FunctionLabel::kCaption,
       {"PI Number", "100", "", "512", "plain", "1.234", "12", "1", "1", "done"}},
      {done,
       FunctionLabel::kName,
       {"pi", "100", "", "512", "plain", "1.234", "12", "1", "1", "done"}},
      {cancelled,
       FunctionLabel::kCaption,
       {"Sinus", "100", "0.5", "512", "plain", "", "", "", "", "cancelled"}},
      {failed,
       FunctionLabel::kName,
       {"arctan", "100", "1.", "512", "plain", "", "", "", "", "failed: BigIntContainer::Resize"}},
      {foreign,
       FunctionLabel::kName,
       {"arctan", "100", "1.", "512", "plain", "", "", "", "", "failed"}},
  };
  for (const auto& c : cases) {
    // Field 9 is the outcome column, printed to tell which row failed.
    EXPECT_EQ(RecordFields(c.record, c.label), c.fields) << c.fields[9];
  }
}

TEST(RunRecord, DigitsCountNeitherSignNorPoint) {
  // One digit before the point and eleven after it make 12.
  EXPECT_EQ(DigitCount("3.18326359832"), 12u);
  EXPECT_EQ(DigitCount("-0.5"), 2u);
  // Zeros count like other digits, a leading one included.
  EXPECT_EQ(DigitCount("0.0"), 2u);
  EXPECT_EQ(DigitCount(""), 0u);
}

TEST(RunRecord, TabSeparatedAndCsvLines) {
  const RecordRow plain = {"PI Number", "100", "", "512", "fast", "0.05", "12", "1", "1", "done"};
  // The empty argument still gets its tab, which keeps later columns in place. This line ends in a
  // bare line feed, the CSV one in a carriage return and line feed.
  EXPECT_EQ(TabSeparatedLine(plain), "PI Number\t100\t\t512\tfast\t0.05\t12\t1\t1\tdone\n");
  EXPECT_EQ(CsvLine(plain), "PI Number,100,,512,fast,0.05,12,1,1,done\r\n");
  // Only a field with a comma, a quote or a line end is quoted.
  const RecordRow awkward = {"a,b", "say \"x\"", "two\nlines", "", "", "", "", "", "", "x"};
  // Inner quotes are doubled, and the line feed stays as it is inside its quoted field.
  EXPECT_EQ(CsvLine(awkward), "\"a,b\",\"say \"\"x\"\"\",\"two\nlines\",,,,,,,x\r\n");
  // The titles pass through the same function as the data, so the header's ten columns line up
  // with a record's ten fields.
  EXPECT_EQ(TabSeparatedLine(RecordTitles()),
            "function\tpasses\targument\tthreshold\tengine\tseconds\tdigits\tnumerator "
            "words\tdenominator words\toutcome\n");
}

}  // namespace
}  // namespace quilix
