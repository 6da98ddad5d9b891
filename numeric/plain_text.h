#pragma once
// Texts that reach a terminal or a file from outside: a field typed, a
// line of an inputs file, a cell of a batch, an option's value.

#include <string>
#include <string_view>

namespace deckslab {

// True for well-formed UTF-8 (no overlong forms, surrogates or code points
// beyond U+10FFFF).
bool isUtf8(std::string_view text);

// True when the text holds a control byte other than a tab: C0 (NUL, ESC,
// CR, LF, ...) or DEL.
bool holdsControlByte(std::string_view text);

// The text with each control byte (a NUL, an ESC, a line break, ...)
// written as \xHH: a message that quotes it names the bytes rather than
// being cut at a NUL, broken at a line end or obeyed as a terminal's escape
// sequence by whatever shows it.
std::string visibleText(std::string_view text);

}  // namespace deckslab
