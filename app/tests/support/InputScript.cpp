/*
 * Collects window messages, each stamped with the script's current frame, and prints them as
 * replay text. Only Wait and Append move that frame on, so acts chained without a Wait between
 * them share a frame and keep their call order. Type and Drag wait inside themselves and leave the
 * frame later than they found it.
 */
#include "app/tests/support/InputScript.h"

#include <cctype>

#include "jrxkit/gui/system/InputRecording.h"

namespace gametest {

namespace {

constexpr int kGuiWidth = 1280;
// Frames between the letters typed, between a key's press and its release
// while typing, and between the steps of a drag.
constexpr int kTypingFrames = 4;
constexpr int kDragSteps = 4;
// A key release as the window system reports it: repeat count 1, the key previously down, now
// going up.
constexpr plat::LPARAM kKeyUpBits = 1 | plat::KEY_PREVIOUS_BIT | plat::KEY_RELEASE_BIT;

}  // namespace

CInputScript& CInputScript::Wait(int frames)
{
    // A negative count adds nothing, so the frame never runs backwards.
    frame += uint32_t(frames > 0 ? frames : 0);
    return *this;
}

CInputScript& CInputScript::KeyDown(int key)
{
    Add(plat::WM_KEYDOWN, plat::WPARAM(key), 1);
    return *this;
}

CInputScript& CInputScript::KeyUp(int key)
{
    Add(plat::WM_KEYUP, plat::WPARAM(key), kKeyUpBits);
    return *this;
}

CInputScript& CInputScript::Key(int key) { return KeyDown(key).KeyUp(key); }

CInputScript& CInputScript::Chord(int modifier, int key) { return KeyDown(modifier).Key(key).KeyUp(modifier); }

CInputScript& CInputScript::Type(const std::string& text)
{
    for (const char c : text) {
        // A letter's key code is its capital: "a" presses key 65 while the character message
        // carries 97. No Shift is pressed for capitals.
        const int key = std::toupper(static_cast<unsigned char>(c));
        KeyDown(key);
        Add(plat::WM_CHAR, plat::WPARAM(static_cast<unsigned char>(c)), 1);
        Wait(kTypingFrames).KeyUp(key).Wait(kTypingFrames);
    }
    return *this;
}

void CInputScript::AddMouse(uint32_t message, plat::WPARAM buttons, int guiX, int guiY)
{
    // Width scales both axes because a 4:3 window has one scale: 640 pixels wide, GUI point (640,
    // 480) becomes (320, 240).
    Add(message, buttons, plat::MakeLParam(guiX * windowWidth / kGuiWidth, guiY * windowWidth / kGuiWidth));
}

CInputScript& CInputScript::Move(int guiX, int guiY)
{
    AddMouse(plat::WM_MOUSEMOVE, 0, guiX, guiY);
    return *this;
}

CInputScript& CInputScript::Click(int guiX, int guiY)
{
    Move(guiX, guiY);
    AddMouse(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, guiX, guiY);
    AddMouse(plat::WM_LBUTTONUP, 0, guiX, guiY);
    return *this;
}

CInputScript& CInputScript::RightClick(int guiX, int guiY)
{
    Move(guiX, guiY);
    AddMouse(plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, guiX, guiY);
    AddMouse(plat::WM_RBUTTONUP, 0, guiX, guiY);
    return *this;
}

CInputScript& CInputScript::Drag(int fromX, int fromY, int toX, int toY)
{
    Move(fromX, fromY);
    AddMouse(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, fromX, fromY);
    for (int step = 1; step <= kDragSteps; ++step) {
        Wait(1);
        // Multiplying before dividing makes the last step land exactly on the target: 0 to 50 goes
        // 12, 25, 37, 50.
        AddMouse(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, fromX + (toX - fromX) * step / kDragSteps,
                 fromY + (toY - fromY) * step / kDragSteps);
    }
    Wait(1);
    AddMouse(plat::WM_LBUTTONUP, 0, toX, toY);
    return *this;
}

CInputScript& CInputScript::Append(const CInputScript& later)
{
    // Works on copies, leaving `later` unchanged: its act at frame 3, appended at frame 10,
    // happens at 13.
    for (SAct act : later.acts) {
        act.frame += frame;
        acts.push_back(act);
    }
    frame += later.frame;
    return *this;
}

std::string CInputScript::Text() const
{
    std::string text = "# written by the test\n";
    for (const SAct& act : acts)
        text += std::to_string(act.frame) + ' ' + CInputRecording::KindName(act.message) + ' ' +
                std::to_string(act.wParam) + ' ' + std::to_string(act.lParam) + '\n';
    return text;
}

}  // namespace gametest
