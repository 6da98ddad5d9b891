/*
 * Flags inputs that read as numbers but are probably mistaken. StoredValues rounds each value the
 * run read to double once, and three checks then append their notices in a fixed order: inertia,
 * then depths, then strengths. A check whose fields lack a stored value says nothing.
 * centreLineInertia gives the inertia check its reference value from the profile's own dimensions.
 */
#include "calc/input_notices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "numeric/errors.h"
#include "numeric/extended_arithmetic.h"
#include "numeric/number_formats.h"

namespace deckslab {
namespace {

constexpr double kMinimumTopping = 50;    // mm of concrete above the ribs
constexpr double kMinimumDepth = 90;      // mm, hs + hc
constexpr double kMinimumThickness = 0.75;  // mm of deck
constexpr double kInertiaFactor = 3;
constexpr std::array<double, 6> kYieldStrengths{235, 345, 355, 390, 420, 550};
constexpr std::array<double, 9> kConcreteGrades{20, 25, 30, 35, 40, 45, 50, 55, 60};

// The fields' stored values; empty where a text is not a number or its
// value is beyond double.
class StoredValues {
 public:
  // A field that was never read, or whose value overflows double, keeps an empty slot, so no check
  // sees it.
  StoredValues(const FieldTexts& texts, const FieldValues& values) : texts_(texts) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      const std::optional<Ext> value = values.find(static_cast<Field>(i));
      if (!value) continue;
      try {
        // store throws an Error when the rounded value is infinite; catching it leaves the slot
        // empty instead of ending the checks.
        values_[i] = store(*value);
      } catch (const Error&) {
      }
    }
  }

  std::optional<double> operator[](Field f) const { return values_[static_cast<std::size_t>(f)]; }

  // The text as typed, without its surrounding blanks.
  std::string shown(Field f) const {
    const std::string& text = texts_[f];
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Only spaces are trimmed, so "  75 " shows as "75", and a text of nothing but spaces shows as
    // "".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }

 private:
  const FieldTexts& texts_;
  std::array<std::optional<double>, kFieldCount> values_;
};

// Exact equality on the stored double: 235 and 235.0 match the yield list, but 235.5 does not.
bool isOneOf(double value, const auto& list) { return std::find(list.begin(), list.end(), value) != list.end(); }

std::string twoDecimals(double value, char decimalSeparator) {
  std::string text;
  appendFixed(text, value, 2, decimalSeparator);
  return text;
}

void noteInertia(const StoredValues& v, char separator, std::vector<InputNotice>& notices) {
  const auto Is = v[Field::Is], B1 = v[Field::B1], B2 = v[Field::B2], B3 = v[Field::B3], hs = v[Field::hs],
             TK = v[Field::TK];
  if (!Is || !B1 || !B2 || !B3 || !hs || !TK) return;
  const double geometric = centreLineInertia(*B1, *B2, *B3, *hs, *TK);
  // NaN from a degenerate profile fails the first test, and a zero or infinite result is skipped
  // too, so a geometry with no usable reference gives no notice rather than a ratio against
  // nothing.
  if (!(geometric > 0) || !std::isfinite(geometric)) return;
  // Silent while Is lies within a factor of 3 either way: for a geometric 179 cm4/m, any Is from
  // about 59.7 to 537 passes.
  if (*Is <= kInertiaFactor * geometric && *Is * kInertiaFactor >= geometric) return;
  notices.push_back({Field::Is, "Is=" + v.shown(Field::Is) + " cm4/m 与按 B1、B2、B3、hs、TK 的中心线截面算得的 " +
                                    twoDecimals(geometric, separator) +
                                    " cm4/m 相差 3 倍以上：请核对 Is，其单位是 cm4/m（每米宽度）"});
}

void noteDepths(const StoredValues& v, std::vector<InputNotice>& notices) {
  const auto hs = v[Field::hs], hc = v[Field::hc], TK = v[Field::TK];
  if (hc && *hc < kMinimumTopping)
    notices.push_back({Field::hc, "hc=" + v.shown(Field::hc) + " mm：压型钢板肋顶以上混凝土厚度小于通常的最小值 50 mm"});
  // Checked apart from the hc test above, so a thin topping on shallow ribs can give two notices
  // on hc.
  if (hs && hc && *hs + *hc < kMinimumDepth)
    notices.push_back({Field::hc, "hs+hc=" + v.shown(Field::hs) + "+" + v.shown(Field::hc) +
                                      " mm：组合楼板总厚度小于通常的最小值 90 mm"});
  if (TK && *TK < kMinimumThickness)
    notices.push_back({Field::TK, "TK=" + v.shown(Field::TK) + " mm：压型钢板厚度小于组合楼板通常的最小值 0.75 mm"});
}

void noteStrengths(const StoredValues& v, std::vector<InputNotice>& notices) {
  const auto fa = v[Field::fa], fc = v[Field::fc];
  if (fa && isOneOf(*fa, kYieldStrengths))
    notices.push_back({Field::fa, "fa=" + v.shown(Field::fa) +
                                      " MPa 等于常用钢材的屈服强度：计算中 fa 是钢材强度设计值 f（Q235 为 215 MPa），"
                                      "不是屈服强度"});
  if (fc && isOneOf(*fc, kConcreteGrades))
    notices.push_back({Field::fc, "fc=" + v.shown(Field::fc) +
                                      " MPa 等于混凝土强度等级的数字：fc 是轴心抗压强度设计值（C30 为 14.3 MPa），"
                                      "不是强度等级"});
}

}  // namespace

double centreLineInertia(double B1, double B2, double B3, double hs, double TK) {
  const double pitch = 2 * B1 + 2 * B2 + B3;
  const double web = std::hypot(B2, hs);
  const double area = TK * (2 * B1 + 2 * web + B3);
  // Tested before any division, so a zero pitch never divides and a negative or NaN dimension
  // gives NaN.
  if (!(pitch > 0) || !(area > 0)) return NAN;
  const double firstMoment = TK * (web * hs + B3 * hs);  // about the deck top
  const double inertiaAtTop = TK * (2 * web * hs * hs / 3 + B3 * hs * hs);
  const double centroid = firstMoment / area;
  const double inertiaPerPitch = inertiaAtTop - area * centroid * centroid;  // mm4
  // Parallel axes: inertia about the top less area times centroid squared, then x1000/pitch for
  // mm4 per metre and /1e4 for cm4. The defaults (56, 15, 58, 75, 1.2) give pitch 200, centroid
  // about 31.2 mm and about 179 cm4/m.
  return inertiaPerPitch * 1000 / pitch / 1e4;
}

std::vector<InputNotice> inputNotices(const FieldTexts& texts, char decimalSeparator) {
  // Reads the texts itself; a caller that already holds a run's values passes them to the overload
  // below so nothing is read twice.
  return inputNotices(texts, FieldValues(texts, decimalSeparator), decimalSeparator);
}

std::vector<InputNotice> inputNotices(const FieldTexts& texts, const FieldValues& read, char decimalSeparator) {
  const StoredValues values(texts, read);
  std::vector<InputNotice> notices;
  noteInertia(values, decimalSeparator, notices);
  noteDepths(values, notices);
  noteStrengths(values, notices);
  return notices;
}

}  // namespace deckslab
