// The fast engine's direct series against the same engine walking every pass: a decoded
// function, argument, threshold and number of passes must give the same fraction in the same
// words and the same text both ways. Arguments with a common factor in their parts, parts in
// more words than they need, zero, and past one in magnitude, under thresholds from 0 to 99999,
// take every route of the direct series: the exact sum, the checked restart, the size walk and
// the zero argument's product. Arguments past one in magnitude get fewer passes, since their
// walk grows with the power of the argument.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <quilix/bigint.h>
#include <quilix/configuration.h>
#include <quilix/fixed_point.h>
#include <quilix/series.h>
#include "fuzz/byte_reader.h"

namespace quilix::fuzz {
namespace {

constexpr std::uint32_t kThresholds[] = {0, 3, 4, 8, 64, 128, 512, 4096, 99999};

struct Case {
  std::uint32_t function;
  std::uint32_t threshold;
  std::uint32_t passes;
  std::int32_t numerator;
  std::int32_t denominator;
  std::uint32_t numerator_words;
  std::uint32_t denominator_words;
};

Case Decode(ByteReader& in) {
  Case c{};
  c.function = in.Below(4);
  c.threshold = kThresholds[in.Below(std::size(kThresholds))];
  c.numerator = static_cast<std::int32_t>(in.Word()) >> in.Below(32);
  c.denominator = static_cast<std::int32_t>((in.Word() & 0x7FFFFFFFu) >> in.Below(32));
  if (c.denominator == 0) {
    c.denominator = 1;
  }
  c.numerator_words = 1 + in.Below(2);
  c.denominator_words = 1 + in.Below(2);
  const bool large = c.numerator > c.denominator || -std::int64_t{c.numerator} > c.denominator;
  c.passes = (in.Byte() | std::uint32_t{in.Byte()} << 8) % (large ? 41u : 301u);
  return c;
}

struct Outcome {
  std::vector<std::uint32_t> numerator;
  std::vector<std::uint32_t> denominator;
  std::string text;
  bool operator==(const Outcome&) const = default;
};

std::vector<std::uint32_t> WordsOf(const BigInt& v) {
  return std::vector<std::uint32_t>(v.Words(), v.Words() + v.Size());
}

Outcome Evaluate(const Case& c, bool stepwise) {
  const Configuration configuration{
      .engine = Engine::kFast, .gcd_threshold = c.threshold, .stepwise_series = stepwise};
  const ConfigurationScope scope(configuration);
  const std::uint32_t sign = c.numerator < 0 ? ~0u : 0u;
  const std::uint32_t words[2] = {static_cast<std::uint32_t>(c.numerator), sign};
  const std::uint32_t bottom[2] = {static_cast<std::uint32_t>(c.denominator), 0};
  const FixedPoint x(BigInt::FromWords(words, c.numerator_words),
                     BigInt::FromWords(bottom, c.denominator_words));
  FixedPoint value(0);
  switch (c.function) {
    case 0:
      value = Sin(x, c.passes);
      break;
    case 1:
      value = Cos(x, c.passes);
      break;
    case 2:
      value = ArcTan(x, c.passes);
      break;
    default:
      value = Pi(static_cast<std::int32_t>(c.passes));
      break;
  }
  return {WordsOf(value.numerator), WordsOf(value.denominator), ToString(value)};
}

}  // namespace
}  // namespace quilix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quilix::fuzz;
  ByteReader in(data, size);
  const Case c = Decode(in);
  if (!(Evaluate(c, true) == Evaluate(c, false))) {
    std::fprintf(stderr,
                 "direct and stepwise series differ: function %u, %d (in %u words) / %d (in %u "
                 "words), %u passes, threshold %u\n",
                 c.function, c.numerator, c.numerator_words, c.denominator, c.denominator_words,
                 c.passes, c.threshold);
    __builtin_trap();
  }
  return 0;
}
