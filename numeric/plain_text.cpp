/*
 * Checks text arriving from outside, byte by byte: isUtf8 walks UTF-8 sequences by their lead
 * byte, holdsControlByte flags C0 bytes other than tab and DEL, and visibleText rewrites such
 * bytes as \xHH.
 */
#include "numeric/plain_text.h"

namespace deckslab {

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // Continuation bytes are 0x80..0xBF. Only the first one after the lead is narrowed below: E0
    // needs A0..BF, which rules out overlong forms, and ED needs 80..9F, which rules out
    // surrogates.
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut off by the text's end fails.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

bool holdsControlByte(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) return true;
  }
  return false;
}

std::string visibleText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string visible;
  visible.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Unlike holdsControlByte, this escapes a tab too (tab becomes \x09). Bytes of 0x80 and up
    // pass unchanged, so UTF-8 characters stay whole.
    if (byte >= 0x20 && byte != 0x7F) {
      visible += c;
    } else {
      visible += "\\x";
      visible += kHex[byte >> 4];
      visible += kHex[byte & 0xF];
    }
  }
  return visible;
}

}  // namespace deckslab
