#pragma once
// Just enough UTF-8 for level text: a map cell is one character (code point), so
// levels with more kinds of cell than ASCII has can still be written as text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scamper::levels {

// The code points of `text`, or the 0-based index of the first one that is not
// valid UTF-8 (overlong forms and surrogates included).
struct DecodedText {
  std::vector<char32_t> codePoints;
  std::optional<std::size_t> badIndex;
};
DecodedText DecodeUtf8(std::string_view text);

std::string EncodeUtf8(char32_t codePoint);

}  // namespace scamper::levels
