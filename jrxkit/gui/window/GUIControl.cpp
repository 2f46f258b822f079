#include "jrxkit/gui/window/GUIControl.h"

#include <cstring>

#include "jrxkit/gui/properties/GUIPropertyDesc.h"

namespace {

const char kClassName[] = "CGUIControl";

bool Named(const char* name, const char* wanted) { return name && std::strcmp(name, wanted) == 0; }

}  // namespace

CGUIControl::CGUIControl(CGUIWnd* parent) : CGUIWnd(parent ? parent->GetDesktop() : nullptr)
{
    if (parent) SetParent(parent);
    RegisterProperties();
}

CGUIControl::CGUIControl(const CGUIControl& other)
    : CGUIWnd(other),
      controlType(other.controlType),
      customTypeName(other.customTypeName),
      hiddenOnAdd(other.hiddenOnAdd)
{
    RegisterProperties();
}

CGUIControl::~CGUIControl() = default;

void CGUIControl::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CGUIControl::IsClass(const char* name) const { return Named(name, kClassName); }

bool CGUIControl::IsKindOf(const char* name) const
{
    return Named(name, "CGUIWnd") || Named(name, kClassName) || CGUIWnd::IsKindOf(name);
}

void CGUIControl::HideOnAdd()
{
    hiddenOnAdd = true;
    Hide();
}

CGUIControl* CGUIControl::Clone() const { return new CGUIControl(*this); }

CGUIControl* CGUIControl::RemoveFromParent()
{
    CGUIHierarchyObject* parent = GetParent();
    if (parent && parent != this) parent->RemoveChild(this);
    return this;
}
