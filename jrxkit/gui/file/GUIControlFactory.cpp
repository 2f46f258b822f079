#include "jrxkit/gui/file/GUIControlFactory.h"

#include "jrxkit/gui/controls/GUIControlClasses.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The control keywords are one run of the keyword list.
constexpr int kFirst = gkCONTROL, kLast = gkTREE_LOG;
constexpr int kFirstClassKeyword = gkDRAGGING_EDGE;

GUIControlFactory factories[kLast - kFirst + 1] = {};

bool IsPlain(int keyword) { return keyword >= kFirst && keyword < kFirstClassKeyword; }

// The classes of the controls library are installed before the table is
// first read or changed, so a change made afterwards stays.
void InstallClassesOnce()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    RegisterGUIControlClasses();
}

}  // namespace

bool IsGUIControlKeyword(int keyword) { return keyword >= kFirst && keyword <= kLast; }

CGUIControl* CreateGUIControl(int keyword, CGUIWnd* parent)
{
    InstallClassesOnce();
    if (IsPlain(keyword)) return new CGUIControl(parent);
    if (!IsGUIControlKeyword(keyword) || !factories[keyword - kFirst]) return nullptr;
    return factories[keyword - kFirst](parent);
}

void SetGUIControlFactory(int keyword, GUIControlFactory factory)
{
    InstallClassesOnce();
    if (IsGUIControlKeyword(keyword) && !IsPlain(keyword)) factories[keyword - kFirst] = factory;
}
