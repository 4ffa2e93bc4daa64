// Runs one decoded case under the reference engine and under the fast one and stops the fuzzer
// at the first observable difference: each step writes a line of what it left behind (values
// in their exact words, block shares, texts, errors), and the two lists of lines must match.
//
// The reference engine's cost is mostly block allocations (every shift, trial value and copy
// makes one), so its work is bounded by an allocation budget, which unlike a clock gives the
// same cut on every run: past it the next allocation fails, the step it was in is dropped, and
// the fast engine runs the same steps up to there.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/bigint.h>
#include <quilix/configuration.h>
#include <quilix/errors.h>
#include "platform/allocator_testing.h"

namespace quilix::fuzz {

constexpr std::size_t kPlainAllocationBudget = 3000;

class Trace {
 public:
  // Thrown through the case's own code to end a run at the budget or at the step limit.
  struct Stop {};

  explicit Trace(std::size_t step_limit) : step_limit_(step_limit) {}

  void Begin(std::string_view step) {
    if (lines_.size() == step_limit_) {
      throw Stop{};
    }
    Stamp();
    lines_.emplace_back(step);
  }

  // Ends the last step's timing.
  void Stamp() {
    const auto now = std::chrono::steady_clock::now();
    if (!lines_.empty() && microseconds_.size() < lines_.size()) {
      microseconds_.push_back(
          std::chrono::duration_cast<std::chrono::microseconds>(now - started_).count());
    }
    started_ = now;
  }

  // Word count, every word and the block's share count: a difference in any of them shows.
  void Value(std::string_view name, const BigInt& v) {
    std::string& line = lines_.back();
    line += ' ';
    line += name;
    line += "=[" + std::to_string(v.Size()) + ":";
    char word[12];
    for (std::uint32_t i = 0; i < v.Size(); ++i) {
      std::snprintf(word, sizeof word, " %08x", v.Words()[i]);
      line += word;
    }
    line += "]x" + std::to_string(v.RefCount());
  }

  void Text(std::string_view name, std::string_view text) {
    std::string& line = lines_.back();
    line += ' ';
    line += name;
    line += "=\"";
    line += text;
    line += '"';
  }

  // Runs one step's action; an error of the library's classes is part of the step's outcome.
  void Guarded(const std::function<void()>& action) {
    try {
      action();
    } catch (const EDivByZero& e) {
      Text("EDivByZero", e.Message());
    } catch (const EOutOfMemory& e) {
      if (BudgetSpent()) {
        throw Stop{};
      }
      Text("EOutOfMemory", e.Message());
    } catch (const Exception& e) {
      Text("Exception", e.Message());
    }
  }

  void SetBudget(std::size_t allocations) {
    budget_end_ = platform::AllocationCount() + allocations;
    platform::FailAllocationsAfter(allocations);
  }
  bool BudgetSpent() const {
    return budget_end_ != 0 && platform::AllocationCount() >= budget_end_;
  }

  // The step cut short by the budget leaves no line to compare.
  void DropUnfinished() {
    if (!lines_.empty()) {
      Stamp();
      unfinished_ = std::move(lines_.back()) + " (cut by the allocation budget)";
      lines_.pop_back();
    }
  }

  const std::vector<std::string>& Lines() const { return lines_; }

  // With QUILIX_FUZZ_TRACE set, every step and its time go to stderr: for reading a reproducer
  // and for finding the inputs that make the reference engine slow.
  void Print(const char* engine) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      std::fprintf(stderr, "%s %8lld us  %s\n", engine, microseconds_[i], lines_[i].c_str());
    }
    if (!unfinished_.empty()) {
      std::fprintf(stderr, "%s %8lld us  %s\n", engine, microseconds_.back(), unfinished_.c_str());
    }
  }

 private:
  std::size_t step_limit_;
  std::size_t budget_end_ = 0;
  std::vector<std::string> lines_;
  std::vector<long long> microseconds_;
  std::string unfinished_;
  std::chrono::steady_clock::time_point started_;
};

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::fflush(stderr);
  __builtin_trap();
}

// `run` builds every value it uses afresh from the decoded case, so both engines start from
// identical copies, and releases them before it returns: blocks still held afterwards leaked.
// A step that fails for want of memory must release what it made too, so the check also holds
// for the step that the budget cuts short.
inline void CompareEngines(const std::function<void(Trace&)>& run) {
  const std::size_t in_use = platform::MemoryInUse();
  SetEngine(Engine::kPlain);
  Trace plain(SIZE_MAX);
  plain.SetBudget(kPlainAllocationBudget);
  try {
    run(plain);
  } catch (const Trace::Stop&) {
    plain.DropUnfinished();
  }
  platform::ClearAllocationFailure();
  plain.Stamp();
  if (platform::MemoryInUse() != in_use) {
    Fail("blocks leaked under the plain engine");
  }

  SetEngine(Engine::kFast);
  Trace fast(plain.Lines().size());
  try {
    run(fast);
  } catch (const Trace::Stop&) {
  }
  fast.Stamp();
  if (platform::MemoryInUse() != in_use) {
    Fail("blocks leaked under the fast engine");
  }

  if (std::getenv("QUILIX_FUZZ_TRACE") != nullptr) {
    plain.Print("plain");
    fast.Print("fast ");
  }
  const auto& p = plain.Lines();
  const auto& f = fast.Lines();
  const std::string none = "(no step)";
  for (std::size_t i = 0; i < p.size() || i < f.size(); ++i) {
    const std::string& pi = i < p.size() ? p[i] : none;
    const std::string& fi = i < f.size() ? f[i] : none;
    if (pi != fi) {
      std::fprintf(stderr, "engines differ at step %zu\n", i);
      for (std::size_t j = 0; j < i; ++j) {
        std::fprintf(stderr, "  same:  %s\n", p[j].c_str());
      }
      std::fprintf(stderr, "  plain: %s\n  fast:  %s\n", pi.c_str(), fi.c_str());
      Fail("the plain and fast engines disagree");
    }
  }
}

}  // namespace quilix::fuzz
