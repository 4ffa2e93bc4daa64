// Evaluations under a configuration with a cancellation token and a progress callback, under
// both engines, and evaluations on several threads at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/configuration.h>
#include <quilix/errors.h>
#include <quilix/series.h>
#include "series/term_model.h"
#include "tests/support/values.h"

namespace quilix {
namespace {

constexpr Engine kEngines[] = {Engine::kPlain, Engine::kFast};

const char* Name(Engine e) {
  return e == Engine::kPlain ? "plain" : "fast";
}

// Both parts' words and the text of a result, without a decimal conversion of the parts.
std::string Outcome(const FixedPoint& v) {
  std::string out;
  for (const std::uint32_t w : test::WordsOf(v.numerator)) {
    out += std::to_string(w) + ",";
  }
  out += "/";
  for (const std::uint32_t w : test::WordsOf(v.denominator)) {
    out += std::to_string(w) + ",";
  }
  return out + " " + ToString(v);
}

// Value, word counts and text of a result.
std::string Described(const FixedPoint& v) {
  return test::Dec(v.numerator) + "/" + test::Dec(v.denominator) + " in " +
         std::to_string(v.numerator.Size()) + "+" + std::to_string(v.denominator.Size()) +
         " words: " + ToString(v);
}

TEST(Cancellation, BeforeTheFirstPassRaisesAndReleasesEverything) {
  for (const Engine engine : kEngines) {
    CancellationToken token;
    token.Cancel();
    const std::size_t in_use = platform::MemoryInUse();
    const ConfigurationScope scope(
        {.engine = engine, .gcd_threshold = 512, .cancellation = &token});
    EXPECT_THROW(Pi(100), ECancelled) << Name(engine);
    EXPECT_EQ(platform::MemoryInUse(), in_use) << Name(engine);
  }
}

// The callback cancels once a few passes are done; the argument keeps its value and words. Above
// one, the sine walks every pass in both engines.
TEST(Cancellation, DuringAPassRaisesReleasesAndLeavesTheArgument) {
  for (const Engine engine : kEngines) {
    const FixedPoint x(test::Big("7"), test::Big("3"));
    const std::string before = Described(x);
    const std::size_t in_use = platform::MemoryInUse();
    CancellationToken token;
    std::uint64_t seen = 0;
    Configuration c{.engine = engine, .gcd_threshold = 0, .cancellation = &token};
    c.progress = [&](std::uint64_t done, std::uint64_t) {
      seen = done;
      token.Cancel();
    };
    {
      const ConfigurationScope scope(c);
      try {
        Sin(x, 1000000);
        ADD_FAILURE() << "not cancelled under " << Name(engine);
      } catch (const ECancelled& e) {
        EXPECT_EQ(e.Message(), "Evaluation cancelled");
      }
    }
    EXPECT_GT(seen, 0u) << Name(engine);
    EXPECT_LT(seen, 1000000u) << Name(engine);
    EXPECT_EQ(Described(x), before) << Name(engine);
    EXPECT_EQ(platform::MemoryInUse(), in_use) << Name(engine);
  }
}

// A long operation checks between its steps: cancelled from another thread while a single
// product of the plain engine runs, it stops.
TEST(Cancellation, FromAnotherThreadStopsALongOperation) {
  const BigInt big = (BigInt(1) << 400000) - BigInt(1);
  CancellationToken token;
  const ConfigurationScope scope(
      {.engine = Engine::kPlain, .gcd_threshold = 512, .cancellation = &token});
  std::thread canceller([&token] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    token.Cancel();
  });
  EXPECT_THROW(ToString(big * big), ECancelled);
  canceller.join();
}

// A long series summed from its exact partial sum stops as soon as the walk would, on every
// thread it runs on.
TEST(Cancellation, FromAnotherThreadStopsALongSeriesSummedDirectly) {
  for (const std::uint32_t threads : {1u, 4u}) {
    const std::size_t in_use = platform::MemoryInUse();
    CancellationToken token;
    {
      const ConfigurationScope scope({.engine = Engine::kFast,
                                      .gcd_threshold = 512,
                                      .cancellation = &token,
                                      .threads = threads});
      std::thread canceller([&token] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        token.Cancel();
      });
      const auto start = std::chrono::steady_clock::now();
      EXPECT_THROW(Pi(99999), ECancelled) << threads << " threads";
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
          << threads << " threads";
      canceller.join();
    }
    EXPECT_EQ(platform::MemoryInUse(), in_use) << threads << " threads";
  }
}

// Every report counts to the same total, each more passes than the one before, the last all.
void ExpectRisingTo(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& reports,
                    std::uint64_t total, const std::string& name) {
  ASSERT_FALSE(reports.empty()) << name;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].second, total) << name;
    EXPECT_TRUE(i == 0 || reports[i - 1].first < reports[i].first) << name;
  }
  EXPECT_EQ(reports.back().first, total) << name;
}

TEST(Progress, CountsPassesUpToTheTotal) {
  for (const Engine engine : kEngines) {
    const struct {
      const char* name;
      FixedPoint (*run)();
      std::uint64_t total;
    } cases[] = {
        {"Sin", [] { return Sin(FixedPoint(test::Big("1"), test::Big("2")), 30); }, 30},
        {"ArcTan", [] { return ArcTan(FixedPoint(test::Big("1"), test::Big("3")), 25); }, 25},
        {"Pi", [] { return Pi(20); }, 20},
    };
    for (const auto& c : cases) {
      std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
      Configuration config{.engine = engine};
      config.progress = [&](std::uint64_t done, std::uint64_t total) {
        reports.emplace_back(done, total);
      };
      const ConfigurationScope scope(config);
      c.run();
      ExpectRisingTo(reports, c.total, std::string(c.name) + " under " + Name(engine));
    }
  }
}

// Long series skip most passes; their reports still rise to the total, also when the parts of
// the evaluation run on other threads, and they come on the evaluating thread alone.
TEST(Progress, LongSeriesReportTheirLastPass) {
  const struct {
    const char* name;
    FixedPoint (*run)();
    std::uint64_t total;
  } cases[] = {
      {"ArcTan", [] { return ArcTan(FixedPoint(test::Big("1"), test::Big("5")), 3000); }, 3000},
      {"Cos", [] { return Cos(FixedPoint(test::Big("1"), test::Big("2")), 3000); }, 3000},
      {"Pi", [] { return Pi(3000); }, 3000},
  };
  for (const std::uint32_t threads : {1u, 4u}) {
    for (const auto& c : cases) {
      std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
      bool elsewhere = false;
      const std::thread::id here = std::this_thread::get_id();
      Configuration config{.engine = Engine::kFast, .threads = threads};
      config.progress = [&](std::uint64_t done, std::uint64_t total) {
        reports.emplace_back(done, total);
        elsewhere = elsewhere || std::this_thread::get_id() != here;
      };
      const ConfigurationScope scope(config);
      c.run();
      const std::string name = std::string(c.name) + " on " + std::to_string(threads);
      ExpectRisingTo(reports, c.total, name);
      EXPECT_FALSE(elsewhere) << name;
    }
  }
}

// Each thread gets what the same evaluation gives alone, whatever the others compute, and the
// memory budget counts every thread's blocks.
TEST(Threads, EvaluationsWithOtherConfigurationsRunSideBySide) {
  struct Job {
    Configuration configuration;
    FixedPoint (*run)();
    std::string alone = {};
    std::string together = {};
  };
  std::vector<Job> jobs = {
      {{.engine = Engine::kPlain, .gcd_threshold = 0},
       [] { return Sin(FixedPoint(test::Big("1"), test::Big("2")), 12); }},
      {{.engine = Engine::kFast, .gcd_threshold = 99999}, [] { return Pi(60); }},
      {{.engine = Engine::kFast, .gcd_threshold = 0}, [] { return Pi(60); }},
      {{.engine = Engine::kPlain, .gcd_threshold = 64},
       [] { return ArcTan(FixedPoint(test::Big("1"), test::Big("5")), 15); }},
      {{.engine = Engine::kFast, .gcd_threshold = 512},
       [] { return Cos(FixedPoint(test::Big("5"), test::Big("4")), 40); }},
  };
  const std::size_t in_use = platform::MemoryInUse();
  for (Job& job : jobs) {
    const ConfigurationScope scope(job.configuration);
    job.alone = Described(job.run());
  }
  std::vector<std::thread> threads;
  for (Job& job : jobs) {
    threads.emplace_back([&job] {
      for (int round = 0; round < 3; ++round) {
        const ConfigurationScope scope(job.configuration);
        job.together = Described(job.run());
      }
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  for (const Job& job : jobs) {
    EXPECT_EQ(job.together, job.alone);
  }
  EXPECT_EQ(platform::MemoryInUse(), in_use);
}

// One number used on two threads at once, as the header asks: each thread gets a copy of its
// own, detached before the threads start. Every operation below widens its shorter operand in
// place, which on a shared block would be a data race (the thread sanitizer runs this test).
TEST(Threads, DetachedCopiesOfOneValueServeAsOperandsSideBySide) {
  const FixedPoint x(test::Big("12345678901234567890123"), test::Big("7"));
  std::vector<FixedPoint> copies(2, x);
  for (FixedPoint& copy : copies) {
    copy.numerator.MakeUnique();
    copy.denominator.MakeUnique();
  }
  std::vector<std::string> results(copies.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    threads.emplace_back([&, i] {
      const FixedPoint& mine = copies[i];
      BigInt sum = test::Big("-1", 40);
      for (int round = 0; round < 200; ++round) {
        sum += mine.numerator;
        (void)(mine.denominator >= sum);
      }
      results[i] = test::Dec(sum) + " " + Described(ArcTan(mine, 3));
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(copies[0].numerator.Size(), 40u);
  // The original kept its own words: no thread touched its block.
  EXPECT_EQ(x.numerator.Size(), 3u);
  EXPECT_EQ(x.denominator.Size(), 1u);
}

// The same fractions in the same words, and the same texts, whatever the number of threads:
// from two on, the splittings' halves and the products that join them, Pi's two arctangents and
// a long text's halves run side by side. The routes: the exact sum, the size walk, the walk
// after a restart.
TEST(Threads, ResultsAreTheSameOnAnyNumberOfThreads) {
  const struct {
    const char* name;
    std::uint32_t threshold;
    std::string (*run)();
  } cases[] = {
      {"Pi 3000", 512, [] { return Outcome(Pi(3000)); }},
      {"Pi 1500", 4096, [] { return Outcome(Pi(1500)); }},
      {"ArcTan 4000", 0, [] { return Outcome(ArcTan(FixedPoint(0.1244L), 4000)); }},
      {"Sin 3000", 512, [] { return Outcome(Sin(FixedPoint(0.5L), 3000)); }},
      {"Cos 2000", 64, [] { return Outcome(Cos(FixedPoint(-2.5L), 2000)); }},
      {"ArcTan 1000", 64, [] { return Outcome(ArcTan(FixedPoint(1.0L), 1001)); }},
      {"3^400000", 512, [] { return ToString(detail::Power(BigInt(3), 400000)); }},
  };
  for (const auto& c : cases) {
    std::string alone;
    for (const std::uint32_t threads : {1u, 2u, 8u}) {
      const ConfigurationScope scope(
          {.engine = Engine::kFast, .gcd_threshold = c.threshold, .threads = threads});
      const std::string result = c.run();
      if (threads == 1) {
        alone = result;
      } else {
        EXPECT_EQ(result, alone) << c.name << " on " << threads << " threads";
      }
    }
  }
}

// A part that runs out of the budget on another thread fails the evaluation as one on this
// thread would, and every block of every part is released. The budget is below what the
// evaluation needs even on one thread, so that it fails however the machine schedules the
// parts: on a busy machine the pool's threads may start late and this thread run them all in
// turn, which 4 MiB would hold.
TEST(Threads, TheMemoryBudgetHoldsOnEveryThread) {
  const std::size_t limit = platform::MemoryLimit();
  const std::size_t in_use = platform::MemoryInUse();
  platform::SetMemoryLimit(in_use + (std::size_t{2} << 20));
  {
    const ConfigurationScope scope({.engine = Engine::kFast, .threads = 4});
    EXPECT_THROW(Pi(99999), EOutOfMemory);
  }
  platform::SetMemoryLimit(limit);
  EXPECT_EQ(platform::MemoryInUse(), in_use);
}

}  // namespace
}  // namespace quilix
