/*
 * Holds the items of a list and stands between them and that list. An item's activation comes in
 * through OnNotify and leaves for the parent under the panel's name, with the item still as
 * sender. A removal is bracketed by BeginUpdate and EndUpdate when the parent implements
 * IGUIItemList. Resizing and the auto-resize flag are applied to the templates as well as the
 * children, so that items cloned later fit the panel's current size.
 */
#include "jrxkit/gui/controls/GUIScrollPanel.h"

#include <cstring>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/base/LookColours.h"
#include "jrxkit/gui/controls/GUIScrollBarParts.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kScrollPanelClassName[] = "CGUIScrollPanel";
constexpr float kFrameDepth = 4;

}  // namespace

CGUIScrollPanel::CGUIScrollPanel(CGUIWnd* parent) : CGUIControlPanel(parent) {}

CGUIScrollPanel::~CGUIScrollPanel() = default;

void CGUIScrollPanel::GetClassName(tvk::CString& name) const { name = kScrollPanelClassName; }

bool CGUIScrollPanel::IsClass(const char* name) const { return tvk::IsName(name, kScrollPanelClassName); }

bool CGUIScrollPanel::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControlPanel") || tvk::IsName(name, kScrollPanelClassName) ||
           CGUIControlPanel::IsKindOf(name);
}

CGUIControl* CGUIScrollPanel::Clone() const { return new CGUIScrollPanel(*this); }

// Null when the parent is no item list or when the panel is its own parent; RemoveChild then works
// without a bracket.
IGUIItemList* CGUIScrollPanel::ItemList() const
{
    CGUIHierarchyObject* parent = GetParent();
    return parent != this ? dynamic_cast<IGUIItemList*>(parent) : nullptr;
}

CGUIHierarchyObject* CGUIScrollPanel::RemoveChild(CGUIHierarchyObject* child)
{
    // The list is looked up once, before the removal, so BeginUpdate and EndUpdate reach the same
    // object.
    IGUIItemList* list = ItemList();
    if (list) list->BeginUpdate();
    CGUIHierarchyObject* removed = CGUIControlPanel::RemoveChild(child);
    if (list) list->EndUpdate();
    return removed;
}

bool CGUIScrollPanel::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    // A matching parent is not enough: the sender must also be the child found at its own index.
    // An activation from deeper down fails this test and is passed on unchanged.
    const bool ownChild = sender && sender->GetParent() == this && GetChild(sender->GetIndexInParent()) == sender;
    if (code == gnActivated && ownChild && sender->IsInitialised())
        return NotifyParent(GetName(), gnPositionChanged, sender);
    NotifyParent(name, code, sender);
    return false;
}

bool CGUIScrollPanel::ResizeBy(int dx, int dy, int dw, int dh, bool start)
{
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    GetClippingArea(clipX, clipY, clipWidth, clipHeight);
    SetClippingArea(clipX, clipY, clipWidth + dw, clipHeight + dh);
    if (dw != 0 || dh != 0) MarkLookChanged();
    const int oldWidth = GetWidth(), oldHeight = GetHeight();
    if (CGUIControlPanel::ResizeBy(dx, dy, dw, dh, start)) return true;
    // Templates follow the growth that was really applied, not the one asked for: if dw is 20 but
    // the width went from 100 to 115, they are given 15.
    const int appliedWidth = GetWidth() - oldWidth, appliedHeight = GetHeight() - oldHeight;
    ForEachTemplate([&](CGUIControl& entry) {
        if (!entry.GetAutoResize()) return;
        int moveX = 0, moveY = 0, growX = 0, growY = 0;
        FollowRule(entry.GetResizeTypeX(), GetWidth(), entry.GetRelX(), entry.GetRelWidth(), entry.GetPosX(),
                   entry.GetWidth(), appliedWidth, moveX, growX);
        FollowRule(entry.GetResizeTypeY(), GetHeight(), entry.GetRelY(), entry.GetRelHeight(), entry.GetPosY(),
                   entry.GetHeight(), appliedHeight, moveY, growY);
        entry.ResizeBy(moveX, moveY, growX, growY, start);
    });
    return false;
}

void CGUIScrollPanel::SetAutoResize(bool on, bool recursive)
{
    CGUIControlPanel::SetAutoResize(on, recursive);
    ForEachTemplate([on, recursive](CGUIControl& entry) { entry.SetAutoResize(on, recursive); });
}

// Names the colour of the fill in BuildFallbackLook, under the same conditions; with kNone, rgb is
// left as it was.
CGUIDrawable::EFace CGUIScrollPanel::GetFaceColour(float rgb[3]) const
{
    const int type = GetControlType();
    if ((type != ctControl && type != ctCustomControl) || GetDummyStyle() == CGUIDrawable::kNoDummyStyle ||
        !(GetDummyStyle() & dsFull))
        return EFace::kNone;
    GetSystemColor(scWindow, rgb);
    return EFace::kColour;
}

void CGUIScrollPanel::BuildFallbackLook(jrx::Canvas& canvas) const
{
    canvas.Rewind();
    const int type = GetControlType();
    if ((type != ctControl && type != ctCustomControl) || GetDummyStyle() == CGUIDrawable::kNoDummyStyle) return;
    const float w = float(GetWidth()), h = float(GetHeight());
    if (GetDummyStyle() & dsFull) {
        canvas.SetColor(SlotColour(*this, scWindow));
        // For a panel of 100 by 50 the fill runs from (1, 1) to (99, 49); the frame is added after
        // it.
        canvas.AddQuad({1, 1, 0}, {w - 1, 1, 0}, {w - 1, h - 1, 0}, {1, h - 1, 0});
    }
    if (GetDummyStyle() & dsBorder) {
        const jrx::Canvas::SColor edge = IsActive() ? jrx::Canvas::SColor{0, 0, 0} : SlotColour(*this, scButtonShadow);
        canvas.AddFrame(0, w - 1, 0, h - 1, kFrameDepth, edge, edge);
    }
    canvas.Upload();
}

void CGUIScrollPanel::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkSCROLLPANEL); }
