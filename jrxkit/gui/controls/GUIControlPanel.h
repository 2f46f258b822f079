#pragma once
// CGUIControlPanel: a container that keeps a private copy of each control
// it was loaded with, to serve as a template: owners make new controls by
// cloning a template by index or by name. The templates are no children:
// they are not drawn, hit-tested or part of the window tree; each keeps the
// panel's parent as its parent (without being attached) so that its clones
// have a valid context. The list box's item panel and the select box's
// entries build on it; it has no window-file keyword of its own. Main
// thread only.
#include <memory>
#include <vector>

#include "jrxkit/gui/window/GUIControl.h"

class CGUIControlPanel : public CGUIControl {
public:
    explicit CGUIControlPanel(CGUIWnd* parent);
    // The control copy, with clones of the templates.
    CGUIControlPanel(const CGUIControlPanel& other);
    ~CGUIControlPanel() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The control's post-load, then each child in order is cloned into the
    // templates (a panel loaded again replaces its templates).
    void PostLoad() override;
    // Every template takes the panel's parent as its own parent.
    void OnAttached() override;
    // The templates first, then the panel and its children.
    void Localize(const char* section, bool showAsWritten) override;
    // The control rows, each template's rows, then "GUIControlPanel": own
    // members plus a pointer per template.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

    // A new clone of template `index` for the caller to own and attach;
    // null for an index outside the templates.
    CGUIControl* CreateFromTemplate(int index) const;
    // The first template named exactly `name`, or null.
    CGUIControl* FindTemplate(const char* name) const;
    CGUIControl* GetTemplate(int index) const;
    int GetTemplateCount() const { return int(templates.size()); }

protected:
    template <class Fn>
    void ForEachTemplate(Fn&& fn)
    {
        for (const auto& entry : templates) fn(*entry);
    }

private:
    std::vector<std::unique_ptr<CGUIControl>> templates;
};
