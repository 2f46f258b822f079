#include "platform/window/Clipboard.h"

#include <SDL2/SDL.h>

#include "platform/window/Window.h"

namespace plat {

bool SetClipboardText(const std::u16string& text)
{
    if (!IsVideoInitialized()) return false;
    return SDL_SetClipboardText(Utf16ToUtf8(text).c_str()) == 0;
}

bool GetClipboardText(std::u16string& text)
{
    text.clear();
    if (!IsVideoInitialized()) return false;
    // SDL answers an empty text both for an empty clipboard and on failure;
    // the memory is its own and must be freed in either case.
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return false;
    text = Utf8ToUtf16(utf8);
    SDL_free(utf8);
    return true;
}

}  // namespace plat
