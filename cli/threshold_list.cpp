/*
 * Expands the text of --threshold into the full list of values, in the order written and with
 * duplicates kept. ParseThresholdList cuts the text at commas and AddItem appends the values of
 * each item to the one shared list, so the limit on their number covers all items together. The
 * first fault ends the parse.
 */
#include "cli/threshold_list.h"

#include <limits>
#include <optional>

namespace quilix::cli {
namespace {

constexpr std::uint64_t kMostThreshold = std::numeric_limits<std::uint32_t>::max();

std::optional<std::uint64_t> Number(std::string_view text) {
  // Ten digits reach at most 9999999999, which fits 64 bits, so the loop cannot overflow and one
  // comparison at the end is enough. Leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > kMostThreshold) {
    return std::nullopt;
  }
  return value;
}

// Adds the item's thresholds to `values`; returns what is wrong with it, if anything.
std::string AddItem(std::string_view item, std::vector<std::uint32_t>& values, bool& unreadable) {
  const std::size_t dots = item.find("..");
  if (dots == std::string_view::npos) {
    const auto value = Number(item);
    if (!value) {
      unreadable = true;
      return {};
    }
    values.push_back(static_cast<std::uint32_t>(*value));
    return {};
  }
  const std::string_view rest = item.substr(dots + 2);
  const std::size_t how = rest.find_first_of("+*");
  const auto first = Number(item.substr(0, dots));
  const auto last = Number(rest.substr(0, how));
  if (!first || !last) {
    unreadable = true;
    return {};
  }
  // Both ends were readable, so "0..99" gets this reason rather than being called unreadable.
  if (how == std::string_view::npos) {
    return "needs a step (+S) or a factor (*F)";
  }
  const auto by = Number(rest.substr(how + 1));
  if (!by) {
    unreadable = true;
    return {};
  }
  const bool factor = rest[how] == '*';
  if (*last < *first) {
    return "ends below its start";
  }
  // A step of 0, like a factor of 1, would never move the loop below towards its end.
  if (!factor && *by == 0) {
    return "has a step of 0";
  }
  if (factor && *by < 2) {
    return "has a factor below 2";
  }
  // 64-bit arithmetic: every value stays at most the 32-bit end, times a 32-bit step or factor.
  // Past the most thresholds the list is refused anyway, so the values stop there.
  for (std::uint64_t value = *first; value < *last && values.size() <= kMostSweptThresholds;) {
    values.push_back(static_cast<std::uint32_t>(value));
    // Multiplying 0 would stay at 0, so the first step from 0 goes to the factor itself.
    // "0..99999*4" gives 0, 4, 16 and so on to 65536; the next value, 262144, ends the loop.
    value = factor ? (value == 0 ? *by : value * *by) : value + *by;
  }
  // The loop stops short of the end, so B is added exactly once, even when a step lands on it.
  values.push_back(static_cast<std::uint32_t>(*last));
  return {};
}

}  // namespace

ThresholdList ParseThresholdList(std::string_view text) {
  ThresholdList list;
  list.listed = text.find_first_of(",.") != std::string_view::npos;
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = text.find(',', begin);
    // Without a further comma the count is larger than what remains, and substr stops at the end
    // of the text. An empty item, as in "0,,5" or "5,", is unreadable.
    const std::string_view item = text.substr(begin, comma - begin);
    list.problem = AddItem(item, list.values, list.unreadable);
    if (list.Failed()) {
      // offending is a view into the caller's text, which has to outlive the list.
      list.offending = list.unreadable ? text : item;
      break;
    }
    if (list.values.size() > kMostSweptThresholds) {
      list.problem = "makes more than " + std::to_string(kMostSweptThresholds) + " thresholds";
      list.offending = text;
      break;
    }
    if (comma == std::string_view::npos) {
      break;
    }
    begin = comma + 1;
  }
  if (list.Failed()) {
    list.values.clear();
  }
  return list;
}

}  // namespace quilix::cli
