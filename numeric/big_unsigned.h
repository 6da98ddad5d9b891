#pragma once
// A non-negative integer of any size, for the exact conversions between
// decimal and binary: 32-bit words, least significant first, no high zero
// words. Only what those conversions need; nothing here is fast.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace deckslab {

class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value) {
    for (; value != 0; value >>= 32) words_.push_back(static_cast<std::uint32_t>(value));
  }

  bool isZero() const { return words_.empty(); }
  int bitLength() const {
    return isZero() ? 0 : 32 * static_cast<int>(words_.size()) - __builtin_clz(words_.back());
  }

  // this = this x factor + addend
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
    std::uint64_t carry = addend;
    for (std::uint32_t& word : words_) {
      carry += std::uint64_t{word} * factor;
      word = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }

  // this = this x base^exponent, in steps of base^chunk (base^chunk < 2^32).
  void multiplyByPower(std::uint32_t base, int chunk, long exponent) {
    std::uint32_t step = 1;
    for (int i = 0; i < chunk; ++i) step *= base;
    for (; exponent >= chunk; exponent -= chunk) multiplyAdd(step);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= base;
    multiplyAdd(rest);
  }

  // this = floor(this / divisor); returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto word = words_.rbegin(); word != words_.rend(); ++word) {
      remainder = remainder << 32 | *word;
      *word = static_cast<std::uint32_t>(remainder / divisor);
      remainder %= divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  void shiftLeft(long bits) {
    if (isZero() || bits <= 0) return;
    const int part = static_cast<int>(bits % 32);
    if (part != 0) {
      words_.push_back(0);
      for (std::size_t i = words_.size() - 1; i > 0; --i) words_[i] = words_[i] << part | words_[i - 1] >> (32 - part);
      words_[0] <<= part;
      trim();
    }
    words_.insert(words_.begin(), static_cast<std::size_t>(bits / 32), 0u);
  }

  // this = floor(this / 2^bits); returns whether a non-zero bit fell off.
  bool shiftRight(long bits) {
    const bool lost = anyBitBelow(static_cast<int>(std::min<long>(bits, bitLength())));
    const std::size_t whole = std::min(words_.size(), static_cast<std::size_t>(bits / 32));
    words_.erase(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(whole));
    const int part = static_cast<int>(bits % 32);
    if (part != 0 && !words_.empty()) {
      for (std::size_t i = 0; i + 1 < words_.size(); ++i) words_[i] = words_[i] >> part | words_[i + 1] << (32 - part);
      words_.back() >>= part;
      trim();
    }
    return lost;
  }

  // The `count` (<= 128) bits below bit `from`, as a number: bits from-count .. from-1.
  unsigned __int128 bitsBelow(int from, int count) const {
    unsigned __int128 result = 0;
    for (int bit = from - 1; bit >= from - count; --bit) result = result << 1 | (bit >= 0 ? this->bit(bit) : 0u);
    return result;
  }
  // Whether any of the bits below bit `from` is set.
  bool anyBitBelow(int from) const {
    const std::size_t whole = std::min(words_.size(), static_cast<std::size_t>(from / 32));
    for (std::size_t i = 0; i < whole; ++i)
      if (words_[i] != 0) return true;
    return from % 32 != 0 && whole < words_.size() && (words_[whole] & ((1u << (from % 32)) - 1)) != 0;
  }

  // The decimal digits, without leading zeros; empty for zero.
  std::string decimal() const {
    BigUnsigned rest = *this;
    std::string text;
    while (!rest.isZero()) {
      std::uint32_t nineDigits = rest.divide(1000000000);
      for (int i = 0; i < 9; ++i, nineDigits /= 10) text += static_cast<char>('0' + nineDigits % 10);
    }
    while (!text.empty() && text.back() == '0') text.pop_back();
    return std::string(text.rbegin(), text.rend());
  }

 private:
  unsigned bit(int index) const {
    const std::size_t word = static_cast<std::size_t>(index / 32);
    return word < words_.size() ? (words_[word] >> (index % 32)) & 1u : 0u;
  }
  void trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }

  std::vector<std::uint32_t> words_;
};

}  // namespace deckslab
