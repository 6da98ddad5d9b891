#include "window/supports_dialog.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace deckslab::window {
namespace {

// Each list's entries in the order of the value they stand for: the deck's
// spans from one, the props in a span from none, SupportMaterial's order.
constexpr std::array<std::string_view, kMaxDeckSpans> kDeckSpanChoices{"单跨", "连续两跨", "连续三跨"};
constexpr std::array<std::string_view, kMaxPropsPerSpan + 1> kPropChoices{"无", "每跨一道（L/2）",
                                                                          "每跨两道（L/3、2L/3）"};
constexpr std::array<std::string_view, 2> kSupportChoices{"钢梁", "混凝土梁"};

constexpr char kDeckSpansKey[] = "deck_spans";
constexpr char kPropsKey[] = "props";
constexpr char kBearingKey[] = "bearing";
constexpr char kCornerRadiusKey[] = "corner_radius";
constexpr char kSupportKey[] = "support";
constexpr char kHoggingModulusKey[] = "hogging_modulus";

template <std::size_t N>
DialogRow listRow(const char* key, std::string_view caption, const std::array<std::string_view, N>& options,
                  int chosen) {
  DialogRow row{key, std::string(caption), DialogRow::Kind::List, {}, chosen, {}};
  for (const std::string_view option : options) row.options.emplace_back(option);
  return row;
}

DialogRow textRow(const char* key, std::string_view caption, DialogRow::Kind kind, std::string text) {
  return {key, std::string(caption), kind, {}, 0, std::move(text)};
}

const DialogRow* rowNamed(const DialogGroup& group, std::string_view key) {
  const auto row = std::find_if(group.rows.begin(), group.rows.end(), [&](const DialogRow& r) { return r.key == key; });
  return row == group.rows.end() ? nullptr : &*row;
}

// The list's chosen index plus `first`, when it is one of its entries.
void takeChoice(const DialogGroup& group, std::string_view key, int first, int& value) {
  const DialogRow* row = rowNamed(group, key);
  if (row && row->chosen >= 0 && static_cast<std::size_t>(row->chosen) < row->options.size()) value = row->chosen + first;
}

void takeText(const DialogGroup& group, std::string_view key, std::string& value) {
  if (const DialogRow* row = rowNamed(group, key)) value = row->text;
}

constexpr char kConstructionGroup[] = "construction";

}  // namespace

std::string hoggingModulusText(const std::string& modulus, InputSource source) {
  if (modulus.empty()) return "按毛截面";
  const std::string_view from = inputSourceText(source);
  return (from.empty() ? std::string() : std::string(from) + " ") + "W⁻ef=" + modulus + " cm³/m";
}

DialogGroup constructionSupportsGroup(const DeckLayout& layout, InputSource hoggingSource) {
  DialogGroup group{kConstructionGroup, "施工阶段支承", {}};
  group.rows.push_back(listRow(kDeckSpansKey, "压型钢板", kDeckSpanChoices, layout.deckSpans - 1));
  group.rows.push_back(listRow(kPropsKey, "临时支撑", kPropChoices, layout.props));
  group.rows.push_back(textRow(kBearingKey, "支承长度lb(mm)", DialogRow::Kind::Text, layout.bearing));
  group.rows.push_back(textRow(kCornerRadiusKey, "内弯角半径ri(mm)", DialogRow::Kind::Text, layout.cornerRadius));
  group.rows.push_back(listRow(kSupportKey, "支承梁", kSupportChoices, static_cast<int>(layout.support)));
  group.rows.push_back(textRow(kHoggingModulusKey, "负弯矩截面", DialogRow::Kind::Note,
                               hoggingModulusText(layout.hoggingModulus, hoggingSource)));
  return group;
}

DeckLayout layoutOfGroup(const DialogGroup& group, const DeckLayout& held) {
  DeckLayout layout = held;
  takeChoice(group, kDeckSpansKey, 1, layout.deckSpans);
  takeChoice(group, kPropsKey, 0, layout.props);
  takeText(group, kBearingKey, layout.bearing);
  takeText(group, kCornerRadiusKey, layout.cornerRadius);
  int support = static_cast<int>(layout.support);
  takeChoice(group, kSupportKey, 0, support);
  layout.support = static_cast<SupportMaterial>(support);
  return layout;
}

std::vector<DialogGroup> supportsDialog(const WindowLogic& logic) {
  return {constructionSupportsGroup(logic.deckLayout(), logic.hoggingModulusSource())};
}

void applySupportsDialog(WindowLogic& logic, const std::vector<DialogGroup>& groups) {
  for (const DialogGroup& group : groups)
    if (group.key == kConstructionGroup) logic.chooseDeckLayout(layoutOfGroup(group, logic.deckLayout()));
}

}  // namespace deckslab::window
