#include "cli/json_report.h"

#include "engine/parallel.h"

namespace quilix::cli {

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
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
        if (byte < 0x20 || byte == 0x7F) {
          json += "\\u00";
          json += kHex[byte >> 4];
          json += kHex[byte & 0xF];
        } else {
          json += c;
        }
        break;
    }
  }
  return json + "\"";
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
  json += ", \"result\": " + JsonString(run.text);
  {
    // Outside the timed span, and the same digits in either engine: the fast conversion serves.
    // The two texts only read their values, so they may be made side by side.
    const ConfigurationScope fast({.engine = Engine::kFast, .threads = options.threads});
    std::string numerator;
    std::string denominator;
    detail::InParallel([&] { numerator = ToString(value.numerator); },
                       [&] { denominator = ToString(value.denominator); });
    json += ", \"numerator\": " + JsonString(numerator);
    json += ", \"denominator\": " + JsonString(denominator);
  }
  json += ", \"numerator_words\": " + std::to_string(value.numerator.Size());
  json += ", \"denominator_words\": " + std::to_string(value.denominator.Size());
  // The elapsed text is a valid JSON number: digits, a point, and "E" with an optional minus.
  json += ", \"elapsed_seconds\": " + ElapsedText(run.elapsed_ms);
  return json + "}";
}

}  // namespace quilix::cli
