/*
 * Gives the two battle panels their class names at run time and keeps the minimap's loaded
 * picture. IsClass matches a panel's own name alone, while IsKindOf passes any other name up to
 * CGUIControl.
 */
#include "TactGameLib/services/BattleOverlays.h"

#include <cstring>

namespace {

// A null name matches nothing and never reaches strcmp, which needs valid strings.
bool Named(const char* name, const char* expected) { return name && std::strcmp(name, expected) == 0; }

}  // namespace

CMiniMapPanel::CMiniMapPanel(CGUIWnd* parent) : CGUIControl(parent) { SetTypeContainer(); }

void CMiniMapPanel::GetClassName(tvk::CString& name) const { name = "CMiniMapPanel"; }

bool CMiniMapPanel::IsClass(const char* name) const { return Named(name, "CMiniMapPanel"); }

bool CMiniMapPanel::IsKindOf(const char* name) const { return IsClass(name) || CGUIControl::IsKindOf(name); }

void CMiniMapPanel::Load(const std::string& name, int32_t levels)
{
    loadedName = name;
    levelCount = levels;
    // A level chosen for the previous picture must not carry over.
    level = 0;
}

CRadialInfo::CRadialInfo(CGUIWnd* parent) : CGUIControl(parent) { SetTypeContainer(); }

void CRadialInfo::GetClassName(tvk::CString& name) const { name = "CRadialInfo"; }

bool CRadialInfo::IsClass(const char* name) const { return Named(name, "CRadialInfo"); }

bool CRadialInfo::IsKindOf(const char* name) const { return IsClass(name) || CGUIControl::IsKindOf(name); }
