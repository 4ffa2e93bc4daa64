// The thresholds of --threshold: one number, or for a sweep a list whose items are numbers and
// ranges with a step or a factor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilix::cli {

// More would be a typing slip rather than a sweep anyone waits for.
inline constexpr std::size_t kMostSweptThresholds = 10000;

struct ThresholdList {
  std::vector<std::uint32_t> values;
  // A list or a range was written, even one that names a single threshold.
  bool listed = false;
  // On failure, the offending part of the text (the whole text, or the one item at fault) and
  // what is wrong with it ("ends below its start"); for a text that is none of the forms,
  // `unreadable` instead of a reason.
  std::string_view offending;
  std::string problem;
  bool unreadable = false;

  bool Failed() const { return unreadable || !problem.empty(); }
};

// "512"; "0,64,512"; "A..B+S" (A, A+S, A+2S, ...) and "A..B*F" (A, A*F, A*F*F, ..., from 0 on
// F, F*F, ...), both ranges ending at B whether a step reaches it or not; items of either kind
// may mix in a list: "0,64..4096*4,99999". Values run from 0 to 4294967295.
ThresholdList ParseThresholdList(std::string_view text);

}  // namespace quilix::cli
