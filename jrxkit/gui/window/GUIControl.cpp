#include "jrxkit/gui/window/GUIControl.h"

#include <cstring>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kControlClassName[] = "CGUIControl";

// A control is drawn two layers above its parent.
constexpr int kControlLayerOffset = 2;
enum EPlaceholderBits : int { pbFrame = 1, pbFill = 4 };
constexpr int kNoPlaceholder = 8;

}  // namespace

CGUIControl::CGUIControl(CGUIWnd* parent) : CGUIWnd(parent ? parent->GetDesktop() : nullptr)
{
    SetMinSize(1, 1);
    SetDepthOffset(kControlLayerOffset);
    idleHook = 0;
    updateHook = 0;
    if (parent) {
        SetParent(parent);
        SetDelegateCustomControls(parent->DelegatesCustomControls());
    }
    ApplyTextLayout();
}

CGUIControl::CGUIControl(const CGUIControl& other)
    : CGUIWnd(other),
      controlType(other.controlType),
      customTypeName(other.customTypeName),
      hiddenOnAdd(other.hiddenOnAdd),
      debug(other.debug)
{}

CGUIControl::~CGUIControl() = default;

void CGUIControl::GetClassName(tvk::CString& name) const { name = kControlClassName; }

bool CGUIControl::IsClass(const char* name) const { return tvk::IsName(name, kControlClassName); }

bool CGUIControl::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIWnd") || tvk::IsName(name, kControlClassName) || CGUIWnd::IsKindOf(name);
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

void CGUIControl::MarkAsDebug()
{
    debug = true;
    Hide();
}

bool CGUIControl::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    NotifyParent(name, code, sender);
    return false;
}

// Every control runs this on every mouse move: the plain types go straight
// on to the drawable's test (which answers hidden ones too), and the
// containers' loop is a call of its own so the plain path saves no
// registers.
bool CGUIControl::HitTest(int x, int y, bool withOverflow)
{
    switch (controlType) {
    case ctContainer:
    case ctCustomContainer: return !IsHidden() && HitsAnyChild(x, y, withOverflow);
    case ctLabel:
    case ctCustomLabel: return false;
    default: return CGUIWnd::HitTest(x, y, withOverflow);
    }
}

[[gnu::noinline]] bool CGUIControl::HitsAnyChild(int x, int y, bool withOverflow)
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (ChildDrawable(i)->HitTest(x, y, withOverflow)) return true;
    return false;
}

void CGUIControl::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Clear();
    const int style = GetDummyStyle();
    const bool plain = controlType == ctControl || controlType == ctCustomControl;
    // A control without an area (the scroll bar a list makes for itself
    // when its window file gives none) would draw its frame as a dot.
    const bool hasArea = GetWidth() > 0 && GetHeight() > 0;
    if (plain && style != kNoPlaceholder && hasArea) {
        const float right = float(GetWidth() - 1), bottom = float(GetHeight() - 1);
        float face[3], shadow[3];
        GetSystemColor(scButtonFace, face);
        GetSystemColor(scButtonShadow, shadow);
        if (style & pbFill) {
            canvas.SetColor({face[0], face[1], face[2]});
            canvas.AddQuad({0, 0, 0}, {right, 0, 0}, {right, bottom, 0}, {0, bottom, 0});
        }
        if (style & pbFrame && IsSelected()) {
            AddChosenFrame(canvas);
        } else if (style & pbFrame) {
            const jrx::Canvas::SColor edge =
                IsActive() ? jrx::Canvas::SColor{0, 0, 0} : jrx::Canvas::SColor{shadow[0], shadow[1], shadow[2]};
            canvas.AddFrame(0, right, 0, bottom, 0, edge, edge);
        }
    }
    canvas.Upload();
}

// A chosen row of a list must stand out from its neighbours, which share
// its face: a frame two pixels wide in the highlight colour.
void CGUIControl::AddChosenFrame(jrx::Canvas& canvas) const
{
    const float right = float(GetWidth() - 1), bottom = float(GetHeight() - 1);
    float highlight[3];
    GetSystemColor(scHighlight, highlight);
    const jrx::Canvas::SColor edge{highlight[0], highlight[1], highlight[2]};
    canvas.AddFrame(0, right, 0, bottom, 0, edge, edge);
    canvas.AddFrame(1, right - 1, 1, bottom - 1, 0, edge, edge);
}

bool CGUIControl::HasLookOverModels() const
{
    const bool plain = controlType == ctControl || controlType == ctCustomControl;
    const int style = GetDummyStyle();
    return plain && style != kNoPlaceholder && (style & pbFrame);
}

void CGUIControl::BuildLookOverModels(jrx::Canvas& canvas) const
{
    canvas.Clear();
    if (IsSelected()) AddChosenFrame(canvas);
    canvas.Upload();
}

CGUIDrawable::EFace CGUIControl::GetFaceColour(float rgb[3]) const
{
    const bool plain = controlType == ctControl || controlType == ctCustomControl;
    const int style = GetDummyStyle();
    if (!plain || style == kNoPlaceholder || !(style & pbFill)) return EFace::kNone;
    GetSystemColor(scButtonFace, rgb);
    return EFace::kColour;
}

CMemoryStats& CGUIControl::ReportMemory(CMemoryStats& stats) const
{
    CGUIWnd::ReportMemory(stats);
    const size_t own = sizeof(CGUIControl) - sizeof(CGUIWnd) + customTypeName.GetLength();
    stats.Add(int32_t(own), "GUIControl");
    return stats;
}
