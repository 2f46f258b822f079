/*
 * Builds the strategic test windows on demand and keeps one per kind, so repeated requests get the
 * same window, already loaded, registered and hidden.
 */
#include "VyxLib/tests/windows/StratTestWindows.h"

#include "jrxkit/core/desktop/DesktopWnd.h"

namespace wndtest {

namespace {

// The order is that of the kinds, which count from 1: kind 1 takes the first name and the first
// slot, kind 11 the last.
constexpr const char* kClassNames[CStratTestManager::kKinds] = {
    "CGeosphereWnd", "CBaseManagementWnd", "COverviewWnd", "CResearchWnd", "CManufactureWnd", "CStorageWnd",
    "CPeopleWnd",    "CSquadsWnd",         "CEquipmentWnd", "CDiplomacyWnd", "CLibraryWnd"};

}  // namespace

CTestStratWnd::CTestStratWnd(DesktopWnd* desktop, const char* name, const char* fileName)
    : CBasicGeosphereWnd(desktop), className(name)
{
    LoadFromFile(fileName);
    PostLoad();
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    Hide();
}

CGUIWnd* CStratTestManager::GetWindowByKind(int kind, bool existingOnly)
{
    if (kind < 1 || kind > kKinds) return nullptr;
    CTestStratWnd*& slot = windows[kind - 1];
    // With existingOnly set, an empty slot is answered with null and nothing is created.
    if (!slot && !existingOnly) {
        slot = new CTestStratWnd(GetDesktop(), kClassNames[kind - 1]);
        slot->SetKeyMapping(&GetKeyMapping());
    }
    return slot;
}

}  // namespace wndtest
