// One run as the window's history and the tool's sweep list it: its inputs, how it ended and
// what it gave, with one set of columns for the table, the copied text and the CSV file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <quilix/configuration.h>
#include "run/functions.h"

namespace quilix {

struct RunRecord {
  enum class Outcome { kDone, kCancelled, kFailed };

  Function function = Function::kPi;
  std::uint32_t passes = 0;
  // The argument as entered; empty for a function that takes none.
  std::string argument;
  std::uint32_t threshold = 0;
  Engine engine = Engine::kFast;
  Outcome outcome = Outcome::kDone;
  // kFailed: the error's message, empty for an error of a foreign class.
  std::string message;
  // kDone: the seconds shown, the digits of the result's text and its stored word counts.
  std::int32_t elapsed_ms = 0;
  std::size_t digits = 0;
  std::size_t numerator_words = 0;
  std::size_t denominator_words = 0;
};

// The digits of a result's text, its sign and point not counted: 12 for "3.18326359832".
std::size_t DigitCount(std::string_view text);

// Marks `record` done with a result of decimal text `text` whose fraction is stored in the
// given words.
void SetResult(RunRecord& record, std::string_view text, std::size_t numerator_words,
               std::size_t denominator_words, std::int32_t elapsed_ms);

inline constexpr std::size_t kRecordColumns = 10;
using RecordRow = std::array<std::string, kRecordColumns>;

// Column titles: "function", "passes", "argument", "threshold", "engine", "seconds", "digits",
// "numerator words", "denominator words", "outcome".
const RecordRow& RecordTitles();
// Whether a column holds numbers, which tables align to the right.
bool IsNumberColumn(std::size_t column);

// How a row names its function: the tool's word ("pi") or the window's caption ("PI Number").
enum class FunctionLabel { kName, kCaption };

// The record's fields in the titles' order. The seconds have a full stop whatever the locale;
// a run that did not finish leaves the results empty and says why in the outcome: "done",
// "cancelled", "failed: <message>" ("failed" alone for an empty message).
RecordRow RecordFields(const RunRecord& record, FunctionLabel label);

// One line of fields separated by tabs, with its newline.
std::string TabSeparatedLine(const RecordRow& fields);
// One line of comma-separated values with its CRLF: a field holding a comma, a quote or a line
// end is quoted, its quotes doubled.
std::string CsvLine(const RecordRow& fields);

}  // namespace quilix
