#pragma once
// A running application around a 1024 x 768 desktop window whose GUI counts
// its quit requests (and refuses them), and a script of steps that run one
// per frame of the nested loops: keys, pointer moves and checks. A script
// that leaves a dialog running ends the loop with the program's end message
// and fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/ModalTestDoubles.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace guitest {

class DialogFixture : public ::testing::Test {
protected:
    using Step = std::function<void()>;
    static constexpr int kStuckFrames = 200;

    DialogFixture()
    {
        plat::ClearMessageQueue();
        plat::ClearKeyStates();
        app.SetAnyVisible();
        config.AddOrSetBool("nosound", true);
        gui.Init(&desktop, &config);
        gui.SetFrameLimit(0);
        scripter = new CGUIWnd(&desktop);
        scripter->SetName("Scripter");
        scripter->SetRect(0, 0, 100, 100);
        gui.RegisterWindow(scripter);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    ~DialogFixture() override { plat::ClearMessageQueue(); }

    // Runs the steps one per frame from now on, also inside nested loops.
    void Script(std::vector<Step> steps)
    {
        plat::ClearMessageQueue();  // an end message a stuck run left
        script = std::move(steps);
        next = 0;
        idleFrames = 0;
        if (driver == -1) driver = scripter->AddTimer(10, "Script", [this](CGUICmdTarget*, int) { RunNextStep(); });
    }
    void RunNextStep()
    {
        if (next < script.size()) {
            // The input marker a newly registered window posts arrives.
            gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
            const size_t index = next++;
            script[index]();  // may open a dialog that runs further steps
            return;
        }
        if (++idleFrames == kStuckFrames) {
            ADD_FAILURE() << "a dialog is still running after the script";
            plat::PostMessage(nullptr, kQuitRunMessage, 0, 0);
        }
    }
    // A key press and release with the character it types.
    void Key(int key, char16_t character = 0)
    {
        desktop.OnKeyDown(plat::WPARAM(character) << 16 | plat::WPARAM(key), 1, 0);
        desktop.OnKeyUp(plat::WPARAM(key));
    }
    void MouseTo(int x, int y) { desktop.OnMouseMove(x - gui.GetCursorX(), y - gui.GetCursorY(), 0); }
    void ClickAt(int x, int y)
    {
        MouseTo(x, y);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
        desktop.OnLButtonUp(0);
    }

    SteppingCounter counter;
    BasicApp app{nullptr, "", &counter};
    ConfigFile config;
    DesktopWnd desktop{new SQuitCountingGUI, nullptr, nullptr, 0, 0, 1024, 768};
    SQuitCountingGUI& gui = static_cast<SQuitCountingGUI&>(*desktop.GetGUI());
    CGUIWnd* scripter = nullptr;  // the manager's
    std::vector<Step> script;
    size_t next = 0;
    int idleFrames = 0;
    int driver = -1;
};

}  // namespace guitest
