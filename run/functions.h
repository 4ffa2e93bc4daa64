// The four functions of the demonstrator, described once: the window's selector, the tool's
// command line, the run command, the tests and the benchmarks all read this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <quilix/fixed_point.h>
#include <quilix/series.h>

namespace quilix {

// In the order of the window's selector items.
enum class Function : std::int32_t { kSin, kCos, kArcTan, kPi };

struct FunctionDescription {
  Function function;
  // The tool's word for it: "sin".
  std::string_view name;
  // The window's selector item: "Sinus".
  std::string_view caption;
  // Whether the argument field counts (and the tool takes --argument).
  bool takes_argument;
  // The series under the thread's configuration; the argument becomes its exact fraction first.
  FixedPoint (*evaluate)(long double argument, std::uint32_t passes);
};

inline constexpr std::array<FunctionDescription, 4> kFunctions = {{
    {Function::kSin, "sin", "Sinus", true,
     [](long double x, std::uint32_t passes) { return Sin(FixedPoint(x), passes); }},
    {Function::kCos, "cos", "Cosinus", true,
     [](long double x, std::uint32_t passes) { return Cos(FixedPoint(x), passes); }},
    {Function::kArcTan, "arctan", "ArcTangens", true,
     [](long double x, std::uint32_t passes) { return ArcTan(FixedPoint(x), passes); }},
    {Function::kPi, "pi", "PI Number", false,
     [](long double /*x*/, std::uint32_t passes) { return Pi(static_cast<std::int32_t>(passes)); }},
}};

constexpr bool InTableOrder() {
  for (std::size_t i = 0; i < kFunctions.size(); ++i) {
    if (static_cast<std::size_t>(kFunctions[i].function) != i) {
      return false;
    }
  }
  return true;
}
static_assert(InTableOrder(), "each function sits at its own index, its selector item");

constexpr const FunctionDescription& Describe(Function function) {
  return kFunctions[static_cast<std::size_t>(function)];
}
// The function of the selector's item `index`; none outside the items (-1: no item chosen).
std::optional<Function> FunctionAtItem(std::int32_t index);
constexpr std::int32_t ItemOf(Function function) {
  return static_cast<std::int32_t>(function);
}
// The function the tool's `name` stands for; none for any other word.
std::optional<Function> FunctionNamed(std::string_view name);
// The tool's words in the table's order, for messages: "sin, cos, arctan or pi".
std::string FunctionNameList();

}  // namespace quilix
