/*
 * Passes a window's mouse, key and character events into a CCmdTarget tree and turns the tree's
 * answers into the window's. Presses and double clicks are routed by the On hooks, which store the
 * answer for the matching Test method to read, so the hook has to run first. Releases may arrive
 * through either method, and the button's `down` flag lets just one of them reach the tree.
 */
#include "VyxLib/windows/CmdTargetWnd.h"

#include <cstring>

#include "VyxLib/objects/CmdTarget.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"

namespace {
constexpr const char* kCmdTargetWndClassName = "CCmdTargetWnd";
}

CCmdTargetWnd::CCmdTargetWnd(DesktopWnd* desktop) : CGUIWnd(desktop) {}

CCmdTargetWnd::~CCmdTargetWnd()
{
    if (ownsCommandRoot) delete commandRoot;
}

void CCmdTargetWnd::GetClassName(tvk::CString& name) const { name = kCmdTargetWndClassName; }

bool CCmdTargetWnd::IsClass(const char* name) const { return name && std::strcmp(name, kCmdTargetWndClassName) == 0; }

bool CCmdTargetWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CCmdTargetWnd::CreateCommandRoot()
{
    commandRoot = new CCmdTarget;
    ownsCommandRoot = true;
}

// `taken` is cleared before the root is tested, so an earlier answer cannot survive. `down` is set
// whatever the tree answers, so a press it refused still gets its release. A double click leaves
// `down` as it was.
void CCmdTargetWnd::ForwardPress(SButtonState& button, PressRoute route, bool setsDown)
{
    button.taken = false;
    if (!commandRoot) return;
    if (setsDown) button.down = true;
    button.taken = (commandRoot->*route)(GetMouseX(), GetMouseY()) == 1;
}

// `down` is cleared before the call, so a second request for the same release answers false. For
// example, TestLeftRelease forwards it, the tree answers 1 and the test returns 0; OnLeftRelease
// then finds `down` false and sends nothing.
bool CCmdTargetWnd::ForwardRelease(SButtonState& button, PressRoute route)
{
    if (!commandRoot || !button.down) return false;
    button.down = false;
    return (commandRoot->*route)(GetMouseX(), GetMouseY()) == 1;
}

void CCmdTargetWnd::OnLeftPress(int, int) { ForwardPress(leftButton, &CCmdTarget::RouteLButtonDown, true); }
void CCmdTargetWnd::OnLeftDouble(int, int) { ForwardPress(leftButton, &CCmdTarget::RouteLButtonDblClk, false); }
// A release a child consumed skips the click test: the hook forwards it then.
void CCmdTargetWnd::OnLeftRelease(int, int) { ForwardRelease(leftButton, &CCmdTarget::RouteLButtonUp); }
void CCmdTargetWnd::OnMiddlePress(int, int) { ForwardPress(middleButton, &CCmdTarget::RouteMButtonDown, true); }
void CCmdTargetWnd::OnMiddleDouble(int, int) { ForwardPress(middleButton, &CCmdTarget::RouteMButtonDblClk, false); }
void CCmdTargetWnd::OnMiddleRelease(int, int) { ForwardRelease(middleButton, &CCmdTarget::RouteMButtonUp); }
void CCmdTargetWnd::OnRightPress(int, int) { ForwardPress(rightButton, &CCmdTarget::RouteRButtonDown, true); }
void CCmdTargetWnd::OnRightDouble(int, int) { ForwardPress(rightButton, &CCmdTarget::RouteRButtonDblClk, false); }
void CCmdTargetWnd::OnRightRelease(int, int) { ForwardRelease(rightButton, &CCmdTarget::RouteRButtonUp); }

// Only reads what the last press hook stored; routing here as well would give the tree the same
// press twice.
int CCmdTargetWnd::TestLeftPress(int, int) { return TestAnswer(leftButton.taken); }
int CCmdTargetWnd::TestLeftDouble(int, int) { return TestAnswer(leftButton.taken); }
int CCmdTargetWnd::TestLeftRelease(int, int)
{
    return TestAnswer(ForwardRelease(leftButton, &CCmdTarget::RouteLButtonUp));
}
int CCmdTargetWnd::TestMiddlePress(int, int) { return TestAnswer(middleButton.taken); }
int CCmdTargetWnd::TestMiddleDouble(int, int) { return TestAnswer(middleButton.taken); }
int CCmdTargetWnd::TestMiddleRelease(int, int)
{
    return TestAnswer(ForwardRelease(middleButton, &CCmdTarget::RouteMButtonUp));
}
int CCmdTargetWnd::TestRightPress(int, int) { return TestAnswer(rightButton.taken); }
int CCmdTargetWnd::TestRightDouble(int, int) { return TestAnswer(rightButton.taken); }
int CCmdTargetWnd::TestRightRelease(int, int)
{
    return TestAnswer(ForwardRelease(rightButton, &CCmdTarget::RouteRButtonUp));
}

void CCmdTargetWnd::OnMouseMove(int dx, int dy)
{
    CGUIWnd::OnMouseMove(dx, dy);
    if (commandRoot) commandRoot->RouteMouseMove(GetMouseX(), GetMouseY());
}

int CCmdTargetWnd::OnWheelInside(int delta) { return commandRoot ? Answer(commandRoot->RouteMouseWheel(delta)) : 1; }

bool CCmdTargetWnd::ModifierDown(int key) const
{
    const CGUIWndManager* manager = GetManager();
    return manager && manager->IsKeyDown(key);
}

int CCmdTargetWnd::OnKeyDown(int key, int count, int flags)
{
    if (!commandRoot) return 1;
    // The count keeps its low 16 bits and the flags their low 8, so a count of 65537 arrives as 1.
    // The modifiers are read now, in the order Shift, Alt, Control; without a manager they count
    // as up.
    return Answer(commandRoot->RouteKeyDown(key, uint16_t(count), uint8_t(flags), ModifierDown(plat::VK_SHIFT),
                                            ModifierDown(plat::VK_MENU), ModifierDown(plat::VK_CONTROL)));
}

int CCmdTargetWnd::OnKeyUp(int key)
{
    if (!commandRoot) return 1;
    return Answer(commandRoot->RouteKeyUp(key, ModifierDown(plat::VK_SHIFT), ModifierDown(plat::VK_MENU),
                                          ModifierDown(plat::VK_CONTROL)));
}

int CCmdTargetWnd::OnChar(int character, int flags)
{
    return commandRoot ? Answer(commandRoot->RouteChar(character, flags)) : 1;
}

void CCmdTargetWnd::Update()
{
    if (!commandRoot) return;
    const CGUIWndManager* manager = GetManager();
    // Without a manager the window counts as not active, so the tree is passed true.
    commandRoot->RouteUpdate(!manager || manager->GetActiveWindow() != this);
}
