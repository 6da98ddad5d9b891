/*
 * Builds the two groups of the 支承与配筋 dialog from WindowLogic's state, and reads the groups back
 * into that state. Each group has one function that builds its rows with listRow and textRow, and
 * one that reads them back. Rows are matched by key, not by position. Reading starts from the
 * value the logic holds and overwrites only the parts whose row is found and, for lists, holds an
 * index in range. Note rows are shown but never read back. applySupportsDialog picks the reader by
 * the group's key.
 */
#include "window/supports_dialog.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace deckslab::window {
namespace {

// Each list's entries in the order of the value they stand for: the deck's
// spans from one, the props in a span from none, SupportMaterial's order.
constexpr std::array<std::string_view, kMaxDeckSpans> kDeckSpanChoices{"单跨", "连续两跨", "连续三跨"};
// One entry more than kMaxPropsPerSpan, because 无 (no props) takes index 0.
constexpr std::array<std::string_view, kMaxPropsPerSpan + 1> kPropChoices{"无", "每跨一道（L/2）",
                                                                          "每跨两道（L/3、2L/3）"};
constexpr std::array<std::string_view, 2> kSupportChoices{"钢梁", "混凝土梁"};

// Each key names its row both when built and when read back. A key that differs between the two
// leaves the held value untouched.
constexpr char kDeckSpansKey[] = "deck_spans";
constexpr char kPropsKey[] = "props";
constexpr char kBearingKey[] = "bearing";
constexpr char kCornerRadiusKey[] = "corner_radius";
constexpr char kSupportKey[] = "support";
constexpr char kHoggingModulusKey[] = "hogging_modulus";
// As the inputs file names them.
constexpr char kContinuousKey[] = "continuous";
constexpr char kTopBarDiameterKey[] = "top_bar_diameter";
constexpr char kTopBarSpacingKey[] = "top_bar_spacing";
constexpr char kCoverKey[] = "cover";
constexpr char kPsiQKey[] = "psi_q";
constexpr char kExposureKey[] = "exposure";
constexpr char kHumidityKey[] = "humidity";
constexpr char kRedistributionKey[] = "redistribution";
// This key's row is a Note, so continuousSlabOfGroup never reads it.
constexpr char kGradesKey[] = "top_bar_grades";

template <typename Options>
DialogRow listRow(const char* key, std::string_view caption, const Options& options, int chosen) {
  // `chosen` is stored as given. Only takeChoice checks its range on the way back.
  DialogRow row{key, std::string(caption), DialogRow::Kind::List, {}, chosen, {}};
  for (const std::string_view option : options) row.options.emplace_back(option);
  return row;
}

DialogRow textRow(const char* key, std::string_view caption, DialogRow::Kind kind, std::string text) {
  // Text and Note rows carry no options, and their chosen index stays 0.
  return {key, std::string(caption), kind, {}, 0, std::move(text)};
}

const DialogRow* rowNamed(const DialogGroup& group, std::string_view key) {
  // Returns the first row with this key, or null when there is none. The pointer lives only as
  // long as group.rows is unchanged.
  const auto row = std::find_if(group.rows.begin(), group.rows.end(), [&](const DialogRow& r) { return r.key == key; });
  return row == group.rows.end() ? nullptr : &*row;
}

// The list's chosen index plus `first`, when it is one of its entries.
void takeChoice(const DialogGroup& group, std::string_view key, int first, int& value) {
  // The value is written only for an index inside the options. For example, deck spans chosen 1
  // with first 1 gives 2 spans, while chosen -1 or 3 of 3 options leaves `value` as it was.
  const DialogRow* row = rowNamed(group, key);
  if (row && row->chosen >= 0 && static_cast<std::size_t>(row->chosen) < row->options.size()) value = row->chosen + first;
}

void takeText(const DialogGroup& group, std::string_view key, std::string& value) {
  // Copies the text as typed, whatever the row's kind. A text that is not a number is kept here as
  // it stands.
  if (const DialogRow* row = rowNamed(group, key)) value = row->text;
}

// applySupportsDialog dispatches on these keys.
constexpr char kConstructionGroup[] = "construction";
constexpr char kUseGroup[] = "use";

// The grades the bars and the concrete are taken as: 材料…'s, or HRB400 and
// the grade of the field's fc when it names none. Short, to fit one line.
std::string gradesText(const ContinuousSlab& slab) {
  const std::string bars = slab.rebar.empty() ? "HRB400（默认）" : slab.rebar;
  const std::string concrete = slab.concrete.empty() ? "混凝土按 fc 定等级" : slab.concrete;
  return bars + "，" + concrete;
}

}  // namespace

// For example, "12.5" from the model gives 型号表 W⁻ef=12.5 cm³/m. When inputSourceText returns
// nothing, as for Default, the prefix and its space are dropped.
std::string hoggingModulusText(const std::string& modulus, InputSource source) {
  if (modulus.empty()) return "按毛截面";
  const std::string_view from = inputSourceText(source);
  return (from.empty() ? std::string() : std::string(from) + " ") + "W⁻ef=" + modulus + " cm³/m";
}

DialogGroup constructionSupportsGroup(const DeckLayout& layout, InputSource hoggingSource) {
  DialogGroup group{kConstructionGroup, "施工阶段支承", {}};
  // The index is the span count minus one, so two spans show 连续两跨 at entry 1. layoutOfGroup adds
  // the one back.
  group.rows.push_back(listRow(kDeckSpansKey, "压型钢板", kDeckSpanChoices, layout.deckSpans - 1));
  group.rows.push_back(listRow(kPropsKey, "临时支撑", kPropChoices, layout.props));
  group.rows.push_back(textRow(kBearingKey, "支承长度lb(mm)", DialogRow::Kind::Text, layout.bearing));
  group.rows.push_back(textRow(kCornerRadiusKey, "内弯角半径ri(mm)", DialogRow::Kind::Text, layout.cornerRadius));
  // The enum's value is the list index both ways, so SupportMaterial's order must match
  // kSupportChoices.
  group.rows.push_back(listRow(kSupportKey, "支承梁", kSupportChoices, static_cast<int>(layout.support)));
  // A Note row, so layoutOfGroup does not read it and the held modulus stays.
  group.rows.push_back(textRow(kHoggingModulusKey, "负弯矩截面", DialogRow::Kind::Note,
                               hoggingModulusText(layout.hoggingModulus, hoggingSource)));
  return group;
}

DeckLayout layoutOfGroup(const DialogGroup& group, const DeckLayout& held) {
  // Starting from `held` keeps the hogging modulus and any part whose row is absent or out of
  // range.
  DeckLayout layout = held;
  takeChoice(group, kDeckSpansKey, 1, layout.deckSpans);
  takeChoice(group, kPropsKey, 0, layout.props);
  takeText(group, kBearingKey, layout.bearing);
  takeText(group, kCornerRadiusKey, layout.cornerRadius);
  // takeChoice writes an int, so the enum goes through one and is cast back.
  int support = static_cast<int>(layout.support);
  takeChoice(group, kSupportKey, 0, support);
  layout.support = static_cast<SupportMaterial>(support);
  return layout;
}

// The use stage's lists as the sheet names their entries: 按简支, then
// 按连续两跨 … 按连续七跨 (the spans from one); the environment classes in
// Exposure's order.
std::vector<std::string> useSpanChoices() {
  std::vector<std::string> names;
  // There are kMaxContinuousSpans entries, and entry spans−1 stands for that many spans.
  for (int spans = 1; spans <= kMaxContinuousSpans; ++spans) names.push_back(continuousSlabName(spans));
  return names;
}

std::vector<std::string_view> exposureChoices() {
  std::vector<std::string_view> names;
  // The list index is cast straight to Exposure, so this order must match the enum's values.
  for (const Exposure e : {Exposure::I, Exposure::IIa, Exposure::IIb, Exposure::IIIa, Exposure::IIIb})
    names.push_back(exposureName(e));
  return names;
}

DialogGroup useStageGroup(const ContinuousSlab& slab) {
  DialogGroup group{kUseGroup, "使用阶段", {}};
  // The same offset as the deck spans: index spans−1, read back with first 1.
  group.rows.push_back(listRow(kContinuousKey, "使用阶段", useSpanChoices(), slab.spans - 1));
  group.rows.push_back(textRow(kTopBarDiameterKey, "支座上部钢筋直径d(mm)", DialogRow::Kind::Text, slab.barDiameter));
  group.rows.push_back(textRow(kTopBarSpacingKey, "间距s(mm)", DialogRow::Kind::Text, slab.barSpacing));
  group.rows.push_back(textRow(kCoverKey, "保护层厚度c(mm)", DialogRow::Kind::Text, slab.cover));
  group.rows.push_back(textRow(kPsiQKey, "准永久值系数ψq（空：0.5，办公楼）", DialogRow::Kind::Text, slab.psiQ));
  group.rows.push_back(listRow(kExposureKey, "环境类别", exposureChoices(), static_cast<int>(slab.exposure)));
  group.rows.push_back(textRow(kHumidityKey, "年平均相对湿度(%)", DialogRow::Kind::Text, slab.humidity));
  group.rows.push_back(textRow(kRedistributionKey, "支座弯矩调幅(%)", DialogRow::Kind::Text, slab.redistribution));
  // The grades are shown only. continuousSlabOfGroup keeps `held`'s, and the logic takes them from
  // 材料….
  group.rows.push_back(textRow(kGradesKey, "钢筋、混凝土（材料…）", DialogRow::Kind::Note, gradesText(slab)));
  return group;
}

ContinuousSlab continuousSlabOfGroup(const DialogGroup& group, const ContinuousSlab& held) {
  // Starting from `held` keeps the grades and every part whose row is missing or out of range.
  ContinuousSlab slab = held;
  takeChoice(group, kContinuousKey, 1, slab.spans);
  takeText(group, kTopBarDiameterKey, slab.barDiameter);
  takeText(group, kTopBarSpacingKey, slab.barSpacing);
  takeText(group, kCoverKey, slab.cover);
  takeText(group, kPsiQKey, slab.psiQ);
  int exposure = static_cast<int>(slab.exposure);
  takeChoice(group, kExposureKey, 0, exposure);
  slab.exposure = static_cast<Exposure>(exposure);
  takeText(group, kHumidityKey, slab.humidity);
  takeText(group, kRedistributionKey, slab.redistribution);
  return slab;
}

std::vector<DialogGroup> supportsDialog(const WindowLogic& logic) {
  // Construction comes first, then use. applySupportsDialog matches groups by key, so this order
  // matters only for display.
  return {constructionSupportsGroup(logic.deckLayout(), logic.hoggingModulusSource()),
          useStageGroup(logic.continuousSlab())};
}

void applySupportsDialog(WindowLogic& logic, const std::vector<DialogGroup>& groups) {
  // A group with any other key is ignored. A repeated key is applied again, reading the state the
  // earlier copy left.
  for (const DialogGroup& group : groups)
    if (group.key == kConstructionGroup)
      logic.chooseDeckLayout(layoutOfGroup(group, logic.deckLayout()));
    else if (group.key == kUseGroup)
      logic.chooseContinuousSlab(continuousSlabOfGroup(group, logic.continuousSlab()));
}

}  // namespace deckslab::window
