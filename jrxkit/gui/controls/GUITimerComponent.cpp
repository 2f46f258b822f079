#include "jrxkit/gui/controls/GUITimerComponent.h"

#include <cstring>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kTimerComponentClassName[] = "CGUITimerComponent";
constexpr int kEditorBoxSize = 20;

CGUITimerComponent& AsTimer(CGUIWnd& w) { return static_cast<CGUITimerComponent&>(w); }

SGUIPropertyAccess Period()
{
    SGUIPropertyAccess access;
    access.setInt = [](CGUIWnd& w, int32_t v) { AsTimer(w).SetPeriod(v); };
    access.getInt = [](CGUIWnd& w) { return int32_t(AsTimer(w).GetPeriod()); };
    return access;
}

}  // namespace

CGUITimerComponent::CGUITimerComponent(CGUIWnd* parent) : CGUIControl(parent)
{
    SetWidth(kEditorBoxSize, true);
    SetHeight(kEditorBoxSize, true);
    RegisterProperties();
}

CGUITimerComponent::CGUITimerComponent(const CGUITimerComponent& other)
    : CGUIControl(other), notifyEachPeriod(other.notifyEachPeriod), period(other.period)
{
    RegisterProperties();
}

CGUITimerComponent::~CGUITimerComponent() = default;

void CGUITimerComponent::GetClassName(tvk::CString& name) const { name = kTimerComponentClassName; }

bool CGUITimerComponent::IsClass(const char* name) const { return tvk::IsName(name, kTimerComponentClassName); }

bool CGUITimerComponent::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kTimerComponentClassName) ||
           CGUIControl::IsKindOf(name);
}

void CGUITimerComponent::RegisterProperties()
{
    ownProperties.clear();
    ownProperties.push_back(std::make_unique<CGUIPropertyDesc>(this, "Period (ms)", ptInteger, Period()));
}

void CGUITimerComponent::DeletePropertyDescs()
{
    for (auto& desc : ownProperties) desc.reset();
}

GUIPropertyList& CGUITimerComponent::ListProperties(GUIPropertyList& list)
{
    ListIn(ownProperties, list);
    return CGUIControl::ListProperties(list);
}

const CGUIPropertyDesc* CGUITimerComponent::FindPropertyDesc(const tvk::CString& name) const
{
    if (const CGUIPropertyDesc* desc = FindIn(ownProperties, name)) return desc;
    return CGUIControl::FindPropertyDesc(name);
}

void CGUITimerComponent::PostLoad()
{
    // A second PostLoad (Reinitialize) must not start a second timer, which
    // would double every notification.
    if (timerId >= 0 && HasTimer(timerId))
        RestartTimer(period, timerId);
    else
        timerId = AddTimer(period, GetName().CStr(), [](CGUICmdTarget* owner, int periods) {
            static_cast<CGUITimerComponent*>(owner)->OnTimerExpired(periods);
        });
    CGUIControl::PostLoad();
}

void CGUITimerComponent::BuildFallbackLook(jrx::Canvas& canvas) const { canvas.Clear(); }

void CGUITimerComponent::SetPeriod(int ms)
{
    period = ms;
    if (timerId >= 0) RestartTimer(period, timerId);
}

bool CGUITimerComponent::IsLive() const
{
    for (const CGUIHierarchyObject* node = this; node; node = node->GetParent()) {
        const auto* target = static_cast<const CGUICmdTarget*>(node);
        if (target->IsHidden() || target->IsDisabled()) return false;
        if (node->IsTopLevel()) return true;
    }
    return true;
}

void CGUITimerComponent::OnTimerExpired(int periods)
{
    if (!IsLive()) return;
    lastCount = periods;
    const int notifications = notifyEachPeriod ? periods : 1;
    for (int i = 0; i < notifications; ++i) SendToParent(kTickNotification);
}

int CGUITimerComponent::ReadProperty(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() == gkPERIOD) {
        bool failed = false;
        const int value = stream.ReadInt(&failed);
        if (failed) return 0;
        period = value;
        return 1;
    }
    stream.UnreadToken();
    return CGUIControl::ReadProperty(stream);
}

void CGUITimerComponent::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTIMER); }

int CGUITimerComponent::WriteProperties(jrx::CSaveStream& stream)
{
    stream.WriteKeywordIntLine(gkPERIOD, period);
    return CGUIControl::WriteProperties(stream);
}

CGUIControl* CGUITimerComponent::Clone() const { return new CGUITimerComponent(*this); }
