/*
 * Reads the construction-stage support layout: the counts are range-checked and the three texts
 * become optional numbers. The layout and the support material are also turned into sheet words
 * and option keys.
 */
#include "calc/deck_layout.h"

#include <stdexcept>

#include "calc/supplementary_inputs.h"

namespace deckslab {
namespace {

std::optional<double> readOptional(const std::string& text, std::string_view caption, char separator) {
  // Every read error names the group caption and the input's own caption.
  return readNamedInput(text, "施工阶段支承参数", caption, separator);
}

// Indexed by a count 1..3. Index 0 is empty, and deckLayoutName indexes only with deckSpans above
// 1 or props above 0.
constexpr std::string_view kCountWords[] = {"", "一", "两", "三"};

}  // namespace

DeckLayoutValues readDeckLayout(const DeckLayout& layout, char decimalSeparator) {
  // The counts are checked before any text is read, so a bad count throws invalid_argument even
  // when a text is bad too.
  if (layout.deckSpans < 1 || layout.deckSpans > kMaxDeckSpans || layout.props < 0 ||
      layout.props > kMaxPropsPerSpan)
    throw std::invalid_argument("the deck runs over 1 to 3 spans with 0 to 2 props in each");
  DeckLayoutValues v;
  v.deckSpans = layout.deckSpans;
  v.props = layout.props;
  v.support = layout.support;
  v.bearing = readOptional(layout.bearing, "支承长度lb(mm)", decimalSeparator);
  v.cornerRadius = readOptional(layout.cornerRadius, "压型钢板内弯角半径ri(mm)", decimalSeparator);
  v.hoggingModulus = readOptional(layout.hoggingModulus, "有效截面负弯矩抵抗矩W-ef(cm3/m)", decimalSeparator);
  return v;
}

std::string bearingInputsText(const DeckLayout& layout) {
  const auto typed = [](const std::string& text) { return text.empty() ? std::string("未给出") : text; };
  return "支承长度 lb=" + typed(layout.bearing) + " mm，内弯角半径 ri=" + typed(layout.cornerRadius) + " mm";
}

std::string deckLayoutName(int deckSpans, int props) {
  std::string name;
  // (3, 2) gives 压型钢板连续三跨，每跨临时支撑两道; (1, 1) gives 跨中临时支撑一道; (1, 0) gives 单跨.
  if (deckSpans > 1) name = "压型钢板连续" + std::string(kCountWords[deckSpans]) + "跨";
  if (props > 0) {
    if (!name.empty()) name += "，每跨";
    name += (deckSpans > 1 ? "" : "跨中") + std::string("临时支撑") + std::string(kCountWords[props]) + "道";
  }
  return name.empty() ? "单跨" : name;
}

std::string_view supportMaterialKey(SupportMaterial material) {
  // Every value but Concrete maps to "steel".
  return material == SupportMaterial::Concrete ? "concrete" : "steel";
}

std::optional<SupportMaterial> supportMaterialNamed(std::string_view key) {
  if (key == "steel") return SupportMaterial::Steel;
  if (key == "concrete") return SupportMaterial::Concrete;
  // Any other key, the empty one included, gives no material.
  return std::nullopt;
}

}  // namespace deckslab
