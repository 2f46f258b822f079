#pragma once
// CGUISelectBox: a drop-down chooser whose face is a copy of the chosen item
// ("SELECTBOX"). Its list "_List" (CGUISBList, read from an "SBLIST" block)
// holds the choices as buttons cloned from the list's templates; the face,
// the child "_PopUpButton", is a clone of the chosen item placed at
// ("PUB_POSX", "PUB_POSY"). Pressing the face opens the list; a click on an
// item makes a clone of it the new face, closes the list and tells the
// parent (3, the select box as sender). While open the select box holds
// the focus, raises the overflow count of itself and its ancestors (so the
// list is drawn and hit outside them) and its items are never clipped;
// every way of closing (choice, pointer leaving, deactivation, destruction)
// lowers the count again. Main thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/controls/GUIControlPanel.h"

// The list of a select box: a control panel whose loaded children become
// templates and stay as the first items. Items must be buttons.
class CGUISBList : public CGUIControlPanel {
public:
    enum EOrientation { oTopDown = 0, oBottomUp = 1 };

    explicit CGUISBList(CGUIWnd* parent);
    CGUISBList(const CGUISBList& other);
    ~CGUISBList() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // "Orientation", an enumeration "TopDown BottomUp".
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Stacks every child (hidden or not) in child order: top down from
    // y = 0, or bottom up with the first child's bottom at y = 0. x is kept.
    void LayoutList();
    int GetOrientation() const { return orientation; }
    void SetOrientation(int value) { orientation = value != oTopDown ? oBottomUp : oTopDown; }

    // Once loaded, a click of an item (5) becomes 3 with the list's name
    // and the item as sender to the parent; everything else is dropped.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Lets every item go before showing, so none opens pressed.
    void Show() override;
    // "ORIENTATION" "TOP_DOWN" or "BOTTOM_UP"; another text keeps it.
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    CGUIControl* Clone() const override;

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;

private:
    std::vector<std::unique_ptr<CGUIPropertyDesc>> ownProperties;
    int32_t orientation = oTopDown;
};

class CGUISelectBox : public CGUIControl {
public:
    explicit CGUISelectBox(CGUIWnd* parent);
    // The children are cloned and bound again by name; no item is chosen.
    CGUISelectBox(const CGUISelectBox& other);
    // Closes an open list first, so no ancestor keeps a raised count.
    ~CGUISelectBox() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // "PopUpButtonPosX" and "PopUpButtonPosY" (integers).
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Adds a clone of the list's template named `templateName` (exact) and
    // chooses it (no notification); relayout lays the list out. Null, and
    // nothing changes, without such a template.
    CGUIControl* AddItem(const char* templateName, bool relayout);
    // A clone of `item` becomes the face and `item` the chosen item; no
    // notification, the open state is kept. Null is ignored.
    void SelectItemControl(CGUIControl* item);
    // SelectItemControl with list child `index`; nothing outside the list.
    // The design calls this SelectIndex.
    void SelectItem(int index);
    // The list item (or, right after loading, the template) the face
    // copies; null when none.
    CGUIControl* GetSelectedItem() const { return chosenItem; }
    // Deletes the list's items (templates stay) and the face.
    void Clear();
    void LayoutList();
    bool IsListShown() const { return list && !list->IsHidden(); }
    CGUISBList* GetList() const { return list; }
    CGUIControl* GetPopUpButton() const { return popUpButton; }
    int GetPopUpX() const { return popUpX; }
    int GetPopUpY() const { return popUpY; }
    void SetPopUpX(int x) { popUpX = x; }
    void SetPopUpY(int y) { popUpY = y; }

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Without a list nothing happens at all; else the face is a clone of
    // the first template, then the list is laid out.
    void PostLoad() override;
    // An open list closes (a press fell outside it).
    void OnMouseLeave() override;
    // An open list closes once the pointer is off both the select box and
    // the list (the open select box holds the focus, so it hears every
    // move).
    void OnMouseMove(int dx, int dy) override;
    void Deactivate(bool notify) override;
    // While the list is open only the list answers.
    bool HitTest(int x, int y, bool withOverflow) override;
    // Only "SBLIST"; anything else fails the load.
    int ReadControl(jrx::CLoadStream& stream) override;
    // "PUB_POSX" and "PUB_POSY".
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    // Only the list: the face is made again at load.
    int WriteControls(jrx::CSaveStream& stream) override;
    // The control rows, then the list's.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;
    CGUIControl* Clone() const override;

    virtual void DeleteHandlers();
    virtual void RegisterHandlers();
    // The list reported a click on `sender`: it becomes the choice.
    virtual int OnListSelect(CGUICmdTarget* sender);
    // Opens a closed list.
    virtual int ShowList(CGUICmdTarget* sender);
    // The list becomes the active child.
    virtual int OnPopUpClicked(CGUICmdTarget* sender);
    // Closes an open list.
    virtual int HideList(CGUICmdTarget* sender);

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;

private:
    void BindChildren();
    // Replaces the face by a clone of `item` (null: no face).
    void MakeFace(const CGUIControl* item, bool clearNotifyOnLeave);
    void DeleteFace();
    // NEVER_CLIP on the face, the chosen item and every item while open.
    void UpdateNeverClip();
    void CloseList();
    void LowerOverflow();

    CGUIEventHandlerTable handlers;
    std::vector<std::unique_ptr<CGUIPropertyDesc>> ownProperties;
    int32_t popUpX = 0, popUpY = 0;
    CGUISBList* list = nullptr;
    CGUIControl* popUpButton = nullptr;
    CGUIControl* chosenItem = nullptr;
    bool overflowRaised = false;
};
