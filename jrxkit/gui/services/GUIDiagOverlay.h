#pragma once
// Stand-in for the diagnostics overlay until it exists (replaced by the
// diagnostics overlay of the GUI toolkit): three display switches that the
// system keys toggle and the frames-per-second value; it draws nothing.
class DesktopWnd;

class CGUIDiagOverlay {
public:
    explicit CGUIDiagOverlay(DesktopWnd*) {}

    void ToggleDisplay(int index)
    {
        if (index >= 0 && index < 3) displays[index] = !displays[index];
    }
    bool IsDisplayOn(int index) const { return index >= 0 && index < 3 && displays[index]; }
    void SetFps(float value) { fps = value; }
    float GetFps() const { return fps; }
    // Drawn after the windows; counts the calls.
    void Draw() { ++draws; }
    int GetDrawCount() const { return draws; }

private:
    bool displays[3] = {};
    float fps = 0.0f;
    int draws = 0;
};
