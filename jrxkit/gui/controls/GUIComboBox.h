#pragma once
// CGUIComboBox: the drop-down selector of the window files ("COMBOBOX";
// CGUITextComboBox is the same control under "TEXT_COMBOBOX"). Three
// children: the list box "_ListBox" that drops down below the control, the
// button "_PopUpButton" at its right end and "_SelectedItem", a copy of the
// chosen list item shown in the rest of the control. Every selection reaches
// the parent as notification 3. While the list is open the combo box holds
// the focus and the list box's overflow count (and so its ancestors') is
// raised; choosing, the pointer leaving, deactivation and destruction all
// close it and lower the count. Sizes are GUI pixels. Main thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIButton;
class CGUIListBox;

class CGUIComboBox : public CGUIControl {
public:
    static constexpr int kDefaultButtonWidth = 16;

    explicit CGUIComboBox(CGUIWnd* parent);
    // Children, list height and button width copied; the chosen item of
    // the source is chosen again in the copy's list, without notification.
    CGUIComboBox(const CGUIComboBox& other);
    ~CGUIComboBox() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Opens a closed list: shown, focus taken, overflow raised.
    virtual void ShowList();
    // Closes an open list: hidden, focus dropped, overflow lowered.
    virtual void HideList();
    bool IsListShown() const;
    // ClearSelection, then with `item` a copy of it becomes the face and
    // `index` the selection; notification 3 in every case.
    void SelectItem(int index, CGUIControl* item);
    // Deletes the copy, deactivates the list item at the old index; -1.
    void ClearSelection();
    int GetSelectedIndex() const { return selectedIndex; }
    CGUIListBox* GetListBox() const { return listBox; }
    CGUIButton* GetPopUpButton() const { return popUpButton; }
    CGUIControl* GetSelectedCopy() const { return selectedCopy; }
    int GetListBoxHeight() const { return listBoxHeight; }
    int GetButtonWidth() const { return buttonWidth; }
    // Places the button, the copy and the list (and its scroll bar).
    void LayoutParts();

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    void PostLoad() override;
    // An open list closes (a press fell outside it).
    void OnMouseLeave() override;
    // An open list closes once the pointer is off both the combo box and
    // the list.
    void OnMouseMove(int dx, int dy) override;
    void Deactivate(bool notify) override;
    // A release on the list outside its scroll bar chooses the list's
    // selected item and closes the list.
    void OnLeftRelease(int x, int y) override;
    // While open only the list answers.
    bool HitTest(int x, int y, bool withOverflow) override;
    // "LISTBOX" and "BUTTON"; anything else fails the load.
    int ReadControl(jrx::CLoadStream& stream) override;
    // "LISTBOX_HEIGHT", "BUTTON_WIDTH", "SELECTED_ITEMINDEX".
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    // The children but the copy, which PostLoad makes again.
    int WriteControls(jrx::CSaveStream& stream) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;
    CGUIControl* Clone() const override;

    virtual void DeleteHandlers();
    virtual void RegisterHandlers();
    virtual int OnButtonPressed(CGUICmdTarget* sender);
    virtual int OnButtonClicked(CGUICmdTarget* sender);
    virtual int OnButtonLeft(CGUICmdTarget* sender);
    virtual int OnListSelChange(CGUICmdTarget* sender);
    virtual int OnSelectedItemClicked(CGUICmdTarget* sender);
    virtual int OnListDeactivated(CGUICmdTarget* sender);

private:
    void CreateDefaultParts();
    // The button width, or the height when it is 0.
    int ButtonSide() const;
    void MakeCopy(int index, const CGUIControl* item);
    void LayoutScrollBar(int listWidth, int listHeight, int side);
    void LowerOverflow();
    void LowerScrollBarOverflow();
    bool PointerOverControlOrList();

    CGUIEventHandlerTable handlers;
    CGUIListBox* listBox = nullptr;
    CGUIControl* selectedCopy = nullptr;
    CGUIButton* popUpButton = nullptr;
    int32_t selectedIndex = -1;
    int32_t listBoxHeight = 0;
    int32_t buttonWidth = kDefaultButtonWidth;
    bool overflowRaised = false;
    bool scrollBarRaised = false;
};

class CGUITextComboBox : public CGUIComboBox {
public:
    using CGUIComboBox::CGUIComboBox;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
};
