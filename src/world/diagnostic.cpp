/*
 * Builds one-line texts from a diagnostic or a place.
 */
#include "world/diagnostic.hpp"

namespace scamper {

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
  const TextPlace& place = diagnostic.place;
  std::string text = place.file;
  for (int number : {place.line, place.column}) {
    if (number == 0) break;
    if (!text.empty()) text += ':';
    text += std::to_string(number);
  }
  if (!text.empty()) text += ": ";
  text += diagnostic.severity == Severity::error ? "error: " : "warning: ";
  return text + diagnostic.message;
}

std::string FileAndLine(const TextPlace& place) {
  return place.file + ":" + std::to_string(place.line);
}

}  // namespace scamper
