#include "jrxkit/core/services/GUIWndManager.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/timers/Timer.h"
#include "platform/Clock.h"
#include "platform/window/Messages.h"

#include <GL/gl.h>

CGUIWndManager::CGUIWndManager(const char*, const char*) {}

CGUIWndManager::~CGUIWndManager() = default;

int CGUIWndManager::OnEvent(int event, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e)
{
    if (eventObserver)
        eventObserver(event, a, b, c, d, e);
    switch (event) {
    case 1:
        if (!commands.empty()) {
            const SCommand command = commands.front();
            commands.pop_front();
            if (commandHandler)
                commandHandler(command);
        }
        break;
    case 2:
        ++quitRequests;
        if (acceptQuit && window)
            plat::PostMessage(window->GetHandle(), 0x8002, 0, 0);
        break;
    case 14: keys[a & 0xFF] = 1; break;
    case 15: keys[a & 0xFF] = 0; break;
    default: break;
    }
    return 0;
}

void CGUIWndManager::BindWindow(DesktopWnd* bound, ConfigFile* config)
{
    window = bound;
    frameLimit = config && config->IsInt("fpslimit") ? config->GetInt("fpslimit") : 500;
}

void CGUIWndManager::StepTimers(jrx::CTimer& guiTimers)
{
    uint32_t elapsed = guiTimers.Elapsed();
    if (frameLimit > 0) {
        const uint32_t minimum = uint32_t(1000 / frameLimit);
        if (elapsed < minimum) {
            plat::SleepMs(minimum - elapsed);
            elapsed += guiTimers.Elapsed();
        }
    }
    lastStepMs = elapsed;
    guiTimers.Advance(elapsed);
}

void CGUIWndManager::QueueCommand(int command, int parameter, int extra)
{
    commands.push_back(SCommand{command, parameter, extra});
}

void CGUIWndManager::RenderPass()
{
    ++renderedFrames;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawHandler)
        drawHandler();
    if (window && rootWindow.titleChanged) {
        window->SetTitle(rootWindow.title);
        rootWindow.titleChanged = false;
    }
    if (window)
        plat::SwapBuffers(window->GetHandle());
}

void CGUIWndManager::RedrawPass()
{
    RenderPass();
}

int CGUIWndManager::MessageBox(const std::u16string& text, const std::u16string& caption, int style)
{
    dialogCalls.push_back(SDialogCall{dkMessageBox, text, caption, style, {}});
    return dialogAnswer;
}

int CGUIWndManager::QuestionBox(const std::u16string& text, const std::u16string& caption, int style)
{
    dialogCalls.push_back(SDialogCall{dkQuestionBox, text, caption, style, {}});
    return dialogAnswer;
}

int CGUIWndManager::InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input)
{
    dialogCalls.push_back(SDialogCall{dkInputBox, prompt, caption, 0, input});
    return dialogAnswer;
}

CMemoryStats& CGUIWndManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "GUIWndManager");
    return stats;
}
