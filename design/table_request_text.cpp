/*
 * Serialises a TableRequest to a flat text and reads it back. Writer appends each value as a
 * length-prefixed item: the byte count in decimal, a colon, then the bytes. A text can therefore
 * hold any byte, colons included. Numbers and flags are items of their decimal digits.
 * tableRequestText and tableRequestOfText walk the request in one fixed order, so a new field must
 * be written and read at the same place. Reader throws std::invalid_argument on malformed,
 * out-of-range or trailing input.
 */
#include "design/table_request_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace deckslab::design {
namespace {

class Writer {
 public:
  void item(std::string_view bytes) {
    // For example, item("80") appends "2:80", and item("") appends "0:".
    text_ += std::to_string(bytes.size());
    text_ += ':';
    text_ += bytes;
  }
  void number(std::uint64_t value) { item(std::to_string(value)); }
  // A flag is written as "1:1" for true and "1:0" for false.
  void flag(bool value) { number(value ? 1 : 0); }
  void factor(const LoadFactor& factor) {
    // The factor's extended value is stored by its raw fields, so it reads back bit for bit, and
    // its text follows.
    const ExtendedFields fields = factor.value.fields();
    number(fields.significand);
    number(fields.signAndExponent);
    item(factor.text);
  }
  // This moves the buffer out and leaves the Writer empty.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  std::string_view item() {
    const std::size_t colon = rest_.find(':');
    if (colon == std::string_view::npos) fail();
    const std::size_t size = digits(rest_.substr(0, colon));
    rest_.remove_prefix(colon + 1);
    // A size larger than what remains fails here instead of reading past the end.
    if (size > rest_.size()) fail();
    const std::string_view bytes = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return bytes;
  }
  std::uint64_t number(std::uint64_t most) {
    const std::uint64_t value = digits(item());
    // most bounds the value. For example, number(1) accepts only "1:0" and "1:1".
    if (value > most) fail();
    return value;
  }
  bool flag() { return number(1) == 1; }
  LoadFactor factor() {
    ExtendedFields fields;
    fields.significand = number(UINT64_MAX);
    // The UINT16_MAX bound makes this cast lossless.
    fields.signAndExponent = static_cast<std::uint16_t>(number(UINT16_MAX));
    return {Ext::fromFields(fields), std::string(item())};
  }
  // A count of items to come: each takes at least two bytes ("0:"), so a
  // larger count is a damaged text, refused before anything is reserved.
  std::size_t count() { return number(rest_.size() / 2); }
  void end() const {
    // Any bytes left after the last slab make the whole text invalid.
    if (!rest_.empty()) fail();
  }

  [[noreturn]] static void fail() { throw std::invalid_argument("not a table request"); }

 private:
  static std::uint64_t digits(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty digits, any byte that is not a digit, and a value too large for uint64_t,
    // which from_chars reports as out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) fail();
    return value;
  }

  std::string_view rest_;
};

// Upper bound on a Decimal's number of decimals when read back.
constexpr int kMostDecimals = 18;

// The continuous slab's texts, in the order the request holds them.
template <class Slab>
auto continuousTexts(Slab& s) {
  // This is a template so that a const slab yields const pointers for writing and a non-const slab
  // yields writable ones for reading, with a single list of fields shared by both.
  return std::array{&s.barDiameter, &s.barSpacing, &s.cover, &s.rebar, &s.concrete, &s.psiQ, &s.humidity,
                    &s.redistribution};
}

}  // namespace

std::string tableRequestText(const TableRequest& request) {
  Writer out;
  out.flag(request.kind == TableKind::Load);
  out.flag(request.modelsVary);
  // The decimal separator is written as a one-byte item.
  out.item(std::string_view(&request.decimalSeparator, 1));
  out.flag(request.supplementary);
  for (const Decimal& value : {request.step, request.limit}) {
    out.number(value.units);
    out.number(static_cast<std::uint64_t>(value.decimals));
  }
  out.factor(request.factors.permanent);
  out.factor(request.factors.variable);
  // Each list is written as its count, then one item per entry.
  for (const auto* list : {&request.thicknesses, &request.spans}) {
    out.number(list->size());
    for (const std::string& item : *list) out.item(item);
  }
  out.number(request.slabs.size());
  for (const DesignSlab& slab : request.slabs) {
    out.item(slab.model);
    for (std::size_t i = 0; i < kFieldCount; ++i) out.item(slab.fields[static_cast<Field>(i)]);
    for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) out.item(slab.inputs[static_cast<SupplementaryInput>(i)]);
    out.flag(slab.shearBondFromModel);
    const DeckLayout& layout = slab.layout;
    // These ints are written unsigned and read back with upper bounds.
    out.number(static_cast<std::uint64_t>(layout.deckSpans));
    out.number(static_cast<std::uint64_t>(layout.props));
    for (const std::string* text : {&layout.bearing, &layout.cornerRadius, &layout.hoggingModulus}) out.item(*text);
    // Enums are written as key texts and looked up by name when read.
    out.item(supportMaterialKey(layout.support));
    const ContinuousSlab& continuous = slab.continuous;
    out.number(static_cast<std::uint64_t>(continuous.spans));
    for (const std::string* text : continuousTexts(continuous)) out.item(*text);
    out.item(exposureKey(continuous.exposure));
  }
  return out.take();
}

TableRequest tableRequestOfText(std::string_view text) {
  Reader in(text);
  const TableKind kind = in.flag() ? TableKind::Load : TableKind::Span;
  const bool modelsVary = in.flag();
  const std::string_view separator = in.item();
  // The separator item must be exactly one byte.
  if (separator.size() != 1) throw std::invalid_argument("not a table request");
  const bool supplementary = in.flag();
  Decimal step, limit;
  for (Decimal* value : {&step, &limit}) {
    value->units = in.number(UINT64_MAX);
    value->decimals = static_cast<int>(in.number(kMostDecimals));
  }
  LoadFactor permanent = in.factor();
  LoadFactor variable = in.factor();
  TableRequest request{.kind = kind,
                       .modelsVary = modelsVary,
                       .step = step,
                       .limit = limit,
                       .decimalSeparator = separator[0],
                       .factors = {std::move(permanent), std::move(variable)},
                       .supplementary = supplementary};
  for (auto* list : {&request.thicknesses, &request.spans}) {
    // The count is bounded by the bytes left before resize reserves anything.
    list->resize(in.count());
    for (std::string& item : *list) item = in.item();
  }
  request.slabs.resize(in.count());
  for (DesignSlab& slab : request.slabs) {
    slab.model = in.item();
    for (std::size_t i = 0; i < kFieldCount; ++i) slab.fields[static_cast<Field>(i)] = in.item();
    for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) slab.inputs[static_cast<SupplementaryInput>(i)] = in.item();
    slab.shearBondFromModel = in.flag();
    DeckLayout& layout = slab.layout;
    layout.deckSpans = static_cast<int>(in.number(kMaxDeckSpans));
    layout.props = static_cast<int>(in.number(kMaxPropsPerSpan));
    // Zero deck spans pass the upper bound but are refused here.
    if (layout.deckSpans < 1) in.fail();
    for (std::string* text : {&layout.bearing, &layout.cornerRadius, &layout.hoggingModulus}) *text = in.item();
    const std::optional<SupportMaterial> support = supportMaterialNamed(in.item());
    // An unknown support material key makes the text invalid.
    if (!support) in.fail();
    layout.support = *support;
    ContinuousSlab& continuous = slab.continuous;
    continuous.spans = static_cast<int>(in.number(kMaxContinuousSpans));
    if (continuous.spans < 1) in.fail();
    for (std::string* text : continuousTexts(continuous)) *text = in.item();
    // An unknown exposure key makes the text invalid.
    const std::optional<Exposure> exposure = exposureNamed(in.item());
    if (!exposure) in.fail();
    continuous.exposure = *exposure;
  }
  in.end();
  return request;
}

}  // namespace deckslab::design
