#include "cli/json_report.h"

#include "engine/parallel.h"

namespace quilix::cli {
namespace {

// JsonString(text) at the end of `json`.
void AppendJsonString(std::string& json, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  json += '"';
  // Runs that need no escape, such as a whole decimal text, go in at once.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    const bool escaped = c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F;
    if (!escaped) {
      continue;
    }
    json.append(text, plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        json += "\\u00";
        json += kHex[byte >> 4];
        json += kHex[byte & 0xF];
        break;
    }
  }
  json.append(text, plain, text.size() - plain);
  json += '"';
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json;
  AppendJsonString(json, text);
  return json;
}

std::string JsonReport(const Options& options, const Evaluation& run) {
  const FixedPoint& value = run.value;
  std::string json = "{\"function\": " + JsonString(Describe(options.function).name);
  json += ", \"passes\": " + std::to_string(options.passes);
  if (Describe(options.function).takes_argument) {
    json += ", \"argument\": " + JsonString(options.argument_text);
    // The fraction the series took, which the text need not equal: the text is rounded to an
    // extended value and then to a double first.
    const FixedPoint argument(options.argument);
    json += ", \"argument_numerator\": " + JsonString(ToString(argument.numerator));
    json += ", \"argument_denominator\": " + JsonString(ToString(argument.denominator));
  }
  json += ", \"threshold\": " + std::to_string(options.threshold);
  json += ", \"engine\": ";
  json += options.engine == Engine::kPlain ? "\"plain\"" : "\"fast\"";
  // The texts of a long run are the bulk of the line: they are appended where they go, with
  // room kept for them and for the newline the tool adds, and not copied on the way.
  // Outside the timed span, and the same digits in either engine: the fast conversion serves.
  // The two parts' texts only read their values, so they may be made side by side.
  std::string numerator;
  std::string denominator;
  {
    const ConfigurationScope fast({.engine = Engine::kFast, .threads = options.threads});
    detail::InParallel([&] { numerator = ToString(value.numerator); },
                       [&] { denominator = ToString(value.denominator); });
  }
  json.reserve(json.size() + run.text.size() + numerator.size() + denominator.size() + 256);
  json += ", \"result\": ";
  AppendJsonString(json, run.text);
  json += ", \"numerator\": ";
  AppendJsonString(json, numerator);
  numerator = std::string();
  json += ", \"denominator\": ";
  AppendJsonString(json, denominator);
  denominator = std::string();
  json += ", \"numerator_words\": " + std::to_string(value.numerator.Size());
  json += ", \"denominator_words\": " + std::to_string(value.denominator.Size());
  // The elapsed text is a valid JSON number: digits, a point, and "E" with an optional minus.
  json += ", \"elapsed_seconds\": " + ElapsedText(run.elapsed_ms);
  json += '}';
  return json;
}

}  // namespace quilix::cli
