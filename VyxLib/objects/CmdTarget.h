#pragma once
// CCmdTarget: a node of an input-routing tree of the game shell. A window
// hands each mouse, key and per-frame event to the root's Route operation;
// the event travels down the tree in a fixed order until a handler answers 1
// (handled). The shell's own class, beside the toolkit's CGUICmdTarget.
//
// Links: nodes never own each other; whoever creates a node deletes it. A
// node can hang below several parents at once (AddChild with `keepOthers`);
// inside a routing pass GetParent(-1) answers the parent the event came
// through, so a node shared by two subtrees knows which one is asking.
// Destroying a node unlinks it from every parent and unlinks its children.
//
// Routing of a node N (every Route operation):
//   - N is skipped (answer 0) while IsEnabled answers false, its subtree too;
//   - with HandlesAfterChildren false N's own handler runs first;
//   - with RoutesToChildren the children follow in link order, stopping at
//     the first that answers 1;
//   - with HandlesAfterChildren true N's own handler runs last, unless a
//     child handled the event.
// A node is born enabled, routing to its children and handling after them.
// Press routes record the press position and call OnPressStart, release
// routes end the press and call OnPressEnd, and mouse moves notice a drag
// (a move of 5 or more GUI units from the press) and then call OnDrag on
// every move until the release. These steps run on every node the event
// visits before it is handled, just before that node's handler. The
// per-frame update reaches every enabled node and has no answer.
//
// Linking and unlinking must not run inside a routing pass over the same
// child list. Main thread only.
#include <cstdint>
#include <vector>

#include "VyxLib/objects/ClassIdentity.h"

class CCmdTarget : public CClassIdentity {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // "CCmdTarget"; its kind-of list is empty, so IsKindOf answers false for
    // every name, "CCmdTarget" included.
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    // Unlinks the node from each parent, then its children from it (the last
    // first); deletes none of them.
    virtual ~CCmdTarget();

    // Called on a child just linked or unlinked with the child itself; the
    // base passes the call on to every child of the node.
    virtual void OnLinked(CCmdTarget* node);
    virtual void OnUnlinked(CCmdTarget* node);
    virtual bool IsEnabled() const { return enabled; }
    virtual bool RoutesToChildren() const { return routeToChildren; }
    virtual bool HandlesAfterChildren() const { return afterChildren; }

    // Event handlers: 1 means handled and stops the routing; the base
    // handles nothing. x and y are GUI coordinates of the cursor, `delta` the
    // wheel notches, shift/alt/ctrl the GUI manager's modifier states.
    virtual int OnLButtonUp(int x, int y);
    virtual int OnLButtonDown(int x, int y);
    virtual int OnLButtonDblClk(int x, int y);
    virtual int OnMButtonUp(int x, int y);
    virtual int OnMButtonDown(int x, int y);
    virtual int OnMButtonDblClk(int x, int y);
    virtual int OnRButtonUp(int x, int y);
    virtual int OnRButtonDown(int x, int y);
    virtual int OnRButtonDblClk(int x, int y);
    virtual int OnMouseMove(int x, int y);
    virtual int OnMouseWheel(int delta);
    virtual int OnKeyDown(int key, uint16_t repeat, uint8_t keyFlags, bool shift, bool alt, bool ctrl);
    virtual int OnKeyUp(int key, bool shift, bool alt, bool ctrl);
    virtual int OnChar(int character, int flags);
    // `skip` is set while the routing window is not active.
    virtual void OnUpdate(bool skip);
    virtual void OnPressStart();
    virtual void OnDrag(int x, int y);
    virtual void OnPressEnd();

    // Links `child` first (`atFront`) or last and records this node as one
    // of its parents, then calls child->OnLinked(child). Without
    // `keepOthers` nothing happens when the child already has a current
    // parent. With it the child may stand twice in the list.
    void AddChild(CCmdTarget* child, bool atFront, bool keepOthers);
    // Without `keepOthers` first takes the child away from its current
    // parent, so the child moves here; then AddChild.
    void LinkChild(CCmdTarget* child, bool atFront, bool keepOthers);
    // Unlinks the first occurrence of `child` and calls
    // child->OnUnlinked(child); nothing when it is no child of this node.
    void RemoveChild(CCmdTarget* child);
    // `index` -1 (any negative value): the current parent, that is inside a
    // routing pass the first parent the event is passing through, outside
    // one the first parent. 0 or more: that entry of the parent list, null
    // beyond it. A node with one parent answers it for every index; null
    // without parents.
    CCmdTarget* GetParent(int index) const;
    int GetParentCount() const;
    int GetChildCount() const { return int(children.size()); }
    CCmdTarget* GetChild(int index) const;

    // Routing entries (see the header comment); each answers 1 when some
    // node handled the event, else 0.
    int RouteLButtonUp(int x, int y);
    int RouteLButtonDown(int x, int y);
    int RouteLButtonDblClk(int x, int y);
    int RouteMButtonUp(int x, int y);
    int RouteMButtonDown(int x, int y);
    int RouteMButtonDblClk(int x, int y);
    int RouteRButtonUp(int x, int y);
    int RouteRButtonDown(int x, int y);
    int RouteRButtonDblClk(int x, int y);
    int RouteMouseMove(int x, int y);
    int RouteMouseWheel(int delta);
    int RouteKeyDown(int key, uint16_t repeat, uint8_t keyFlags, bool shift, bool alt, bool ctrl);
    int RouteKeyUp(int key, bool shift, bool alt, bool ctrl);
    int RouteChar(int character, int flags);
    void RouteUpdate(bool skip);

    void SetEnabled(bool flag) { enabled = flag; }
    void SetRouteToChildren(bool flag) { routeToChildren = flag; }
    void SetHandleAfterChildren(bool flag) { afterChildren = flag; }
    // Set while an event is being routed through this node.
    bool IsBusy() const { return busy; }
    bool IsPressed() const { return pressed; }
    bool IsDragging() const { return dragging; }
    bool HasSeveralParents() const { return severalParents; }

private:
    enum class EStep { None, Press, Release, Drag };

    template <class Handler>
    int Route(EStep step, int x, int y, const Handler& handler);
    // The press, release or drag step before a node's own handler.
    void RunStep(EStep step, int x, int y);
    template <class Handler>
    int RunOwnHandler(EStep step, int x, int y, const Handler& handler);
    void RecordParent(CCmdTarget* newParent);
    void ForgetParent(CCmdTarget* oldParent);

    bool busy = false;
    bool enabled = true;
    bool routeToChildren = true;
    bool afterChildren = true;
    // Once set it stays set: `parents` then holds every parent, in link
    // order, and `parent` is unused.
    bool severalParents = false;
    bool dragging = false;
    bool pressed = false;
    CCmdTarget* parent = nullptr;
    std::vector<CCmdTarget*> parents;
    std::vector<CCmdTarget*> children;
    int32_t pressX = 0, pressY = 0;
};
