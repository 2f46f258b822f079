#pragma once
// A small window tree for the GUI tests: a desktop window with its window
// manager, a top-level test window at (100, 100), 300 x 200, and
// three controls in a row inside it, 50 x 30 each, whose hit test is their
// rectangle. Every notification that reaches a test object is recorded.
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace guitest {

struct SNote {
    std::string name;
    int code;
    CGUICmdTarget* sender;
};

// What a test object saw, in order: notifications and the input hooks.
struct SLog {
    std::vector<SNote> notes;
    std::vector<std::string> calls;

    std::vector<int> CodesFrom(const CGUICmdTarget* sender) const
    {
        std::vector<int> codes;
        for (const SNote& note : notes)
            if (note.sender == sender) codes.push_back(note.code);
        return codes;
    }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const SNote& note : notes) codes.push_back(note.code);
        return codes;
    }
};

// Records and answers as told; drops hit the rectangle.
template <class Base>
class CRecording : public Base {
public:
    using Base::Base;

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override
    {
        log.notes.push_back(SNote{name.CStr(), code, sender});
        return false;
    }
    bool CanDrop(CGUICmdTarget*, int x, int y) override { return this->HitTest(x, y, true); }
    int OnDrop(CGUICmdTarget*) override
    {
        log.calls.push_back("drop");
        return dropAnswer;
    }
    int OnChar(int character, int flags) override
    {
        log.calls.push_back("char " + std::to_string(character) + " " + std::to_string(flags));
        return charAnswer;
    }
    int OnKeyDown(int key, int count, int) override
    {
        log.calls.push_back("key " + std::to_string(key) + " " + std::to_string(count));
        return keyAnswer;
    }
    void OnMouseLeave() override { log.calls.push_back("leave"); }
    bool KeepsHidden() override { return keepsHidden; }

    SLog log;
    int dropAnswer = 1;
    int charAnswer = 1;
    int keyAnswer = 1;
    bool keepsHidden = false;
};

using CTestWnd = CRecording<CGUIWnd>;
using CTestControl = CRecording<CGUIControl>;

struct STree {
    STree()
    {
        top = std::make_unique<CTestWnd>(&desktop);
        top->SetName("TestWnd");
        top->SetRect(100, 100, 300, 200);
        for (int i = 0; i < 3; ++i) {
            auto* child = new CTestControl(top.get());
            child->SetName(("Child" + std::to_string(i)).c_str());
            top->AddChild(child, true);
            child->SetRect(10 + 60 * i, 10, 50, 30);
            children[i] = child;
        }
        top->PostLoad();
    }

    // Moves the manager's mouse to the GUI position (x, y) with a move event.
    void MoveCursorTo(int x, int y)
    {
        manager.OnEvent(geMouseMove, x - manager.GetCursorX(), y - manager.GetCursorY(), 0, 0, 1);
    }

    // The absolute centre of child `i`.
    static int CentreX(int i) { return 135 + 60 * i; }
    static int CentreY() { return 125; }

    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    CGUIWndManager& manager = *desktop.GetGUI();
    std::unique_ptr<CTestWnd> top;
    CTestControl* children[3] = {};
};

}  // namespace guitest
