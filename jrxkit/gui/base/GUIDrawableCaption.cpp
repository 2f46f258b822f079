// The drawable's caption: setting and localising it, its position, font and
// state colours, and the inheritance of the text layout.
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/base/ReadableText.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

bool SameText(const tvk::CMLString& a, const tvk::CMLString& b)
{
    return a.EqualsString(b) && a.GetWide() == b.GetWide();
}

}  // namespace

// The release comes before the mark: when a collection is already pending, ReleaseGraphics clears
// recollectCaption through ClearPendingFor, so a mark made first would be lost and the caption
// would stay out of the meshes.
void CGUIDrawable::ReleaseCaptionGraphics()
{
    ReleaseGraphics(true, false, false);
    MarkForCollection(true, false);
}

// With localize false the caption is stored as given. With true it is localised with the top-level
// object's name and the desktop's pack, or, while noLocalize is set, only widened. Without a top
// level or a desktop, Localize gets an empty name or a null pack.
void CGUIDrawable::SetCaption(const tvk::CMLString& caption, bool localize)
{
    tvk::CMLString shown(caption);
    if (localize && noLocalize != 0) {
        shown.WidenPlain();
    } else if (localize) {
        const CGUIHierarchyObject* top = GetTopLevel();
        const DesktopWnd* desktop = GetDesktop();
        shown.Localize(top ? top->GetName().CStr() : "", desktop ? desktop->GetLocalizationPack() : nullptr, true);
    }
    if (!forceCaptionRefresh && SameText(shown, text.GetCaption())) return;
    // Read before the text is replaced, as it tells whether the meshes may hold old quads. Going
    // from "OK" to an empty caption gives true, so the two old quads are released; tested
    // afterwards it would give false and leave their vertices in the mesh with no record of them.
    const bool hadText = CaptionHasText();
    text.SetCaption(shown);
    text.UpdateLayout();
    if (hadText) ReleaseGraphics(true, false, false);
    MarkForCollection(true, false);
}

const tvk::CMLString& CGUIDrawable::GetCaption() const { return text.GetCaption(); }

void CGUIDrawable::RefreshCaption()
{
    // The text changed in place (localised or shown as written): lay it out
    // and rebuild its graphics, without copying it through SetCaption.
    text.UpdateLayout();
    if (CaptionHasText()) ReleaseGraphics(true, false, false);
    MarkForCollection(true, false);
}

void CGUIDrawable::RelocalizeCaption(bool force)
{
    // The flag carries SetCaption past its comparison, so the layout and graphics are renewed even
    // when the localised text comes out the same. It is reset at the end so that later calls are
    // compared again.
    forceCaptionRefresh = force;
    const tvk::CMLString current(GetCaption());
    SetCaption(current, true);
    forceCaptionRefresh = false;
}

void CGUIDrawable::SetCaptionText(const char* plain)
{
    tvk::CMLString caption(plain);
    caption.WidenPlain();
    SetCaption(caption, false);
    // From here on SetCaption with localize, and thus RelocalizeCaption, only widens this caption,
    // and LocalizeTooltip does the same to the tooltip.
    noLocalize = 1;
}

void CGUIDrawable::LocalizeTooltip(bool asGiven)
{
    tvk::CMLString* tooltip = GetTooltip();
    if (!tooltip || tooltip->GetLength() == 0) return;
    if (asGiven || noLocalize != 0) {
        tooltip->WidenPlain();
        return;
    }
    const CGUIHierarchyObject* top = GetTopLevel();
    const DesktopWnd* desktop = GetDesktop();
    tooltip->Localize(top ? top->GetName().CStr() : "", desktop ? desktop->GetLocalizationPack() : nullptr, true);
}

void CGUIDrawable::SetTextPos(int x, int y)
{
    if (x == text.GetBaseX() && y == text.GetY()) return;
    // MoveX takes the distance from the old base, so it has to run before SetBaseX overwrites it:
    // from base 10 to 25 it gets 15. No glyph is collected again, since TransformLists places the
    // caption list at the text's position.
    text.MoveX(x - text.GetBaseX());
    text.SetBaseX(x);
    text.SetY(y);
    MarkTransformDirty();
}

void CGUIDrawable::SetTextX(int x) { SetTextPos(x, text.GetY()); }

void CGUIDrawable::SetTextY(int y) { SetTextPos(text.GetBaseX(), y); }

int CGUIDrawable::GetTextX() const { return text.GetBaseX(); }

int CGUIDrawable::GetTextY() const { return text.GetY(); }

int CGUIDrawable::GetTextWidth() const { return text.GetTextWidth(); }

int CGUIDrawable::GetTextHeight() const { return text.GetTextHeight(); }

void CGUIDrawable::SetTextAlignment(int alignment)
{
    text.SetAlignment(alignment);
    text.UpdateLayout();
}

int CGUIDrawable::GetTextAlignment() const { return text.GetAlignment(); }

void CGUIDrawable::SetFont(int id)
{
    text.SetFont(id);
    ReleaseCaptionGraphics();
}

int CGUIDrawable::GetFont() const { return text.GetFont(); }

void CGUIDrawable::SetFontChanged(bool changed)
{
    text.SetFontState(changed ? CGUIText::fsExplicit : CGUIText::fsInherited);
    ApplyTextLayout();
    ReleaseCaptionGraphics();
}

bool CGUIDrawable::GetFontChanged() const { return text.GetFontState() == CGUIText::fsExplicit; }

int CGUIDrawable::GetFontId() const
{
    const DesktopWnd* desktop = GetDesktop();
    const FontManager* fonts = desktop ? desktop->GetFontManager() : nullptr;
    return fonts && fonts->IsValidFont(text.GetFont()) ? text.GetFont() : 0;
}

void CGUIDrawable::SetFontByName(const char* name)
{
    const DesktopWnd* desktop = GetDesktop();
    const FontManager* fonts = desktop ? desktop->GetFontManager() : nullptr;
    text.SetFont(fonts ? fonts->FindFont(name) : 0);
}

void CGUIDrawable::SetHypertext(bool on)
{
    if (on == text.IsHypertext()) return;
    text.SetHypertext(on);
    ReleaseCaptionGraphics();
}

bool CGUIDrawable::GetHypertext() const { return text.IsHypertext(); }

void CGUIDrawable::ApplyTextLayout()
{
    const CGUIDrawable* parent = ParentDrawable();
    // Inheriting comes first, so that a readable colour found for the face behind the text has the
    // last word on the default; where no face colour is found, what was inherited stays.
    text.InheritFrom(parent ? &parent->text : nullptr);
    // Colours taken from the system's text colours are the window file's choice.
    float face[3];
    if (text.GetInitColorsFromWindow() || !FindFaceBehindText(face)) return;
    const SReadableTextColour colour = ReadableTextColourOn(face);
    text.SetDefaultColors(colour.r, colour.g, colour.b);
}

bool CGUIDrawable::FindFaceBehindText(float rgb[3]) const
{
    // The nearest drawable that paints something decides. A model or an unknown face ends the
    // search with false, and only kNone lets it go on to the parent.
    for (const CGUIDrawable* node = this; node; node = node->ParentDrawable()) {
        if (node->HasModels()) return false;
        switch (node->GetFaceColour(rgb)) {
        case EFace::kColour: return true;
        case EFace::kUnknown: return false;
        case EFace::kNone: break;
        }
    }
    return false;
}

void CGUIDrawable::ApplyTextLayoutRecursive()
{
    ApplyTextLayout();
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->ApplyTextLayoutRecursive();
}

// A loaded window of thousands of controls is walked once rather than once
// per inheritance: each pass only reads the parent's caption or colours,
// which the walk has already settled. The system colours come first: the
// caption's default colour reads on the face they paint.
void CGUIDrawable::InheritLookRecursive()
{
    InheritSystemColors();
    ApplyTextLayout();
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->InheritLookRecursive();
}

void CGUIDrawable::SetDummyStyle(int style)
{
    dummyStyle = style;
    InheritSystemColors();
    ApplyTextLayout();
    CGUICmdTarget::PostLoad();
}

void CGUIDrawable::SetTextColor(int state, int r, int g, int b, bool set)
{
    text.SetStateColor(state, r, g, b, set);
    // The colour is part of the glyph material, so a change needs the caption collected again.
    // Hypertext takes its runs' colours from the layout model, and a separate text is not in the
    // shared meshes.
    if (CaptionHasText() && !text.IsHypertext() && !separateText) ReleaseCaptionGraphics();
}

void CGUIDrawable::GetTextColor(int state, int& r, int& g, int& b, bool& set) const
{
    const CGUIText::SStateColor& color = text.GetStateColor(state);
    r = color.r, g = color.g, b = color.b;
    set = color.flag == CGUIText::cfExplicit;
}

void CGUIDrawable::SetTextColorAll(int r, int g, int b)
{
    for (int state = 0; state < kGUIVisualStateCount; ++state) SetTextColor(state, r, g, b, true);
}
