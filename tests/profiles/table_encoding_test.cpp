#include "profiles/table_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace deckslab {
namespace {

// Escapes bytes >= 0x80 so a failing row prints readably.
std::string hexEscaped(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char byte : bytes) {
    if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    }
  }
  return out;
}

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

struct DecodeCase {
  const char* condition;
  std::string bytes;
  std::string utf8;
};

// GBK expectations are the characters of code page 936 as published (and as
// Python's gbk codec decodes them), written here as UTF-8 literals.
TEST(DecodeTableText, KeepsUtf8AndDecodesGbk) {
  const DecodeCase cases[] = {
      {"ASCII stays", "1,YX75-200-600,1.2\r\n", "1,YX75-200-600,1.2\r\n"},
      {"empty", "", ""},
      {"UTF-8 stays", "\xE5\xBC\x80\xE5\x8F\xA3\xE5\x9E\x8B", "开口型"},
      {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBF" "2,\xE9\x97\xAD\xE5\x8F\xA3\xE5\x9E\x8B", "2,闭口型"},
      {"byte-order mark alone", "\xEF\xBB\xBF", ""},
      {"GBK name", "3,\xBF\xAA\xBF\xDA\xD0\xCD" "YX75-200-600,1.0", "3,开口型YX75-200-600,1.0"},
      {"GBK full-width comma is a character, not a separator", "a\xA3\xAC" "b", "a，b"},
      {"GBK middle dot", "\xA1\xA4", "·"},
      {"single byte 0x80 is the euro sign", "\x80" "5", "€5"},
      {"0xFF never decodes", "a\xFF" "b", "a" + kReplacement + "b"},
      {"lead byte at the end", "\xD6\xD0\xD6", "中" + kReplacement},
      {"lead byte before a comma keeps the comma", "\xD6,x", kReplacement + ",x"},
      {"lead byte before a line break keeps it", "\xD6\r\n\xD6\xD0", kReplacement + "\r\n中"},
      {"lead byte before DEL keeps it", "\xD6\x7F", kReplacement + "\x7F"},
      {"pair without a character is one replacement", "\xA1\x40" "x", kReplacement + "x"},
      {"overlong UTF-8 is read as GBK", "\xC0\x80", "纮"},
      {"UTF-8 surrogate is read as GBK", "\xED\xA0\x80", "頎€"},
      {"one stray byte sends the whole text to GBK", "\xE5\xBC\x80\xFF", "寮€" + kReplacement},
  };
  for (const DecodeCase& row : cases) {
    SCOPED_TRACE(std::string(row.condition) + ": bytes=\"" + hexEscaped(row.bytes) + "\"");
    EXPECT_EQ(hexEscaped(decodeTableText(row.bytes)), hexEscaped(row.utf8));
  }
}

// Every two-byte sequence, and every sequence cut short at the end of the
// input, decodes to well-formed UTF-8 without reading past the input (the
// sanitizer build checks the reads).
TEST(DecodeTableText, AnyBytePairGivesValidUtf8) {
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string decoded = decodeTableText(bytes);
      ASSERT_FALSE(decoded.empty()) << hexEscaped(bytes);
      EXPECT_EQ(decodeTableText(decoded), decoded) << hexEscaped(bytes) << " gave " << hexEscaped(decoded);
    }
    const std::string lone(1, static_cast<char>(lead));
    EXPECT_FALSE(decodeTableText(lone).empty()) << hexEscaped(lone);
  }
}

}  // namespace
}  // namespace deckslab
