#include "platform/web/page_controls.hpp"

#include <emscripten/emscripten.h>

#include <string>

// clang-format off
EM_JS(void, scamper_attach_controls, (void* keys, const char* letters), {
  scamperGameKeys.attach(keys, UTF8ToString(letters));
});

EM_JS(void, scamper_detach_controls, (), {
  scamperGameKeys.detach();
});

EM_JS(void, scamper_poll_controls, (), {
  scamperGameKeys.poll();
});
// clang-format on

namespace {

// The page's script names a game key by its number; anything else is no key.
bool IsGameKey(int key) { return key >= 0 && key < scamper::kGameKeyCount; }

}  // namespace

// What the page's script calls, with the key state it was given and a key's number.
extern "C" {

EMSCRIPTEN_KEEPALIVE void scamper_key_down(scamper::KeyState* keys, int key) {
  if (IsGameKey(key)) keys->KeyDown(static_cast<scamper::GameKey>(key), false);
}

EMSCRIPTEN_KEEPALIVE void scamper_key_up(scamper::KeyState* keys, int key) {
  if (IsGameKey(key)) keys->KeyUp(static_cast<scamper::GameKey>(key));
}

}  // extern "C"

namespace scamper::PageControls {

void Attach(KeyState& keys, std::string_view letters) {
  scamper_attach_controls(&keys, std::string(letters).c_str());
}

void Detach() { scamper_detach_controls(); }

void Poll() { scamper_poll_controls(); }

}  // namespace scamper::PageControls
