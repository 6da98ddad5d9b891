#pragma once
// 验算结论: what a run concluded, check by check, for the first page of the
// book -- so that nobody has to scan the sheet for "★★★" to learn whether
// the slab passes, and by how much. Built from the check-only run's
// verdicts, the very ones the sheet's verdict lines are written from, and
// counted by its one decision (CheckResults::counts and passes).
//
// One row per check the run reached, in the sheet's order: its Chinese name,
// demand and limit as "symbol=value unit" (two decimals, forces in whole
// newtons, as the sheet prints them), the utilisation (verdict.h) and
// 满足 / 不满足. The type check of the plastic method never claims a pass
// for a second-type section: its row says the capacity is to be checked by
// the second-type method -- unless the block's second-type capacity was
// computed and holds. Then the row quotes M and Mu, says so and is not
// counted; the sheet keeps its flag, and the page says which line answers
// it. A supplementary check left unchecked for want of an input
// (check_run.h) is a red row 未验算, as the sheet marks it, and is counted.
// So the page says 全部满足 over a sheet with a failure mark only where the
// sheet itself answers that mark. Then the summary line.
//
// A quantity that could not be computed -- a ratio over a limit of 0, a
// demand or limit beyond the double range -- is never printed as a number
// ("nan", "inf"): it shows "—", and the row's verdict says why in brackets.
// The batch reads the same decision (utilisationGap) and leaves the cell empty.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/check_run.h"

namespace deckslab {

struct ConclusionRow {
  Check check;
  std::string name;         // 施工阶段受压区强度, ...
  std::string demand;       // "M=0.79 kNm"
  std::string limit;        // "fWsc=1.38 kNm"
  std::string utilisation;  // "0.573"
  std::string verdict;      // 满足, 不满足, ...
  bool fails = false;
};

struct Conclusions {
  std::vector<ConclusionRow> rows;
  std::optional<std::string> error;  // "计算中止：" and the error box's text, for a run that stopped
  // 结论：全部满足 | 结论：N 项不满足★★★ | 结论：M 项未验算★★★ |
  // 结论：N 项不满足，M 项未验算★★★ | 结论：计算中止...★★★
  std::string summary;
  // The sheet's second-type flag (its failure mark stays) is answered by the
  // block's second-type capacity, which holds: the first page says so.
  bool secondTypeAnswered = false;
};

// What the first page says under the conclusions when the sheet's
// second-type flag is answered by the block.
inline constexpr std::string_view kSecondTypeAnsweredNote =
    "计算书中“Ap*f>a1*fc*B*hc, 应按第二类截面进行验算★★★”一行，已由补充验算 (1) 第二类截面的塑性承载力回答：满足";

Conclusions concludeChecks(const CheckResults& results, char decimalSeparator);

// Why a verdict's utilisation is no number, or none when it is one:
// "作用与限值均为 0，利用率无定义" for 0/0 (L = 0: nothing against a limit of 0),
// "限值为 0，利用率无穷大" for a demand over a limit of 0 (fa = 0), and
// "作用或限值超出数值范围" when either is not finite.
std::optional<std::string> utilisationGap(const Verdict& verdict);

}  // namespace deckslab
