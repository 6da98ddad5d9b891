#include "profiles/table_encoding.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace deckslab {
namespace {

constexpr unsigned char kGbkLeadFirst = 0x81;
constexpr unsigned char kGbkLeadLast = 0xFE;
constexpr unsigned char kGbkTrailFirst = 0x40;
constexpr unsigned char kGbkTrailLast = 0xFE;
constexpr std::size_t kGbkTrailsPerLead = kGbkTrailLast - kGbkTrailFirst + 1;

// Code page 936 double-byte characters, 0 where a pair does not decode.
constexpr std::uint16_t kGbkTable[] = {
#include "profiles/gbk_table.inc"
};
static_assert(std::size(kGbkTable) == (kGbkLeadLast - kGbkLeadFirst + 1) * kGbkTrailsPerLead);

// Code page 936 gives the single byte 0x80 the euro sign.
constexpr char32_t kEuroSign = 0x20AC;
constexpr char32_t kReplacement = 0xFFFD;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

unsigned char byteAt(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence starting at `i`, or 0. Overlong
// forms, surrogates and code points above U+10FFFF are rejected; the strict
// check makes it unlikely that a line of GBK Chinese passes for UTF-8.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t i) {
  const unsigned char lead = byteAt(bytes, i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char secondMin = 0x80, secondMax = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondMin = 0xA0;  // overlong below U+0800
    if (lead == 0xED) secondMax = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondMin = 0x90;  // overlong below U+10000
    if (lead == 0xF4) secondMax = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() - i < length) return 0;
  const unsigned char second = byteAt(bytes, i + 1);
  if (second < secondMin || second > secondMax) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!isContinuation(byteAt(bytes, i + k))) return 0;
  }
  return length;
}

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = utf8SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {  // GBK decodes only to the Basic Multilingual Plane
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// 0x7F (DEL) lies inside the range but is never a trail byte.
bool isGbkTrail(unsigned char byte) {
  return byte >= kGbkTrailFirst && byte <= kGbkTrailLast && byte != 0x7F;
}

char32_t gbkPair(unsigned char lead, unsigned char trail) {
  const std::uint16_t unit = kGbkTable[(lead - kGbkLeadFirst) * kGbkTrailsPerLead + (trail - kGbkTrailFirst)];
  return unit == 0 ? kReplacement : unit;
}

std::size_t asciiRunEnd(std::string_view bytes, std::size_t i) {
  while (i < bytes.size() && byteAt(bytes, i) < 0x80) ++i;
  return i;
}

// A lead byte followed by a byte outside the trail range yields one U+FFFD and
// leaves that byte to be read on its own, so a stray lead byte before a comma
// or a line break never swallows it. A pair in the trail range that has no
// character yields one U+FFFD for both bytes.
std::string decodeGbk(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char byte = byteAt(bytes, i);
    if (byte < 0x80) {
      const std::size_t runEnd = asciiRunEnd(bytes, i);
      out.append(bytes.substr(i, runEnd - i));
      i = runEnd;
    } else if (byte == 0x80) {
      appendUtf8(out, kEuroSign);
      ++i;
    } else if (byte <= kGbkLeadLast && i + 1 < bytes.size() && isGbkTrail(byteAt(bytes, i + 1))) {
      appendUtf8(out, gbkPair(byte, byteAt(bytes, i + 1)));
      i += 2;
    } else {
      appendUtf8(out, kReplacement);
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string decodeTableText(std::string_view bytes) {
  if (isValidUtf8(bytes)) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return std::string(bytes);
  }
  return decodeGbk(bytes);
}

}  // namespace deckslab
