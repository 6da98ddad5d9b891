/*
 * Reads and writes the inputs file and converts between it and a host's state. parseInputsFile
 * drops a leading UTF-8 mark, cuts the text at each "\n" and hands every line to a Parser. The
 * Parser trims the line, skips blank and "#" lines, splits at the first "=" and routes the key to
 * its slot in an InputsFile, throwing InputsFileError at the first faulty line. inputsFileText
 * goes the other way: a heading line, then each given key in a fixed order through appendLine,
 * which refuses texts the format cannot hold. The remaining functions move fields, factors,
 * layout, continuous slab and grades between an InputsFile and the values a host or run uses.
 */
#include "inputs/inputs_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "files/atomic_file.h"
#include "numeric/field_text.h"
#include "files/input_file.h"
#include "calc/load_factors.h"
#include "numeric/plain_text.h"

namespace deckslab::inputs {
namespace {

// A file saved with this leading mark is still read; it is removed before lines are counted, so it
// neither shifts line numbers nor sticks to the first key.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kModelKey = "model", kTableKey = "table", kLoadFactorsKey = "load_factors";
constexpr std::string_view kSupplementaryKey = "supplementary", kOn = "on", kOff = "off";
constexpr std::string_view kSeparatorKey = "decimal_separator";
constexpr std::string_view kDeckSpansKey = "deck_spans", kPropsKey = "props", kBearingKey = "bearing",
                           kCornerRadiusKey = "corner_radius", kHoggingModulusKey = "hogging_modulus",
                           kSupportKey = "support";
constexpr std::string_view kContinuousKey = "continuous", kTopBarDiameterKey = "top_bar_diameter",
                           kTopBarSpacingKey = "top_bar_spacing", kCoverKey = "cover", kPsiQKey = "psi_q",
                           kExposureKey = "exposure", kHumidityKey = "humidity", kRedistributionKey = "redistribution";
constexpr std::string_view kHeading = "# deckslab inputs: key=value, each value exactly as typed\n";

// Only spaces and tabs are blanks here, so " \tB1 " gives "B1", while any other character, even
// another kind of space, stays part of the key. An all-blank text gives an empty view, which
// line() treats like a blank line.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Builds the list that an unknown-key message quotes, separated by spaces. The order is fields,
// the four fixed keys, project items, supplementary, the block's inputs, grades, layout keys and
// continuous-slab keys.
std::string validKeys() {
  std::string keys;
  for (const FieldInfo& f : kFieldInfo) (keys += f.name) += ' ';
  keys += "model table load_factors decimal_separator";
  for (const ProjectItemInfo& p : kProjectItems) (keys += ' ') += p.key;
  (keys += ' ') += kSupplementaryKey;
  for (const SupplementaryInputInfo& input : kSupplementaryInputInfo) (keys += ' ') += input.name;
  for (const MaterialInfo& material : kMaterialInfo) (keys += ' ') += material.key;
  for (std::string_view key : {kDeckSpansKey, kPropsKey, kBearingKey, kCornerRadiusKey, kHoggingModulusKey, kSupportKey})
    (keys += ' ') += key;
  for (std::string_view key : {kContinuousKey, kTopBarDiameterKey, kTopBarSpacingKey, kCoverKey, kPsiQKey,
                               kExposureKey, kHumidityKey, kRedistributionKey})
    (keys += ' ') += key;
  return keys;
}

// Reads one file's lines into a record, refusing the whole file at its first
// faulty line.
class Parser {
 public:
  // fileName_ only refers to the caller's string, so a Parser must not outlive it. parseInputsFile
  // keeps both within one call.
  explicit Parser(const std::string& fileName) : fileName_(fileName) {}

  // number_ is set before any check so that every fail() names this line. The UTF-8 check comes
  // before the comment test, so even a "#" line with bad bytes refuses the file. Only the key is
  // trimmed: "B1 = 3" gives key "B1" and value " 3", because a field's text is kept with its
  // blanks.
  void line(std::size_t number, std::string_view text) {
    number_ = number;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!isUtf8(text)) fail("该行不是 UTF-8 文本");
    const std::string_view content = trimmed(text);
    if (content.empty() || content.front() == '#') return;
    // Searching the untrimmed text finds the same first "=" as content would, since content only
    // drops blanks at the ends.
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) fail("“" + visibleText(content) + "”中没有“=”；每行应为 键=值");
    take(trimmed(text.substr(0, eq)), text.substr(eq + 1));
  }

  const InputsFile& file() const { return file_; }

 private:
  // Marked noreturn because each take path must either store a value or leave by this throw. No
  // half-read record is ever returned.
  [[noreturn]] void fail(const std::string& reason) const {
    throw InputsFileError("输入文件“" + fileName_ + "”第 " + std::to_string(number_) + " 行：" + reason);
  }

  // A text as typed never holds a control byte but the tab (and the
  // writer refuses to keep one), so one here is damage, refused where it is
  // rather than failing later in a run that cannot name this file and line.
  void set(std::optional<std::string>& slot, std::string_view key, std::string_view value) {
    // A repeated key is refused even when both lines carry the same value.
    if (slot) fail("键 " + std::string(key) + " 重复给出");
    if (holdsControlByte(value))
      fail(std::string(key) + " 的值含控制字符：“" + visibleText(value) + "”");
    slot = std::string(value);
  }

  void take(std::string_view key, std::string_view value) {
    // Each matching branch returns at once, so only a key that no branch names reaches the final
    // fail. That message lists every key validKeys() knows.
    if (const auto field = fieldNamed(key)) return set(file_.fields[static_cast<std::size_t>(*field)], key, value);
    for (std::size_t i = 0; i < kProjectItemCount; ++i)
      if (kProjectItems[i].key == key) return set(file_.project[i], key, value);
    if (key == kModelKey) return set(file_.model, key, value);
    if (key == kTableKey) return set(file_.table, key, value);
    if (key == kLoadFactorsKey) return takeLoadFactors(value);
    if (key == kSupplementaryKey) return takeSupplementary(value);
    if (key == kSeparatorKey) return takeSeparator(value);
    if (const auto input = supplementaryInputNamed(key))
      return set(file_.supplementaryInputs[static_cast<std::size_t>(*input)], key, value);
    for (std::size_t i = 0; i < kMaterialCount; ++i)
      if (kMaterialInfo[i].key == key) return takeGrade(static_cast<Material>(i), key, value);
    if (key == kDeckSpansKey) return takeCount(file_.deckSpans, key, value, 1, kMaxDeckSpans);
    if (key == kPropsKey) return takeCount(file_.props, key, value, 0, kMaxPropsPerSpan);
    if (key == kBearingKey) return set(file_.bearing, key, value);
    if (key == kCornerRadiusKey) return set(file_.cornerRadius, key, value);
    if (key == kHoggingModulusKey) return set(file_.hoggingModulus, key, value);
    if (key == kSupportKey) return takeSupport(value);
    ContinuousSlabParts& continuous = file_.continuous;
    if (key == kContinuousKey) return takeCount(continuous.spans, key, value, 1, kMaxContinuousSpans);
    if (key == kTopBarDiameterKey) return set(continuous.barDiameter, key, value);
    if (key == kTopBarSpacingKey) return set(continuous.barSpacing, key, value);
    if (key == kCoverKey) return set(continuous.cover, key, value);
    if (key == kPsiQKey) return set(continuous.psiQ, key, value);
    if (key == kHumidityKey) return set(continuous.humidity, key, value);
    if (key == kRedistributionKey) return set(continuous.redistribution, key, value);
    if (key == kExposureKey) return takeExposure(value);
    fail("未知的键“" + visibleText(key) + "”；可用的键为 " + validKeys());
  }

  // The value is split at its first comma and both halves must be load-factor texts with a point.
  // "1.3,1.5" gives G "1.3" and Q "1.5". A lone "1.3" has no comma and is refused; "1.3,1.5,2"
  // leaves Q as "1.5,2", which isLoadFactorText decides on.
  void takeLoadFactors(std::string_view value) {
    if (file_.loadFactors) fail("键 load_factors 重复给出");
    const std::size_t comma = value.find(',');
    const std::string_view g = value.substr(0, comma);
    const std::string_view q = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
    if (comma == std::string_view::npos || !isLoadFactorText(g, '.') || !isLoadFactorText(q, '.'))
      fail("load_factors=" + visibleText(value) + " 不是 G,Q 形式（各为 1 到 2 之间的小数，如 1.3,1.5）");
    file_.loadFactors = readLoadFactors(std::string(g), std::string(q), '.');
  }

  // A grade is a name of its table, so a misspelt one is refused here
  // rather than naming a grade no table holds.
  void takeGrade(Material material, std::string_view key, std::string_view value) {
    try {
      // The grade's name is checked before set(), so a misspelt repeat reports the spelling, not
      // the repeat. Rethrowing through fail() adds the file and line to the grade table's message.
      checkGradeName(material, value);
    } catch (const MaterialChoiceError& e) {
      fail(std::string(key) + "=" + visibleText(value) + "：" + visibleText(e.what()));
    }
    set(file_.grades[static_cast<std::size_t>(material)], key, value);
  }

  void takeSupplementary(std::string_view value) {
    if (file_.supplementary) fail("键 supplementary 重复给出");
    // The value is not trimmed, so "on " or "ON" is refused; only the exact two words pass.
    if (value != kOn && value != kOff) fail("supplementary=" + visibleText(value) + " 只能是 on 或 off");
    file_.supplementary = value == kOn;
  }

  // One digit from `low` to `high`, nothing else.
  void takeCount(std::optional<int>& slot, std::string_view key, std::string_view value, int low, int high) {
    if (slot) fail("键 " + std::string(key) + " 重复给出");
    if (value.size() != 1 || value[0] < '0' + low || value[0] > '0' + high)
      fail(std::string(key) + "=" + visibleText(value) + " 只能是 " + std::to_string(low) + " 到 " +
           std::to_string(high) + " 的整数");
    slot = value[0] - '0';
  }

  // Names are turned into a SupportMaterial by supportMaterialNamed. A name it does not know
  // refuses the file rather than falling back to a default.
  void takeSupport(std::string_view value) {
    if (file_.support) fail("键 support 重复给出");
    const std::optional<SupportMaterial> material = supportMaterialNamed(value);
    if (!material) fail("support=" + visibleText(value) + " 只能是 steel 或 concrete");
    file_.support = material;
  }

  void takeExposure(std::string_view value) {
    if (file_.continuous.exposure) fail("键 exposure 重复给出");
    // Exposure keys go through exposureNamed the same way; an unknown class is refused, not stored
    // as text.
    const std::optional<Exposure> exposure = exposureNamed(value);
    if (!exposure) fail("exposure=" + visibleText(value) + " 只能是 1、2a、2b、3a 或 3b");
    file_.continuous.exposure = exposure;
  }

  // As the command line's --decimal-separator: one ASCII character that
  // cannot be part of a number otherwise.
  void takeSeparator(std::string_view value) {
    if (separatorGiven_) fail("键 decimal_separator 重复给出");
    // A printable ASCII character other than space passes the first test. Digits, signs and the
    // exponent letters are then refused, since a number typed with them as separator would be
    // ambiguous. So "," passes and "e" fails.
    const bool oneCharacter = value.size() == 1 && static_cast<unsigned char>(value[0]) > ' ' &&
                              static_cast<unsigned char>(value[0]) < 0x7F;
    if (!oneCharacter || std::string_view("0123456789+-Ee").find(value[0]) != std::string_view::npos)
      fail("decimal_separator=" + visibleText(value) + " 不是 . 或 , 这样的单个字符");
    separatorGiven_ = true;
    file_.decimalSeparator = value[0];
  }

  const std::string& fileName_;
  // Needed because decimalSeparator is a plain char defaulting to '.', so the record itself cannot
  // show whether the key was already given.
  bool separatorGiven_ = false;
  std::size_t number_ = 0;
  InputsFile file_;
};

// An empty optional writes nothing, so a key the file lacked stays absent on saving. The value is
// written with no blanks around "=", so parsing it again yields exactly the same text.
void appendLine(std::string& out, std::string_view key, const std::optional<std::string>& value) {
  if (!value) return;
  // Line breaks get their own message before the general control-byte check. Such a value would
  // otherwise be read back as several lines.
  if (value->find_first_of("\r\n") != std::string::npos)
    throw InputsFileError(std::string(key) + " 的文字含换行，输入文件无法保存");
  if (holdsControlByte(*value))
    throw InputsFileError(std::string(key) + " 的文字含控制字符（“" + visibleText(*value) + "”），输入文件无法保存");
  out.append(key).append("=").append(*value).append("\n");
}

}  // namespace

InputsFile parseInputsFile(std::string_view text, const std::string& fileName) {
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  Parser parser(fileName);
  std::size_t number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    parser.line(number, text.substr(start, end - start));
    start = end + 1;
  }
  return parser.file();
}

InputsFile readInputsFile(const std::string& path) {
  std::string text;
  try {
    text = files::readInputFile(path, files::kMaxInputsFileBytes, "输入文件");
  } catch (const files::InputFileError& e) {
    if (e.errorNumber() == EISDIR) throw InputsFileError("Cannot read the inputs file " + path + ": it is a folder");
    if (e.errorNumber() != 0) throw InputsFileError("Cannot read the inputs file " + path + ": " + e.reason());
    throw InputsFileError(e.what());
  }
  return parseInputsFile(text, path);
}

// The written order is fixed, while the parser accepts any order, so a saved file reads back to an
// equal record whatever order it was typed in.
std::string inputsFileText(const InputsFile& file) {
  std::string out(kHeading);
  for (std::size_t i = 0; i < kProjectItemCount; ++i) appendLine(out, kProjectItems[i].key, file.project[i]);
  appendLine(out, kModelKey, file.model);
  appendLine(out, kTableKey, file.table);
  if (file.loadFactors)
    appendLine(out, kLoadFactorsKey, file.loadFactors->permanent.text + "," + file.loadFactors->variable.text);
  // The default separator is left unwritten, so files typed with a point carry no
  // decimal_separator line.
  if (file.decimalSeparator != '.') appendLine(out, kSeparatorKey, std::string(1, file.decimalSeparator));
  for (std::size_t i = 0; i < kMaterialCount; ++i) appendLine(out, kMaterialInfo[i].key, file.grades[i]);
  for (std::size_t i = 0; i < kFieldCount; ++i) appendLine(out, kFieldInfo[i].name, file.fields[i]);
  if (file.supplementary) appendLine(out, kSupplementaryKey, std::string(*file.supplementary ? kOn : kOff));
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i)
    appendLine(out, kSupplementaryInputInfo[i].name, file.supplementaryInputs[i]);
  // Turns a count into text, or nothing when absent, so counts go through appendLine like the
  // other keys.
  const auto count = [](const std::optional<int>& n) {
    return n ? std::optional(std::to_string(*n)) : std::nullopt;
  };
  appendLine(out, kDeckSpansKey, count(file.deckSpans));
  appendLine(out, kPropsKey, count(file.props));
  appendLine(out, kBearingKey, file.bearing);
  appendLine(out, kCornerRadiusKey, file.cornerRadius);
  appendLine(out, kHoggingModulusKey, file.hoggingModulus);
  if (file.support) appendLine(out, kSupportKey, std::string(supportMaterialKey(*file.support)));
  const ContinuousSlabParts& continuous = file.continuous;
  appendLine(out, kContinuousKey, count(continuous.spans));
  appendLine(out, kTopBarDiameterKey, continuous.barDiameter);
  appendLine(out, kTopBarSpacingKey, continuous.barSpacing);
  appendLine(out, kCoverKey, continuous.cover);
  appendLine(out, kPsiQKey, continuous.psiQ);
  if (continuous.exposure) appendLine(out, kExposureKey, std::string(exposureKey(*continuous.exposure)));
  appendLine(out, kHumidityKey, continuous.humidity);
  appendLine(out, kRedistributionKey, continuous.redistribution);
  return out;
}

void saveInputsFile(const std::string& path, const InputsFile& file) { files::writeFileAtomically(path, inputsFileText(file)); }

InputsFile completeInputsFile(const FieldTexts& fields, const ProjectInfo& project,
                              const LoadFactors& loadFactors, char decimalSeparator,
                              const SupplementaryChoice& supplementary, const std::optional<std::string>& model,
                              const std::optional<std::string>& table, const MaterialGrades& grades) {
  // Only grades with a name are recorded, so an unchosen grade writes no key. Every field, project
  // item and block input is recorded, even when empty. Factor texts are turned from the host's
  // separator to a point because the parser reads load_factors only with a point: under ',' "1,3"
  // becomes "1.3".
  InputsFile file;
  for (std::size_t i = 0; i < kMaterialCount; ++i)
    if (const std::string& name = grades[static_cast<Material>(i)]; !name.empty()) file.grades[i] = name;
  for (std::size_t i = 0; i < kFieldCount; ++i) file.fields[i] = fields[static_cast<Field>(i)];
  for (std::size_t i = 0; i < kProjectItemCount; ++i) file.project[i] = project.texts[i];
  file.loadFactors = loadFactors;
  for (LoadFactor* factor : {&file.loadFactors->permanent, &file.loadFactors->variable})
    std::replace(factor->text.begin(), factor->text.end(), decimalSeparator, '.');
  file.decimalSeparator = decimalSeparator;
  file.supplementary = supplementary.chosen;
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i)
    file.supplementaryInputs[i] = supplementary.inputs[static_cast<SupplementaryInput>(i)];
  file.model = model;
  file.table = table;
  return file;
}

InputsFile withHostDecimals(InputsFile file, char decimalSeparator) {
  // Converts every number typed with the file's separator to the host's: fields, block inputs,
  // layout texts and continuous-slab texts. Project items, model, table and load factors are left
  // alone; the factors are always written with a point. Only after all texts are converted is the
  // new separator recorded.
  const auto typed = [&](std::optional<std::string>& text) {
    if (text) text = withDecimalSeparator(std::move(*text), file.decimalSeparator, decimalSeparator);
  };
  std::for_each(file.fields.begin(), file.fields.end(), typed);
  std::for_each(file.supplementaryInputs.begin(), file.supplementaryInputs.end(), typed);
  ContinuousSlabParts& continuous = file.continuous;
  for (std::optional<std::string>* text :
       {&file.bearing, &file.cornerRadius, &file.hoggingModulus, &continuous.barDiameter, &continuous.barSpacing,
        &continuous.cover, &continuous.psiQ, &continuous.humidity, &continuous.redistribution})
    typed(*text);
  file.decimalSeparator = decimalSeparator;
  return file;
}

DeckLayout deckLayoutOf(const InputsFile& file) {
  // Starts from DeckLayout{}, so each key the file lacks keeps the default part.
  DeckLayout layout;
  if (file.deckSpans) layout.deckSpans = *file.deckSpans;
  if (file.props) layout.props = *file.props;
  if (file.bearing) layout.bearing = *file.bearing;
  if (file.cornerRadius) layout.cornerRadius = *file.cornerRadius;
  if (file.hoggingModulus) layout.hoggingModulus = *file.hoggingModulus;
  if (file.support) layout.support = *file.support;
  return layout;
}

void setDeckLayout(InputsFile& file, const DeckLayout& layout) {
  // A default layout clears all six keys, so a file for the sheet's own stage writes none.
  // Otherwise all six are set, including parts equal to their defaults.
  if (layout == DeckLayout{}) {
    file.deckSpans = file.props = std::nullopt;
    file.bearing = file.cornerRadius = file.hoggingModulus = std::nullopt;
    file.support = std::nullopt;
    return;
  }
  file.deckSpans = layout.deckSpans;
  file.props = layout.props;
  file.bearing = layout.bearing;
  file.cornerRadius = layout.cornerRadius;
  file.hoggingModulus = layout.hoggingModulus;
  file.support = layout.support;
}

ContinuousSlab continuousSlabOf(const InputsFile& file) {
  ContinuousSlab slab;
  // The parts are laid onto a default slab, then the grades are taken from the file's rebar and
  // concrete keys.
  file.continuous.applyTo(slab);
  return withMaterialGrades(std::move(slab), gradesOf(file));
}

void setContinuousSlab(InputsFile& file, const ContinuousSlab& slab) {
  // Grades are cleared before comparing because they are kept by the rebar and concrete keys.
  // Without this, a chosen grade alone would make every continuous key be written.
  ContinuousSlab withoutGrades = slab;
  withoutGrades.rebar.clear();
  withoutGrades.concrete.clear();
  file.continuous = withoutGrades == ContinuousSlab{} ? ContinuousSlabParts{} : ContinuousSlabParts::of(slab);
}

LoadFactors loadFactorsForRun(const LoadFactors& fromFile, char decimalSeparator) {
  // GB 50009-2012's pair is returned unchanged, with its point. Any other pair has each "."
  // replaced: under ',' "1.3" becomes "1,3".
  if (loadCodeOf(fromFile) == LoadCode::Gb50009) return fromFile;
  LoadFactors factors = fromFile;
  for (LoadFactor* factor : {&factors.permanent, &factors.variable})
    std::replace(factor->text.begin(), factor->text.end(), '.', decimalSeparator);
  return factors;
}

MaterialGrades gradesOf(const InputsFile& file) {
  MaterialGrades grades;
  // A grade the file does not give becomes an empty name.
  for (std::size_t i = 0; i < kMaterialCount; ++i) grades[static_cast<Material>(i)] = file.grades[i].value_or("");
  return grades;
}

// A file without load_factors is run with the sheet's own factors.
LoadFactors loadFactorsOf(const InputsFile& file) { return file.loadFactors.value_or(sheetLoadFactors()); }

}  // namespace deckslab::inputs
