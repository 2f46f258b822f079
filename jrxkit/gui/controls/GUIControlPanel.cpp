/*
 * Turns the controls loaded as children into templates that can be cloned later. PostLoad makes
 * the clones, OnAttached keeps their parent up to date, and CreateFromTemplate clones them once
 * more for the caller. The panel owns the templates apart from its child list, so localization and
 * memory reports have to visit them separately.
 */
#include "jrxkit/gui/controls/GUIControlPanel.h"

#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kControlPanelClassName[] = "CGUIControlPanel";

}  // namespace

CGUIControlPanel::CGUIControlPanel(CGUIWnd* parent) : CGUIControl(parent) {}

CGUIControlPanel::CGUIControlPanel(const CGUIControlPanel& other) : CGUIControl(other)
{
    for (const auto& entry : other.templates) templates.emplace_back(entry->Clone());
}

CGUIControlPanel::~CGUIControlPanel() = default;

void CGUIControlPanel::GetClassName(tvk::CString& name) const { name = kControlPanelClassName; }

bool CGUIControlPanel::IsClass(const char* name) const { return tvk::IsName(name, kControlPanelClassName); }

bool CGUIControlPanel::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kControlPanelClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUIControlPanel::Clone() const { return new CGUIControlPanel(*this); }

void CGUIControlPanel::PostLoad()
{
    CGUIControl::PostLoad();
    templates.clear();
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIHierarchyObject* child = GetChild(i);
        // Skipped children take no slot, so template and child indices can differ: with a control,
        // a plain window and a control, the second control is template 1.
        if (!child || !child->IsKindOf("CGUIControl")) continue;
        templates.emplace_back(static_cast<CGUIControl*>(child)->Clone());
        templates.back()->SetParent(GetParent());
        templates.back()->MarkLookChanged();
    }
}

void CGUIControlPanel::OnAttached()
{
    CGUIControl::OnAttached();
    // The panel's parent may have changed on attaching, and clones take their context from it.
    for (const auto& entry : templates) entry->SetParent(GetParent());
}

void CGUIControlPanel::Localize(const char* section, bool showAsWritten)
{
    for (const auto& entry : templates) entry->Localize(section, showAsWritten);
    CGUIControl::Localize(section, showAsWritten);
}

CMemoryStats& CGUIControlPanel::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    for (const auto& entry : templates) entry->ReportMemory(stats);
    const size_t own = sizeof(CGUIControlPanel) - sizeof(CGUIControl) + templates.size() * sizeof(void*);
    stats.Add(int32_t(own), "GUIControlPanel");
    return stats;
}

// The panel keeps ownership; the pointer is invalid once PostLoad rebuilds the templates.
CGUIControl* CGUIControlPanel::GetTemplate(int index) const
{
    return index >= 0 && index < GetTemplateCount() ? templates[size_t(index)].get() : nullptr;
}

CGUIControl* CGUIControlPanel::CreateFromTemplate(int index) const
{
    const CGUIControl* source = GetTemplate(index);
    return source ? source->Clone() : nullptr;
}

CGUIControl* CGUIControlPanel::FindTemplate(const char* name) const
{
    for (const auto& entry : templates)
        if (entry->GetName().Equals(name ? name : "")) return entry.get();
    return nullptr;
}
