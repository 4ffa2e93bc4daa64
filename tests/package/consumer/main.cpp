// Uses the library only through its installed headers and package target: integers, fractions,
// the series, both engines, the heap tuning, the memory budget and the error classes.
#include <cstdio>
#include <string>

#include <quilix/allocator.h>
#include <quilix/bigint.h>
#include <quilix/configuration.h>
#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include <quilix/series.h>

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

void ExpectText(const std::string& got, const std::string& want, const char* what) {
  if (got != want) {
    std::printf("FAILED: %s\n  got  %s\n  want %s\n", what, got.c_str(), want.c_str());
    ++failures;
  }
}

// Pi(10) at the default threshold: the digits of the exact Machin sum, as many as its word
// counts allow.
const std::string kPi10 =
    "3.1415926535897916969172796196201054481406519829326039638895900572007273351192229980229828"
    "2801557974432239730600361371203093683407930170610943870042750992741703024600610604298005"
    "7020888297564421037669735311328102681724412851864256288593725040855130256303221809202808"
    "26102930298374857198082079259615198882564280700821687054123411275817908246958";

const std::string kFactorial100 =
    "9332621544394415268169923885626670049071596826438162146859296389521759999322991560894146"
    "3976156518286253697920827223758251185210916864000000000000000000000000";

}  // namespace

int main() {
  using namespace quilix;

  platform::TuneHeapForLargeNumbers();

  ExpectText(ToString(Factorial(100)), kFactorial100, "100!");
  ExpectText(ToString(Pi(10)), kPi10, "Pi(10), fast engine");
  SetEngine(Engine::kPlain);
  ExpectText(ToString(Pi(10)), kPi10, "Pi(10), plain engine");
  SetEngine(Engine::kFast);
  ExpectText(ToString(FixedPoint(1) / FixedPoint(8)), "0.125", "1/8");

  try {
    BigInt remainder;
    BigInt::Div(BigInt(7), BigInt(0), remainder);
    Expect(false, "division by zero raises EDivByZero");
  } catch (const EDivByZero& e) {
    ExpectText(e.Message(), "BigInt::Div", "message of EDivByZero");
  }

  const std::size_t limit = platform::MemoryLimit();
  platform::SetMemoryLimit(platform::MemoryInUse() + 1024);
  try {
    Factorial(2000);
    Expect(false, "a factorial past the memory budget raises EOutOfMemory");
  } catch (const EOutOfMemory&) {
  }
  platform::SetMemoryLimit(limit);

  if (failures == 0) {
    std::printf("quilix consumer: all checks passed\n");
  }
  return failures == 0 ? 0 : 1;
}
