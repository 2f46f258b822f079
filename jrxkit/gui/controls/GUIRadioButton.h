#pragma once
// CGUIRadioButton: the group control of the window files ("RADIOBUTTON")
// whose children are check boxes. It keeps at most one checked: a child
// that becomes checked unchecks the others silently and the group tells
// its parent (3, the group as sender); clicking the checked item leaves it
// checked. The children's other notifications pass through unchanged.
// Children that are not check boxes take no part. Main thread only.
#include "jrxkit/gui/window/GUIControl.h"

class CGUICheckBox;

// The code of a change of the checked item, a tab or a value by the user.
constexpr int gnSelectionChanged = 3;

class CGUIRadioButton : public CGUIControl {
public:
    explicit CGUIRadioButton(CGUIWnd* parent);
    // The children are cloned; the copy's checked item is its own child at
    // the same index.
    CGUIRadioButton(const CGUIRadioButton& other);
    ~CGUIRadioButton() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Every child unchecked without notification; the record of the
    // checked item stays.
    void UncheckAll();
    // The checked item's index among the children, or -1.
    int GetCheckedIndex() const;
    // Check (notify) on the child at `index`; nothing outside the children.
    void SetChecked(int index, bool notify);
    CGUICheckBox* GetCheckedItem() const { return checkedItem; }
    // The child at `index` when it is a check box, else null.
    CGUICheckBox* GetItem(int index) const;

    // 10 and 11 from the children are taken here; others go on.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The last checked child becomes the checked item; every child gets the
    // radio mark; then the control's.
    void PostLoad() override;
    // A removed or deleted checked item is no longer recorded.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

private:
    void OnItemChecked(CGUICmdTarget* sender);

    CGUICheckBox* checkedItem = nullptr;
};
