#pragma once
// CGUICmdTarget: the second class of the GUI chain. It adds what takes part
// in input: the hidden, disabled, active and focus states, the routing of an
// input event from an object down to its children, the notifications sent
// to the parent (codes of EGUINotification), activation of children, the
// hand-over of a dragged control, and thin wrappers around the window
// manager's timers, shortcuts and message dialogs.
//
// Input operations answer 1 when the event was not consumed and 0 when it
// was; children are offered an event before their parent acts on it.
// Notifications go to the parent's OnNotify (a top-level object is its own
// parent, so it receives its own codes). Most virtual operations are hooks
// given meaning by the drawable and the window classes. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "jrxkit/gui/base/GUIHierarchyObject.h"
#include "tvk/strings/MLString.h"

class CGUICmdTarget : public CGUIHierarchyObject {
public:
    using TimerCallback = std::function<void(CGUICmdTarget* owner, int periods)>;
    using AcceleratorCallback = std::function<void(CGUICmdTarget* window)>;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // Removes this object's shortcuts and timers from the manager.
    ~CGUICmdTarget() override;
    // Also clears the active child.
    void DeleteChildren() override;
    // The active child stays on the same child: its index drops by one when
    // an earlier child goes and becomes -1 when the active child itself goes.
    // The removed subtree takes this tree's focus control and dragged
    // control with it (the drag ends; a control dragged out of the subtree
    // goes back into it first), since it may outlive the tree.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;

    // Top-level: nothing, answers true. Otherwise the parent's OnNotify.
    virtual bool NotifyParent(const tvk::CString& name, int code, CGUICmdTarget* sender);
    virtual bool CanActivateByClick() { return true; }
    // Per-frame update of the visible top windows; nothing here.
    virtual void Update() {}
    // Answers whether the notification was handled; false here.
    virtual bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender);
    // Marks the object initialised, then the second post-load hook (when
    // enabled) and the first.
    void PostLoad() override;
    virtual void PostLoadHook() {}
    virtual void PostLoadHook2() {}
    virtual void OnTopLevelDeactivated() = 0;

    // The input entry: releases first go to ReleaseButton; with a focus
    // child only that child processes the event, and a press outside it
    // reaches it as gePressOutside and is answered as consumed.
    virtual int DispatchInput(int kind, int x, int y, int flags);
    virtual bool IsMoving() const { return false; }
    virtual bool IsDragging() const { return false; }
    // active = 1, code 18 with `notify`, then Refresh.
    virtual void Activate(bool notify);
    virtual void Deactivate(bool notify);
    virtual bool IsActive() const { return active != 0; }
    virtual void Hide();
    virtual void Show();
    // Answers the old disabled flag. `drawChildrenWhenDisabled` is the
    // drawable's; kept by the drawable.
    virtual bool Disable(bool drawChildrenWhenDisabled);
    virtual void Enable();

    // Drag and move operations of the drawable.
    virtual void RecordLeftPress(int x, int y) = 0;
    virtual void RecordRightPress(int x, int y) = 0;
    // The control being dragged in the top-level object when there is one;
    // null when this object is not drag-enabled or the drag did not start;
    // this object when BeginDragAt started it.
    virtual CGUICmdTarget* BeginDrag(bool notify);
    virtual void TryBeginMove(int x, int y, bool notify) = 0;
    // Answers whether a drag started.
    virtual bool BeginDragAt(int x, int y, bool notify) = 0;
    virtual void BeginDragOnRelease(int kind, int x, int y, bool notify) = 0;
    virtual void OnMouseLeave() {}
    virtual bool CanDrop(CGUICmdTarget* control, int x, int y) = 0;
    // 1: the drop is accepted.
    virtual int OnDrop(CGUICmdTarget* control);
    virtual void MoveTo(int x, int y) = 0;
    // Called on each press with the click-timer slot of the pressed button;
    // true for the second press of a double press.
    virtual bool IsDoubleClick(int32_t& timerId) = 0;

    // Click tests: 1 lets the click send its codes 26 to 34.
    virtual int TestLeftRelease(int x, int y);
    virtual int TestLeftPress(int x, int y);
    virtual int TestLeftDouble(int x, int y);
    virtual int TestMiddleRelease(int x, int y);
    virtual int TestMiddlePress(int x, int y);
    virtual int TestMiddleDouble(int x, int y);
    virtual int TestRightRelease(int x, int y);
    virtual int TestRightPress(int x, int y);
    virtual int TestRightDouble(int x, int y);
    // Click hooks, empty here.
    virtual void OnLeftPress(int x, int y);
    virtual void OnLeftRelease(int x, int y);
    virtual void OnLeftDouble(int x, int y);
    virtual void OnMiddlePress(int x, int y);
    virtual void OnMiddleRelease(int x, int y);
    virtual void OnMiddleDouble(int x, int y);
    virtual void OnRightPress(int x, int y);
    virtual void OnRightRelease(int x, int y);
    virtual void OnRightDouble(int x, int y);

    virtual void OnMouseMove(int dx, int dy) = 0;
    virtual void OnHover(int x, int y, bool inside) = 0;
    virtual void OnMoveDrag(int x, int y, bool inside) = 0;
    virtual bool IsLeftPressPending() const = 0;
    // Keyboard and wheel hooks: 1, not consumed.
    virtual int OnKeyUp(int key);
    virtual int OnKeyDown(int key, int count, int flags);
    virtual int OnChar(int character, int flags);
    virtual int OnWheelInside(int delta);
    virtual int OnWheel(int delta);
    // Absolute GUI coordinates; `withChildParts` also counts children that
    // reach outside their parent.
    virtual bool HitTest(int x, int y, bool withChildParts) = 0;
    // The message dialog of kind 4 on dialog 0, then Show; its answer.
    virtual int ShowMessageKind4(const tvk::CMLString& caption, const tvk::CMLString& text, void* context);
    virtual bool CanLoseActivation() { return true; }
    virtual void SetPostLoadHookEnabled(bool enabled) = 0;
    virtual void SetDirty(bool dirty) = 0;
    virtual void HandleKeyBinding(int, int, bool) {}
    virtual void StopMoving() = 0;
    virtual CGUIHierarchyObject* GetLogicalParentOf() { return GetLogicalParent(); }
    // The drag source parent for the control being dragged, else the parent.
    virtual CGUIHierarchyObject* GetLogicalParent();
    virtual int ProcessInput(int kind, int x, int y, int flags);
    virtual int DispatchToChild(int index, CGUICmdTarget* child, int kind, int x, int y, int flags);
    virtual void ReleaseButton(int kind, int x, int y, int flags) = 0;
    virtual void Refresh() = 0;
    virtual void OnHide() {}
    virtual void OnShow() {}
    virtual void OnDisable() {}
    virtual void OnEnable() {}
    virtual void IdleHook() {}
    virtual void UpdateHook() {}
    virtual void ExtraHook() {}
    bool IsIdleHookEnabled() const { return idleHook != 0; }
    bool IsUpdateHookEnabled() const { return updateHook != 0; }
    bool IsExtraHookEnabled() const { return extraHook != 0; }
    // True vetoes Show.
    virtual bool KeepsHidden() { return false; }
    // A top-level window shown is raised and activated; one that never takes
    // input (the tooltip) is only raised, so the window under the cursor keeps
    // its activation and its next click.
    virtual bool ActivatesWhenShown() const { return true; }
    virtual void UpdateGraphicsTree() = 0;

    // Geometry of the drawable, which the drag hand-over keeps on screen.
    virtual int GetPosX() const = 0;
    virtual int GetPosY() const = 0;
    virtual void SetPosX(int x) = 0;
    virtual void SetPosY(int y) = 0;
    virtual int GetAbsoluteX() const = 0;
    virtual int GetAbsoluteY() const = 0;

    // Stores the focus flag. A top-level object becomes the manager's focus
    // window (clear: the manager has none); any other object becomes the
    // focus child of its top-level object (clear: that has none).
    void SetFocus(bool flag);
    bool HasFocus() const { return focus != 0; }
    CGUICmdTarget* GetFocusChild() const { return focusChild; }
    // Of the top-level object; null without one.
    CGUICmdTarget* GetDraggedControl() const;
    CGUIHierarchyObject* GetDragSourceParent() const;
    bool IsInDrop() const;
    void SetInDrop(bool flag) { inDrop = flag ? 1 : 0; }
    // Whether a release of `kind` ends the drag of the top-level object.
    bool IsDropRelease(int kind) const;
    // Hands `control` over to the top-level object for a drag (null ends the
    // drag, putting it back into its source with `returnToSource`); see the
    // algorithm in the source. Runs on the top-level object.
    void SetDraggedControl(CGUICmdTarget* control, bool returnToSource);
    // Moves the dragged control to the mouse and ends the drag; without
    // `returnToSource` the control is left without a parent for the caller
    // to place. Answers the control (null without a drag).
    CGUICmdTarget* DropDraggedControl(bool returnToSource);
    // Nothing when `child` is already active or is no child of this object.
    void SetActiveChild(CGUICmdTarget* child, bool notify);
    void ActivateChain(bool notify);
    int GetActiveChild() const { return activeChild; }
    void SetSelected(bool flag);
    bool IsSelected() const { return selected != 0; }
    int GetMouseX() const;
    int GetMouseY() const;

    // Shortcuts registered with the manager, bound to this object. Answer
    // the id, -1 without a manager; AddAcceleratorText also -1 for a text
    // that ParseKeyString refuses.
    int AddAccelerator(int key, int modifiers, AcceleratorCallback callback, bool runWhenDisabled);
    int AddAcceleratorText(const char* text, AcceleratorCallback callback, bool runWhenDisabled);
    void RemoveAccelerator(int id);
    void ForgetAccelerator(int id);
    const std::vector<int32_t>& GetAcceleratorIds() const { return acceleratorIds; }
    // GUI timers owned by this object (period in ms). Ids as the manager
    // gives them, -1 without a manager.
    int AddTimer(int period, const char* name, TimerCallback callback);
    int AddTimerOnce(int period, const char* name, TimerCallback callback);
    void RestartTimer(int period, int id);
    void RestartTimerOnce(int period, int id);
    void StopTimer(int id);
    void KillTimer(int id);
    bool HasTimer(int id) const;
    void ForgetTimer(int id);
    const std::vector<int32_t>& GetTimerIds() const { return timerIds; }
    // Message dialogs with this object as owner; Show follows the first two,
    // which hand the texts on whole: a text with a wide part shows it, one
    // with only its 8-bit part is a key the dialog looks up. The kind is a
    // mask handed to the dialog; the answer is its result.
    int ShowMessage(int kind, int dialog, const tvk::CMLString& caption, const tvk::CMLString& text, void* context);
    int ShowMessageAt(int kind, int dialog, int x, int y, const tvk::CMLString& caption, const tvk::CMLString& text,
                      void* context);
    int MessageBox(int kind, int dialog, const char* captionKey, const char* textKey, void* context, bool localise);

    // Parses a shortcut text (see ParseKeyString in keys/KeyNames.h).
    static bool ParseKeyString(const char* text, int& key, int& modifiers);

    bool IsHidden() const { return hidden != 0; }
    bool IsDisabled() const { return disabled != 0; }
    bool IsInitialised() const { return initialised != 0; }
    bool IsMovable() const { return movable != 0; }
    void SetMovable(bool flag) { movable = flag ? 1 : 0; }
    bool IsDragEnabled() const { return dragEnabled != 0; }
    void SetDragEnabled(bool flag) { dragEnabled = flag ? 1 : 0; }
    // 0: the left button drags, 1: the right.
    int GetDragButton() const { return dragButton; }
    void SetDragButton(int button) { dragButton = button; }
    bool ReturnsAfterDrop() const { return returnAfterDrop != 0; }
    void SetReturnAfterDrop(bool flag) { returnAfterDrop = flag ? 1 : 0; }
    int GetMouseOverActivation() const { return mouseOverActivation; }
    void SetMouseOverActivation(int mode) { mouseOverActivation = mode; }
    int GetDoubleClickTime() const { return doubleClickTime; }
    void SetDoubleClickTime(int ms) { doubleClickTime = ms; }
    void SetKillTimersOnDeactivate(bool flag) { killTimersOnDeactivate = flag ? 1 : 0; }
    int32_t GetLeftClickTimer() const { return leftClickTimer; }

protected:
    explicit CGUICmdTarget(DesktopWnd* desktop);
    // Copies the settings; drag state, timers, mouse-over activation, the
    // in-drop flag and the id lists start afresh.
    CGUICmdTarget(const CGUICmdTarget& other);

    // Sends `code` to the parent's OnNotify (nothing without a parent).
    void SendToParent(int code);
    CGUICmdTarget* ParentTarget() const { return static_cast<CGUICmdTarget*>(GetParent()); }
    CGUICmdTarget* TopTarget() const { return static_cast<CGUICmdTarget*>(GetTopLevel()); }
    CGUICmdTarget* ChildTarget(int index) const { return static_cast<CGUICmdTarget*>(GetChild(index)); }

    int32_t scrollTimer = -1;
    int32_t scrollPeriod = 100;
    uint8_t postLoadHook = 1;
    uint8_t idleHook = 1, updateHook = 1, extraHook = 1;
    uint8_t keepPositionOnMoveTo = 0, dropAtCentre = 0;

private:
    void ForgetSubtree(const CGUIHierarchyObject& removed);
    struct SButtonRoute;
    static const SButtonRoute kButtonRoutes[3];
    static const SButtonRoute* RouteOfPress(int kind);
    static const SButtonRoute* RouteOfRelease(int kind);

    int ProcessPress(const SButtonRoute& route, int result, int x, int y);
    int ProcessRelease(const SButtonRoute& route, int result, int x, int y);
    int ProcessWheel(int result, int delta);
    int ProcessKeyDown(int result, int x, int y, int flags);
    int ProcessDrop(int result, int x, int y);
    void ProcessMove(int dx, int dy);
    void ProcessPosition(int x, int y);
    void ActivateClickedChild(int index, CGUICmdTarget* child, int x, int y);
    bool IsBeingMoved() const;
    bool IsCursorInside();
    int RegisterTimer(int period, const char* name, TimerCallback callback, bool repeating);
    void KillLiveClickTimers();

    int32_t activeChild = -1;
    CGUICmdTarget* focusChild = nullptr;
    int32_t leftClickTimer = -1, middleClickTimer = -1, rightClickTimer = -1;
    int32_t doubleClickTime = 500;
    CGUICmdTarget* draggedControl = nullptr;
    CGUIHierarchyObject* dragSourceParent = nullptr;
    uint8_t pickingUp = 0;  // SetDraggedControl is taking its control out of its source
    int32_t dragSourceIndex = -1;
    std::vector<int32_t> acceleratorIds;
    std::vector<int32_t> timerIds;
    int32_t mouseOverActivation = 0;
    uint8_t initialised = 0;
    uint8_t selected = 0;
    uint8_t movable = 0;
    uint8_t dragEnabled = 0;
    int32_t dragButton = 0;
    uint8_t returnAfterDrop = 1;
    uint8_t focus = 0;
    uint8_t hidden = 0;
    uint8_t disabled = 0;
    uint8_t inDrop = 0;
    uint8_t active = 0;
    uint8_t killTimersOnDeactivate = 1;
};
