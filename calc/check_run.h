#pragma once
// The check-only run: the calculation run (calculation_run.h) without a
// sheet. It yields the verdicts -- the very ones the sheet's lines are
// written from -- and the error a run would stop with.
//
// A check is reached when the sheet would hold its verdict line: a failure
// while reading or in the construction stage reaches none; one in the plastic
// or elastic computations reaches the three construction checks; one in the
// deflection computation reaches all but use_deflection. The capacity check
// is reached for first-type sections only.
//
// With the supplementary checks asked for (supplementary_checks.h), their
// verdicts follow the sheet's; without, they are never reached. Each is
// reached when the block holds its verdict. The ponding trigger is always
// reached with the block and always passes: its demand and limit are deltaS
// and (hs+hc)/10, which say whether ponding counts (CheckResults::
// pondingCounts); its three repeated checks are reached only when it does.
//
// With a deck layout other than one span without props (deck_layout.h),
// the four as-built construction checks take the place of the sheet's three
// construction checks: those are then never reached, these are, at the same
// point of the run. The as-built checks come last in kChecks, after the
// block's, so that the columns of a batch without them stay where they were;
// on the sheet they stand where the construction stage does. The support
// check is left unchecked without lb and ri, or where its formula does not
// hold (a web flatter than 45 degrees, ri/t above 1). With the block and
// such a layout, the ponding trigger is the deck's as carried, its
// allowance joins the as-built checks' wet concrete, and the three repeated
// checks of the single span are never reached.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "calc/fields.h"
#include "calc/load_factors.h"
#include "calc/run_inputs.h"
#include "calc/supplementary_inputs.h"
#include "calc/verdict.h"

namespace deckslab {

// In the order of the sheet's lines.
enum class Check {
  ConstructionTop,         // M < fWsc
  ConstructionBottom,      // M < fWst
  ConstructionDeflection,  // v < min(l/180, 20)
  SecondType,              // Ap*f <= a1*fc*B*hc (passing means a first-type section)
  Capacity,                // M < 0.8*a1*fc*x*B*yp
  ConcreteStress,          // s1 < fc
  DeckStress,              // s2 < fa
  UseDeflection,           // v < L/360
  // The supplementary block's, in its order:
  SecondTypeCapacity,      // M <= Mu of a second-type section
  VerticalShear,           // V <= 0.7*bh*ft*b*h0
  LongitudinalShear,       // V <= Vl,Rd by the m-k method
  Punching,                // P <= 0.7*bh*ft*eta*um*hc
  Ponding,                 // deltaS <= (hs+hc)/10: whether ponding counts; never fails
  PondingTop,              // with ponding: M < fWsc
  PondingBottom,           // with ponding: M < fWst
  PondingDeflection,       // with ponding, without CONS: v < min(l/180, 20)
  // The construction stage as the deck is carried (construction_as_built.h):
  AsBuiltSagging,          // M+ < min(fWsc, fWst)
  AsBuiltHogging,          // |M-| < f*W-
  AsBuiltSupport,          // M/Mu <= 1, R/Rw <= 1, M/Mu + R/Rw <= 1.25, (M/Mu)² + (V/Vv)² <= 1 over every beam and prop
  AsBuiltDeflection,       // v < min(l/180, 20), l between supports and props
  // The slab continuous over its supports in use (continuous_support.h):
  SlabHogging,             // M <= Mu of the top bars over an interior support
  SlabHoggingDepth,        // x <= xi_b*h0, or 0.35*h0 with redistribution
  SlabMinimumRatio,        // rho_min <= rho
  SlabCrackWidth,          // w_max <= w_lim
};

// What the sheet, the tables and the batch call each check: its key (for
// files and the command line) and its Chinese name (for people). One row per
// check, in the order of the sheet's lines, which is the order of the run's
// verdicts, of the batch's columns and of a table's governing checks. A new
// check is a new Check and a new row here, at its place in the sheet.
struct CheckInfo {
  Check check;
  std::string_view key;
  std::string_view name;
};

inline constexpr CheckInfo kChecks[]{
    {Check::ConstructionTop, "construction_top", "施工阶段受压区强度"},
    {Check::ConstructionBottom, "construction_bottom", "施工阶段受拉区强度"},
    {Check::ConstructionDeflection, "construction_deflection", "施工阶段挠度"},
    {Check::SecondType, "second_type", "第二类截面"},
    {Check::Capacity, "capacity", "使用阶段受弯承载力"},
    {Check::ConcreteStress, "concrete_stress", "混凝土顶面应力"},
    {Check::DeckStress, "deck_stress", "压型钢板应力"},
    {Check::UseDeflection, "use_deflection", "使用阶段挠度"},
    {Check::SecondTypeCapacity, "second_type_capacity", "第二类截面承载力"},
    {Check::VerticalShear, "vertical_shear", "斜截面受剪"},
    {Check::LongitudinalShear, "longitudinal_shear", "纵向剪切"},
    {Check::Punching, "punching", "受冲切"},
    {Check::Ponding, "ponding", "积水效应判别"},
    {Check::PondingTop, "ponding_top", "积水时受压区强度"},
    {Check::PondingBottom, "ponding_bottom", "积水时受拉区强度"},
    {Check::PondingDeflection, "ponding_deflection", "积水时挠度"},
    {Check::AsBuiltSagging, "deck_sagging", "施工阶段正弯矩"},
    {Check::AsBuiltHogging, "deck_hogging", "施工阶段负弯矩"},
    {Check::AsBuiltSupport, "deck_support", "支座处弯矩与反力、剪力"},
    {Check::AsBuiltDeflection, "deck_deflection", "施工阶段挠度（按支承）"},
    {Check::SlabHogging, "slab_hogging", "连续板支座负弯矩"},
    {Check::SlabHoggingDepth, "slab_hogging_depth", "连续板支座受压区高度"},
    {Check::SlabMinimumRatio, "slab_min_ratio", "连续板支座最小配筋率"},
    {Check::SlabCrackWidth, "slab_crack_width", "连续板支座裂缝宽度"},
};
inline constexpr std::size_t kCheckCount = std::size(kChecks);
// The sheet's own checks come first, then the supplementary block's, then
// the as-built construction stage's, then the continuous slab's.
inline constexpr std::size_t kSheetCheckCount = 8;
inline constexpr std::size_t kSupplementaryCheckEnd = 16;
inline constexpr std::size_t kAsBuiltCheckBegin = kSupplementaryCheckEnd;
inline constexpr std::size_t kAsBuiltCheckEnd = 20;
inline constexpr std::size_t kContinuousCheckBegin = kAsBuiltCheckEnd;
// True for the checks of the construction stage as the deck is carried.
constexpr bool isAsBuiltCheck(Check check) {
  const auto i = static_cast<std::size_t>(check);
  return i >= kAsBuiltCheckBegin && i < kAsBuiltCheckEnd;
}
// True for the checks over the supports of a slab continuous in use.
constexpr bool isContinuousCheck(Check check) { return static_cast<std::size_t>(check) >= kContinuousCheckBegin; }

// The check's key: construction_top, construction_bottom, ...
std::string_view checkKey(Check check);
// The check's Chinese name, as tables and the book print it: 施工阶段受压区强度, ...
std::string_view checkName(Check check);

struct CheckResults {
  std::array<std::optional<Verdict>, kCheckCount> verdicts;  // empty where the run did not reach the check
  // A supplementary check reached without the input it needs (ft, m and k, a
  // loaded area's size): no verdict, and the sheet's line says 本项未验算
  // and ends in the failure mark. A check that does not apply (a first-type
  // section's second-type capacity, punching without a load) is not one.
  std::array<bool, kCheckCount> unchecked{};
  std::optional<std::string> error;                          // the message of the error the run stopped with
  std::optional<Field> errorField;  // the field whose text or value that error was, when it was one's
  bool pondingCounts = false;       // the block's ponding trigger found deltaS > (hs+hc)/10

  const std::optional<Verdict>& operator[](Check check) const { return verdicts[static_cast<std::size_t>(check)]; }

  // The sheet flags a second-type section with its failure mark, as it must;
  // the block's second-type capacity, when computed and held, answers that
  // flag. Nothing else settles a failed check.
  bool secondTypeSettled() const;
  // A failed verdict that counts against the slab: every failed one but a
  // settled second-type flag.
  bool counts(Check check) const;
  // The book's conclusion, decided here once for the book, the tables and the
  // batch: true only when the run did not stop, no failure counts and no
  // check was left unchecked -- what the book calls 全部满足.
  bool passes() const;
};

// What a check left unchecked lacks ("m、k"), as the tables name it; empty
// for a check that is never left unchecked.
std::string_view missingInputs(Check check);
// The key and name a table gives a check left unchecked:
// longitudinal_shear_unchecked, 纵向剪切未验算：缺 m、k.
std::string uncheckedKey(Check check);
std::string uncheckedName(Check check);

// The verdicts of inputs read once: what a table's grid point or a batch
// row runs.
CheckResults runChecks(const RunInputs& inputs, const LoadFactors& factors);
// The verdicts of the texts. `supplementary`: the block's inputs when the
// block is asked for.
CheckResults runChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors,
                       const std::optional<SupplementaryTexts>& supplementary = std::nullopt);

}  // namespace deckslab
