/*
 * Joins a place's fields with colons; Format adds the column and the message, while FileAndLine
 * stops at the line.
 */
#include "diagnostic.hpp"

namespace gfxc {

std::string Format(const Diagnostic& diagnostic) {
  const SourcePlace& place = diagnostic.place;
  return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " +
         diagnostic.message;
}

std::string FileAndLine(const SourcePlace& place) {
  return place.file + ":" + std::to_string(place.line);
}

}  // namespace gfxc
