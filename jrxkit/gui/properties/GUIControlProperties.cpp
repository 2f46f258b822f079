// The control table of named properties, searched before the window table.
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The cast is unchecked. It holds because BuildControlProperties makes these descriptors with a
// CGUIControl as their owner.
CGUIControl& AsControl(CGUIWnd& w) { return static_cast<CGUIControl&>(w); }

SGUIPropertyAccess ControlType()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { AsControl(w).SetControlType(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t(AsControl(w).GetControlType()); };
    return access;
}

SGUIPropertyAccess CustomType()
{
    SGUIPropertyAccess access;
    access.setString = [](CGUIWnd& w, const tvk::CString& t) { AsControl(w).SetCustomTypeName(t); };
    access.getString = [](CGUIWnd& w) { return AsControl(w).GetCustomTypeName(); };
    return access;
}

}  // namespace

void CGUIControl::RegisterProperties() { BuildControlProperties(); }

void CGUIControl::BuildControlProperties() const
{
    // The descriptors call the control's setters.
    auto* self = const_cast<CGUIControl*>(this);
    controlProperties.clear();
    // The items carry no numbers, so their position is the value: Control is 0, Label 2,
    // CustomContainer 5. Reordering them changes what each name sets.
    controlProperties.push_back(
        std::make_unique<CGUIPropertyDesc>(self, "Control Type", ptEnum, ControlType(),
                                           "Control Container Label CustomControl CustomLabel CustomContainer"));
    controlProperties.push_back(std::make_unique<CGUIPropertyDesc>(self, "Custom type", ptString, CustomType()));
    controlPropertiesState = plsBuilt;
}

const std::vector<std::unique_ptr<CGUIPropertyDesc>>& CGUIControl::ControlProperties() const
{
    // Only the wanted state builds. After DeletePropertyDescs the list stays without descriptors
    // until RegisterProperties is called.
    if (controlPropertiesState == plsWanted) BuildControlProperties();
    return controlProperties;
}

void CGUIControl::DeletePropertyDescs()
{
    // The emptied pointers stay in the vector, so code walking it has to expect null entries.
    for (auto& desc : controlProperties) desc.reset();
    controlPropertiesState = plsDeleted;
}

GUIPropertyList& CGUIControl::ListProperties(GUIPropertyList& list)
{
    // The control's own entries come first, then the window's, matching the search order of
    // FindPropertyDesc.
    ListIn(ControlProperties(), list);
    return CGUIWnd::ListProperties(list);
}

const CGUIPropertyDesc* CGUIControl::FindPropertyDesc(const tvk::CString& name) const
{
    // A control property hides a window property of the same name.
    if (const CGUIPropertyDesc* desc = FindIn(ControlProperties(), name)) return desc;
    return CGUIWnd::FindPropertyDesc(name);
}
