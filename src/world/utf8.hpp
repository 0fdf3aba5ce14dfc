#pragma once
// UTF-8 for the text files people write (level text, key scripts, sheet sources): the
// characters of a text, their bytes, and the bytes of an input as a message shows them.
// Readable text stays as it is in messages, while control bytes, invalid UTF-8 and
// invisible characters are written as escapes ("\r", "\x00", "\u{feff}") that a reader
// can see and search for.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scamper {

// The length of the UTF-8 character at the start of `bytes`: 1 to 4, or 0
// when it does not start with a valid character (overlong forms and
// surrogates are invalid).
std::size_t Utf8Length(std::string_view bytes);

// The characters (code points) of `text`, up to the first byte that does not start a
// valid character, if there is one.
struct DecodedText {
  std::u32string characters;
  std::optional<std::size_t> badOffset;  // the byte offset of that byte
};
DecodedText DecodeUtf8(std::string_view text);

std::string EncodeUtf8(char32_t character);
std::string EncodeUtf8(std::u32string_view characters);

std::string ShownText(std::string_view bytes);
std::string ShownCharacter(char32_t character);

}  // namespace scamper
