// The fast engine against the reference one: for every operation and a wide mix of operands,
// the same value in the same words, the same word counts left on the operands, the same texts
// and the same errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include <quilix/bigint.h>
#include <quilix/configuration.h>
#include <quilix/errors.h>
#include "tests/support/values.h"

namespace quilix {
namespace {

using Words = std::vector<std::uint32_t>;

struct Outcome {
  std::vector<Words> values;  // results, then both operands as they are left
  std::string text;
  std::string error;

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "error '" << o.error << "' text '" << o.text.substr(0, 80) << "' values";
  for (const auto& v : o.values) {
    *os << " [" << v.size() << " words:";
    for (std::size_t i = 0; i < v.size() && i < 6; ++i) {
      *os << ' ' << std::hex << v[i] << std::dec;
    }
    *os << "]";
  }
}

using Operation = std::function<void(BigInt& a, BigInt& b, Outcome& out)>;

Outcome RunWith(Engine engine, const Words& a_words, const Words& b_words, bool shared,
                const Operation& op) {
  const ConfigurationScope scope({.engine = engine});
  BigInt a = BigInt::FromWords(a_words.data(), static_cast<std::uint32_t>(a_words.size()));
  BigInt b =
      shared ? a : BigInt::FromWords(b_words.data(), static_cast<std::uint32_t>(b_words.size()));
  Outcome out;
  try {
    op(a, b, out);
  } catch (const Exception& e) {
    out.error = std::string(typeid(e).name()) + ": " + e.Message();
  }
  out.values.push_back(test::WordsOf(a));
  out.values.push_back(test::WordsOf(b));
  return out;
}

// Values at the edges of word boundaries, in their fewest words and with extra sign words.
std::vector<Words> Operands(std::mt19937_64& rng) {
  std::vector<Words> out;
  auto add = [&](const BigInt& v) { out.push_back(test::WordsOf(v)); };
  for (std::uint32_t k = 1; k <= 5; ++k) {
    const BigInt top = BigInt(1) << (32 * k - 1);
    const BigInt below = BigInt(1) << (32 * k - 2);
    for (const BigInt& v : {top, below, top - BigInt(1), below + BigInt(1)}) {
      add(v);
      add(-v);
    }
    // The most negative value of k words, held in exactly k words.
    Words most_negative(k, 0);
    most_negative.back() = 0x80000000u;
    out.push_back(most_negative);
  }
  for (std::int32_t v : {0, 1, -1, 2, 3, 10, -10, 0x7FFFFFFF, -0x7FFFFFFF - 1}) {
    add(BigInt(v));
    add(test::InWords(BigInt(v), 3));
  }
  std::uniform_int_distribution<int> len(1, 24);
  for (int i = 0; i < 40; ++i) {
    Words w(static_cast<std::size_t>(len(rng)));
    for (auto& x : w) {
      const auto r = rng();
      // Runs of all-ones and zero words stress carries and normalisation.
      x = (r & 7) == 0 ? 0xFFFFFFFFu : (r & 7) == 1 ? 0u : static_cast<std::uint32_t>(r >> 32);
    }
    out.push_back(w);
    Words padded = w;
    padded.resize(w.size() + 2, (w.back() >> 31) != 0 ? 0xFFFFFFFFu : 0u);
    out.push_back(padded);
  }
  return out;
}

class EnginesAgree : public ::testing::Test {
 protected:
  // Pairs of operands (or each operand once, with pairs false) of at most max_words words.
  void ExpectSame(const std::string& name, const Operation& op, bool pairs = true,
                  std::size_t max_words = 64) {
    std::mt19937_64 rng(20261218);
    auto operands = Operands(rng);
    std::erase_if(operands, [&](const Words& w) { return w.size() > max_words; });
    std::uniform_int_distribution<std::size_t> pick(0, operands.size() - 1);
    const std::size_t rounds = pairs ? 1500 : operands.size();
    for (std::size_t i = 0; i < rounds; ++i) {
      const Words& a = pairs ? operands[pick(rng)] : operands[i];
      const Words& b = operands[pick(rng)];
      const bool shared = pairs && i % 17 == 0;
      const Outcome plain = RunWith(Engine::kPlain, a, b, shared, op);
      const Outcome fast = RunWith(Engine::kFast, a, b, shared, op);
      ASSERT_EQ(plain, fast) << name << " on " << test::Dec(BigInt::FromWords(a.data(), a.size()))
                             << " and " << test::Dec(BigInt::FromWords(b.data(), b.size()))
                             << (shared ? " (shared)" : "");
    }
  }
};

TEST_F(EnginesAgree, Products) {
  ExpectSame("a * b",
             [](BigInt& a, BigInt& b, Outcome& o) { o.values.push_back(test::WordsOf(a * b)); });
  ExpectSame("a *= b", [](BigInt& a, BigInt& b, Outcome&) { a *= b; });
  ExpectSame("a * 64-bit", [](BigInt& a, BigInt& b, Outcome& o) {
    const auto s = static_cast<std::int64_t>(
        (std::uint64_t{b.Words()[b.Size() > 1 ? 1 : 0]} << 32) | b.Words()[0]);
    o.values.push_back(test::WordsOf(a * s));
  });
  ExpectSame("a * 32-bit", [](BigInt& a, BigInt& b, Outcome& o) {
    o.values.push_back(test::WordsOf(a * static_cast<std::int32_t>(b.Words()[0])));
  });
}

TEST_F(EnginesAgree, Division) {
  ExpectSame("Div", [](BigInt& a, BigInt& b, Outcome& o) {
    BigInt r(7);
    const BigInt q = BigInt::Div(a, b, r);
    o.values.push_back(test::WordsOf(q));
    o.values.push_back(test::WordsOf(r));
  });
  ExpectSame("/=", [](BigInt& a, BigInt& b, Outcome&) { a /= b; });
  ExpectSame("DivExact of a product", [](BigInt& a, BigInt& b, Outcome& o) {
    const BigInt p = a * b;
    o.values.push_back(test::WordsOf(BigInt::DivExact(p, b)));
  });
}

TEST_F(EnginesAgree, GreatestCommonDivisor) {
  ExpectSame(
      "NodNok",
      [](BigInt& a, BigInt& b, Outcome& o) {
        o.values.push_back(test::WordsOf(BigInt::NodNok(a, b, nullptr)));
      },
      true, 10);
  // Operands with a large common factor reach the long reductions.
  ExpectSame(
      "NodNok with a common factor",
      [](BigInt& a, BigInt& b, Outcome& o) {
        const BigInt f = a * b + BigInt(1);
        o.values.push_back(test::WordsOf(BigInt::NodNok(f * a, f * b, nullptr)));
      },
      true, 6);
}

// The LCM lands in a destination with words of its own, which only a zero first operand keeps.
// Pairs of unequal lengths, shared pairs (equal values) and values with redundant sign words
// straddle the point from which twice the LCM needs another word.
TEST_F(EnginesAgree, LeastCommonMultiple) {
  const auto with_lcm = [](const BigInt& a, const BigInt& b, Outcome& o) {
    BigInt lcm = test::Big("-5", 4);
    o.values.push_back(test::WordsOf(BigInt::NodNok(a, b, &lcm)));
    o.values.push_back(test::WordsOf(lcm));
  };
  ExpectSame(
      "NodNok with the LCM", [&](BigInt& a, BigInt& b, Outcome& o) { with_lcm(a, b, o); }, true,
      12);
  ExpectSame(
      "NodNok with the LCM and a common factor",
      [&](BigInt& a, BigInt& b, Outcome& o) {
        const BigInt f = a * b + BigInt(1);
        with_lcm(f * a, f * b, o);
      },
      true, 3);
}

// Lengths the reference cannot reach in a test's time, long against short and long against
// long: the LCM is |a b| / gcd, in the larger of the operands' magnitude counts and the fewest
// words of twice the LCM.
TEST(FastLcm, LongOperandsGiveTheProductOverTheGcd) {
  const ConfigurationScope scope({Engine::kFast});
  std::mt19937_64 rng(23);
  const auto random = [&rng](std::size_t n) {
    Words w(n);
    for (auto& x : w) {
      x = static_cast<std::uint32_t>(rng());
    }
    return BigInt::FromWords(w.data(), static_cast<std::uint32_t>(n));
  };
  struct Shape {
    std::size_t a_words;
    std::size_t b_words;
    std::size_t common_words;
  } shapes[] = {{313, 2, 0},     {5000, 1, 0},      {3, 4000, 1},
                {1500, 1500, 0}, {1500, 1500, 700}, {2000, 40, 30}};
  for (const Shape& shape : shapes) {
    const BigInt f = shape.common_words == 0 ? BigInt(1) : random(shape.common_words);
    const BigInt a = random(shape.a_words) * f;
    const BigInt b = -(random(shape.b_words) * f);
    BigInt lcm;
    const BigInt g = BigInt::NodNok(a, b, &lcm);
    EXPECT_EQ(test::WordsOf(g), test::WordsOf(BigInt::NodNok(a, b, nullptr)));
    // In its fewest words, so that doubling it takes exactly the fewest words of 2 lcm.
    const BigInt expected = BigInt::DivExact(Abs(a) * Abs(b), g);
    EXPECT_EQ(lcm, expected) << shape.a_words << " and " << shape.b_words << " words";
    EXPECT_EQ(lcm.Size(), std::max({Abs(a).Size(), Abs(b).Size(), (expected << 1).Size()}))
        << shape.a_words << " and " << shape.b_words << " words";
  }
}

// A pass whose failing doubling trial needs one word more than the operands grows the result.
TEST(FastGcdSize, GrowsExactlyWhenAFailingTrialNeedsAnotherWord) {
  const ConfigurationScope scope({.engine = Engine::kFast});
  struct Case {
    const char* a;
    const char* b;
    std::uint32_t words;
  } cases[] = {
      {"2147483647", "1", 2},           // the trial 2^31 needs a sign word
      {"1073741823", "1", 1},           // below 2^30: no trial reaches bit 31
      {"1", "2147483647", 2},           // the mirror pass
      {"2147483647", "2147483647", 1},  // equal: no pass at all
      {"9223372036854775807", "3", 3},  // two words growing to three
      {"6", "4", 1},
  };
  for (const auto& c : cases) {
    const BigInt g = BigInt::NodNok(test::Big(c.a), test::Big(c.b), nullptr);
    EXPECT_EQ(g.Size(), c.words) << c.a << ", " << c.b;
    const ConfigurationScope plain({.engine = Engine::kPlain});
    EXPECT_EQ(test::WordsOf(BigInt::NodNok(test::Big(c.a), test::Big(c.b), nullptr)),
              test::WordsOf(g))
        << c.a << ", " << c.b;
  }
}

TEST_F(EnginesAgree, DecimalTextAndPowersOfTen) {
  ExpectSame(
      "ToString", [](BigInt& a, BigInt&, Outcome& o) { o.text = ToString(a); }, false);
  ExpectSame(
      "Pow10 and Factorial",
      [](BigInt& a, BigInt&, Outcome& o) {
        const auto n = static_cast<std::int32_t>(a.Words()[0] % 300) - 20;
        o.values.push_back(test::WordsOf(Pow10(n)));
        o.values.push_back(test::WordsOf(Factorial(n)));
        o.values.push_back(test::WordsOf(MulPow10(a, 1)));
      },
      false);
}

}  // namespace
}  // namespace quilix
