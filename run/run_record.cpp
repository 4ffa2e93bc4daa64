/*
 * Turns a finished, cancelled or failed run into a row of ten strings and writes such rows as
 * tab-separated or CSV lines. RecordTitles fixes the column order that RecordFields fills by index
 * and IsNumberColumn looks up by title, so a change to the columns has to be made in all three.
 */
#include "run/run_record.h"

#include <algorithm>

#include "run/run_command.h"

namespace quilix {

std::size_t DigitCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// Overwrites the outcome and clears any earlier failure message, but leaves the inputs, such as
// passes and threshold, as the caller set them.
void SetResult(RunRecord& record, std::string_view text, std::size_t numerator_words,
               std::size_t denominator_words, std::int32_t elapsed_ms) {
  record.outcome = RunRecord::Outcome::kDone;
  record.message.clear();
  record.elapsed_ms = elapsed_ms;
  record.digits = DigitCount(text);
  record.numerator_words = numerator_words;
  record.denominator_words = denominator_words;
}

const RecordRow& RecordTitles() {
  static const RecordRow kTitles = {
      "function", "passes", "argument",        "threshold",         "engine",
      "seconds",  "digits", "numerator words", "denominator words", "outcome"};
  return kTitles;
}

// The column must be below kRecordColumns, as the array access is unchecked. A title not listed
// here counts as numeric.
bool IsNumberColumn(std::size_t column) {
  const std::string& title = RecordTitles()[column];
  return title != "function" && title != "argument" && title != "engine" && title != "outcome";
}

RecordRow RecordFields(const RunRecord& record, FunctionLabel label) {
  const FunctionDescription& function = Describe(record.function);
  // Starts as ten empty strings, so the cases below that set only row[9] leave columns 5 to 8
  // blank.
  RecordRow row;
  row[0] = label == FunctionLabel::kName ? function.name : function.caption;
  row[1] = std::to_string(record.passes);
  // A stored argument is left out for a function that takes none, such as pi.
  row[2] = function.takes_argument ? record.argument : std::string();
  row[3] = std::to_string(record.threshold);
  row[4] = record.engine == Engine::kPlain ? "plain" : "fast";
  switch (record.outcome) {
    case RunRecord::Outcome::kDone:
      row[5] = ElapsedText(record.elapsed_ms);
      row[6] = std::to_string(record.digits);
      row[7] = std::to_string(record.numerator_words);
      row[8] = std::to_string(record.denominator_words);
      row[9] = "done";
      break;
    case RunRecord::Outcome::kCancelled:
      row[9] = "cancelled";
      break;
    case RunRecord::Outcome::kFailed:
      row[9] = record.message.empty() ? "failed" : "failed: " + record.message;
      break;
  }
  return row;
}

std::string TabSeparatedLine(const RecordRow& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    line += i == 0 ? "" : "\t";
    line += fields[i];
  }
  return line + "\n";
}

std::string CsvLine(const RecordRow& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    line += i == 0 ? "" : ",";
    const std::string& field = fields[i];
    // Plain fields go out unquoted; the field a,"b" becomes "a,""b""" through the loop below.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      line += c == '"' ? "\"\"" : std::string(1, c);
    }
    line += '"';
  }
  return line + "\r\n";
}

}  // namespace quilix
