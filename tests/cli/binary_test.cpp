// Runs the built quilix binary and checks what it writes and how it exits.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_command.h"

// POSIX asks the program to declare this itself. RunQuilix hands it to posix_spawnp, so the child
// gets the environment of the test process.
extern char** environ;

namespace {

// The defaults are also what RunQuilix returns when the child cannot be started. An exit status
// lies between 0 and 255, so -1 matches no status that a test expects.
struct Outcome {
  int status = -1;  // the exit status, or -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, not as an error. WaitForLines counts on
// that: such a file simply holds no lines yet.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// When and with what RunQuilix interrupts the child. A signal_number of 0 means no signal, and
// then neither wait takes place. The order of the fields matters, as callers fill them by position
// or by designated initializers.
struct Interrupt {
  int signal_number = 0;
  // Counted from the moment the child has been started.
  std::chrono::milliseconds after{0};
  // Then, once stdout holds this many lines.
  std::size_t after_lines = 0;
};

// Waits until the file holds `lines` lines, for a minute at most.
void WaitForLines(const std::filesystem::path& path, std::size_t lines) {
  // A steady clock keeps the limit at one minute even if the system time is changed meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = ReadFile(path);
    // Newlines are counted, so a last line still being written does not count until its end is
    // there.
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // This failure does not end the test at once. The function returns to RunQuilix, which still
  // sends the signal and collects the child instead of leaving it running.
  ADD_FAILURE() << "no " << lines << " lines in " << path;
}

// The output goes to files rather than pipes, so a long output cannot block the child. With an
// interrupt, the signal goes to the child after the given time, and `seconds_to_exit` tells how
// long it took to end after that.
Outcome RunQuilix(const std::vector<std::string>& args, const Interrupt& interrupt = {},
                  double* seconds_to_exit = nullptr) {
  const auto dir = std::filesystem::temp_directory_path();
  // The process id keeps test processes that run at the same time from writing to each other's
  // files. Within one process the names repeat from run to run, which works because RunQuilix
  // waits for its child and reads the files before it returns.
  const std::string stem = "quilix-cli-test-" + std::to_string(getpid());
  const auto out_path = dir / (stem + ".out");
  const auto err_path = dir / (stem + ".err");

  // The macro stands inside braces, so it may expand to several string literals separated by
  // commas. The first is the program to start, and the arguments of the test follow the last.
  std::vector<std::string> words = {QUILIX_CLI_COMMAND};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must be complete before this loop and stay
  // unchanged until the spawn. The loop variable is a non-const reference because argv needs char*
  // and not const char*.
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  // The argument array has to end with a null pointer, as for the exec functions.
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opening happens in the child, so the test's own stdout and stderr stay as they are.
  // O_TRUNC drops whatever an earlier run with the same process id left behind.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // A command without a slash is looked up in PATH. The function returns an error number and 0 on
  // success, so the result itself is tested and not errno.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Outcome outcome;
  if (spawned != 0) {
    // No child exists here, so the function must leave before kill and waitpid, where pid would
    // still be 0.
    ADD_FAILURE() << "cannot start " << argv[0];
    return outcome;
  }
  if (interrupt.signal_number != 0) {
    // The two waits add up: first the fixed time, then the lines if any were asked for.
    std::this_thread::sleep_for(interrupt.after);
    if (interrupt.after_lines != 0) {
      WaitForLines(out_path, interrupt.after_lines);
    }
    // The child has not been waited for yet, so its process id cannot have passed to another
    // process, even if it has already ended.
    kill(pid, interrupt.signal_number);
  }
  // Taken after the signal, so the waits before it are not part of the measured time. Without an
  // interrupt the span covers nearly the whole run.
  const auto signalled = std::chrono::steady_clock::now();
  int wait_status = 0;
  // The files are read only after this returns, when the child can write no more to them.
  waitpid(pid, &wait_status, 0);
  if (seconds_to_exit != nullptr) {
    *seconds_to_exit =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
  }
  // A child killed by a signal did not exit in this sense and keeps -1. The interrupt tests
  // therefore get 130 or 143 only if the program handles the signal and exits by itself.
  if (WIFEXITED(wait_status)) {
    outcome.status = WEXITSTATUS(wait_status);
  }
  outcome.out = ReadFile(out_path);
  outcome.err = ReadFile(err_path);
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return outcome;
}

// The first newline must also be the last character. "a\n" passes, while "", "a" and "a\nb\n" do
// not.
bool IsOneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// The expected values can be worked out by hand. One pass of cos at 0.5 gives 1 - 0.25/2 = 0.875,
// one pass of arctan gives the argument itself, here the default 0.1244, and no pass at all leaves
// the empty sum 0.0.
TEST(QuilixBinary, PrintsTheResultAndTheElapsedTime) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"pi", "--passes", "1"}, "3.18326359832\n"},
      {{"arctan", "--passes", "1"}, "0.1244\n"},
      {{"cos", "--passes=1", "--argument=0.5"}, "0.875\n"},
      {{"sin", "--passes", "0"}, "0.0\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunQuilix(c.args);
    EXPECT_EQ(run.status, 0) << c.out;
    EXPECT_EQ(run.out, c.out);
    // rfind with position 0 can match only at the very start, so the result is 0 exactly when the
    // text begins with the prefix. The other tests here check prefixes the same way.
    EXPECT_EQ(run.err.rfind("elapsed: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - 3), " s\n") << run.err;
    EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  }
}

// With --json the elapsed time moves into the object, so stderr has to stay empty.
TEST(QuilixBinary, JsonHoldsTheFraction) {
  const Outcome pi = RunQuilix({"pi", "--passes", "1", "--json"});
  EXPECT_EQ(pi.status, 0);
  EXPECT_EQ(pi.err, "");
  // Fatal, because the checks below cut pieces out of this text by position.
  ASSERT_TRUE(IsOneLine(pi.out)) << pi.out;
  const std::string prefix =
      "{\"function\": \"pi\", \"passes\": 1, \"threshold\": 512, \"engine\": \"fast\", "
      "\"result\": \"3.18326359832\", \"numerator\": \"3804\", \"denominator\": \"1195\", "
      "\"numerator_words\": 1, \"denominator_words\": 1, \"elapsed_seconds\": ";
  // The expected text stops just before the seconds, which differ from run to run. What follows
  // them is checked separately by the closing brace.
  EXPECT_EQ(pi.out.substr(0, prefix.size()), prefix);
  EXPECT_EQ(pi.out.substr(pi.out.size() - 2), "}\n");

  // Three passes give 1/2 - 1/48 + 1/3840 = 1841/3840. In the unreduced form checked below, both
  // parts exceed 2^32 = 4294967296, which is why each takes two words.
  const Outcome sin = RunQuilix({"sin", "--argument", "0.5", "--passes", "3", "--json"});
  EXPECT_EQ(sin.status, 0);
  EXPECT_NE(sin.out.find("\"argument\": \"0.5\", \"argument_numerator\": \"5\", "
                         "\"argument_denominator\": \"10\", \"threshold\": 512"),
            std::string::npos)
      << sin.out;
  // Digits past the extended value's precision do not reach the fraction, which says so.
  const Outcome long_text =
      RunQuilix({"arctan", "--argument", "0.1234567890123456789012345", "--passes=1", "--json"});
  // The text comes back with all 25 decimals as typed, but the fraction holds only 16 of them:
  // 0.12345678901234567... is rounded to 1234567890123457 over 10 to the power of 16.
  EXPECT_NE(long_text.out.find("\"argument\": \"0.1234567890123456789012345\", "
                               "\"argument_numerator\": \"1234567890123457\", "
                               "\"argument_denominator\": \"10000000000000000\""),
            std::string::npos)
      << long_text.out;
  // The argument takes the window's path, so 0.5 arrives as 5/10, and the three terms stay
  // unreduced: 1841/3840 as 345187500000/720000000000.
  EXPECT_NE(
      sin.out.find("\"result\": \"0.479427083333333333333\", \"numerator\": \"345187500000\", "
                   "\"denominator\": \"720000000000\", \"numerator_words\": 2, "
                   "\"denominator_words\": 2, "),
      std::string::npos)
      << sin.out;
}

// The threads change the time alone: the same report, byte for byte, up to the elapsed seconds.
TEST(QuilixBinary, ThreadsGiveTheSameReport) {
  const std::vector<std::string> runs[] = {
      {"pi", "--passes", "3000", "--json"},
      {"sin", "--argument", "0.5", "--passes", "3000", "--json"},
  };
  for (const auto& run : runs) {
    std::string alone;
    // The run on one thread comes first and serves as the reference for the other two.
    for (const char* threads : {"1", "2", "8"}) {
      std::vector<std::string> args = run;
      args.insert(args.end(), {"--threads", threads});
      const Outcome outcome = RunQuilix(args);
      EXPECT_EQ(outcome.status, 0) << run[0] << " on " << threads;
      // Everything from the name of the elapsed time onward is cut off, since only that part may
      // differ.
      const std::string report = outcome.out.substr(0, outcome.out.find("\"elapsed_seconds\""));
      // Empty only in the first round for each function, so a successful first run fills it and
      // the later ones are compared with it.
      if (alone.empty()) {
        alone = report;
      } else {
        EXPECT_EQ(report, alone) << run[0] << " on " << threads;
      }
    }
  }
}

// The last case has a newline inside the value. Its message stays on one line only if the program
// escapes that character when it quotes the text.
TEST(QuilixBinary, BadInputExitsTwoWithOneLineAndNoOutput) {
  const std::vector<std::string> cases[] = {
      {},
      {"tan"},
      {"pi", "--passes", "12x"},
      {"pi", "--passes"},
      {"sin", "--argument", "1e5"},
      {"pi", "--threshold=-1"},
      {"pi", "--memory-limit", "0"},
      {"pi", "--passes", "1\n2"},
  };
  for (const auto& args : cases) {
    const Outcome run = RunQuilix(args);
    // back() must not be called on an empty vector, and the first case has no arguments.
    const std::string line = args.empty() ? "(no arguments)" : args.back();
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_EQ(run.out, "") << line;
    EXPECT_TRUE(IsOneLine(run.err)) << run.err;
    EXPECT_EQ(run.err.rfind("quilix: ", 0), 0u) << run.err;
  }
  // One message is compared in full, so the wording and the final newline are covered on the built
  // tool as well.
  EXPECT_EQ(RunQuilix({"pi", "--passes", "12x"}).err,
            "quilix: --passes: '12x' is not a whole number from 0 to 2147483647\n");
}

// Every option against every kind of bad text, on the built tool: status 2, nothing on stdout,
// one line on stderr that names the option.
TEST(QuilixBinary, EveryOptionRefusesEveryKindOfBadText) {
  struct Kind {
    const char* name;
    // The overlong text is 401 characters, 400 nines and an x. The x makes it malformed as a
    // number, so it has to be refused for --argument too, whatever the range.
    std::string text;
  };
  const Kind kinds[] = {
      {"empty", ""},
      {"non-numeric", "abc"},
      {"out of range", "99999999999999999999"},
      {"signed", "-1"},
      {"overlong", std::string(400, '9') + "x"},
      {"NaN", "nan"},
      {"infinity", "inf"},
      {"exponent", "1e3"},
      {"non-ASCII", "\xC3\xA9"},
      {"inner blank", "1 2"},
  };
  const struct {
    const char* option;
    const char* function;
    std::vector<std::string> valid;  // kinds of text this option accepts
  } options[] = {
      {"--passes", "pi", {}},
      {"--threshold", "pi", {}},
      {"--argument", "sin", {"signed", "out of range"}},
      {"--memory-limit", "pi", {}},
      {"--engine", "pi", {}},
      {"--threads", "pi", {}},
  };
  int cases = 0;
  // Six options times ten kinds makes 60 pairs. --argument accepts two of the kinds, since -1 and
  // 99999999999999999999 are proper decimal numbers within the range of a double, so 58 pairs are
  // run.
  for (const auto& option : options) {
    for (const Kind& kind : kinds) {
      if (std::find(option.valid.begin(), option.valid.end(), kind.name) != option.valid.end()) {
        continue;
      }
      // The trailing --passes 1 would keep the run short if the bad text were accepted. For
      // --passes itself the option then appears twice, and the check of the message below holds
      // for a complaint about the text and for one about the repetition.
      const Outcome run = RunQuilix({option.function, option.option, kind.text, "--passes", "1"});
      const std::string label = std::string(option.option) + " with " + kind.name + " text";
      EXPECT_EQ(run.status, 2) << label;
      EXPECT_EQ(run.out, "") << label;
      EXPECT_TRUE(IsOneLine(run.err)) << label << ": " << run.err;
      EXPECT_EQ(run.err.rfind(std::string("quilix: ") + option.option, 0), 0u)
          << label << ": " << run.err;
      ++cases;
    }
  }
  // Puts the number of pairs into the report that GoogleTest writes, so a shrinking table can be
  // noticed there.
  RecordProperty("cases", cases);
}

// 1K is 1024 bytes, and the message gives the budget in bytes. Running out of memory exits with 1,
// unlike the 2 for bad input.
TEST(QuilixBinary, OutOfMemoryExitsOneNamingTheOperationAndTheBudget) {
  const Outcome run = RunQuilix({"pi", "--passes", "2000", "--memory-limit", "1K"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::string tail =
      ": the numbers need more than the budget of 1024 bytes; raise it with --memory-limit "
      "BYTES\n";
  // Either operation may be the one that first goes over the budget, so both names are accepted.
  EXPECT_TRUE(run.err == "quilix: out of memory in BigIntContainer::CreateNew" + tail ||
              run.err == "quilix: out of memory in BigIntContainer::Resize" + tail)
      << run.err;
}

// A long run stops soon after the signal: no result, one line, the shells' status for it.
TEST(QuilixBinary, InterruptEndsTheRunWithinASecond) {
  // The shells report 128 plus the signal number: SIGINT is 2 and gives 130, SIGTERM is 15 and
  // gives 143.
  const struct {
    int signal_number;
    int status;
    const char* line;
  } cases[] = {
      {SIGINT, 130, "quilix: interrupted by SIGINT; no result\n"},
      {SIGTERM, 143, "quilix: interrupted by SIGTERM; no result\n"},
  };
  for (const auto& c : cases) {
    double seconds = 0;
    // The signal comes 300 ms after the start, so the run has to last longer than that. When
    // changing the passes or the engine, keep it well above this time, or the run ends with a
    // result before the signal.
    const Outcome run = RunQuilix({"pi", "--passes", "60000", "--engine", "plain"},
                                  {c.signal_number, std::chrono::milliseconds(300)}, &seconds);
    EXPECT_EQ(run.status, c.status) << c.line;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.line);
    EXPECT_LT(seconds, 1.0) << c.line;
  }
}

// Not a terminal: a line at most every half second, the last one for the last pass, and the
// same result as without.
TEST(QuilixBinary, ProgressShowsPassesAndKeepsTheResult) {
  // The watched run uses the plain engine and the other one the default, so equal output also
  // shows that the two engines agree on this result.
  const Outcome watched = RunQuilix({"pi", "--passes", "300", "--engine", "plain", "--progress"});
  const Outcome plain = RunQuilix({"pi", "--passes", "300"});
  EXPECT_EQ(watched.status, 0);
  EXPECT_EQ(watched.out, plain.out);
  std::istringstream lines(watched.err);
  std::vector<std::string> updates;
  // Both kinds of line go to stderr. Those starting with "quilix: " are collected as updates, and
  // any other line must be the elapsed time.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("quilix: ", 0) == 0) {
      updates.push_back(line);
    } else {
      EXPECT_EQ(line.rfind("elapsed: ", 0), 0u) << line;
    }
  }
  // Fatal, since back() at the end needs at least one update.
  ASSERT_GE(updates.size(), 2u) << watched.err;
  // Pi's two series count as one run of the passes asked for, rising to them.
  std::uint64_t previous = 0;
  for (std::size_t i = 0; i < updates.size(); ++i) {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    // sscanf returns how many numbers it converted, so 2 means that both sides of the slash were
    // read. The SCNu64 macro gives the right conversion for std::uint64_t on each platform.
    ASSERT_EQ(std::sscanf(updates[i].c_str(), "quilix: %" SCNu64 "/%" SCNu64, &done, &total), 2)
        << updates[i];
    EXPECT_EQ(total, 300u) << updates[i];
    // The count must rise strictly, so a repeated line fails too. The first update has nothing
    // before it and may start at 0.
    EXPECT_TRUE(i == 0 || done > previous) << updates[i];
    previous = done;
  }
  EXPECT_EQ(updates.back(), "quilix: 300/300");
}

// The tab-separated fields of each line.
std::vector<std::vector<std::string>> TabRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    // Each round takes the text up to the next tab and continues behind it. The last field has no
    // tab after it and is added below the loop.
    for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1) {
      fields.push_back(line.substr(begin, tab - begin));
    }
    fields.push_back(line.substr(begin));
    rows.push_back(fields);
  }
  return rows;
}

// The number after "name": in a one-line JSON object.
std::string JsonNumber(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) {
    // This text equals no number, so the comparison in the test fails and shows which name was not
    // found.
    return "missing " + name;
  }
  // The 4 stands for the two quotes, the colon and the blank. For "result" the value begins 6 + 4
  // = 10 characters after the opening quote.
  const std::size_t begin = at + name.size() + 4;
  return json.substr(begin, json.find_first_of(",}", begin) - begin);
}

// Not on a terminal: a line of titles, then a row per run, the engines inner, each with the
// digits and words that a single run of the same configuration gives.
TEST(QuilixBinary, SweepPrintsARowPerRunWithTheSingleRunsFigures) {
  const Outcome sweep =
      RunQuilix({"pi", "--passes", "40", "--threshold", "0,512", "--engine", "both"});
  EXPECT_EQ(sweep.status, 0);
  EXPECT_EQ(sweep.err, "");
  const auto rows = TabRows(sweep.out);
  // One line of titles and 2 thresholds times 2 engines. Fatal, because the rows are indexed
  // below.
  ASSERT_EQ(rows.size(), 5u) << sweep.out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"function", "passes", "argument", "threshold",
                                               "engine", "seconds", "digits", "numerator words",
                                               "denominator words", "outcome"}));
  const std::pair<const char*, const char*> runs[] = {
      {"0", "plain"}, {"0", "fast"}, {"512", "plain"}, {"512", "fast"}};
  for (std::size_t i = 0; i < std::size(runs); ++i) {
    const auto& row = rows[i + 1];
    ASSERT_EQ(row.size(), 10u) << sweep.out;
    // The third field is the argument, which is empty for pi. The sixth, the seconds, is not
    // compared because it changes with each run.
    EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 5),
              (std::vector<std::string>{"pi", "40", "", runs[i].first, runs[i].second}));
    EXPECT_EQ(row[9], "done");
    const Outcome single = RunQuilix({"pi", "--passes", "40", "--threshold", runs[i].first,
                                      "--engine", runs[i].second, "--json"});
    const std::string result = JsonNumber(single.out, "result");
    // Only the digits are counted, so the point and the quotes that JsonNumber leaves around the
    // result do not matter.
    EXPECT_EQ(row[6], std::to_string(std::count_if(result.begin(), result.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; })));
    EXPECT_EQ(row[7], JsonNumber(single.out, "numerator_words"));
    EXPECT_EQ(row[8], JsonNumber(single.out, "denominator_words"));
  }
}

TEST(QuilixBinary, SweepWithJsonPrintsAnObjectPerLine) {
  const Outcome sweep = RunQuilix(
      {"sin", "--argument", "0.5", "--passes", "3", "--threshold", "0..512*512", "--json"});
  EXPECT_EQ(sweep.status, 0);
  EXPECT_EQ(sweep.err, "");
  std::istringstream lines(sweep.out);
  std::vector<std::string> objects;
  for (std::string line; std::getline(lines, line);) {
    objects.push_back(line);
  }
  // At threshold 512 the fraction is the unreduced 345187500000/720000000000 of
  // JsonHoldsTheFraction: two words each, and 22 digits, the leading 0 and 21 decimals. At
  // threshold 0 each part fits one word and the result has 12 digits. The range has to yield
  // exactly these two thresholds.
  const std::pair<const char*, const char*> runs[] = {
      {"0", "\"digits\": 12, \"numerator_words\": 1, \"denominator_words\": 1}"},
      {"512", "\"digits\": 22, \"numerator_words\": 2, \"denominator_words\": 2}"}};
  ASSERT_EQ(objects.size(), std::size(runs)) << sweep.out;
  for (std::size_t i = 0; i < std::size(runs); ++i) {
    // The head ends where the seconds begin and the tail starts after them, so the varying number
    // in between is left out.
    const std::string head =
        "{\"function\": \"sin\", \"passes\": 3, \"argument\": \"0.5\", "
        "\"threshold\": " +
        std::string(runs[i].first) +
        ", \"engine\": \"fast\", \"outcome\": \"done\", "
        "\"elapsed_seconds\": ";
    EXPECT_EQ(objects[i].rfind(head, 0), 0u) << objects[i];
    const std::string tail = runs[i].second;
    EXPECT_EQ(objects[i].substr(objects[i].size() - tail.size()), tail) << objects[i];
  }
}

// Over the budget one run fails; its row says so, the next runs, and the status tells.
TEST(QuilixBinary, AFailedRunGetsARowAndTheSweepGoesOn) {
  // The limit applies to both runs. Threshold 99999 goes over 1M, which is 1048576 bytes, while
  // 512 stays within it.
  const Outcome sweep =
      RunQuilix({"pi", "--passes", "2000", "--threshold", "99999,512", "--memory-limit", "1M"});
  EXPECT_EQ(sweep.status, 1);
  EXPECT_EQ(sweep.err, "quilix: 1 of 2 runs failed\n");
  const auto rows = TabRows(sweep.out);
  ASSERT_EQ(rows.size(), 3u) << sweep.out;
  // Only the start is compared, as the operation that hits the limit is left open.
  EXPECT_EQ(rows[1][9].rfind("failed: out of memory in BigIntContainer::", 0), 0u) << sweep.out;
  // A failed run has no time to show, but the field is still there, so the outcome stays the
  // tenth.
  EXPECT_EQ(rows[1][5], "");
  EXPECT_EQ(rows[2][9], "done");
}

// Ctrl-C during the second run: the first one's row stays, and the line says how far it got.
TEST(QuilixBinary, InterruptEndsTheSweepAfterTheRowsDone) {
  // The two lines waited for are the titles and the row of the first run. The signal thus arrives
  // while a run with threshold 0 is under way, and that run has to last long enough to be caught.
  double seconds = 0;
  const Outcome sweep =
      RunQuilix({"pi", "--passes", "100", "--engine", "plain", "--threshold", "512,0,0"},
                {.signal_number = SIGINT, .after_lines = 2}, &seconds);
  EXPECT_EQ(sweep.status, 130);
  EXPECT_EQ(sweep.err, "quilix: interrupted by SIGINT after 1 of 3 runs\n");
  const auto rows = TabRows(sweep.out);
  // The titles and the one finished run. The interrupted run leaves no row.
  ASSERT_EQ(rows.size(), 2u) << sweep.out;
  EXPECT_EQ(rows[1][3], "512");
  EXPECT_EQ(rows[1][9], "done");
  EXPECT_LT(seconds, 1.0);
}

// The empty item between the two commas spoils the list. The items before it are valid, so the
// empty stdout shows that they were not run first. The message quotes the whole list and not just
// the bad item.
TEST(QuilixBinary, ABadListIsRefusedBeforeAnyRun) {
  const Outcome refused = RunQuilix({"pi", "--threshold", "0,64,,512"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_TRUE(IsOneLine(refused.err)) << refused.err;
  EXPECT_EQ(refused.err.rfind("quilix: --threshold: '0,64,,512' is not a threshold", 0), 0u)
      << refused.err;
}

TEST(QuilixBinary, HelpAndVersion) {
  const Outcome help = RunQuilix({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: quilix FUNCTION", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");

  const Outcome version = RunQuilix({"--version"});
  EXPECT_EQ(version.status, 0);
  // The literals are joined by the compiler, so QUILIX_VERSION has to expand to a string literal.
  EXPECT_EQ(version.out, "quilix " QUILIX_VERSION "\n");
  EXPECT_EQ(version.err, "");

  // A surplus word is refused as it is without them.
  for (const std::vector<std::string> args :
       {std::vector<std::string>{"--version", "extra"}, {"--help", "pi", "extra"}}) {
    const Outcome refused = RunQuilix(args);
    EXPECT_EQ(refused.status, 2) << args.back();
    EXPECT_EQ(refused.out, "") << args.back();
    EXPECT_TRUE(IsOneLine(refused.err)) << refused.err;
  }
}

// On Linux /dev/full can be opened, but each write to it fails as if the disk were full. The
// program must notice that and not exit with 0.
TEST(QuilixBinary, UnwritableOutputIsAFailure) {
  if (access("/dev/full", W_OK) != 0) {
    GTEST_SKIP() << "no /dev/full";
  }
  std::string command;
  // The command goes through a shell here, so each word is put in single quotes to keep blanks
  // intact. A word that itself contains a single quote would break this.
  for (const char* word : {QUILIX_CLI_COMMAND}) {
    command.append("'").append(word).append("' ");
  }
  // stderr goes to the same device, so the program cannot report the failure in words either, and
  // only the status is left to check.
  command += "pi --passes 1 >/dev/full 2>&1";
  const int status = std::system(command.c_str());
  // system returns a status of the same form as waitpid, and WEXITSTATUS has a meaning only after
  // a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
