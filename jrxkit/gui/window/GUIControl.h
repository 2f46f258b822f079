#pragma once
// CGUIControl: the base of every control. So far the least the window tree
// needs: the class name and kind test, the control type and custom type
// name, the hide-on-add step, removal from the parent and cloning. The
// control base completes this class in place. Main thread only.
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIControl : public CGUIWnd {
public:
    enum EControlType { ctControl = 0, ctContainer, ctLabel, ctCustomControl, ctCustomLabel, ctCustomContainer };

    // On `parent`'s desktop, with `parent` recorded as its parent (it is
    // not in the parent's children until added). `parent` null: a detached
    // control without a desktop.
    explicit CGUIControl(CGUIWnd* parent);
    CGUIControl(const CGUIControl& other);
    ~CGUIControl() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // The control table: "Control Type" and "Custom type". The by-name
    // operations search it before the window table.
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Sets the hidden-on-add mark, then Hide.
    void HideOnAdd() override;

    // A new control made by the copy constructor; every control class
    // answers its own copy.
    virtual CGUIControl* Clone() const;
    // Asks the parent to remove this child; answers this control.
    virtual CGUIControl* RemoveFromParent();

    int GetControlType() const { return controlType; }
    void SetControlType(int type) { controlType = type; }
    const tvk::CString& GetCustomTypeName() const { return customTypeName; }
    void SetCustomTypeName(const tvk::CString& name) { customTypeName = name; }
    bool IsHiddenOnAdd() const { return hiddenOnAdd; }

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;

private:
    std::vector<std::unique_ptr<CGUIPropertyDesc>> controlProperties;
    int32_t controlType = ctControl;
    tvk::CString customTypeName;
    bool hiddenOnAdd = false;
};
