// Times Quilix's kernels and GMP on exactly the GCDs and exact divisions a series run made, as
// recorded by series_record: each repetition runs the whole sequence of one kind through one
// library and then through the other, alternating which goes first, and the ratio reported is
// the median over the repetitions of time(Quilix) / time(GMP). The GCDs are also split by the
// smaller operand's length, where the kernels switch algorithms.
//
//   series_replay [--repetitions N] FILE...
//
// One line per file: calls, the largest operand in words, each ratio and GMP's time per
// repetition (to show which kind weighs more).
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bigint/kernel/kernel.h"
#include "platform/allocator.h"

namespace {

using quilix::kernel::Word;

struct Call {
  std::vector<Word> a;
  std::vector<Word> b;
};

struct Recording {
  std::vector<Call> gcd;
  std::vector<Call> div_exact;
};

bool Load(const char* path, Recording& r) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) {
    std::perror(path);
    return false;
  }
  std::uint8_t kind = 0;
  while (std::fread(&kind, 1, 1, in) == 1) {
    std::uint64_t lengths[2];
    Call c;
    bool read = std::fread(lengths, sizeof lengths, 1, in) == 1;
    if (read) {
      c.a.resize(lengths[0]);
      c.b.resize(lengths[1]);
      read = std::fread(c.a.data(), sizeof(Word), c.a.size(), in) == c.a.size() &&
             std::fread(c.b.data(), sizeof(Word), c.b.size(), in) == c.b.size();
    }
    if (!read || kind > 1) {
      std::fprintf(stderr, "%s: truncated or not a recording\n", path);
      std::fclose(in);
      return false;
    }
    (kind == 0 ? r.gcd : r.div_exact).push_back(std::move(c));
  }
  std::fclose(in);
  return true;
}

// The operands of a sequence prepared for both libraries, so that only the operations are timed.
class Sequence {
 public:
  Sequence(const std::vector<const Call*>& calls, bool gcd) : calls_(calls), gcd_(gcd) {
    for (const Call* c : calls_) {
      mpz_t x;
      mpz_t y;
      mpz_inits(x, y, nullptr);
      mpz_import(x, c->a.size(), -1, sizeof(Word), 0, 0, c->a.data());
      mpz_import(y, c->b.size(), -1, sizeof(Word), 0, 0, c->b.data());
      gmp_.push_back({x[0], y[0]});
      out_.resize(std::max(out_.size(), c->a.size() + 1));
    }
    mpz_init(result_);
  }
  ~Sequence() {
    for (auto& [x, y] : gmp_) {
      mpz_clear(&x);
      mpz_clear(&y);
    }
    mpz_clear(result_);
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

  bool empty() const { return calls_.empty(); }

  void RunQuilix() {
    for (const Call* c : calls_) {
      if (gcd_) {
        quilix::kernel::Gcd(out_.data(), c->a.data(), c->a.size(), c->b.data(), c->b.size());
      } else {
        quilix::kernel::DivExact(out_.data(), c->a.data(), c->a.size(), c->b.data(), c->b.size());
      }
    }
  }
  void RunGmp() {
    for (auto& [x, y] : gmp_) {
      if (gcd_) {
        mpz_gcd(result_, &x, &y);
      } else {
        mpz_divexact(result_, &x, &y);
      }
    }
  }

 private:
  const std::vector<const Call*>& calls_;
  bool gcd_;
  std::vector<std::pair<__mpz_struct, __mpz_struct>> gmp_;
  std::vector<Word> out_;
  mpz_t result_;
};

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

struct Timing {
  double ratio = 0;
  double gmp_seconds = 0;
};

Timing Time(const std::vector<const Call*>& calls, bool gcd, int repetitions) {
  Sequence s(calls, gcd);
  if (s.empty()) {
    return {};
  }
  std::vector<double> ratios;
  std::vector<double> gmp;
  for (int r = 0; r < repetitions; ++r) {
    double quilix_time = 0;
    double gmp_time = 0;
    if (r % 2 == 0) {
      quilix_time = Seconds([&] { s.RunQuilix(); });
      gmp_time = Seconds([&] { s.RunGmp(); });
    } else {
      gmp_time = Seconds([&] { s.RunGmp(); });
      quilix_time = Seconds([&] { s.RunQuilix(); });
    }
    ratios.push_back(quilix_time / gmp_time);
    gmp.push_back(gmp_time);
  }
  return {Median(ratios), Median(gmp)};
}

std::size_t Smaller(const Call& c) {
  return std::min(c.a.size(), c.b.size());
}

std::string Cell(const Timing& t) {
  if (t.gmp_seconds == 0) {
    return "-";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.2f (%.3g s)", t.ratio, t.gmp_seconds);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  quilix::platform::TuneHeapForLargeNumbers();
  int repetitions = 7;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--repetitions") == 0) {
    repetitions = std::max(1, std::atoi(argv[2]));
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: series_replay [--repetitions N] FILE...\n");
    return 2;
  }
  // The bands' bounds, in words of the smaller operand.
  const std::size_t bands[] = {256, 4096};
  std::printf(
      "| recording | GCDs | exact divisions | largest words | GCD | GCD < %zu | GCD %zu-%zu | "
      "GCD >= %zu | exact division |\n|---|---|---|---|---|---|---|---|---|\n",
      bands[0], bands[0], bands[1], bands[1]);
  for (int i = first; i < argc; ++i) {
    Recording r;
    if (!Load(argv[i], r)) {
      return 1;
    }
    std::vector<const Call*> gcd;
    std::vector<const Call*> by_band[3];
    std::vector<const Call*> div_exact;
    std::size_t largest = 0;
    for (const Call& c : r.gcd) {
      const std::size_t n = Smaller(c);
      gcd.push_back(&c);
      by_band[n < bands[0] ? 0 : n < bands[1] ? 1 : 2].push_back(&c);
      largest = std::max({largest, c.a.size(), c.b.size()});
    }
    for (const Call& c : r.div_exact) {
      div_exact.push_back(&c);
      largest = std::max(largest, c.a.size());
    }
    std::string name = argv[i];
    name = name.substr(name.find_last_of('/') + 1);
    std::printf("| %s | %zu | %zu | %zu | %s | %s | %s | %s | %s |\n", name.c_str(), r.gcd.size(),
                r.div_exact.size(), largest, Cell(Time(gcd, true, repetitions)).c_str(),
                Cell(Time(by_band[0], true, repetitions)).c_str(),
                Cell(Time(by_band[1], true, repetitions)).c_str(),
                Cell(Time(by_band[2], true, repetitions)).c_str(),
                Cell(Time(div_exact, false, repetitions)).c_str());
    std::fflush(stdout);
  }
  return 0;
}
