#pragma once
// The system mouse cursor: its display count and its position on the screen.
// The count starts at 0; the cursor is shown while the count is 0 or more
// (each hide lowers it by one, each show raises it by one), so nested hides
// and shows pair up. Everything runs on the thread that called InitVideo;
// without video the count still counts and the position is (0, 0).
#include <cstdint>

namespace plat {

// Raises (show) or lowers the display count and answers the new count.
int ShowCursor(bool show);
// The pointer's position in screen pixels.
void GetCursorScreenPos(int& x, int& y);
// Moves the pointer to a screen point.
void SetCursorScreenPos(int x, int y);

// A colour cursor made from RGBA pixels with its hotspot.
struct ColorCursor;

// Makes a cursor of width x height RGBA pixels (rows top down, sides 1 to
// 256) with the hotspot (clamped into the image). Without video the cursor
// exists but shows nothing; null when the display refuses it or the sizes
// are wrong. The pixels are copied.
ColorCursor* CreateColorCursor(const uint8_t* rgba, int width, int height, int hotX, int hotY);
// Frees a cursor made above; when it is shown the system's default cursor
// comes back first. Null is ignored.
void DestroyColorCursor(ColorCursor* cursor);
// Shows `cursor` as the pointer of every window; null shows the system's
// default cursor. Main thread only.
void SetColorCursor(ColorCursor* cursor);
// The cursor last set (null: the default).
ColorCursor* GetColorCursor();

}  // namespace plat
