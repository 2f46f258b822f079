#pragma once
// TactControlState: the battle's input controller, embedded in the tactical
// game as its member controlState. The battle window reports the rows of
// the key-mapping table (actions 1 to 175) pressed and released, the cursor
// motion and the modifier value; this turns them into camera controls,
// clock changes, selections, plan orders and window actions on the one
// tactical game. Actions outside 1..175 are ignored: key-mapping files
// travel with profiles, so any number may arrive.
//
// Positions arrive in window pixels, origin top-left. The rectangle's
// corners are kept with y counted upwards from the window's bottom edge
// (window height - y), as the scene projects points. Every entry does
// nothing without a tactical game or without its camera manager; the game
// itself drops input while suspended. Main thread only.
#include <cstdint>

class TactGame;
class CameraMng;

class TactControlState {
public:
    // A drag starts once the cursor is more than this many pixels (distance
    // truncated) away from the press point.
    static constexpr int32_t kDragThreshold = 10;
    static constexpr int32_t kFirstAction = 1, kLastAction = 175;

    void OnActionPressed(int32_t action, int32_t x, int32_t y);
    // 4 to 17 stop their camera action (16 also ends the free rotation), 88,
    // 92 and 93 end the facing drag, 94 and 95 end the selection rectangle.
    void OnActionReleased(int32_t action, int32_t x, int32_t y);
    // 96 moves the armed rectangle's corner, 151 the facing drag.
    void OnCursorMoved(int32_t action, int32_t x, int32_t y);
    // 109 stores `value` (0 none, 1 Shift, 2 Alt) as the game's planModifier.
    void OnActionValue(int32_t action, int32_t value);
    // The camera keys of the tactical binding group: 4 to 13 and 17 to 19
    // start their camera action, 16 the free rotation too; true for these,
    // false for any other action and without game or camera manager.
    bool OnCameraKey(int32_t action);
    // Both switches and the four corners to 0.
    void Reset();
    // The rectangle dropped without selecting.
    void CancelSelect();

    bool selectArmed = false;
    bool selectDragging = false;
    int32_t selectStartX = 0, selectStartY = 0;
    int32_t selectEndX = 0, selectEndY = 0;
    bool selectAdditive = false;

    // What the battle window tells the controller of itself: where its 3D
    // view lies (every frame and when shown: the view's left edge in window
    // pixels, negative where it reaches beyond the window's left edge, the
    // view's width and the window's height) and the pointer in window
    // pixels with whether it lies over one of the window's panels (at each
    // mouse event). The cursor analysis, the rectangle's y flip and the
    // picking read them; Reset keeps them.
    int32_t viewLeft = 0;
    int32_t windowWidth = 1024, windowHeight = 768;
    int32_t pointerX = 0, pointerY = 0;
    bool pointerOverPanel = false;
    void SetView(int32_t left, int32_t width, int32_t height)
    {
        viewLeft = left;
        windowWidth = width;
        windowHeight = height;
    }
    // A view as large as the window.
    void SetWindowSize(int32_t width, int32_t height) { SetView(0, width, height); }
    // A window x as a share of the view's width, 0 at its left edge.
    float ViewFractionX(int32_t x) const
    {
        return windowWidth > 0 ? static_cast<float>(x - viewLeft) / static_cast<float>(windowWidth) : 0.0f;
    }
    void SetPointer(int32_t x, int32_t y, bool overPanel)
    {
        pointerX = x;
        pointerY = y;
        pointerOverPanel = overPanel;
    }

private:
    void PressRectangle(bool additive, int32_t x, int32_t y);
    void MoveRectangle(int32_t x, int32_t y);
    void ReleaseRectangle(TactGame& game, int32_t x, int32_t y);
    // The squad units whose reference points lie inside the rectangle,
    // selected in unit-manager order.
    void PickUnitsInRectangle(TactGame& game) const;
    bool ContainsPixel(float x, float y) const;
};
