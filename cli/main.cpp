// quilix: one evaluation of the demonstrator's series from the command line, or a sweep of them.
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/errors.h>
#include "cli/failure.h"
#include "cli/json_report.h"
#include "cli/options.h"
#include "cli/progress.h"
#include "cli/sweep.h"
#include "run/run_command.h"

namespace {

// Exit statuses: 1 for a run that failed, 2 for a command line that was rejected. An interrupted
// run returns InterruptedStatus instead.
constexpr int kFailure = 1;
constexpr int kUsage = 2;

// A result that could not be written is a failure, not a success with nothing to show.
int Write(std::FILE* stream, const std::string& text) {
  // The flush pushes buffered text out now, so an error such as a full disk still changes the exit
  // status.
  if (std::fputs(text.c_str(), stream) < 0 || std::fflush(stream) != 0) {
    std::fputs("quilix: cannot write the result\n", stderr);
    return kFailure;
  }
  return 0;
}

// SIGINT and SIGTERM cancel the evaluation, which stops within a pass or a step of a long
// operation and unwinds; storing to a lock-free atomic is what a handler may do.
quilix::CancellationToken interrupt;
// Stays 0 until a signal arrives; read afterwards to name the signal and choose the status.
volatile std::sig_atomic_t interrupted_by = 0;

extern "C" void OnInterrupt(int signal_number) {
  // Stored before the cancellation, so code that sees the token cancelled finds the number already
  // set.
  interrupted_by = signal_number;
  interrupt.Cancel();
}

int Sweep(const quilix::cli::Options& options) {
  using Form = quilix::cli::SweepRows::Form;
  // --json wins over the terminal check; without it a terminal gets the table and a pipe or file
  // gets tabs.
  const Form form = options.json                  ? Form::kJson
                    : isatty(fileno(stdout)) != 0 ? Form::kTable
                                                  : Form::kTabs;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  const quilix::cli::SweepResult sweep =
      quilix::cli::RunSweep(options, {.cancellation = &interrupt, .threads = options.threads},
                            stdout, form, isatty(fileno(stderr)) != 0);
  // The order ranks the outcomes: a failed write hides an interruption, and an interruption hides
  // failed runs.
  if (sweep.write_failed) {
    std::fputs("quilix: cannot write the result\n", stderr);
    return kFailure;
  }
  if (sweep.interrupted) {
    // Failed runs count as finished: 5 done and 1 failed of 10 reads "after 6 of 10 runs".
    std::fprintf(
        stderr, "%s\n",
        quilix::cli::InterruptedSweepLine(interrupted_by, sweep.done + sweep.failed, sweep.runs)
            .c_str());
    return quilix::cli::InterruptedStatus(interrupted_by);
  }
  if (sweep.failed != 0) {
    std::fprintf(stderr, "quilix: %zu of %zu runs failed\n", sweep.failed, sweep.runs);
    return kFailure;
  }
  return 0;
}

int Run(const quilix::cli::Options& options) {
  // Set ahead of the branch below, so the limit holds for a sweep as well as for a single run.
  if (options.memory_limit) {
    quilix::platform::SetMemoryLimit(*options.memory_limit);
  }
  if (options.sweep) {
    return Sweep(options);
  }
  quilix::Configuration configuration{.engine = options.engine,
                                      .gcd_threshold = options.threshold,
                                      .cancellation = &interrupt,
                                      .threads = options.threads};
  // Declared outside the try because the callback holds a reference to it during the evaluation
  // and both exits below must finish it.
  std::optional<quilix::cli::ProgressLine> progress;
  if (options.progress) {
    progress.emplace(stderr, isatty(fileno(stderr)) != 0, quilix::cli::ProgressLine::Clock::now());
    configuration.progress = [&progress](std::uint64_t done, std::uint64_t total) {
      progress->Update(done, total, quilix::cli::ProgressLine::Clock::now());
    };
  }
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  quilix::Evaluation run;
  // Only cancellation is handled here; other exceptions, out of memory among them, pass to the
  // handlers in main.
  try {
    run = quilix::EvaluateTimed(configuration, options.function, options.passes, options.argument);
  } catch (const quilix::ECancelled&) {
    if (progress) {
      progress->Finish();
    }
    std::fprintf(stderr, "%s\n", quilix::cli::InterruptedLine(interrupted_by).c_str());
    return quilix::cli::InterruptedStatus(interrupted_by);
  }
  if (progress) {
    progress->Finish();
  }
  // The JSON object already holds the elapsed time, so this branch writes nothing to stderr on
  // success.
  if (options.json) {
    std::string report = quilix::cli::JsonReport(options, run);
    report += '\n';
    return Write(stdout, report);
  }
  // The result goes to stdout and the time to stderr, so a pipe receives the result alone.
  if (const int status = Write(stdout, run.text + "\n"); status != 0) {
    return status;
  }
  std::fprintf(stderr, "elapsed: %s s\n", quilix::ElapsedText(run.elapsed_ms).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  quilix::platform::TuneHeapForLargeNumbers();
  const quilix::cli::ParseResult parsed =
      quilix::cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return kUsage;
  }
  // Help and version return at once; only kRun goes on to the evaluation.
  switch (parsed.options.action) {
    case quilix::cli::Action::kHelp:
      return Write(stdout, quilix::cli::UsageText());
    case quilix::cli::Action::kVersion:
      return Write(stdout, "quilix " QUILIX_VERSION "\n");
    case quilix::cli::Action::kRun:
      break;
  }
  // The first matching handler is taken, so the specific types stand before the general ones. For
  // EOutOfMemory the message serves as the name of the raising operation.
  try {
    return Run(parsed.options);
  } catch (const quilix::EOutOfMemory& error) {
    std::fprintf(
        stderr, "%s\n",
        quilix::cli::OutOfMemoryLine(error.Message(), quilix::platform::MemoryLimit()).c_str());
  } catch (const quilix::Exception& error) {
    std::fprintf(stderr, "quilix: %s\n", error.Message().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quilix: unexpected failure: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "quilix: unexpected failure\n");
  }
  // Reached only after one of the handlers above has written its line.
  return kFailure;
}
