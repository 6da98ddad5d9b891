/*
 * Turns the check-only run's results into the first page's rows and summary. concludeChecks walks
 * the checks in Check order. It adds a 未验算 row for each unchecked flag, then a row for each
 * reached verdict, formatting demand and limit through kQuantities, indexed by the check. It
 * counts the failures that count and the unchecked checks for the summary line. The ponding
 * trigger gets its own row, which never counts. utilisationGap is shared with verdictRow, so a
 * utilisation that is no number shows the dash and gives its reason in the verdict.
 */
#include "calc/conclusions.h"

#include <array>
#include <cmath>
#include <string_view>

#include "numeric/errors.h"
#include "numeric/number_formats.h"
#include "calc/report_writer.h"

namespace deckslab {
namespace {

// How one check's demand and limit are printed: the sheet's symbols, the unit and the decimals
// handed to appendFixed. kQuantities needs exactly one entry per Check, in Check order, because
// rows look it up by the check's index.
struct Quantities {
  std::string_view demand, limit, unit;
  int decimals;
};

// By Check, in the sheet's symbols.
constexpr std::array<Quantities, kCheckCount> kQuantities{{
    {"M", "fWsc", "kNm", 2},
    {"M", "fWst", "kNm", 2},
    {"v", "[v]", "mm", 2},
    {"Ap*f", "a1*fc*B*hc", "N", 0},
    {"M", "0.8*a1*fc*x*B*yp", "kNm", 2},
    {"s1", "fc", "MPa", 2},
    {"s2", "fa", "MPa", 2},
    {"v", "[v]", "mm", 2},
    {"M", "Mu", "kNm", 3},
    {"V", "Vu", "kN", 3},
    {"V", "Vl,Rd", "kN", 3},
    {"P", "Fu", "kN", 3},
    {"δs", "(hs+hc)/10", "mm", 3},
    {"M", "fWsc", "kNm", 3},
    {"M", "fWst", "kNm", 3},
    {"v", "[v]", "mm", 3},
    {"M+", "min(fWsc,fWst)", "kNm", 2},
    {"|M-|", "f*W-", "kNm", 2},
    // The worst of M/Mu, R/Rw, (M/Mu + R/Rw)/1.25 and (M/Mu)² + (V/Vv)² over the supports.
    {"最不利比值", "限值", "", 3},
    {"v", "[v]", "mm", 2},
    {"M", "Mu", "kNm", 2},
    {"x", "xb", "mm", 2},
    {"ρmin", "ρ", "%", 3},
    {"wmax", "wlim", "mm", 3},
}};

// Where a check without a verdict has no demand, limit or utilisation, and
// where a value could not be computed.
constexpr char kNoValue[] = "—";

// Gives "symbol=value unit", for example "M=0.79 kNm". A value that is not finite gives "M=—", and
// an empty unit (the as-built support ratio) leaves no trailing space.
std::string quantity(std::string_view symbol, double value, const Quantities& q, char separator) {
  std::string text(symbol);
  text += '=';
  if (!std::isfinite(value)) return text + kNoValue;
  appendFixed(text, value, q.decimals, separator);
  if (q.unit.empty()) return text;
  text += ' ';
  text += q.unit;
  return text;
}

// Only the type check's failure explains what is to be done; every other failure is a bare 不满足.
std::string verdictText(Check check, bool passes) {
  if (passes) return "满足";
  if (check == Check::SecondType) return "不满足：应按第二类截面方法验算承载力";
  return "不满足";
}

// The second-type flag answered by the block: M and Mu as the block's line
// compares them.
std::string settledSecondTypeText(const Verdict& capacity, char separator) {
  // The caller dereferences the block's capacity verdict, so this is reached only when
  // secondTypeSettled() holds.
  const Quantities& q = kQuantities[static_cast<std::size_t>(Check::SecondTypeCapacity)];
  return quantity(q.demand, capacity.demand, q, separator) + "，" + quantity(q.limit, capacity.limit, q, separator) +
         "，按第二类截面承载力验算：满足";
}

// When utilisationGap finds a reason, the utilisation cell becomes the dash and the reason goes in
// brackets after the verdict, for example "不满足（限值为 0，利用率无穷大）".
ConclusionRow verdictRow(Check check, const Verdict& v, std::string verdict, bool counted, char separator) {
  const Quantities& q = kQuantities[static_cast<std::size_t>(check)];
  ConclusionRow row{check,
                    std::string(checkName(check)),
                    quantity(q.demand, v.demand, q, separator),
                    quantity(q.limit, v.limit, q, separator),
                    utilisationText(v, separator),
                    std::move(verdict),
                    counted};
  if (const std::optional<std::string> gap = utilisationGap(v)) {
    row.utilisation = kNoValue;
    row.verdict += "（" + *gap + "）";
  }
  return row;
}

// A stopped run takes precedence, and its text leaves out the unchecked count. Otherwise, failed=2
// and unchecked=1 give "结论：2 项不满足，1 项未验算" followed by the failure mark.
std::string summary(std::size_t failed, std::size_t unchecked, bool stopped) {
  const std::string mark(kFailureMark);
  if (stopped)
    return failed == 0 ? "结论：计算中止，验算未完成" + mark
                       : "结论：计算中止，已完成的验算中 " + std::to_string(failed) + " 项不满足" + mark;
  if (failed == 0 && unchecked == 0) return "结论：全部满足";
  std::string text = "结论：";
  if (failed > 0) text += std::to_string(failed) + " 项不满足";
  if (failed > 0 && unchecked > 0) text += "，";
  if (unchecked > 0) text += std::to_string(unchecked) + " 项未验算";
  return text + mark;
}

}  // namespace

Conclusions concludeChecks(const CheckResults& results, char decimalSeparator) {
  Conclusions c;
  std::size_t failed = 0, unchecked = 0;
  for (std::size_t i = 0; i < kCheckCount; ++i) {
    const std::optional<Verdict>& v = results.verdicts[i];
    const auto check = static_cast<Check>(i);
    // An unchecked check carries no verdict, so the test below skips it after this row is added
    // with fails = true.
    if (results.unchecked[i]) {
      c.rows.push_back({check, std::string(checkName(check)), kNoValue, kNoValue, kNoValue, "未验算", true});
      ++unchecked;
    }
    if (!v) continue;
    const Quantities& q = kQuantities[i];
    const bool counted = results.counts(check);
    // Its verdict always passes, so this row is pushed with fails = false and is kept out of the
    // failure count.
    if (check == Check::Ponding) {
      // A trigger, not a check: it says whether ponding counts.
      c.rows.push_back({check, std::string(checkName(check)), quantity(q.demand, v->demand, q, decimalSeparator),
                        quantity(q.limit, v->limit, q, decimalSeparator), kNoValue,
                        results.pondingCounts ? "须计积水" : "可不计积水", false});
      continue;
    }
    // A settled flag only changes the row's text; counts() already leaves it uncounted.
    const bool settled = check == Check::SecondType && results.secondTypeSettled();
    c.rows.push_back(verdictRow(check, *v,
                                settled ? settledSecondTypeText(*results[Check::SecondTypeCapacity], decimalSeparator)
                                        : verdictText(check, v->passes),
                                counted, decimalSeparator));
    // Only rows that count raise the failure total; unchecked rows were counted separately above.
    if (counted) ++failed;
  }
  c.secondTypeAnswered = results.secondTypeSettled();
  if (results.error) c.error = "计算中止：" + errorBoxText(*results.error);
  c.summary = summary(failed, unchecked, results.error.has_value());
  return c;
}

// Infinite inputs are tested first, so NaN below can only come from 0/0, and infinity only from a
// demand over a limit of 0.
std::optional<std::string> utilisationGap(const Verdict& verdict) {
  if (!std::isfinite(verdict.demand) || !std::isfinite(verdict.limit)) return "作用或限值超出数值范围";
  if (std::isnan(verdict.utilisation)) return "作用与限值均为 0，利用率无定义";
  if (std::isinf(verdict.utilisation)) return "限值为 0，利用率无穷大";
  return std::nullopt;
}

}  // namespace deckslab
