#pragma once
// The system mouse cursor: its display count and its position on the screen.
// The count starts at 0; the cursor is shown while the count is 0 or more
// (each hide lowers it by one, each show raises it by one), so nested hides
// and shows pair up. Everything runs on the thread that called InitVideo;
// without video the count still counts and the position is (0, 0).
namespace plat {

// Raises (show) or lowers the display count and answers the new count.
int ShowCursor(bool show);
// The pointer's position in screen pixels.
void GetCursorScreenPos(int& x, int& y);
// Moves the pointer to a screen point.
void SetCursorScreenPos(int x, int y);

}  // namespace plat
