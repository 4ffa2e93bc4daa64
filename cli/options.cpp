/*
 * Turns the words after the program name into an Options value or one line of error text.
 * ParseOptions walks the words once, settles the flags and the function, and hands each option
 * that takes a value to the parser kValueOptions pairs with its name. Those parsers return an
 * empty string on success and otherwise a finished message, which ends the parse at the first
 * mistake. Checks that depend on several words, such as whether the function takes an argument,
 * wait until the loop is over.
 */
#include "cli/options.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "cli/threshold_list.h"
#include "platform/text.h"

namespace quilix::cli {
namespace {

constexpr std::size_t kShownTextLimit = 64;

// The offending text as it can safely appear inside one quoted line: bytes outside printable
// ASCII (a NUL, a newline, an escape sequence, a multibyte letter) become \xNN, and overlong
// text is cut.
std::string Shown(std::string_view text) {
  std::string shown = "'";
  // The cut comes before the escaping, so no \xNN is split in the middle; 64 bytes that all need
  // escaping come out as 256 characters.
  shown += platform::Escaped(text.substr(0, kShownTextLimit), true);
  if (text.size() > kShownTextLimit) {
    shown += "...";
  }
  return shown + "'";
}

std::string Problem(std::string_view what) {
  return "quilix: " + std::string(what);
}

// `expected` completes the sentence, so it has to be a noun phrase: "quilix: --threads: '0' is not
// a thread count from 1 to 1024".
std::string BadValue(std::string_view option, std::string_view text, std::string_view expected) {
  return Problem(std::string(option) + ": " + Shown(text) + " is not " + std::string(expected));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits only, no sign or blanks; fails past max without wrapping however long the text is.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t max) {
  // Without this check an empty text, as in "--passes=", would skip the loop and count as 0.
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) {
      return std::nullopt;
    }
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // True exactly when value * 10 + digit would exceed max, tested before multiplying. With max
    // 1024 and value 102, a digit 4 gives 1020 / 10 = 102 and passes as 1024, while a digit 5
    // gives 1019 / 10 = 101 and fails. max has to be at least 9, or max - digit could wrap.
    if (value > (max - digit) / 10) {
      return std::nullopt;
    }
    value = value * 10 + digit;
  }
  return value;
}

// Leaves target as it was when the text is refused.
std::string ParseUnsigned(std::string_view option, std::string_view text, std::uint32_t max,
                          std::uint32_t& target) {
  const auto value = WholeNumber(text, max);
  if (!value) {
    return BadValue(option, text, "a whole number from 0 to " + std::to_string(max));
  }
  target = static_cast<std::uint32_t>(*value);
  return {};
}

// The limit is the largest signed 32-bit number, 2147483647, although the field is unsigned; 0
// passes are accepted.
std::string ParsePasses(std::string_view option, std::string_view text, Options& options) {
  return ParseUnsigned(option, text, std::numeric_limits<std::int32_t>::max(), options.passes);
}

std::string ParseThreshold(std::string_view option, std::string_view text, Options& options) {
  const ThresholdList list = ParseThresholdList(text);
  if (list.unreadable) {
    return BadValue(option, text,
                    "a threshold from 0 to 4294967295, a list of them (0,64,512) or a range with "
                    "a step or a factor (0..4096+512, 0..99999*4)");
  }
  if (!list.problem.empty()) {
    // Quotes only the item at fault where there is one: "0,9..5+1" is reported as '9..5+1' ends
    // below its start.
    return Problem(std::string(option) + ": " + Shown(list.offending) + " " + list.problem);
  }
  options.thresholds = list.values;
  // front() needs a nonempty list, which holds here because every item that AddItem accepts adds
  // at least one value.
  options.threshold = list.values.front();
  // The "or" keeps a sweep already asked for by "--engine both", so the two options may come in
  // either order.
  options.sweep = options.sweep || list.listed;
  return {};
}

// An optional sign, digits and at most one point, with at least one digit: the texts that the
// "%Lf" scan consumes whole, without the exponents, hexadecimal forms and infinities it also
// takes.
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  bool digit_seen = false;
  bool point_seen = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digit_seen = true;
    } else if (text[i] == '.' && !point_seen) {
      point_seen = true;
    } else {
      return false;
    }
  }
  // Refuses texts without a digit, such as "+" and ".", while ".5" and "5." pass.
  return digit_seen;
}

// Keeps only the text. ParseOptions converts it to a number and checks its range after the last
// word.
std::string ParseArgument(std::string_view option, std::string_view text, Options& options) {
  if (!IsDecimalNumber(text)) {
    return BadValue(option, text,
                    "a decimal number (an optional sign, digits and at most one '.', no exponent)");
  }
  options.argument_text = std::string(text);
  return {};
}

// Reads a suffix letter as a left shift and the rest as a whole number: "4K" is 4 with shift 10,
// so 4 << 10 = 4096 bytes. At most one letter is taken off, so "4KB" and "4KK" fail as numbers,
// and a bare "K" leaves no digits, which WholeNumber refuses.
std::string ParseMemoryLimit(std::string_view option, std::string_view text, Options& options) {
  std::string_view digits = text;
  std::uint32_t shift = 0;
  if (!digits.empty()) {
    switch (digits.back()) {
      case 'K':
      case 'k':
        shift = 10;
        break;
      case 'M':
      case 'm':
        shift = 20;
        break;
      case 'G':
      case 'g':
        shift = 30;
        break;
      default:
        break;
    }
    if (shift != 0) {
      digits.remove_suffix(1);
    }
  }
  // Shifting the limit down lets the range check happen before the value is shifted up. With a
  // 64-bit size_t and G, max is 2^34 - 1 = 17179869183, which still fits once shifted by 30.
  const std::uint64_t max = std::numeric_limits<std::size_t>::max() >> shift;
  const auto value = WholeNumber(digits, max);
  if (!value || *value == 0) {
    return BadValue(option, text,
                    "a byte count (a whole number of at least 1 with an optional K, M or G "
                    "suffix, at most " +
                        std::to_string(std::numeric_limits<std::size_t>::max()) + " bytes)");
  }
  options.memory_limit = static_cast<std::size_t>(*value << shift);
  return {};
}

std::string ParseThreads(std::string_view option, std::string_view text, Options& options) {
  constexpr std::uint32_t kMostThreads = 1024;
  const auto value = WholeNumber(text, kMostThreads);
  // WholeNumber has no lower bound, so the 0 it accepts is refused separately.
  if (!value || *value == 0) {
    return BadValue(option, text, "a thread count from 1 to " + std::to_string(kMostThreads));
  }
  options.threads = static_cast<std::uint32_t>(*value);
  return {};
}

// sweep is set here for "both" but not cleared for a single engine, so "--engine fast" leaves
// alone a sweep that a threshold list asked for. With "both", options.engine becomes the first of
// the two, kPlain.
std::string ParseEngine(std::string_view option, std::string_view text, Options& options) {
  if (text == "plain") {
    options.engines = {Engine::kPlain};
  } else if (text == "fast") {
    options.engines = {Engine::kFast};
  } else if (text == "both") {
    options.engines = {Engine::kPlain, Engine::kFast};
    options.sweep = true;
  } else {
    return BadValue(option, text, "an engine: plain, fast or both");
  }
  options.engine = options.engines.front();
  return {};
}

// An option that needs a value and the function that checks it. parse receives the name for its
// messages, writes into options and returns an empty string on success.
struct ValueOption {
  std::string_view name;
  std::string (*parse)(std::string_view option, std::string_view text, Options& options);
};

// ParseOptions finds options with a value through this table, so a new one needs a parser and an
// entry here, and its description in UsageText.
constexpr ValueOption kValueOptions[] = {
    {"--passes", ParsePasses},       {"--argument", ParseArgument},
    {"--threshold", ParseThreshold}, {"--memory-limit", ParseMemoryLimit},
    {"--engine", ParseEngine},       {"--threads", ParseThreads},
};

// Returns null for an unknown name. Only a full match counts, so "--pass" does not stand for
// "--passes".
const ValueOption* FindValueOption(std::string_view name) {
  for (const ValueOption& option : kValueOptions) {
    if (option.name == name) {
      return &option;
    }
  }
  return nullptr;
}

std::string SetFunction(std::string_view word, Options& options) {
  const std::optional<Function> function = FunctionNamed(word);
  if (!function) {
    return Problem("unknown function " + Shown(word) + " (expected " + FunctionNameList() + ")");
  }
  options.function = *function;
  return {};
}

}  // namespace

// The function may stand before, between or after the options. On failure result.options holds
// whatever was parsed before the mistake, so a caller has to look at error first.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& options = result.options;
  bool function_given = false;
  // Holds names from kValueOptions and serves twice: to refuse repeated options and, after the
  // loop, to tell whether --argument was given.
  std::vector<std::string_view> seen;
  const auto fail = [&result](std::string error) {
    result.error = std::move(error);
    return result;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (word.size() < 2 || word[0] != '-') {
      if (function_given) {
        return fail(Problem("unexpected argument " + Shown(word) + " after the function '" +
                            std::string(Describe(options.function).name) + "'"));
      }
      if (std::string error = SetFunction(word, options); !error.empty()) {
        return fail(std::move(error));
      }
      function_given = true;
      continue;
    }

    // Splits at the first '=', so a further one belongs to the value. "--passes=" has an inline
    // value that is empty, which differs from having none: the next word is not taken in its
    // place.
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const std::optional<std::string_view> inline_value =
        equals == std::string_view::npos ? std::nullopt
                                         : std::optional<std::string_view>(word.substr(equals + 1));

    // "--=5" and "--" name no option at all.
    if (name.find_first_not_of('-') == std::string_view::npos) {
      return fail(Problem("malformed option " + Shown(word) + "; see 'quilix --help'"));
    }

    if (name == "--help" || name == "--version" || name == "--json" || name == "--progress") {
      if (inline_value) {
        return fail(Problem(std::string(name) + " takes no value"));
      }
      if (name == "--help" || name == "--version") {
        // Only the words of a valid command line may come with them, so that no mistake among
        // them passes unnoticed.
        if (options.action != Action::kRun) {
          return fail(Problem(std::string(name) + " given with " +
                              (options.action == Action::kHelp ? "--help" : "--version")));
        }
        options.action = name == "--help" ? Action::kHelp : Action::kVersion;
        continue;
      }
      // The field itself records that the flag was seen, which works because both fields start as
      // false.
      bool& flag = name == "--json" ? options.json : options.progress;
      if (flag) {
        return fail(Problem(std::string(name) + ": given more than once"));
      }
      flag = true;
      continue;
    }

    const ValueOption* option = FindValueOption(name);
    if (option == nullptr) {
      return fail(Problem("unknown option " + Shown(name) + "; see 'quilix --help'"));
    }
    // Compares names without their values, so "--passes=5 --passes 6" is caught although the two
    // are written differently.
    for (const std::string_view earlier : seen) {
      if (earlier == option->name) {
        return fail(Problem(std::string(option->name) + ": given more than once"));
      }
    }
    seen.push_back(option->name);
    std::string_view value;
    if (inline_value) {
      value = *inline_value;
    } else if (i + 1 < args.size()) {
      // Takes the next word whatever it starts with, so "--argument -0.5" works. The increment
      // keeps the loop from reading that word again as an option.
      value = args[++i];
    } else {
      return fail(Problem(std::string(option->name) + ": missing value"));
    }
    if (std::string error = option->parse(option->name, value, options); !error.empty()) {
      return fail(std::move(error));
    }
  }

  if (!function_given && options.action == Action::kRun) {
    return fail(
        Problem("no function given (expected " + FunctionNameList() + "); see 'quilix --help'"));
  }
  // Has to wait for the end of the loop, since the function may follow, as in "--argument 0.5 pi".
  // argument_text cannot answer the question, because it holds a default even when the option is
  // absent.
  const bool argument_given =
      std::find(seen.begin(), seen.end(), std::string_view("--argument")) != seen.end();
  if (argument_given && !Describe(options.function).takes_argument) {
    return fail(Problem("--argument: " + std::string(Describe(options.function).name) +
                        " takes no argument"));
  }
  // The argument takes the window's path: the "%Lf" scan into an extended value, later narrowed
  // to a double by the fraction's constructor, which only a finite double suits. A text with a
  // nonzero digit that narrows to zero would silently compute with 0.
  long double argument = 0;
  // Runs for the default text too, so on success options.argument comes from argument_text either
  // way.
  platform::ScanExtended(options.argument_text, argument);
  const auto narrowed = static_cast<double>(argument);
  // A 1 followed by 400 zeros passes IsDecimalNumber but becomes infinite as a double.
  if (!std::isfinite(narrowed)) {
    return fail(Problem("--argument: " + Shown(options.argument_text) +
                        " is out of range (its magnitude exceeds the largest double)"));
  }
  // The digit search tells a written zero from a vanished number: "0.000" passes, while "0."
  // followed by 400 zeros and a 1 narrows to 0 and is refused.
  if (narrowed == 0 && options.argument_text.find_first_of("123456789") != std::string::npos) {
    return fail(Problem("--argument: " + Shown(options.argument_text) +
                        " is out of range (its magnitude is below the smallest double)"));
  }
  options.argument = argument;
  return result;
}

// The defaults and limits stand here as plain text, so a change to the defaults in Options, to
// kMostThreads or to the limit in ParsePasses needs the same change here.
std::string UsageText() {
  return "Usage: quilix FUNCTION [--passes N] [--argument X] [--threshold T] [--json]\n"
         "                       [--engine plain|fast|both] [--memory-limit BYTES] [--progress]\n"
         "                       [--threads N]\n"
         "       quilix --help | --version\n"
         "\n"
         "Sums the series of FUNCTION exactly in fractions of big integers and prints the\n"
         "result as decimal text.\n"
         "\n"
         "FUNCTION is one of:\n"
         "  sin, cos     Taylor series of the sine or the cosine at 0\n"
         "  arctan       Gregory series of the arctangent\n"
         "  pi           Machin's formula, both arctangents to N terms\n"
         "\n"
         "Options (also written --option=value):\n"
         "  --passes N           terms to sum, 0 to 2147483647 (default 100)\n"
         "  --argument X         argument of sin, cos and arctan (not pi): an optional sign,\n"
         "                       digits and at most one '.', no exponent (default 0.1244).\n"
         "                       As in the window, X is first rounded to the nearest\n"
         "                       extended-precision value (64-bit significand), then to a\n"
         "                       double, and that double becomes the exact fraction: 0.1244\n"
         "                       gives 1244/10000, but digits past a double's precision are\n"
         "                       not kept; --json shows the fraction as argument_numerator\n"
         "                       and argument_denominator\n"
         "  --threshold T        numerator storage in bytes above which fractions are reduced,\n"
         "                       0 to 4294967295 (default 512); or for a sweep a list of\n"
         "                       thresholds and ranges: 0,64,512 or A..B+S (A, A+S, A+2S, ...)\n"
         "                       or A..B*F (A, A*F, A*F*F, ...; from 0: 0, F, F*F, ...), each\n"
         "                       range ending at B: 0..99999*4, 0,64..4096+64\n"
         "  --json               print one JSON object with the fraction and the time\n"
         "  --engine E           plain: the reference shift-and-add and bitwise algorithms;\n"
         "                       fast (default): subquadratic ones, with identical results;\n"
         "                       both: a sweep of plain, then fast, for each threshold\n"
         "  --memory-limit BYTES budget for number storage, at least 1, with an optional\n"
         "                       K, M or G suffix (powers of 1024)\n"
         "  --progress           show the passes done on stderr while the run goes on\n"
         "  --threads N          threads to compute on, 1 to 1024 (default: the machine's\n"
         "                       processors); the result is the same for every count\n"
         "  --help               print this text (with no other word, or with a valid\n"
         "                       command line, whose run it replaces)\n"
         "  --version            print the version (likewise)\n"
         "\n"
         "The result goes to stdout and the elapsed time to stderr. Exit status: 0 on success,\n"
         "1 when the computation fails (out of memory), 2 for a bad command line, 130 or 143\n"
         "when interrupted (SIGINT or SIGTERM).\n"
         "\n"
         "A sweep runs every threshold under every engine in turn and prints a row per run as\n"
         "it ends: function, passes, argument, threshold, engine, seconds, digits printed,\n"
         "numerator and denominator words, and the outcome (done, or failed with the error).\n"
         "Aligned columns on a terminal, tab-separated lines under a line of titles elsewhere,\n"
         "one JSON object per line with --json. A failed run does not stop the sweep; the\n"
         "status is then 1. An interrupt ends it after the rows done.\n";
}

}  // namespace quilix::cli
