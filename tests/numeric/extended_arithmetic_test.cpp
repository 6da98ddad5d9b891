// Ext's own contract, in whichever type the build computes with: literals
// are the x87 numbers, each failure throws its error, underflow does not,
// and store() rounds to double as an x87 store does.

#include "numeric/extended_arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "tests/numeric/x87_value.h"

namespace deckslab {
namespace {

TEST(ExtendedArithmetic, LiteralsAreTheX87Numbers) {
  EXPECT_EQ(toX87(1.2_ext), 1.2L);
  EXPECT_EQ(toX87(1.4_ext), 1.4L);
  EXPECT_EQ(toX87(0.8_ext), 0.8L);
  EXPECT_EQ(toX87(0.001_ext), 0.001L);
  EXPECT_EQ(toX87(2.5e-3_ext), 2.5e-3L);
  EXPECT_EQ(toX87(Ext(1) / 12), 1.0L / 12);
  EXPECT_EQ(toX87(Ext(5) / 384), 5.0L / 384);
  EXPECT_NE(toX87(1.2_ext), static_cast<long double>(1.2));  // not the double 1.2
}

struct FailureCase {
  const char* what;
  std::function<void()> operation;
  ErrorKind kind;  // ErrorKind::Convert stands for "no error"
};

TEST(ExtendedArithmetic, EachFailureThrowsItsErrorAndUnderflowDoesNot) {
  const Ext largest = fromX87(LDBL_MAX), smallest = fromX87(LDBL_TRUE_MIN);
  const FailureCase cases[] = {
      {"1 / 0", [] { Ext(1) / Ext(0); }, ErrorKind::ZeroDivide},
      {"-1 / -0", [] { Ext(-1) / -Ext(0); }, ErrorKind::ZeroDivide},
      {"0 / 0", [] { Ext(0) / Ext(0); }, ErrorKind::InvalidOp},
      {"sqrt(-1e-4940)", [] { squareRoot(-fromX87(1e-4940L)); }, ErrorKind::InvalidOp},
      {"max * 2", [&] { largest * 2; }, ErrorKind::Overflow},
      {"max + max", [&] { largest + largest; }, ErrorKind::Overflow},
      {"-max - max", [&] { -largest - largest; }, ErrorKind::Overflow},
      {"max / 0.5", [&] { largest / 0.5; }, ErrorKind::Overflow},
      {"store(1e309)", [] { store(fromX87(1e309L)); }, ErrorKind::Overflow},
      {"store(-max)", [&] { store(-largest); }, ErrorKind::Overflow},
      {"smallest * 0.5", [&] { smallest * 0.5; }, ErrorKind::Convert},
      {"sqrt(-0)", [] { squareRoot(-Ext(0)); }, ErrorKind::Convert},
      {"store(1e-400)", [] { store(fromX87(1e-400L)); }, ErrorKind::Convert},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.operation();
      EXPECT_EQ(c.kind, ErrorKind::Convert) << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.message();
    }
  }
}

TEST(ExtendedArithmetic, StoreRoundsToNearestDoubleWithDenormals) {
  EXPECT_EQ(store(1.2_ext), 1.2);
  EXPECT_EQ(store(fromX87(DBL_MAX + (DBL_MAX / 0x1p53L) * 0.49L)), DBL_MAX);  // below the halfway point
  EXPECT_EQ(store(fromX87(0x1.8p-1074L)), 2 * DBL_TRUE_MIN);  // a tie goes to even
  EXPECT_EQ(store(fromX87(0x1.4p-1074L)), DBL_TRUE_MIN);
  EXPECT_EQ(store(fromX87(0x1p-1075L)), 0.0);  // a tie with zero goes to zero
  EXPECT_TRUE(std::signbit(store(-fromX87(1e-400L))));
}

}  // namespace
}  // namespace deckslab
