#pragma once
// The system clipboard's text, on SDL2: one text format (UTF-8 on the
// display's side), converted from and to UTF-16. Needs the video subsystem
// (InitVideo); main thread only.
#include <string>

namespace plat {

// Replaces the clipboard's text. False when the clipboard cannot be used
// (no video subsystem, or the display refused it).
bool SetClipboardText(const std::u16string& text);
// The clipboard's text into `text` (empty when it holds none). False, with
// `text` empty, when the clipboard cannot be used.
bool GetClipboardText(std::u16string& text);

}  // namespace plat
