/*
 * Checks, decodes and encodes UTF-8, and renders raw bytes for messages. Utf8Length is the single
 * judge of validity: DecodeUtf8 stops at the first place where it returns 0, while ShownText
 * escapes that byte and goes on. CodePoint does no checking of its own and relies on a length
 * settled beforehand.
 */
#include "world/utf8.hpp"

#include <cstdio>

namespace scamper {
namespace {

std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string ShownControl(unsigned char byte) {
  switch (byte) {
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    default:
      return Hex("\\x%02x", byte);
  }
}

// Keeps the lead byte's payload bits, then appends six bits from each further byte: e2 82 ac gives
// 2, then 0x82, then 0x20ac. The length must be 1 to 4 and within the bytes; entry 0 of the mask
// table only fills the index.
char32_t CodePoint(std::string_view bytes, std::size_t length) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
  char32_t value = static_cast<unsigned char>(bytes[0]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    value = value << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3f);
  }
  return value;
}

// Characters that print as nothing, as a blank that is not one, or move the text: C1
// controls, the no-break space, spaces of no width, marks of direction, the byte-order
// mark and the line separators.
bool IsInvisible(char32_t c) {
  return (c >= 0x80 && c <= 0xa0) || c == 0xad || (c >= 0x200b && c <= 0x200f) ||
         (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2064) || c == 0xfeff;
}

}  // namespace

std::size_t Utf8Length(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // Bytes 80..bf only continue a character, and c0 and c1 could only start overlong two-byte
  // forms, so all are refused as leads. That is why the overlong test below covers just lengths 3
  // and 4.
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xc2 ? 0
                             : lead < 0xe0 ? 2
                             : lead < 0xf0 ? 3
                             : lead < 0xf5 ? 4
                                           : 0;
  if (length == 0 || bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xc0) != 0x80) return 0;
  }
  const char32_t c = CodePoint(bytes, length);
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) return 0;
  return length;
}

DecodedText DecodeUtf8(std::string_view text) {
  DecodedText decoded;
  // A character takes at least one byte, so the byte count is an upper bound.
  decoded.characters.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::size_t length = Utf8Length(text.substr(offset));
    if (length == 0) {
      decoded.badOffset = offset;
      break;
    }
    decoded.characters.push_back(CodePoint(text.substr(offset), length));
    offset += length;
  }
  return decoded;
}

// Encodes without validating: a surrogate still becomes three bytes, which Utf8Length then
// rejects.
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

std::string EncodeUtf8(std::u32string_view characters) {
  std::string out;
  out.reserve(characters.size());
  for (char32_t c : characters) out += EncodeUtf8(c);
  return out;
}

std::string ShownText(std::string_view bytes) {
  std::string shown;
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = Utf8Length(bytes);
    // Control bytes are valid one-byte characters, so they must be caught before the final branch
    // copies them as they are.
    if (byte < 0x20 || byte == 0x7f) {
      shown += ShownControl(byte);
    } else if (byte == '\\') {
      // Doubling a backslash keeps one in the input distinct from the start of an escape.
      shown += "\\\\";
    } else if (length == 0) {
      shown += Hex("\\x%02x", byte);
    } else if (length > 1 && IsInvisible(CodePoint(bytes, length))) {
      shown += Hex("\\u{%04x}", static_cast<unsigned>(CodePoint(bytes, length)));
    } else {
      shown.append(bytes.substr(0, length));
    }
    // An invalid byte is skipped alone, so the loop always advances and reading resumes at the
    // next byte: ff 41 shows as "\xffA".
    bytes.remove_prefix(length == 0 ? 1 : length);
  }
  return shown;
}

std::string ShownCharacter(char32_t character) { return ShownText(EncodeUtf8(character)); }

}  // namespace scamper
