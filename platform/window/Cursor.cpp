#include "platform/window/Cursor.h"

#include <SDL2/SDL.h>

#include "platform/window/Window.h"

namespace plat {

namespace {

int gDisplayCount = 0;

}  // namespace

int ShowCursor(bool show)
{
    gDisplayCount += show ? 1 : -1;
    // The display only changes when the count crosses between -1 and 0.
    const bool crossed = show ? gDisplayCount == 0 : gDisplayCount == -1;
    if (crossed && IsVideoInitialized()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    return gDisplayCount;
}

void GetCursorScreenPos(int& x, int& y)
{
    x = y = 0;
    if (IsVideoInitialized()) SDL_GetGlobalMouseState(&x, &y);
}

void SetCursorScreenPos(int x, int y)
{
    if (IsVideoInitialized()) SDL_WarpMouseGlobal(x, y);
}

}  // namespace plat
