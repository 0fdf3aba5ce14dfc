/*
 * Bridges C++ and the page's JavaScript: the EM_JS functions run in the browser on pointers into
 * the wasm heap, and the Page functions wrap them in C++ types. Strings going out are decoded from
 * UTF-8 during the call, so the caller's buffer need not outlive it. Strings coming back are
 * malloc copies that the wrappers take over and free. Reading a level link is asynchronous: its
 * result arrives later through an exported function, not as a return value.
 */
#include "platform/web/page.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

// clang-format off
EM_JS(void, scamper_present, (const unsigned char* rgba, int width, int height), {
  const canvas = document.getElementById('screen');
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
});

// The toggle also clears the error mark when an ordinary line replaces a failure.
EM_JS(void, scamper_show_status, (const char* line, int isError), {
  const text = UTF8ToString(line);
  const status = document.getElementById('status');
  status.textContent = text;
  status.classList.toggle('error', isError !== 0);
  (isError ? console.error : console.log)(text);
});

// A copy of the parameter made with malloc, or 0 when it is absent.
EM_JS(char*, scamper_parameter, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});

// A copy made with malloc of the dropped run's name (part 0) or text (part 1),
// its size in bytes at *size; 0 when no run was dropped.
EM_JS(char*, scamper_dropped_run, (int part, int* size), {
  const run = runFile.dropped();
  if (run === null) return 0;
  const value = part === 0 ? run.name : run.text;
  const bytes = lengthBytesUTF8(value);
  const copy = _malloc(bytes + 1);
  stringToUTF8(value, copy, bytes + 1);
  HEAP32[size >> 2] = bytes;
  return copy;
});

// The size is an upper bound in bytes: decoding also stops at a NUL before it.
EM_JS(void, scamper_publish_text, (const char* name, const char* value, int size), {
  window.scamper = window.scamper || {};
  window.scamper[UTF8ToString(name)] = UTF8ToString(value, size);
});

EM_JS(void, scamper_publish_number, (const char* name, double value), {
  window.scamper = window.scamper || {};
  window.scamper[UTF8ToString(name)] = value;
});
EM_JS(int, scamper_has_level_link, (), { return levelLink.has() ? 1 : 0; });

// Returns before the link is unpacked. Each buffer is freed as soon as the exported function
// returns, so the receiver must copy what it wants to keep. An empty result still allocates one
// byte, which keeps the malloc size above zero.
EM_JS(void, scamper_read_level_link, (double maxChars, double maxBytes), {
  levelLink.read(maxChars, maxBytes).then((bytes) => {
    const copy = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, copy);
    Module._scamper_play_link(copy, bytes.length);
    _free(copy);
  }, (error) => {
    const size = lengthBytesUTF8(error.message) + 1;
    const message = _malloc(size);
    stringToUTF8(error.message, message, size);
    Module._scamper_link_refused(message);
    _free(message);
  });
});
// clang-format on

namespace scamper::Page {

void Present(const Image& frame) { scamper_present(frame.rgba.data(), frame.width, frame.height); }

void ShowStatus(const std::string& line) { scamper_show_status(line.c_str(), 0); }

void ShowError(const std::string& line) { scamper_show_status(line.c_str(), 1); }

std::optional<std::string> Parameter(const char* name) {
  // The copy came from malloc, so it must go back through free, not delete. For an absent
  // parameter the pointer is null and the deleter does not run.
  std::unique_ptr<char, decltype(&std::free)> value(scamper_parameter(name), &std::free);
  if (!value) return std::nullopt;
  return std::string(value.get());
}

bool HasLevelLink() { return scamper_has_level_link() != 0; }

void ReadLevelLink(std::size_t maxChars, std::uint64_t maxBytes) {
  scamper_read_level_link(static_cast<double>(maxChars), static_cast<double>(maxBytes));
}

namespace {

std::optional<std::string> DroppedRunPart(int part) {
  int size = 0;
  // The script fills size during this call, in bytes rather than characters: "é" counts 2.
  // Building the string from that size keeps a NUL inside the text, where a plain C string would
  // end.
  std::unique_ptr<char, decltype(&std::free)> value(scamper_dropped_run(part, &size), &std::free);
  if (!value) return std::nullopt;
  return std::string(value.get(), static_cast<std::size_t>(size));
}

}  // namespace

std::optional<DroppedFile> DroppedRun() {
  auto name = DroppedRunPart(0);
  auto text = DroppedRunPart(1);
  if (!name || !text) return std::nullopt;
  return DroppedFile{*name, *text};
}

void Publish(const char* name, const std::string& value) {
  scamper_publish_text(name, value.c_str(), static_cast<int>(value.size()));
}

void Publish(const char* name, double value) { scamper_publish_number(name, value); }

}  // namespace scamper::Page
