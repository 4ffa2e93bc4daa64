/*
 * Looks functions up in the table by item index or exact, case-sensitive name, and joins the names
 * for messages.
 */
#include "run/functions.h"

namespace quilix {

std::optional<Function> FunctionAtItem(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kFunctions.size()) {
    return std::nullopt;
  }
  return kFunctions[static_cast<std::size_t>(index)].function;
}

std::optional<Function> FunctionNamed(std::string_view name) {
  for (const FunctionDescription& f : kFunctions) {
    if (f.name == name) {
      return f.function;
    }
  }
  return std::nullopt;
}

std::string FunctionNameList() {
  std::string list;
  for (std::size_t i = 0; i < kFunctions.size(); ++i) {
    if (i > 0) {
      // With four names, i = 3 fails 4 < 4, so " or " precedes only the last.
      list += i + 1 < kFunctions.size() ? ", " : " or ";
    }
    list += kFunctions[i].name;
  }
  return list;
}

}  // namespace quilix
