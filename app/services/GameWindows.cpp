#include "app/services/GameWindows.h"

#include <span>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "app/services/StandInCalls.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"

namespace {

// The command the loading screen posts when it finishes, by mode.
constexpr int kFinishCommands[] = {21, 65, 67, 70, 72, 53};
// The command the cinematics window posts at the end of its video, by mode.
constexpr int kCinematicsEndCommands[] = {10, 9, 11, 15, 76, 77, 78};

CGUIWnd* gCurrentStrategicWnd = nullptr;

std::string Number(int value) { return std::to_string(value); }

}  // namespace

CStandInGameWnd::CStandInGameWnd(const char* name, const char* file, DesktopWnd* desktop)
    : CGUIWnd(desktop), className(name), fileName(file)
{
    SetName(name);
    SetSavesSettings(true);
    CGUIWnd::Hide();
}

void CStandInGameWnd::GetClassName(tvk::CString& name) const { name = className.c_str(); }

bool CStandInGameWnd::IsClass(const char* name) const { return name && className == name; }

bool CStandInGameWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CStandInGameWnd::RecordCall(const std::string& call) const { standin::Record(className + " " + call); }

void CStandInGameWnd::Show()
{
    ++shows;
    done = false;
    standin::Record("Show " + className);
    CGUIWnd::Show();
}

void CStandInGameWnd::Hide()
{
    ++hides;
    standin::Record("Hide " + className);
    CGUIWnd::Hide();
}

void CStandInGameWnd::SetChannel(int value)
{
    channel = value;
    RecordCall("channel " + Number(value));
}

void CStandInGameWnd::SetProgress(int reportChannel, int value, const char* textId)
{
    if (IsHidden() || reportChannel != channel) return;
    records.push_back({{reportChannel, value}, textId ? textId : ""});
    RecordCall("progress " + Number(reportChannel) + " " + Number(value) + " " + records.back().text);
}

void CStandInGameWnd::SetMode(int value)
{
    mode = value;
    RecordCall("mode " + Number(value));
}

void CStandInGameWnd::SetMission(const CMission* value)
{
    mission = value;
    RecordCall(value ? "mission set" : "mission none");
}

void CStandInGameWnd::SetDebriefingPage() { RecordCall("debriefing"); }

void CStandInGameWnd::RunJob(int jobChannel, const std::function<int()>& job)
{
    RecordCall("RunJob " + Number(jobChannel));
    channel = jobChannel;
    done = false;
    job();
    // A job that ran another job through this screen (a victory's further
    // battle) has finished it already with that job's command.
    if (!done) Finish();
}

void CStandInGameWnd::RunMissionJob(int jobChannel, const CMission* jobMission, const std::function<int()>& job)
{
    mission = jobMission;
    RunJob(jobChannel, job);
}

void CStandInGameWnd::Finish()
{
    done = true;
    const std::span<const int> commands =
        className == standin::kCinematicsWnd ? std::span<const int>(kCinematicsEndCommands) : kFinishCommands;
    if (mode < 0 || mode >= static_cast<int>(commands.size())) return;
    const int command = commands[static_cast<size_t>(mode)];
    RecordCall("post " + Number(command));
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get())
        manager->GetCommandQueue().PushCommand(command, this, 0);
}

void CStandInGameWnd::Update()
{
    if (className == standin::kLoadingScreenWnd && !done) Finish();
    // No video plays here: a shown cinematic ends on its first update.
    if (className == standin::kCinematicsWnd && !done && !IsHidden()) Finish();
}

void CStandInGameWnd::SetCaller(int value) { RecordCall("caller " + Number(value)); }

void CStandInGameWnd::SetPage(int value) { RecordCall("page " + Number(value)); }

void CStandInGameWnd::RefreshMainMenu() { RecordCall("Refresh"); }

void CStandInGameWnd::ShowSystemMenu(bool show, bool restore)
{
    RecordCall(show ? "system menu on" : restore ? "system menu off restoring" : "system menu off");
}

void CStandInGameWnd::PauseClock()
{
    clockRunning = false;
    RecordCall("PauseClock");
}

void CStandInGameWnd::ResumeClock()
{
    clockRunning = true;
    RecordCall("ResumeClock");
}

void CStandInGameWnd::RequestPanel(int kind) { RecordCall("RequestPanel " + Number(kind)); }

void CStandInGameWnd::OpenFromTactical()
{
    RecordCall("OpenFromTactical");
    Show();
}

int CStandInGameWnd::SaveSettings(ConfigFile* node)
{
    node->AddOrSetInt("state", windowState);
    return 0;
}

int CStandInGameWnd::LoadSettings(ConfigFile* node)
{
    windowState = node->GetIntDefault("state", windowState);
    return 0;
}

namespace standin {

void SetCurrentStrategicWindow(CGUIWnd* window)
{
    gCurrentStrategicWnd = window;
    Record("current strategic window " + std::string(window ? window->GetName().CStr() : "none"));
}

CGUIWnd* CurrentStrategicWindow() { return gCurrentStrategicWnd; }

void ContinuePendingStratWindowSwitch() { Record("strategic window switch"); }

}  // namespace standin
