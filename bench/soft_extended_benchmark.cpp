// The cost of one operation of the software extended type, next to the same
// operation on the x87 unit, over a ring of operands of ordinary size (the
// magnitudes a sheet computes with) so neither side can be folded away.
#include <benchmark/benchmark.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numeric/soft_extended.h"

namespace {

using deckslab::ExtendedFields;
using deckslab::SoftExtended;

// run() steps its index modulo this size, so each iteration pairs element i with i+1, and the last
// element pairs with the first.
constexpr std::size_t kRing = 256;

struct Operands {
  std::array<SoftExtended, kRing> soft;
  std::array<long double, kRing> x87;
};

// Built once, on the first call, through a function-local static; each benchmark calls this before
// its timed loop starts.
const Operands& operands() {
  static const Operands o = [] {
    Operands o;
    std::uint64_t state = 12345;
    for (std::size_t i = 0; i < kRing; ++i) {
      // A 64-bit linear congruential step; its top five bits then choose the exponent.
      state = state * 6364136223846793005u + 1442695040888963407u;
      // The significand's top bit is forced set, and the exponent field is 16363 plus (state >>
      // 59), a value from 0 to 31, so it runs from 16363 to 16394. With the bias of 16383 the
      // operands span about 2^-20 to 2^11, and the sign stays clear.
      const ExtendedFields f{state | std::uint64_t{1} << 63, static_cast<std::uint16_t>(16383 - 20 + (state >> 59))};
      o.soft[i] = SoftExtended::fromFields(f);
#if LDBL_MANT_DIG == 64
      // Lays the same fields into the long double's bytes: the significand in bytes 0 to 7 and
      // sign with exponent in bytes 8 and 9. Both rings then hold equal values.
      std::memcpy(&o.x87[i], &f.significand, 8);
      std::memcpy(reinterpret_cast<char*>(&o.x87[i]) + 8, &f.signAndExponent, 2);
#endif
    }
    return o;
  }();
  return o;
}

template <typename Value, typename Operation>
void run(benchmark::State& state, const std::array<Value, kRing>& values, Operation operation) {
  std::size_t i = 0;
  for (auto _ : state) {
    Value result = operation(values[i], values[(i + 1) % kRing]);
    // Keeps each result live, so the operation cannot be dropped from the loop.
    benchmark::DoNotOptimize(result);
    i = (i + 1) % kRing;
  }
}

void BM_SoftAdd(benchmark::State& s) { run(s, operands().soft, [](auto a, auto b) { return a + b; }); }
void BM_SoftSubtract(benchmark::State& s) { run(s, operands().soft, [](auto a, auto b) { return a - b; }); }
void BM_SoftMultiply(benchmark::State& s) { run(s, operands().soft, [](auto a, auto b) { return a * b; }); }
void BM_SoftDivide(benchmark::State& s) { run(s, operands().soft, [](auto a, auto b) { return a / b; }); }
// Unary operations ignore the second ring element.
void BM_SoftSquareRoot(benchmark::State& s) { run(s, operands().soft, [](auto a, auto) { return sqrt(a); }); }
void BM_SoftToDouble(benchmark::State& s) {
  run(s, operands().soft, [](auto a, auto) { return SoftExtended::fromDouble(a.toDouble()); });
}
void BM_SoftFromDecimal(benchmark::State& s) {
  // Uses the same constant arguments every iteration instead of the ring.
  for (auto _ : s) benchmark::DoNotOptimize(SoftExtended::fromDecimal("11", -1, false));
}
BENCHMARK(BM_SoftAdd);
BENCHMARK(BM_SoftSubtract);
BENCHMARK(BM_SoftMultiply);
BENCHMARK(BM_SoftDivide);
BENCHMARK(BM_SoftSquareRoot);
BENCHMARK(BM_SoftToDouble);
BENCHMARK(BM_SoftFromDecimal);

#if LDBL_MANT_DIG == 64
void BM_X87Add(benchmark::State& s) { run(s, operands().x87, [](auto a, auto b) { return a + b; }); }
void BM_X87Multiply(benchmark::State& s) { run(s, operands().x87, [](auto a, auto b) { return a * b; }); }
void BM_X87Divide(benchmark::State& s) { run(s, operands().x87, [](auto a, auto b) { return a / b; }); }
void BM_X87SquareRoot(benchmark::State& s) { run(s, operands().x87, [](auto a, auto) { return std::sqrt(a); }); }
BENCHMARK(BM_X87Add);
BENCHMARK(BM_X87Multiply);
BENCHMARK(BM_X87Divide);
BENCHMARK(BM_X87SquareRoot);
#endif

}  // namespace
