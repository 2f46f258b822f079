#include "app/windows/LoadWnd.h"

#include <cstring>

#include "app/save/VyxLoadSave.h"
#include "app/windows/FrontEndControls.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

namespace {

constexpr const char* kLoadWndClassName = "CLoadWnd";
constexpr int kLoadOpeners = 3;
// By opener mode: the load of a strategic save, of a tactical save, cancel.
constexpr int kStrategicLoads[kLoadOpeners] = {50, 59, 40};
constexpr int kTacticalLoads[kLoadOpeners] = {51, 60, 41};
constexpr int kLoadCancels[kLoadOpeners] = {47, 56, 39};

bool IsLoadOpener(int mode) { return mode >= 0 && mode < kLoadOpeners; }

}  // namespace

CLoadWnd::CLoadWnd(const char* fileName, DesktopWnd* desktop) : CSaveListWnd(desktop, "ListboxLoad", "ButtonLoad")
{
    Load(fileName);
}

void CLoadWnd::GetClassName(tvk::CString& name) const { name = kLoadWndClassName; }

bool CLoadWnd::IsClass(const char* name) const { return name && std::strcmp(name, kLoadWndClassName) == 0; }

bool CLoadWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CLoadWnd::RegisterHandlers()
{
    AddSwallowingHandler(gnSelectionChanged, "ListboxLoad");
    CSaveListWnd::RegisterHandlers();
}

void CLoadWnd::Confirm()
{
    CVyxLoadSave* saves = GetSaveManager();
    if (!saves) return;
    saves->SelectSave(SelectedRow());
    const bool tactical = saves->GetSelectedSaveType() != stStrategic;
    if (!IsLoadOpener(openerMode)) {
        PostWindowCommand(*this, kNoHandlerCommand);
        return;
    }
    // A save another root sealed, or one changed since, is refused here with
    // the save manager's message, before the game is left for the load.
    if (!saves->CheckSelectedSave(tactical ? stTactical : stStrategic)) return;
    PostWindowCommand(*this, tactical ? kTacticalLoads[openerMode] : kStrategicLoads[openerMode]);
}

void CLoadWnd::Cancel()
{
    PostWindowCommand(*this, IsLoadOpener(openerMode) ? kLoadCancels[openerMode] : kNoHandlerCommand);
}
