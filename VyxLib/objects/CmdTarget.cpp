#include "VyxLib/objects/CmdTarget.h"

#include <algorithm>

namespace {

// A drag starts once the cursor is this far from the press (GUI units).
constexpr int64_t kDragDistance = 5;

}  // namespace

const char* CCmdTarget::GetClassName() const { return "CCmdTarget"; }

bool CCmdTarget::IsKindOf(const char*) const { return false; }

CCmdTarget::~CCmdTarget()
{
    while (GetParentCount() > 0) GetParent(0)->RemoveChild(this);
    while (!children.empty()) RemoveChild(children.back());
}

void CCmdTarget::OnLinked(CCmdTarget* node)
{
    for (size_t i = 0; i < children.size(); ++i) children[i]->OnLinked(node);
}

void CCmdTarget::OnUnlinked(CCmdTarget* node)
{
    for (size_t i = 0; i < children.size(); ++i) children[i]->OnUnlinked(node);
}

int CCmdTarget::OnLButtonUp(int, int) { return 0; }
int CCmdTarget::OnLButtonDown(int, int) { return 0; }
int CCmdTarget::OnLButtonDblClk(int, int) { return 0; }
int CCmdTarget::OnMButtonUp(int, int) { return 0; }
int CCmdTarget::OnMButtonDown(int, int) { return 0; }
int CCmdTarget::OnMButtonDblClk(int, int) { return 0; }
int CCmdTarget::OnRButtonUp(int, int) { return 0; }
int CCmdTarget::OnRButtonDown(int, int) { return 0; }
int CCmdTarget::OnRButtonDblClk(int, int) { return 0; }
int CCmdTarget::OnMouseMove(int, int) { return 0; }
int CCmdTarget::OnMouseWheel(int) { return 0; }
int CCmdTarget::OnKeyDown(int, uint16_t, uint8_t, bool, bool, bool) { return 0; }
int CCmdTarget::OnKeyUp(int, bool, bool, bool) { return 0; }
int CCmdTarget::OnChar(int, int) { return 0; }
void CCmdTarget::OnUpdate(bool) {}
void CCmdTarget::OnPressStart() {}
void CCmdTarget::OnDrag(int, int) {}
void CCmdTarget::OnPressEnd() {}

// ---- links ----

void CCmdTarget::AddChild(CCmdTarget* child, bool atFront, bool keepOthers)
{
    if (!child) return;
    if (!keepOthers && child->GetParent(-1)) return;
    children.insert(atFront ? children.begin() : children.end(), child);
    child->RecordParent(this);
    child->OnLinked(child);
}

void CCmdTarget::LinkChild(CCmdTarget* child, bool atFront, bool keepOthers)
{
    if (!child) return;
    if (!keepOthers)
        if (CCmdTarget* current = child->GetParent(-1)) current->RemoveChild(child);
    AddChild(child, atFront, keepOthers);
}

void CCmdTarget::RemoveChild(CCmdTarget* child)
{
    const auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end()) return;
    child->ForgetParent(this);
    children.erase(found);
    child->OnUnlinked(child);
}

void CCmdTarget::RecordParent(CCmdTarget* newParent)
{
    if (!severalParents && parent) {
        parents = {parent, newParent};
        parent = nullptr;
        severalParents = true;
    } else if (severalParents) {
        parents.push_back(newParent);
    } else {
        parent = newParent;
    }
}

void CCmdTarget::ForgetParent(CCmdTarget* oldParent)
{
    if (!severalParents) {
        parent = nullptr;
        return;
    }
    const auto found = std::find(parents.begin(), parents.end(), oldParent);
    if (found != parents.end()) parents.erase(found);
}

CCmdTarget* CCmdTarget::GetParent(int index) const
{
    if (!severalParents) return parent;
    if (index < 0) {
        if (!busy) return parents.empty() ? nullptr : parents.front();
        for (CCmdTarget* candidate : parents)
            if (candidate->busy) return candidate;
        return nullptr;
    }
    return size_t(index) < parents.size() ? parents[index] : nullptr;
}

int CCmdTarget::GetParentCount() const
{
    if (severalParents) return int(parents.size());
    return parent ? 1 : 0;
}

CCmdTarget* CCmdTarget::GetChild(int index) const
{
    return index >= 0 && size_t(index) < children.size() ? children[index] : nullptr;
}

// ---- routing ----

void CCmdTarget::RunStep(EStep step, int x, int y)
{
    switch (step) {
    case EStep::Press:
        pressX = x;
        pressY = y;
        pressed = true;
        dragging = false;
        OnPressStart();
        break;
    case EStep::Release:
        pressed = false;
        dragging = false;
        OnPressEnd();
        break;
    case EStep::Drag: {
        const int64_t dx = int64_t(x) - pressX, dy = int64_t(y) - pressY;
        if (pressed && !dragging && dx * dx + dy * dy >= kDragDistance * kDragDistance) dragging = true;
        if (dragging) OnDrag(x, y);
        break;
    }
    case EStep::None: break;
    }
}

template <class Handler>
int CCmdTarget::RunOwnHandler(EStep step, int x, int y, const Handler& handler)
{
    if (step != EStep::None) RunStep(step, x, y);
    return handler(*this);
}

template <class Handler>
int CCmdTarget::Route(EStep step, int x, int y, const Handler& handler)
{
    busy = true;
    int result = 0;
    if (!IsEnabled()) {
        busy = false;
        return 0;
    }
    const bool handleAfterChildren = HandlesAfterChildren();
    if (!handleAfterChildren) result = RunOwnHandler(step, x, y, handler);
    if (result != 1 && !children.empty() && RoutesToChildren())
        for (size_t i = 0; i < children.size(); ++i) {
            result = children[i]->Route(step, x, y, handler);
            if (result == 1) break;
        }
    if (handleAfterChildren && result != 1) result = RunOwnHandler(step, x, y, handler);
    busy = false;
    return result;
}

int CCmdTarget::RouteLButtonUp(int x, int y)
{
    return Route(EStep::Release, x, y, [=](CCmdTarget& node) { return node.OnLButtonUp(x, y); });
}

int CCmdTarget::RouteLButtonDown(int x, int y)
{
    return Route(EStep::Press, x, y, [=](CCmdTarget& node) { return node.OnLButtonDown(x, y); });
}

int CCmdTarget::RouteLButtonDblClk(int x, int y)
{
    return Route(EStep::None, x, y, [=](CCmdTarget& node) { return node.OnLButtonDblClk(x, y); });
}

int CCmdTarget::RouteMButtonUp(int x, int y)
{
    return Route(EStep::Release, x, y, [=](CCmdTarget& node) { return node.OnMButtonUp(x, y); });
}

int CCmdTarget::RouteMButtonDown(int x, int y)
{
    return Route(EStep::Press, x, y, [=](CCmdTarget& node) { return node.OnMButtonDown(x, y); });
}

int CCmdTarget::RouteMButtonDblClk(int x, int y)
{
    return Route(EStep::None, x, y, [=](CCmdTarget& node) { return node.OnMButtonDblClk(x, y); });
}

int CCmdTarget::RouteRButtonUp(int x, int y)
{
    return Route(EStep::Release, x, y, [=](CCmdTarget& node) { return node.OnRButtonUp(x, y); });
}

int CCmdTarget::RouteRButtonDown(int x, int y)
{
    return Route(EStep::Press, x, y, [=](CCmdTarget& node) { return node.OnRButtonDown(x, y); });
}

int CCmdTarget::RouteRButtonDblClk(int x, int y)
{
    return Route(EStep::None, x, y, [=](CCmdTarget& node) { return node.OnRButtonDblClk(x, y); });
}

int CCmdTarget::RouteMouseMove(int x, int y)
{
    return Route(EStep::Drag, x, y, [=](CCmdTarget& node) { return node.OnMouseMove(x, y); });
}

int CCmdTarget::RouteMouseWheel(int delta)
{
    return Route(EStep::None, 0, 0, [=](CCmdTarget& node) { return node.OnMouseWheel(delta); });
}

int CCmdTarget::RouteKeyDown(int key, uint16_t repeat, uint8_t keyFlags, bool shift, bool alt, bool ctrl)
{
    return Route(EStep::None, 0, 0,
                 [=](CCmdTarget& node) { return node.OnKeyDown(key, repeat, keyFlags, shift, alt, ctrl); });
}

int CCmdTarget::RouteKeyUp(int key, bool shift, bool alt, bool ctrl)
{
    return Route(EStep::None, 0, 0, [=](CCmdTarget& node) { return node.OnKeyUp(key, shift, alt, ctrl); });
}

int CCmdTarget::RouteChar(int character, int flags)
{
    return Route(EStep::None, 0, 0, [=](CCmdTarget& node) { return node.OnChar(character, flags); });
}

void CCmdTarget::RouteUpdate(bool skip)
{
    // No handler's answer counts, so every enabled node is reached.
    Route(EStep::None, 0, 0, [=](CCmdTarget& node) {
        node.OnUpdate(skip);
        return 0;
    });
}
