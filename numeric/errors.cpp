/*
 * Builds the fixed error texts, throws them as Error with their kind, and turns the exception
 * being handled back into its text.
 */
#include "numeric/errors.h"

namespace deckslab {

void throwConvertError(std::string_view text) {
  std::string message;
  // The 40 covers the two quotes and the fixed suffix, so the appends need no regrowth.
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw Error(ErrorKind::Convert, message);
}

void throwZeroDivide() { throw Error(ErrorKind::ZeroDivide, "Floating point division by zero"); }
void throwInvalidOp() { throw Error(ErrorKind::InvalidOp, "Invalid floating point operation"); }
void throwOverflow() { throw Error(ErrorKind::Overflow, "Floating point overflow"); }

std::string errorBoxText(std::string_view message) {
  std::string text(message);
  // Compared as unsigned bytes: the lead byte of any UTF-8 character is >= 0xC2.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

std::string currentErrorMessage() {
  try {
    // Rethrows the exception being handled so the catches below can sort it by type; with none
    // active this terminates.
    throw;
  } catch (const Error& error) {
    return error.message();
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unexpected error";
  }
}

}  // namespace deckslab
