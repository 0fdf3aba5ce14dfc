#pragma once
// The page around the game: the <canvas id="screen"> that shows the frames, the
// status line <p id="status">, the parameters of the page's address, and
// `window.scamper`, where the page publishes what its readers and tests look at.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "render/image.hpp"

namespace scamper::Page {

// Copies the frame's pixels to the canvas as they are (putImageData).
void Present(const Image& frame);

// Replaces the status line, and logs it to the console.
void ShowStatus(const std::string& line);
// The same for a failure: the line is marked as an error and logged as one.
void ShowError(const std::string& line);

// The value of `name` in the page address's query, if it is there.
std::optional<std::string> Parameter(const char* name);

// Whether the page's address carries a level (#level=...).
bool HasLevelLink();
// Unpacks the address's level, then calls scamper_play_link with its map file bytes, or
// scamper_link_refused with why it has none: a link longer than `maxChars` or unpacking
// to more than `maxBytes` is refused.
void ReadLevelLink(std::size_t maxChars, std::uint64_t maxBytes);
// The run file last dropped on the page (run-file.js): its name and its text.
struct DroppedFile {
  std::string name;
  std::string text;
};
std::optional<DroppedFile> DroppedRun();

// window.scamper[name] = value.
void Publish(const char* name, const std::string& value);
void Publish(const char* name, double value);

}  // namespace scamper::Page
