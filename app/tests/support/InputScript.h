#pragma once
// A player's input written for the program's input replay ("--option
// replay=FILE", jrxkit/gui/system/InputRecording.h): keys, typed letters,
// clicks and drags at GUI points, each at a frame counted from the
// program's start. The script keeps its own frame: Wait moves it on, and
// every act happens at the frame reached. GUI points (1280 x 960 units) are
// turned into points of a 4:3 window `windowWidth` pixels wide, where the
// game lays its GUI over the whole window.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/Messages.h"

namespace gametest {

class CInputScript {
public:
    explicit CInputScript(int windowWidth) : windowWidth(windowWidth) {}

    CInputScript& Wait(int frames);
    // A key pressed and released in one frame.
    CInputScript& Key(int key);
    CInputScript& KeyDown(int key);
    CInputScript& KeyUp(int key);
    // `key` pressed while `modifier` is held (Ctrl+A: Chord(VK_CONTROL, 'A')).
    CInputScript& Chord(int modifier, int key);
    // Letters and digits typed on their keys, a few frames apart: a
    // key-down takes every character queued behind it, so each letter needs
    // a frame of its own.
    CInputScript& Type(const std::string& text);
    CInputScript& Move(int guiX, int guiY);
    CInputScript& Click(int guiX, int guiY);
    CInputScript& RightClick(int guiX, int guiY);
    // The left button pressed at the first point, the pointer carried to
    // the second over a few frames and the button released there.
    CInputScript& Drag(int fromX, int fromY, int toX, int toY);
    // The acts of `later` after this script's frame, at their distances;
    // the frame moves on to `later`'s end.
    CInputScript& Append(const CInputScript& later);

    uint32_t GetFrame() const { return frame; }
    // The replay file's text.
    std::string Text() const;

private:
    struct SAct {
        uint32_t frame;
        uint32_t message;
        plat::WPARAM wParam;
        plat::LPARAM lParam;
    };
    void Add(uint32_t message, plat::WPARAM wParam, plat::LPARAM lParam) { acts.push_back({frame, message, wParam, lParam}); }
    void AddMouse(uint32_t message, plat::WPARAM buttons, int guiX, int guiY);

    int windowWidth;
    uint32_t frame = 0;
    std::vector<SAct> acts;
};

}  // namespace gametest
