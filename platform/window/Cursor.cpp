/*
 * Keeps a display count and the last cursor set as plain globals, and reaches SDL only while video
 * is up. Cursors are handed out as ColorCursor objects that own their SDL cursor. The one being
 * shown is remembered in gShown, so destroying it can first switch the display away from it.
 */
#include "platform/window/Cursor.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/window/Window.h"

namespace plat {

namespace {

int gDisplayCount = 0;
ColorCursor* gShown = nullptr;

}  // namespace

int ShowCursor(bool show)
{
    gDisplayCount += show ? 1 : -1;
    // The display only changes when the count crosses between -1 and 0.
    const bool crossed = show ? gDisplayCount == 0 : gDisplayCount == -1;
    // From 0, two hides give -1 and -2 and only the first reaches SDL; two shows then give -1 and
    // 0, and only the second does.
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

struct ColorCursor {
    SDL_Cursor* cursor = nullptr;  // null without video
};

ColorCursor* CreateColorCursor(const uint8_t* rgba, int width, int height, int hotX, int hotY)
{
    if (!rgba || width < 1 || height < 1 || width > 256 || height > 256) return nullptr;
    auto* made = new ColorCursor;
    if (!IsVideoInitialized()) return made;
    // SDL reads the pixels as bytes red, green, blue, alpha.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        made->cursor = SDL_CreateColorCursor(surface, std::clamp(hotX, 0, width - 1), std::clamp(hotY, 0, height - 1));
        // The surface only borrowed the caller's pixels, so freeing it leaves them alone.
        SDL_FreeSurface(surface);
    }
    if (!made->cursor) {
        delete made;
        return nullptr;
    }
    return made;
}

void DestroyColorCursor(ColorCursor* cursor)
{
    if (!cursor) return;
    // Must run before the free: it also clears gShown, which would otherwise dangle.
    if (gShown == cursor) SetColorCursor(nullptr);
    if (cursor->cursor) SDL_FreeCursor(cursor->cursor);
    delete cursor;
}

void SetColorCursor(ColorCursor* cursor)
{
    gShown = cursor;
    if (!IsVideoInitialized()) return;
    SDL_SetCursor(cursor && cursor->cursor ? cursor->cursor : SDL_GetDefaultCursor());
}

ColorCursor* GetColorCursor() { return gShown; }

}  // namespace plat
