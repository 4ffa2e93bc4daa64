/*
 * Runs each pairing of threshold and engine and reports it before the next begins. RunSweep takes
 * a record from SweepRecord, calls EvaluateTimed under a copy of the base configuration, turns the
 * result or a caught exception into the record's outcome, and has SweepRows format it. SweepRows
 * fixes its column widths at construction, from the options alone, because early rows are written
 * before later results exist. Rows go to the given stream, progress to stderr.
 */
#include "cli/sweep.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <quilix/errors.h>
#include "cli/json_report.h"
#include "cli/progress.h"
#include "run/run_command.h"

namespace quilix::cli {
namespace {

constexpr std::size_t kColumnGap = 2;
// Seconds and digit counts wider than this push the rest of their row to the right.
constexpr std::size_t kResultWidth = 8;

std::size_t Digits(std::uint64_t value) {
  return std::to_string(value).size();
}

}  // namespace

// Starts each column at the width of its title and widens it where a value may be longer.
// options.thresholds must not be empty, since the largest element is dereferenced.
SweepRows::SweepRows(Form form, const Options& options) : form_(form) {
  const RecordRow& titles = RecordTitles();
  for (std::size_t i = 0; i < kRecordColumns; ++i) {
    widths_[i] = titles[i].size();
  }
  const std::uint32_t widest =
      *std::max_element(options.thresholds.begin(), options.thresholds.end());
  const FunctionDescription& function = Describe(options.function);
  // Listed in the order of the record's columns. The columns after these seven keep the width of
  // their titles. "plain" stands for the engine column as the longer of the two engine names.
  const std::size_t values[] = {function.name.size(),
                                Digits(options.passes),
                                function.takes_argument ? options.argument_text.size() : 0,
                                Digits(widest),
                                std::string_view("plain").size(),
                                kResultWidth,
                                kResultWidth};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    widths_[i] = std::max(widths_[i], values[i]);
  }
}

std::string SweepRows::Aligned(const RecordRow& fields) const {
  std::string line;
  for (std::size_t i = 0; i < kRecordColumns; ++i) {
    const std::string& field = fields[i];
    // The last field gets no padding, so it may have any length and adds no blanks at the end of
    // the line.
    if (i + 1 == kRecordColumns) {
      line += field;
      break;
    }
    // The comparison keeps the unsigned subtraction from wrapping when a field is wider than its
    // column. At width 8, "1.25" gets 4 blanks, in front in a number column and behind in others;
    // a field of 9 characters gets none.
    const std::string padding(widths_[i] > field.size() ? widths_[i] - field.size() : 0, ' ');
    line += IsNumberColumn(i) ? padding + field : field + padding;
    line += std::string(kColumnGap, ' ');
  }
  return line + "\n";
}

std::string SweepRows::Titles() const {
  switch (form_) {
    case Form::kTable:
      return Aligned(RecordTitles());
    case Form::kTabs:
      return TabSeparatedLine(RecordTitles());
    case Form::kJson:
      break;
  }
  return {};
}

std::string SweepRows::Row(const RunRecord& record) const {
  const RecordRow fields = RecordFields(record, FunctionLabel::kName);
  if (form_ == Form::kTable) {
    return Aligned(fields);
  }
  if (form_ == Form::kTabs) {
    return TabSeparatedLine(fields);
  }
  // The single run's names where the fields are the same.
  std::string json = "{\"function\": " + JsonString(fields[0]);
  // Passes, threshold and the result fields go in without quotes, as JSON numbers. The indexes
  // rely on the column order of RecordFields.
  json += ", \"passes\": " + fields[1];
  if (Describe(record.function).takes_argument) {
    json += ", \"argument\": " + JsonString(fields[2]);
  }
  json += ", \"threshold\": " + fields[3];
  json += ", \"engine\": " + JsonString(fields[4]);
  // The result keys appear only for a finished run; a failed one carries its error instead of
  // empty values.
  switch (record.outcome) {
    case RunRecord::Outcome::kDone:
      json += ", \"outcome\": \"done\", \"elapsed_seconds\": " + fields[5];
      json += ", \"digits\": " + fields[6];
      json += ", \"numerator_words\": " + fields[7];
      json += ", \"denominator_words\": " + fields[8];
      break;
    case RunRecord::Outcome::kCancelled:
      json += ", \"outcome\": \"cancelled\"";
      break;
    case RunRecord::Outcome::kFailed:
      json += ", \"outcome\": \"failed\", \"error\": " + JsonString(record.message);
      break;
  }
  return json + "}\n";
}

RunRecord SweepRecord(const Options& options, std::uint32_t threshold, Engine engine) {
  RunRecord record;
  record.function = options.function;
  record.passes = options.passes;
  if (Describe(options.function).takes_argument) {
    record.argument = options.argument_text;
  }
  record.threshold = threshold;
  record.engine = engine;
  return record;
}

SweepResult RunSweep(const Options& options, const Configuration& base, std::FILE* out,
                     SweepRows::Form form, bool progress_on_terminal) {
  const SweepRows rows(form, options);
  SweepResult result;
  // Counts the planned runs, 6 for 3 thresholds under 2 engines, so after an early end it can
  // exceed done plus failed.
  result.runs = options.thresholds.size() * options.engines.size();
  // Flushes each text so that a row is visible as soon as its run ends. After the first failure
  // later calls do nothing.
  const auto write = [&result, out](const std::string& text) {
    if (!result.write_failed && (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0)) {
      result.write_failed = true;
    }
  };
  write(rows.Titles());
  for (const std::uint32_t threshold : options.thresholds) {
    for (const Engine engine : options.engines) {
      RunRecord record = SweepRecord(options, threshold, engine);
      // A fresh copy for each run keeps the engine, the threshold and the progress callback of one
      // run out of the next.
      Configuration configuration = base;
      configuration.engine = engine;
      configuration.gcd_threshold = threshold;
      std::optional<ProgressLine> progress;
      if (options.progress) {
        progress.emplace(stderr, progress_on_terminal, ProgressLine::Clock::now());
        configuration.progress = [&progress](std::uint64_t done, std::uint64_t total) {
          progress->Update(done, total, ProgressLine::Clock::now());
        };
      }
      try {
        const Evaluation run =
            EvaluateTimed(configuration, options.function, options.passes, options.argument);
        SetResult(record, run.text, run.value.numerator.Size(), run.value.denominator.Size(),
                  run.elapsed_ms);
        ++result.done;
      } catch (const ECancelled&) {
        // Only sets a flag, so that the progress line is still finished below before the sweep
        // returns.
        result.interrupted = true;
      } catch (const EOutOfMemory& error) {
        record.outcome = RunRecord::Outcome::kFailed;
        record.message = "out of memory in " + error.Message();
      } catch (const Exception& error) {
        record.outcome = RunRecord::Outcome::kFailed;
        record.message = error.Message();
      } catch (const std::exception& error) {
        record.outcome = RunRecord::Outcome::kFailed;
        record.message = std::string("unexpected failure: ") + error.what();
      }
      // Comes before the row is written, since on a terminal the row could otherwise land on the
      // open progress line.
      if (progress) {
        progress->Finish();
      }
      // Returns ahead of the counting and the write, so an interrupted run gets no row and is not
      // counted as failed.
      if (result.interrupted) {
        return result;
      }
      result.failed += record.outcome == RunRecord::Outcome::kFailed ? 1 : 0;
      write(rows.Row(record));
      if (result.write_failed) {
        return result;
      }
    }
  }
  return result;
}

}  // namespace quilix::cli
