/*
 * Feeds argument lists straight to ParseOptions and compares either the parsed fields or the exact
 * error line. A result carries both an error and the options, and an empty error means that the
 * options may be read. Accepted and refused command lines stand in separate tables, so a new
 * option needs rows in both. The limits tested here are part of the messages as well, and a
 * changed limit has to be changed in the test's text too.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quilix::cli {
namespace {

using Args = std::vector<std::string>;

// Joins the words with blanks to label a failing case. An empty word at the start leaves no trace,
// so the label is for reading only and not an exact copy of the arguments.
std::string Joined(const Args& args) {
  std::string text;
  for (const std::string& arg : args) {
    text += (text.empty() ? "" : " ") + arg;
  }
  return text;
}

TEST(ParseOptions, DefaultsAreTheWindowsFields) {
  const ParseResult parsed = ParseOptions({"sin"});
  // Fatal, since the fields below mean nothing after an error.
  ASSERT_EQ(parsed.error, "");
  const Options& options = parsed.options;
  EXPECT_EQ(options.action, Action::kRun);
  EXPECT_EQ(options.function, Function::kSin);
  EXPECT_EQ(options.passes, 100u);
  EXPECT_EQ(options.argument_text, "0.1244");
  // Narrowed, as the fraction's constructor takes it: only that double is the scan's on every
  // format of long double.
  EXPECT_EQ(static_cast<double>(options.argument), static_cast<double>(0.1244L));
  EXPECT_EQ(options.threshold, 512u);
  EXPECT_FALSE(options.json);
  EXPECT_FALSE(options.memory_limit.has_value());
  // The count depends on the machine, so it is compared with the function and not with a number.
  EXPECT_EQ(options.threads, MachineThreads());
}

TEST(ParseOptions, ThreadsFromOneTo1024) {
  EXPECT_EQ(ParseOptions({"pi", "--threads", "1"}).options.threads, 1u);
  EXPECT_EQ(ParseOptions({"pi", "--threads=1024"}).options.threads, 1024u);
  const std::string count = "' is not a thread count from 1 to 1024";
  // The values lie on both sides of the range. 4294967297 is 2^32 + 1 and would become a valid 1
  // if it were cut to 32 bits before the check.
  for (const char* text : {"0", "1025", "", "two", "-1", "4294967297"}) {
    EXPECT_EQ(ParseOptions({"pi", "--threads", text}).error,
              std::string("quilix: --threads: '") + text + count);
  }
}

// A value may follow as the next word or after an equals sign, and options may stand before or
// after the function. Each row lists all the fields, so it also shows that an option leaves the
// others at their defaults.
TEST(ParseOptions, AcceptsEveryOptionInBothSpellings) {
  // The fields are filled by position, so their order here must match the rows. The rows include
  // the upper limits 2147483647 = 2^31 - 1 for the passes and 4294967295 = 2^32 - 1 for the
  // threshold. Leading zeros do not mean octal, so 007 is 7.
  const struct {
    Args args;
    Function function;
    std::uint32_t passes;
    // The text is kept exactly as typed, with its sign and bare point, beside the number read from
    // it: "+3" stays "+3" while the value is 3.
    std::string argument_text;
    long double argument;
    std::uint32_t threshold;
    bool json;
    // Empty when no limit was given, which differs from any number. The suffixes count in powers
    // of 1024 and in either case: 1K is 1024 and 3m is 3 * 1048576 = 3145728.
    std::optional<std::size_t> memory_limit;
  } cases[] = {
      {{"pi"}, Function::kPi, 100, "0.1244", 0.1244L, 512, false, std::nullopt},
      {{"cos", "--passes", "3"}, Function::kCos, 3, "0.1244", 0.1244L, 512, false, std::nullopt},
      {{"--passes=0", "arctan"}, Function::kArcTan, 0, "0.1244", 0.1244L, 512, false, {}},
      {{"sin", "--passes", "2147483647"},
       Function::kSin,
       2147483647,
       "0.1244",
       0.1244L,
       512,
       false,
       std::nullopt},
      {{"sin", "--passes", "007"}, Function::kSin, 7, "0.1244", 0.1244L, 512, false, {}},
      {{"sin", "--argument", "-0.5"}, Function::kSin, 100, "-0.5", -0.5L, 512, false, {}},
      {{"sin", "--argument=+3"}, Function::kSin, 100, "+3", 3.0L, 512, false, {}},
      {{"sin", "--argument", ".25"}, Function::kSin, 100, ".25", 0.25L, 512, false, {}},
      {{"sin", "--argument", "5."}, Function::kSin, 100, "5.", 5.0L, 512, false, {}},
      {{"sin", "--argument", "123.456"}, Function::kSin, 100, "123.456", 123.456L, 512, false, {}},
      {{"sin", "--argument", "-0"}, Function::kSin, 100, "-0", -0.0L, 512, false, {}},
      {{"cos", "--argument", "0.000"}, Function::kCos, 100, "0.000", 0.0L, 512, false, {}},
      {{"pi", "--threshold", "0"}, Function::kPi, 100, "0.1244", 0.1244L, 0, false, {}},
      {{"pi", "--threshold=4294967295"},
       Function::kPi,
       100,
       "0.1244",
       0.1244L,
       4294967295u,
       false,
       {}},
      {{"pi", "--json"}, Function::kPi, 100, "0.1244", 0.1244L, 512, true, {}},
      {{"pi", "--memory-limit", "1"}, Function::kPi, 100, "0.1244", 0.1244L, 512, false, 1},
      {{"pi", "--memory-limit=1K"}, Function::kPi, 100, "0.1244", 0.1244L, 512, false, 1024},
      {{"pi", "--memory-limit", "3m"}, Function::kPi, 100, "0.1244", 0.1244L, 512, false, 3u << 20},
      {{"pi", "--memory-limit", "2G"},
       Function::kPi,
       100,
       "0.1244",
       0.1244L,
       512,
       false,
       std::size_t{2} << 30},
      {{"--json", "--threshold", "9", "--memory-limit", "5", "--argument", "1", "--passes", "4",
        "cos"},
       Function::kCos,
       4,
       "1",
       1.0L,
       9,
       true,
       5},
  };
  for (const auto& c : cases) {
    const ParseResult parsed = ParseOptions(c.args);
    const std::string line = Joined(c.args);
    // Stops at the first refused row, as its options would only add misleading failures.
    ASSERT_EQ(parsed.error, "") << line;
    EXPECT_EQ(parsed.options.action, Action::kRun) << line;
    EXPECT_EQ(parsed.options.function, c.function) << line;
    EXPECT_EQ(parsed.options.passes, c.passes) << line;
    EXPECT_EQ(parsed.options.argument_text, c.argument_text) << line;
    // Compared as doubles, for the reason given in DefaultsAreTheWindowsFields.
    EXPECT_EQ(static_cast<double>(parsed.options.argument), static_cast<double>(c.argument))
        << line;
    EXPECT_EQ(parsed.options.threshold, c.threshold) << line;
    EXPECT_EQ(parsed.options.json, c.json) << line;
    EXPECT_EQ(parsed.options.memory_limit, c.memory_limit) << line;
  }
}

// --help and --version stand alone or in a valid command line, whose run they replace; the
// words with them are checked like any others.
TEST(ParseOptions, HelpAndVersion) {
  // These rows cover the option alone, before the function, after it and next to other options.
  const struct {
    Args args;
    Action action;
  } cases[] = {
      {{"--help"}, Action::kHelp},
      {{"pi", "--help"}, Action::kHelp},
      {{"--help", "sin", "--passes=3"}, Action::kHelp},
      {{"--version"}, Action::kVersion},
      {{"cos", "--json", "--version"}, Action::kVersion},
  };
  for (const auto& c : cases) {
    const ParseResult parsed = ParseOptions(c.args);
    EXPECT_EQ(parsed.error, "") << Joined(c.args);
    EXPECT_EQ(parsed.options.action, c.action) << Joined(c.args);
  }
  EXPECT_NE(UsageText().find("quilix FUNCTION"), std::string::npos);
  // The line break and the indentation are part of the expected text, so wrapping the usage text
  // differently breaks this check.
  EXPECT_NE(UsageText().find("nearest\n                       extended-precision value"),
            std::string::npos);
}

// The expected errors are whole lines, put together from the option, the quoted text and one of
// the endings below. The ending says what would have been accepted.
TEST(ParseOptions, RejectsBadInputWithOneLineNamingOptionAndText) {
  // The endings start with a blank because they follow the closing quote of the rejected text.
  const std::string passes = " is not a whole number from 0 to 2147483647";
  // The ending describes lists and ranges as well, since --threshold takes several values for a
  // sweep.
  const std::string threshold =
      " is not a threshold from 0 to 4294967295, a list of them (0,64,512) or a range with a step "
      "or a factor (0..4096+512, 0..99999*4)";
  const std::string argument =
      " is not a decimal number (an optional sign, digits and at most one '.', no exponent)";
  // The largest count is that of the target's size_t.
  const std::string bytes =
      sizeof(std::size_t) == 8
          ? " is not a byte count (a whole number of at least 1 with an optional K, M or G "
            "suffix, at most 18446744073709551615 bytes)"
          : " is not a byte count (a whole number of at least 1 with an optional K, M or G "
            "suffix, at most 4294967295 bytes)";
  const std::string engine = " is not an engine: plain, fast or both";
  // Long enough to be cut in the message, which quotes at most 64 characters and then adds three
  // dots. A sign or a leading "0." counts among them: "-" leaves room for 63 nines, and "0." for
  // 62 zeros. As an argument this number also exceeds the largest double.
  const std::string huge(400, '9');
  // Some rows fix which complaint wins. A malformed argument for pi is reported as malformed, and
  // a proper one as not taken by pi, even if it stands before the function. A word after an option
  // that needs a value is that value, though it starts with dashes, as in --argument --1. Bytes
  // outside printable ASCII are shown as \x and two capital hex digits, so a newline appears as
  // \x0A. 17179869184G is 2^34 * 2^30 = 2^64, one more than a 64-bit size_t holds.
  const struct {
    Args args;
    std::string error;
  } cases[] = {
      // the command line itself
      {{}, "quilix: no function given (expected sin, cos, arctan or pi); see 'quilix --help'"},
      {{"--passes", "3"},
       "quilix: no function given (expected sin, cos, arctan or pi); see 'quilix --help'"},
      {{"tan"}, "quilix: unknown function 'tan' (expected sin, cos, arctan or pi)"},
      {{"PI"}, "quilix: unknown function 'PI' (expected sin, cos, arctan or pi)"},
      {{""}, "quilix: unknown function '' (expected sin, cos, arctan or pi)"},
      {{"-"}, "quilix: unknown function '-' (expected sin, cos, arctan or pi)"},
      {{"p\xC3\xAF"}, "quilix: unknown function 'p\\xC3\\xAF' (expected sin, cos, arctan or pi)"},
      {{"sin", "cos"}, "quilix: unexpected argument 'cos' after the function 'sin'"},
      {{"pi", "pi"}, "quilix: unexpected argument 'pi' after the function 'pi'"},
      {{"pi", "--digits", "5"}, "quilix: unknown option '--digits'; see 'quilix --help'"},
      {{"pi", "-p", "5"}, "quilix: unknown option '-p'; see 'quilix --help'"},
      {{"pi", "--pass=5"}, "quilix: unknown option '--pass'; see 'quilix --help'"},
      {{"pi", "-5"}, "quilix: unknown option '-5'; see 'quilix --help'"},
      {{"pi", "--json=yes"}, "quilix: --json takes no value"},
      {{"pi", "--help=1"}, "quilix: --help takes no value"},
      {{"--version", "extra"},
       "quilix: unknown function 'extra' (expected sin, cos, arctan or pi)"},
      {{"--help", "pi", "extra"}, "quilix: unexpected argument 'extra' after the function 'pi'"},
      {{"--help", "pi", "--passes=-1"}, "quilix: --passes: '-1'" + passes},
      {{"--help", "--version"}, "quilix: --version given with --help"},
      {{"--version", "--version"}, "quilix: --version given with --version"},
      {{"pi", "--=5"}, "quilix: malformed option '--=5'; see 'quilix --help'"},
      {{"pi", "--"}, "quilix: malformed option '--'; see 'quilix --help'"},
      {{"pi", "-=x"}, "quilix: malformed option '-=x'; see 'quilix --help'"},
      {{"pi", std::string("--pa\0ss", 7)},
       "quilix: unknown option '--pa\\x00ss'; see 'quilix --help'"},
      {{"pi", "--passes"}, "quilix: --passes: missing value"},
      {{"pi", "--memory-limit"}, "quilix: --memory-limit: missing value"},
      {{"pi", "--passes", "1", "--passes=2"}, "quilix: --passes: given more than once"},
      {{"pi", "--threshold=1", "--threshold=1"}, "quilix: --threshold: given more than once"},
      {{"sin", "--argument", "1", "--argument", "2"}, "quilix: --argument: given more than once"},
      {{"pi", "--engine", "fast", "--engine", "fast"}, "quilix: --engine: given more than once"},
      {{"pi", "--memory-limit=1", "--memory-limit=1"},
       "quilix: --memory-limit: given more than once"},
      {{"pi", "--json", "--json"}, "quilix: --json: given more than once"},
      {{"pi", "--progress", "--progress"}, "quilix: --progress: given more than once"},
      {{"pi", "--progress=1"}, "quilix: --progress takes no value"},
      {{"pi", "--argument", "0.5"}, "quilix: --argument: pi takes no argument"},
      {{"--argument=0", "pi"}, "quilix: --argument: pi takes no argument"},
      // --passes
      {{"pi", "--passes", ""}, "quilix: --passes: ''" + passes},
      {{"pi", "--passes="}, "quilix: --passes: ''" + passes},
      {{"pi", "--passes", "12x"}, "quilix: --passes: '12x'" + passes},
      {{"pi", "--passes", "2147483648"}, "quilix: --passes: '2147483648'" + passes},
      {{"pi", "--passes", "-1"}, "quilix: --passes: '-1'" + passes},
      {{"pi", "--passes", "+1"}, "quilix: --passes: '+1'" + passes},
      {{"pi", "--passes", " 1"}, "quilix: --passes: ' 1'" + passes},
      {{"pi", "--passes", "1 "}, "quilix: --passes: '1 '" + passes},
      {{"pi", "--passes", "1e3"}, "quilix: --passes: '1e3'" + passes},
      {{"pi", "--passes", "1.0"}, "quilix: --passes: '1.0'" + passes},
      {{"pi", "--passes", "nan"}, "quilix: --passes: 'nan'" + passes},
      {{"pi", "--passes", "inf"}, "quilix: --passes: 'inf'" + passes},
      {{"pi", "--passes", "0x10"}, "quilix: --passes: '0x10'" + passes},
      {{"pi", "--passes", "\xD9\xA3"}, "quilix: --passes: '\\xD9\\xA3'" + passes},
      {{"pi", "--passes", "1\n2"}, "quilix: --passes: '1\\x0A2'" + passes},
      {{"pi", "--passes", "99999999999999999999999"},
       "quilix: --passes: '99999999999999999999999'" + passes},
      {{"pi", "--passes", huge}, "quilix: --passes: '" + huge.substr(0, 64) + "...'" + passes},
      // --threshold
      {{"pi", "--threshold", ""}, "quilix: --threshold: ''" + threshold},
      {{"pi", "--threshold", "abc"}, "quilix: --threshold: 'abc'" + threshold},
      {{"pi", "--threshold", "4294967296"}, "quilix: --threshold: '4294967296'" + threshold},
      {{"pi", "--threshold", "-512"}, "quilix: --threshold: '-512'" + threshold},
      {{"pi", "--threshold", "5e2"}, "quilix: --threshold: '5e2'" + threshold},
      {{"pi", "--threshold", "NaN"}, "quilix: --threshold: 'NaN'" + threshold},
      {{"pi", "--threshold", "\xEF\xBC\x95"}, "quilix: --threshold: '\\xEF\\xBC\\x95'" + threshold},
      // --argument, validated for pi too
      {{"sin", "--argument", ""}, "quilix: --argument: ''" + argument},
      {{"sin", "--argument", "."}, "quilix: --argument: '.'" + argument},
      {{"sin", "--argument", "-"}, "quilix: --argument: '-'" + argument},
      {{"sin", "--argument", "1.2.3"}, "quilix: --argument: '1.2.3'" + argument},
      {{"sin", "--argument", "--1"}, "quilix: --argument: '--1'" + argument},
      {{"sin", "--argument", "1e5"}, "quilix: --argument: '1e5'" + argument},
      {{"sin", "--argument", "1E-5"}, "quilix: --argument: '1E-5'" + argument},
      {{"sin", "--argument", "0x1p3"}, "quilix: --argument: '0x1p3'" + argument},
      {{"sin", "--argument", "nan"}, "quilix: --argument: 'nan'" + argument},
      {{"sin", "--argument", "inf"}, "quilix: --argument: 'inf'" + argument},
      {{"sin", "--argument", "-infinity"}, "quilix: --argument: '-infinity'" + argument},
      {{"sin", "--argument", " 0.5"}, "quilix: --argument: ' 0.5'" + argument},
      {{"sin", "--argument", "0.5 "}, "quilix: --argument: '0.5 '" + argument},
      {{"sin", "--argument", "0,5"}, "quilix: --argument: '0,5'" + argument},
      {{"sin", "--argument", "\xC2\xBD"}, "quilix: --argument: '\\xC2\\xBD'" + argument},
      {{"pi", "--argument", "x"}, "quilix: --argument: 'x'" + argument},
      {{"sin", "--argument", "0." + std::string(400, '0') + "1"},
       "quilix: --argument: '0." + std::string(62, '0') +
           "...' is out of range (its magnitude is below the smallest double)"},
      {{"arctan", "--argument", "-0." + std::string(330, '0') + "5"},
       "quilix: --argument: '-0." + std::string(61, '0') +
           "...' is out of range (its magnitude is below the smallest double)"},
      {{"sin", "--argument", "1" + std::string(400, '0')},
       "quilix: --argument: '1" + std::string(63, '0') +
           "...' is out of range (its magnitude exceeds the largest double)"},
      {{"sin", "--argument", "-" + huge},
       "quilix: --argument: '-" + huge.substr(0, 63) +
           "...' is out of range (its magnitude exceeds the largest double)"},
      // --memory-limit
      {{"pi", "--memory-limit", ""}, "quilix: --memory-limit: ''" + bytes},
      {{"pi", "--memory-limit", "0"}, "quilix: --memory-limit: '0'" + bytes},
      {{"pi", "--memory-limit", "0K"}, "quilix: --memory-limit: '0K'" + bytes},
      {{"pi", "--memory-limit", "K"}, "quilix: --memory-limit: 'K'" + bytes},
      {{"pi", "--memory-limit", "1KB"}, "quilix: --memory-limit: '1KB'" + bytes},
      {{"pi", "--memory-limit", "1T"}, "quilix: --memory-limit: '1T'" + bytes},
      {{"pi", "--memory-limit", "-1"}, "quilix: --memory-limit: '-1'" + bytes},
      {{"pi", "--memory-limit", "1.5M"}, "quilix: --memory-limit: '1.5M'" + bytes},
      {{"pi", "--memory-limit", "1e9"}, "quilix: --memory-limit: '1e9'" + bytes},
      {{"pi", "--memory-limit", "inf"}, "quilix: --memory-limit: 'inf'" + bytes},
      {{"pi", "--memory-limit", "18446744073709551616"},
       "quilix: --memory-limit: '18446744073709551616'" + bytes},
      {{"pi", "--memory-limit", "17179869184G"}, "quilix: --memory-limit: '17179869184G'" + bytes},
      {{"pi", "--memory-limit", "1\xC2\xA0K"}, "quilix: --memory-limit: '1\\xC2\\xA0K'" + bytes},
      // --engine
      {{"pi", "--engine"}, "quilix: --engine: missing value"},
      {{"pi", "--engine", ""}, "quilix: --engine: ''" + engine},
      {{"pi", "--engine", "Plain"}, "quilix: --engine: 'Plain'" + engine},
      {{"pi", "--engine", "fast "}, "quilix: --engine: 'fast '" + engine},
      {{"pi", "--engine", "gmp"}, "quilix: --engine: 'gmp'" + engine},
      {{"pi", "--engine", "plain", "--engine", "fast"}, "quilix: --engine: given more than once"},
  };
  for (const auto& c : cases) {
    const ParseResult parsed = ParseOptions(c.args);
    EXPECT_EQ(parsed.error, c.error) << Joined(c.args);
    // Checked on its own because ParseOptions returns the line without its newline. Text with a
    // newline in it must be escaped for this to hold.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << Joined(c.args);
  }
}

// The counterpart of the refused counts above: these are the largest that still fit, with a suffix
// and without.
TEST(ParseOptions, LargestByteCountsFit) {
  // With a 32-bit size_t both counts are too large and are refused, so there is nothing to
  // compare.
  if (sizeof(std::size_t) < sizeof(std::uint64_t)) {
    GTEST_SKIP() << "the largest counts need a 64-bit size_t";
  }
  // 17179869183 is 2^34 - 1, and shifted by 30 bits it gives 2^64 - 2^30, the largest whole number
  // of G that fits. The 64-bit type of the operand keeps the shift from overflowing.
  EXPECT_EQ(ParseOptions({"pi", "--memory-limit", "17179869183G"}).options.memory_limit,
            std::uint64_t{17179869183} << 30);
  // This is 2^64 - 1, the last value before the one that the table of errors refuses.
  EXPECT_EQ(ParseOptions({"pi", "--memory-limit", "18446744073709551615"}).options.memory_limit,
            std::uint64_t{18446744073709551615u});
}

}  // namespace
}  // namespace quilix::cli

namespace quilix::cli {
namespace {

// The option takes no value, so the word after it is read as the function.
TEST(ParseOptions, ProgressIsOffUnlessAsked) {
  EXPECT_FALSE(ParseOptions({"pi"}).options.progress);
  EXPECT_TRUE(ParseOptions({"--progress", "pi"}).options.progress);
}

// Only the single engines are checked here. The value "both" asks for a run on each and belongs to
// the sweeps.
TEST(ParseOptions, EngineChoice) {
  EXPECT_EQ(ParseOptions({"pi"}).options.engine, Engine::kFast);
  EXPECT_EQ(ParseOptions({"pi", "--engine", "plain"}).options.engine, Engine::kPlain);
  EXPECT_EQ(ParseOptions({"pi", "--engine=fast"}).options.engine, Engine::kFast);
}

}  // namespace
}  // namespace quilix::cli
