#pragma once
// Bytes of an input file as a message shows them: readable text stays as it
// is, while control bytes, invalid UTF-8 and invisible characters are written
// as escapes ("\r", "\x00", "\u{feff}") that a reader can see and search for.

#include <string>
#include <string_view>

namespace scamper {

std::string ShownText(std::string_view bytes);

// The length of the UTF-8 character at the start of `bytes`: 1 to 4, or 0
// when it does not start with a valid character (overlong forms and
// surrogates are invalid).
std::size_t Utf8Length(std::string_view bytes);

}  // namespace scamper
