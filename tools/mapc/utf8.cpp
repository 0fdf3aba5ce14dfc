/*
 * Converts between UTF-8 bytes and code points. Decoding lets the lead byte fix the length,
 * gathers six bits from each following byte, then checks the finished value; it stops at the first
 * bad sequence and keeps what came before. Encoding picks the length from the size of the code
 * point.
 */
#include "utf8.hpp"

namespace scamper::levels {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, its payload bits and the smallest
// code point that may use that length; nullopt for a byte that cannot lead.
struct Lead {
  int length;
  char32_t bits;
  // Exposes overlong forms: 0xC0 0xAF decodes to 0x2F, which is below 0x80 and so refused.
  char32_t smallest;
};
std::optional<Lead> LeadOf(unsigned char byte) {
  if (byte < 0x80) return Lead{1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return Lead{2, char32_t{byte} & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return Lead{3, char32_t{byte} & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return Lead{4, char32_t{byte} & 0x07u, 0x10000};
  return std::nullopt;
}

bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

DecodedText DecodeUtf8(std::string_view text) {
  DecodedText out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = LeadOf(static_cast<unsigned char>(text[i]));
    // Also rejects a sequence cut off by the end of the text, so the loop below can index without
    // a bounds test.
    if (!lead || i + lead->length > text.size()) {
      out.badIndex = out.codePoints.size();
      return out;
    }
    char32_t c = lead->bits;
    for (int k = 1; k < lead->length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (!IsContinuation(byte)) {
        out.badIndex = out.codePoints.size();
        return out;
      }
      // For 0xC3 0xA9 the lead leaves 3, and 3 << 6 | 0x29 gives 0xE9.
      c = (c << 6) | (byte & 0x3Fu);
    }
    if (c < lead->smallest || !IsScalar(c)) {
      out.badIndex = out.codePoints.size();
      return out;
    }
    out.codePoints.push_back(c);
    i += lead->length;
  }
  return out;
}

// Does not check its input: a surrogate would become three bytes that DecodeUtf8 refuses.
std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace scamper::levels
