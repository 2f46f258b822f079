#pragma once
// Stand-in for the frame grabber until it exists (replaced by the frame
// grabber of the GUI timers and clipboard): its per-frame step runs after
// the buffers are swapped and saves frames only while recording, which
// nothing starts; it counts the steps.
class DesktopWnd;

class CFrameGrabber {
public:
    explicit CFrameGrabber(DesktopWnd*) {}
    void Step() { ++steps; }
    int GetStepCount() const { return steps; }

private:
    int steps = 0;
};
