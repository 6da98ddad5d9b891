#pragma once
// SECTION.TXT is 8-bit GBK (code page 936) text; Linux editors write UTF-8.
// The table is decoded to UTF-8 once, before it is split into lines.

#include <string>
#include <string_view>

namespace deckslab {

// Bytes that form valid UTF-8 (with or without a byte-order mark, which is
// dropped) are taken as UTF-8; anything else is decoded as GBK, with the
// single byte 0x80 as the euro sign. Bytes that do not decode become U+FFFD:
// a lead byte followed by a byte that cannot be a trail byte gives one U+FFFD
// and leaves that byte to stand alone, so commas and line breaks always
// survive; a pair with no character gives one U+FFFD. ASCII bytes stay as
// they are, and nothing outside `bytes` is read.
std::string decodeTableText(std::string_view bytes);

}  // namespace deckslab
