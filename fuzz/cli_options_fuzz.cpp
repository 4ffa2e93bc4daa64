// The command-line parser on arbitrary argument words (the input split at NUL bytes): it never
// crashes; a rejection is one printable line starting with "quilix: "; an accepted line holds
// values within their documented ranges, and the same options written out canonically parse
// back to the same options, a sweep's lists included.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/threshold_list.h"

namespace quilix::cli {
namespace {

// Flushes before the trap, which ends the process abnormally without any stdio cleanup, so that
// the message is not lost.
[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

// Every NUL starts a new word, so n of them give n + 1 words, some possibly empty: the bytes a,
// NUL, NUL, b give "a", "" and "b", and a trailing NUL leaves an empty last word. Input of no
// bytes gives no words at all, which is a different command line from one empty word.
std::vector<std::string> SplitAtNul(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  if (size == 0) {
    return words;
  }
  words.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  return words;
}

void CheckError(const std::string& error) {
  if (error.rfind("quilix: ", 0) != 0) {
    Fail("error does not start with 'quilix: '", error);
  }
  for (const char c : error) {
    // Where char is signed, bytes from 0x80 up are negative; the cast puts them above 0x7F so that
    // one range test covers them, control characters and line breaks alike.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) {
      Fail("error is not one printable line", error);
    }
  }
}

// Takes an optional sign, then digits with at most one point anywhere among them. "-.5" and "5."
// pass; "", "+", "." and "1e5" do not, since at least one digit is required and exponents are not
// accepted.
bool IsDecimalNumber(const std::string& text) {
  std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// Compares the sign bit of the argument as well as its value, because -0.0 == 0.0 holds and a lost
// minus sign would otherwise go unnoticed.
bool SameOptions(const Options& a, const Options& b) {
  return a.action == b.action && a.function == b.function && a.passes == b.passes &&
         a.argument_text == b.argument_text && a.argument == b.argument &&
         std::signbit(a.argument) == std::signbit(b.argument) && a.threshold == b.threshold &&
         a.json == b.json && a.engine == b.engine && a.memory_limit == b.memory_limit &&
         a.sweep == b.sweep && a.thresholds == b.thresholds && a.engines == b.engines;
}

// Checks each accepted value by itself first, then writes the options out as words and parses them
// again. The range checks come first because the rewriting relies on them: Describe is reached
// only with a function inside the table, and the threshold list is known not to be empty. `line`
// serves only the failure messages.
void CheckRun(const Options& o, const std::string& line) {
  if (o.passes > 2147483647u) {
    Fail("passes out of range", line);
  }
  if (static_cast<std::size_t>(o.function) >= kFunctions.size()) {
    Fail("function out of range", line);
  }
  if (!IsDecimalNumber(o.argument_text)) {
    Fail("argument text is not a decimal number", line);
  }
  if (!std::isfinite(static_cast<double>(o.argument))) {
    Fail("argument is not a finite double", line);
  }
  // Catches underflow: a text such as "0.", hundreds of zeros and a 1 is not zero but could become
  // 0 as a double. "0.00" has no nonzero digit and passes.
  if (static_cast<double>(o.argument) == 0 &&
      o.argument_text.find_first_of("123456789") != std::string::npos) {
    Fail("a nonzero argument that computes as zero", line);
  }
  if (o.memory_limit && *o.memory_limit == 0) {
    Fail("memory limit of zero bytes", line);
  }
  // The test for an empty list must stay first, since front() on an empty vector is undefined.
  if (o.thresholds.empty() || o.thresholds.size() > kMostSweptThresholds ||
      o.thresholds.front() != o.threshold) {
    Fail("thresholds out of range", line);
  }
  // The order counts: both engines are accepted only as plain, then fast. Otherwise the list must
  // hold exactly the single chosen engine.
  const bool both = o.engines == std::vector<Engine>{Engine::kPlain, Engine::kFast};
  if (!both && o.engines != std::vector<Engine>{o.engine}) {
    Fail("engines out of range", line);
  }
  if (o.engine != Engine::kPlain && o.engine != Engine::kFast) {
    Fail("engine out of range", line);
  }
  if (!o.sweep && (o.thresholds.size() > 1 || both)) {
    Fail("several runs without a sweep", line);
  }
  // A list written out: "T..T+1" for a list of one, which is a sweep still.
  std::string thresholds;
  for (const std::uint32_t t : o.thresholds) {
    // The comma goes in front of each value but the first, so 0 and 512 give "0,512".
    thresholds += (thresholds.empty() ? "" : ",") + std::to_string(t);
  }
  if (o.sweep && o.thresholds.size() == 1) {
    // The right side is built before it is appended, so "512" becomes "512..512+1".
    thresholds += ".." + thresholds + "+1";
  }
  std::vector<std::string> canonical = {
      std::string(Describe(o.function).name),
      "--passes=" + std::to_string(o.passes),
      "--threshold=" + thresholds,
      "--engine=" + std::string(both                         ? "both"
                                : o.engine == Engine::kPlain ? "plain"
                                                             : "fast"),
  };
  // pi takes no argument, so its options keep the default one.
  if (Describe(o.function).takes_argument) {
    canonical.push_back("--argument=" + o.argument_text);
  }
  if (o.memory_limit) {
    canonical.push_back("--memory-limit=" + std::to_string(*o.memory_limit));
  }
  if (o.json) {
    canonical.emplace_back("--json");
  }
  const ParseResult again = ParseOptions(canonical);
  // An error alone is a failure too: whatever was accepted once must be accepted again in this
  // form.
  if (!again.error.empty() || !SameOptions(again.options, o)) {
    Fail("the canonical form of accepted options parses differently", line + " / " + again.error);
  }
}

std::string Shown(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) {
    // Cuts each word to 80 bytes to keep messages short; the brackets make empty words and spaces
    // visible.
    line += "[" + w.substr(0, 80) + "]";
  }
  return line;
}

}  // namespace
}  // namespace quilix::cli

// Each input takes one path: a rejection has its message checked, a run has its options checked,
// and help or version need nothing more. Any other action is a failure. Broken rules end in a
// trap, so returning 0 means that the input passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilix::cli;
  const std::vector<std::string> words = SplitAtNul(data, size);
  const ParseResult parsed = ParseOptions(words);
  if (!parsed.error.empty()) {
    CheckError(parsed.error);
  } else if (parsed.options.action == Action::kRun) {
    CheckRun(parsed.options, Shown(words));
  } else if (parsed.options.action != Action::kHelp && parsed.options.action != Action::kVersion) {
    Fail("action out of range", Shown(words));
  }
  return 0;
}
