// A sweep: every threshold of the command line under every engine in turn, one row per run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <quilix/configuration.h>
#include "cli/options.h"
#include "run/run_record.h"

namespace quilix::cli {

// The rows as written: aligned columns under their titles on a terminal, tab-separated under a
// line of titles elsewhere, one JSON object per line with --json. The columns are the window
// history's.
class SweepRows {
 public:
  enum class Form { kTable, kTabs, kJson };

  // The table's columns are as wide as the options' values need, so that rows can be written
  // as they come.
  SweepRows(Form form, const Options& options);

  // The line before the first row, newline included; empty for JSON.
  std::string Titles() const;
  std::string Row(const RunRecord& record) const;

 private:
  std::string Aligned(const RecordRow& fields) const;

  Form form_;
  std::array<std::size_t, kRecordColumns> widths_{};
};

// The inputs of the sweep's run under `threshold` and `engine`, not yet run.
RunRecord SweepRecord(const Options& options, std::uint32_t threshold, Engine engine);

struct SweepResult {
  std::size_t runs = 0;
  std::size_t done = 0;
  std::size_t failed = 0;
  // Cancelled through the configuration's token: the rows written are those done.
  bool interrupted = false;
  bool write_failed = false;
};

// Runs the sweep under `base` (its cancellation token and memory budget), writing each row to
// `out` as its run ends; with options.progress, each run's passes go to stderr meanwhile. A run
// that fails gets a row saying so and the sweep goes on; an interrupted run ends it.
SweepResult RunSweep(const Options& options, const Configuration& base, std::FILE* out,
                     SweepRows::Form form, bool progress_on_terminal);

}  // namespace quilix::cli
