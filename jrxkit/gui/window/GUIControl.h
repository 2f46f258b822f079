#pragma once
// CGUIControl: the base of every control, and the plain control the window
// files make with "CONTROL", "CAPTION", "CONTAINER", "LABEL",
// "CUSTOM_CONTROL" and "CUSTOM_LABEL": a control type (which decides the
// hit test, the placeholder look and the keyword it is written with), a
// debug mark, a custom type name, notifications passed up to the parent,
// removal from the parent and cloning. A control starts at (0, 0), 0 x 0,
// minimum size 1 x 1, two layers above its parent, without per-frame idle
// and update calls, and takes its parent's custom-control delegation.
// Main thread only.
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
    // The debug mark ("DEBUG" in the window file): the control is hidden.
    void MarkAsDebug();
    bool IsDebug() const override { return debug; }
    void SetTypeLabel() { controlType = ctLabel; }
    void SetTypeContainer() { controlType = ctContainer; }

    // Every notification from a child goes on to this control's parent.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Hidden: false. Containers answer through their children, labels
    // never, other types as the drawable.
    bool HitTest(int x, int y, bool withOverflow) override;
    // The placeholder look: nothing for containers and labels or
    // "DUMMY_STYLE" 8; bit 4 a face-coloured box, bit 1 a frame in the
    // shadow colour (black while active); interface colours 2 and 3.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    // A plain control with a frame style whose face is a picture still
    // draws the frame of a chosen row over it.
    bool HasLookOverModels() const override;
    void BuildLookOverModels(jrx::Canvas& canvas) const override;
    EFace GetFaceColour(float rgb[3]) const override;
    // PostLoad once more.
    virtual void Reinitialize() { PostLoad(); }
    // Runs after the window reader attached the control (menus lay
    // themselves out here).
    virtual void LayoutAfterRead() {}
    // The window rows, then "GUIControl": own members and the custom name.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // Window files: the window properties, then "CONTROL_TYPE" (CONTAINER
    // or LABEL; a custom control becomes a custom container or custom
    // label). The type keyword was read by the parent (ReadTypeKeyword 0).
    int ReadProperties(jrx::CLoadStream& stream) override;
    int ReadProperty(jrx::CLoadStream& stream) override;
    int ReadTypeKeyword(jrx::CLoadStream&) override { return 0; }
    // Custom types: "CUSTOM_CONTROL" and the quoted type name; others
    // "CAPTION" when named "_Caption", else "CONTROL".
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // "CONTROL_TYPE" first for containers and labels, then the window's.
    int WriteProperties(jrx::CSaveStream& stream) override;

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
    // The "CONTROL_TYPE" property; non-zero when accepted.
    int ReadControlType(jrx::CLoadStream& stream);

private:
    // The control table, built first when still wanted.
    const std::vector<std::unique_ptr<CGUIPropertyDesc>>& ControlProperties() const;
    void BuildControlProperties() const;
    bool HitsAnyChild(int x, int y, bool withOverflow);
    void AddChosenFrame(jrx::Canvas& canvas) const;

    mutable std::vector<std::unique_ptr<CGUIPropertyDesc>> controlProperties;
    mutable uint8_t controlPropertiesState = plsWanted;
    int32_t controlType = ctControl;
    tvk::CString customTypeName;
    bool hiddenOnAdd = false;
    bool debug = false;
};
