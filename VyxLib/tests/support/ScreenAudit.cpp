#include "VyxLib/tests/support/ScreenAudit.h"

#include "VyxLib/tests/support/DrawnGlyphs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <typeinfo>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace wndtest {

namespace {

// What a player must be able to click when a face lies over it.
constexpr const char* kUsedKinds[] = {"CGUIButton",    "CGUICheckBox", "CGUIRadioButton", "CGUIEdit",
                                      "CGUIScrollBar", "CGUITrackBar", "CGUISelectBox",   "CGUIComboBox"};
// A look covers its drawable when its filled shapes reach this share of it.
constexpr double kFaceShare = 0.5;
// Half the side of a mark's neighbourhood.
constexpr int kMarkRadius = 4;

struct SRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    SRect Intersect(const SRect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    bool Overlaps(const SRect& o, int least) const
    {
        const SRect both = Intersect(o);
        return both.right - both.left >= least && both.bottom - both.top >= least;
    }
};

std::string Narrow(const char16_t* text)
{
    std::string narrow;
    for (; text && *text; ++text) narrow += *text < 0x80 ? char(*text) : '?';
    return narrow;
}

const CGUIDrawable* ParentOf(const CGUIDrawable& d)
{
    return d.IsTopLevel() ? nullptr : dynamic_cast<const CGUIDrawable*>(d.GetParent());
}

bool IsAncestorOrSelf(const CGUIDrawable* ancestor, const CGUIDrawable* of)
{
    for (const CGUIDrawable* node = of; node; node = ParentOf(*node))
        if (node == ancestor) return true;
    return false;
}

SRect RectOf(const CGUIDrawable& d)
{
    int x = 0, y = 0;
    d.GetAbsolutePosition(x, y);
    return {x, y, x + d.GetWidth(), y + d.GetHeight()};
}

// The GUI rectangle the frame shows at the desktop's present size: the
// extent of its 2D projection (beyond the 4:3 area on an axis it does not
// clamp), rounded inwards to whole units: a control that ends at the
// window's edge in GUI units shows no pixel of it.
SRect ShownScreen(const DesktopWnd* desktop)
{
    if (!desktop) return {};
    return {int(std::ceil(desktop->GetOrthoLeft())), int(std::ceil(desktop->GetOrthoTop())),
            int(std::floor(desktop->GetOrthoRight())), int(std::floor(desktop->GetOrthoBottom()))};
}

// The part of `rect` that the clipping of `d`'s ancestors leaves.
SRect ClippedByParents(const CGUIDrawable& d, const SRect& rect)
{
    const CGUIDrawable* parent = ParentOf(d);
    CGUIDrawable::SClipRect clip;
    if (!parent || !parent->ComputeClipRect(clip)) return rect;
    return rect.Intersect({clip.left, clip.top, clip.right, clip.bottom});
}

// Glyphs reach this far beyond the pen's measure (their bearings), in GUI units.
constexpr int kGlyphBearing = 2;

// The text's rectangle: at its laid-out place in the owner, as wide as it
// measures (and its glyphs' bearings), as many lines high as it has.
SRect TextRectOf(const CGUIDrawable& d)
{
    const CGUIText& text = d.GetText();
    const SRect owner = RectOf(d);
    const int x = owner.left + text.GetX(), y = owner.top + text.GetY();
    return {x - kGlyphBearing, y, x + text.GetTextWidth() + kGlyphBearing, y + text.GetTextHeight()};
}

// What the renderer draws of the caption: the shown part of a scrollable
// text, else the whole wide text.
std::u16string DrawnText(const CGUIDrawable& d)
{
    CGUIText& text = d.GetText();
    const tvk::CWString& wide = text.IsScrollable() ? text.GetDisplayedText().GetWide() : text.GetCaption().GetWide();
    return std::u16string(wide.CStr(), size_t(wide.GetLength()));
}

std::string StripMarkup(const std::string& text) { return std::regex_replace(text, std::regex("<[^<>]*>"), " "); }

bool LooksLikeKey(const std::string& text)
{
    static const std::regex tableKey("[0-9]+::[A-Za-z_]+");
    // An id may begin with underscores ("_DEBUG_CAPTION_LOGO").
    static const std::regex identifier("(^|[^A-Za-z0-9_])_*[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+($|[^A-Za-z0-9_])");
    return std::regex_search(text, tableKey) || std::regex_search(text, identifier);
}

bool HasMarkup(const std::string& text)
{
    static const std::regex tag("<[A-Za-z/][A-Za-z0-9 =#\"'./_-]*>");
    return std::regex_search(text, tag);
}

bool IsUsed(const CGUIDrawable& d)
{
    return std::any_of(std::begin(kUsedKinds), std::end(kUsedKinds),
                       [&d](const char* kind) { return d.IsKindOf(kind); });
}

// A panel on its way (sliding in or out): the audit leaves it until it rests.
bool IsMoving(const CGUIDrawable& d)
{
    const auto* tool = dynamic_cast<const CGUIToolControl*>(&d);
    return tool && tool->IsSliding();
}

// A minimised panel slid towards a screen edge: what lies outside the
// screen is meant to.
bool IsSlidOut(const CGUIDrawable& d)
{
    const auto* tool = dynamic_cast<const CGUIToolControl*>(&d);
    return tool && tool->IsMinimized() && !tool->IsSliding() && tool->GetSlideSide() >= CGUIToolControl::sdLeft;
}

// An open panel docked at a screen edge with its offset on: the offset
// puts the part of it by that edge (an extension shown on request) beyond
// the screen on purpose.
bool IsPutAside(const CGUIDrawable& d)
{
    const auto* tool = dynamic_cast<const CGUIToolControl*>(&d);
    if (!tool || tool->IsMinimized() || tool->IsSliding() || !tool->IsOffsetEnabled()) return false;
    return tool->GetSlideSide() >= CGUIToolControl::sdLeft && tool->GetSlideSide() <= CGUIToolControl::sdBottom;
}

double FilledArea(const jrx::Canvas& canvas)
{
    double area = 0.0;
    for (int l = 0; l < canvas.GetListCount(); ++l) {
        const jrx::Canvas::SList& list = canvas.GetList(l);
        for (int i = 0; i + 2 < list.indexCount; i += 3) {
            const jrx::Canvas::SPoint& a = list.vertices[list.indices[i]];
            const jrx::Canvas::SPoint& b = list.vertices[list.indices[i + 1]];
            const jrx::Canvas::SPoint& c = list.vertices[list.indices[i + 2]];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        }
    }
    return area;
}

// The rectangle the look's fill covers (within a border, the face inside
// it), else what its shapes cover, in absolute GUI units; empty without a
// look.
SRect FaceBoundsOf(const CGUIDrawable& d)
{
    const jrx::Canvas* canvas = d.GetCanvas();
    const float* fill = d.GetClearColor();
    const auto isFill = [fill](const jrx::Canvas::SColor& c) {
        return std::fabs(c.r - fill[0]) < 1e-3f && std::fabs(c.g - fill[1]) < 1e-3f && std::fabs(c.b - fill[2]) < 1e-3f;
    };
    bool filled = false;
    for (int l = 0; canvas && l < canvas->GetListCount(); ++l)
        filled = filled || (canvas->GetList(l).indexCount > 0 && isFill(canvas->GetList(l).color));
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int l = 0; canvas && l < canvas->GetListCount(); ++l) {
        const jrx::Canvas::SList& list = canvas->GetList(l);
        if (filled && !isFill(list.color)) continue;
        for (int i = 0; i < list.indexCount; ++i) {
            const jrx::Canvas::SPoint& p = list.vertices[list.indices[i]];
            left = std::min(left, p.x), top = std::min(top, p.y), right = std::max(right, p.x),
            bottom = std::max(bottom, p.y);
        }
    }
    if (right < left) return {};
    const SRect own = RectOf(d);
    return {own.left + int(std::floor(left)), own.top + int(std::floor(top)), own.left + int(std::ceil(right)),
            own.top + int(std::ceil(bottom))};
}

// Whether the drawable's look fills most of its rectangle.
bool HasFace(const CGUIDrawable& d)
{
    const jrx::Canvas* canvas = d.GetCanvas();
    const double own = double(d.GetWidth()) * double(d.GetHeight());
    return canvas && own > 0 && FilledArea(*canvas) >= kFaceShare * own;
}

// A plain face this many times longer than it is wide is a bar (a gauge, a
// segment of one) and shows its length on purpose.
constexpr int kBarLength = 3;

// The kinds that show something only by what they hold: a plain control,
// a button (a check box or radio box draws its own box and mark).
bool ShowsByItsContent(const CGUIDrawable& d)
{
    if (typeid(d) == typeid(CGUIButton)) return true;
    return typeid(d) == typeid(CGUIControl) &&
           static_cast<const CGUIControl&>(d).GetControlType() == CGUIControl::ctControl;
}

// A control that draws nothing but its face, of any size: no text, no
// picture and nothing shown on it, an icon, indicator or button that lost
// its picture, a panel left empty. Backdrops (holding shown controls),
// bars and their segments, lines and window faces are faces on purpose.
bool IsEmptyPlate(const CGUIDrawable& d)
{
    if (!ShowsByItsContent(d) || d.IsTopLevel()) return false;
    // A segment of a stacked bar is as long as its share: a short one is
    // still a bar.
    if (const auto* parent = dynamic_cast<const CGUIDrawable*>(d.GetParent());
        parent && parent != &d && parent->IsKindOf("CGUIStackedBar"))
        return false;
    const int width = d.GetWidth(), height = d.GetHeight();
    const int shorter = std::min(width, height), longer = std::max(width, height);
    if (shorter <= CScreenAudit::kMaxLineUnits || longer >= kBarLength * shorter) return false;
    // A cover over its whole window dims what lies under it.
    const CGUIDrawable* window = &d;
    while (ParentOf(*window)) window = ParentOf(*window);
    const SRect own = RectOf(d), whole = RectOf(*window);
    if (own.left <= whole.left && own.top <= whole.top && own.right >= whole.right && own.bottom >= whole.bottom)
        return false;
    if (d.GetModelHolder() || d.GetText().GetCaption().GetWide().GetLength() > 0 || !HasFace(d)) return false;
    for (int i = 0; i < d.GetChildCount(); ++i) {
        const auto* child = dynamic_cast<const CGUIDrawable*>(d.GetChild(i));
        if (child && !child->IsHidden() && !child->IsClippedAway()) return false;
    }
    return true;
}

SPixel ToPixel(float r, float g, float b)
{
    const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(r), byte(g), byte(b)};
}

// The colours the text is drawn in: each run's for rich text (its layout's
// materials), else the state's.
std::vector<SPixel> TextColours(const CGUIDrawable& d)
{
    CGUIText& text = d.GetText();
    if (!text.IsHypertext()) {
        const CGUIText::SStateColor& c = text.GetStateColor(d.GetVisualState());
        return {{c.r, c.g, c.b}};
    }
    std::vector<SPixel> colours;
    jrx::CBasicModel* layout = text.GetHypertextLayout();
    jrx::CBasicMaterialManager* materials = layout ? layout->GetMaterialManager() : nullptr;
    for (int i = 0; materials && i < layout->GetMeshCount(); ++i) {
        float c[4] = {1, 1, 1, 1};
        materials->GetColor(layout->GetMaterialId(i), c);
        const SPixel colour = ToPixel(c[0], c[1], c[2]);
        if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
    }
    return colours;
}

int Distance(const SPixel& a, const SPixel& b)
{
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

std::string ColourText(const SPixel& c)
{
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// Pixels this near white are white for a list's face.
constexpr SPixel kWhite = {255, 255, 255};
constexpr int kWhiteReach = 24;

// Pixels this near a text's colour may be its glyphs.
constexpr int kGlyphReach = 24;
// The face is sought in buckets of this many levels a channel, so that a
// gradient behind a text counts as one face.
constexpr int kFaceBucket = 16;

// The face behind a text: the commonest bucket of the pixels that are not
// of the text's colours, as their mean; the text's first colour when every
// pixel is (a text on a face of its own colour).
SPixel FaceOf(const std::map<SPixel, int>& histogram, const std::vector<SPixel>& colours)
{
    std::map<SPixel, std::array<int64_t, 4>> buckets;  // sums of r, g, b and the count
    for (const auto& [pixel, count] : histogram) {
        const bool glyph = std::any_of(colours.begin(), colours.end(),
                                       [&pixel](const SPixel& c) { return Distance(pixel, c) <= kGlyphReach; });
        if (glyph) continue;
        std::array<int64_t, 4>& bucket =
            buckets[{pixel[0] / kFaceBucket, pixel[1] / kFaceBucket, pixel[2] / kFaceBucket}];
        for (size_t c = 0; c < 3; ++c) bucket[c] += int64_t(pixel[c]) * count;
        bucket[3] += count;
    }
    if (buckets.empty()) return colours.empty() ? SPixel{0, 0, 0} : colours.front();
    const auto& best = std::max_element(buckets.begin(), buckets.end(), [](const auto& a, const auto& b) {
                           return a.second[3] < b.second[3];
                       })->second;
    return {int(best[0] / best[3]), int(best[1] / best[3]), int(best[2] / best[3])};
}

// One thing painted: a drawable's face, or its text.
struct SPaint {
    const CGUIDrawable* owner = nullptr;
    const CGUIWnd* top = nullptr;
    SRect rect;
    int z = 0;
    bool face = false;
    // The layers its drawable and their ancestors below the window were
    // lifted by: what a window file or a brought-up panel puts nearer on
    // purpose (depth that only follows nesting does not count).
    int lift = 0;
};

int LiftOf(const CGUIDrawable& d)
{
    int lift = 0;
    for (const CGUIDrawable* node = &d; node && !node->IsTopLevel(); node = ParentOf(*node)) lift += node->GetLayer();
    return lift;
}

// The frame's paint order as the window manager draws it: windows from the
// bottom of its list to the top; in each graphics root the faces in tree
// order, then the texts, then the roots below it, each the same way.
class CPaintOrder {
public:
    explicit CPaintOrder(const CGUIWndManager& manager)
    {
        screen = ShownScreen(manager.GetDesktop());
        for (int i = manager.GetWindowCount() - 1; i >= 0; --i) {
            const CGUIWnd* window = manager.GetWindow(i);
            if (!window || window->IsHidden() || window->GetDummyStyle() == 0) continue;
            if (window->IsKindOf("CGUIToolTip")) continue;
            PaintRoot(*window, *window);
        }
    }

    const std::vector<SPaint>& Items() const { return items; }

    // What lies over `item`: the first face painted over it by accident
    // (null when none), and whether a face covers it by intent: a face of
    // a window running its modal loop over it, or one lifted by more layers
    // in its own window (an opened menu or panel). Nearer by nesting alone
    // (each control lies a little nearer than its parent) is no intent. A
    // face of a later window that runs no modal loop, or one of the same
    // depth painted later in the same window (a graphics root drawn after
    // its window, a later sibling), covers by accident. The item's own
    // ancestors and descendants are its background and content.
    const SPaint* CoverOf(size_t index, bool& intended) const
    {
        const SPaint& item = items[index];
        intended = false;
        for (size_t i = 0; i < items.size(); ++i) {
            const SPaint& other = items[i];
            if (!other.face || i == index) continue;
            const bool later = other.z > item.z || (other.z == item.z && i > index);
            if (!later || !other.rect.Overlaps(item.rect, CScreenAudit::kMinCoverUnits)) continue;
            if (IsAncestorOrSelf(other.owner, item.owner) || IsAncestorOrSelf(item.owner, other.owner)) continue;
            const bool byIntent = other.top != item.top ? other.top->IsModalRunning() && !FillsTheScreen(other)
                                                        : other.lift > item.lift || IsBackdrop(other);
            if (!byIntent) return &other;
            intended = true;
        }
        return nullptr;
    }

    // The faces of the item's own window that lie over it by intent (lifted
    // by more layers): a text under one must not show through it.
    std::vector<const SPaint*> LiftedCoversOf(size_t index) const
    {
        const SPaint& item = items[index];
        std::vector<const SPaint*> covers;
        for (const SPaint& other : items) {
            if (!other.face || &other == &item || other.top != item.top || other.lift <= item.lift) continue;
            if (other.z < item.z || !other.rect.Overlaps(item.rect, CScreenAudit::kMinCoverUnits)) continue;
            if (IsAncestorOrSelf(other.owner, item.owner) || IsAncestorOrSelf(item.owner, other.owner)) continue;
            covers.push_back(&other);
        }
        return covers;
    }

    // The rectangles of what `face` holds: its content, which may share a
    // covered text's colour.
    std::vector<SRect> ContentOf(const SPaint& face) const
    {
        std::vector<SRect> content;
        for (const SPaint& other : items)
            if (&other != &face && IsAncestorOrSelf(face.owner, other.owner)) content.push_back(other.rect);
        return content;
    }

private:
    // The part of `rect` that is drawn: clipped by `d`'s parents and the
    // screen (what lies beyond the screen covers nothing and shows nothing).
    SRect OnScreen(const CGUIDrawable& d, const SRect& rect) const
    {
        return ClippedByParents(d, rect).Intersect(screen);
    }

    // A window's own face over the whole screen: a modal window (a hint, a
    // dialog) whose loop leaves the screens below it in sight must not
    // paint over all of them.
    bool FillsTheScreen(const SPaint& face) const
    {
        return face.owner == face.top && face.rect.left <= screen.left && face.rect.top <= screen.top &&
               face.rect.right >= screen.right && face.rect.bottom >= screen.bottom;
    }

    // A face as large as its whole window is a backdrop laid over it on
    // purpose (the dimmed screen behind an opened menu).
    static bool IsBackdrop(const SPaint& face)
    {
        const SRect window = RectOf(*face.top);
        return face.owner != face.top && face.rect.Intersect(window).left == window.left &&
               face.rect.Intersect(window).top == window.top && face.rect.right >= window.right &&
               face.rect.bottom >= window.bottom;
    }

    void PaintRoot(const CGUIDrawable& root, const CGUIWnd& top)
    {
        std::vector<const CGUIDrawable*> texts, roots;
        PaintFaces(root, root, top, texts, roots);
        for (const CGUIDrawable* owner : texts)
            items.push_back({owner, &top, OnScreen(*owner, TextRectOf(*owner)), owner->GetZ(), false, LiftOf(*owner)});
        for (const CGUIDrawable* below : roots) PaintRoot(*below, top);
    }
    void PaintFaces(const CGUIDrawable& d, const CGUIDrawable& root, const CGUIWnd& top,
                    std::vector<const CGUIDrawable*>& texts, std::vector<const CGUIDrawable*>& roots)
    {
        if (d.IsHidden() || (&d != &root && d.IsClippedAway()) || IsMoving(d)) return;
        if (HasFace(d)) items.push_back({&d, &top, OnScreen(d, RectOf(d)), d.GetZ(), true, LiftOf(d)});
        if (d.GetText().GetCaption().GetWide().GetLength() > 0) texts.push_back(&d);
        for (int i = 0; i < d.GetChildCount(); ++i) {
            const auto* child = dynamic_cast<const CGUIDrawable*>(d.GetChild(i));
            if (!child) continue;
            if (child->IsGraphicsRoot())
                roots.push_back(child);
            else
                PaintFaces(*child, root, top, texts, roots);
        }
    }

    std::vector<SPaint> items;
    SRect screen;
};

// The findings of one pass over the shown windows.
class CAuditPass {
public:
    CAuditPass(const CGUIWndManager& manager, const SScreenFrame* frame)
        : manager(manager), desktop(manager.GetDesktop()), frame(frame), paints(manager)
    {}

    std::vector<SFinding> Run()
    {
        const std::vector<SPaint>& items = paints.Items();
        for (size_t i = 0; i < items.size(); ++i) AuditPaint(i);
        for (int i = manager.GetWindowCount() - 1; i >= 0; --i) {
            const CGUIWnd* window = manager.GetWindow(i);
            if (window && !window->IsHidden() && window->GetDummyStyle() != 0 && !window->IsKindOf("CGUIToolTip"))
                AuditTree(*window, *window);
        }
        return std::move(findings);
    }

private:
    void Report(EFindingKind kind, const CGUIDrawable& d, const CGUIWnd& top, const std::string& detail)
    {
        const std::string path = PathOf(d);
        for (const SFinding& f : findings)
            if (f.kind == kind && f.control == path) return;
        findings.push_back({kind, FileOf(top), path, detail});
    }
    static std::string FileOf(const CGUIWnd& top)
    {
        return top.GetSourceFile().GetLength() > 0 ? top.GetSourceFile().CStr() : top.GetName().CStr();
    }
    static std::string PathOf(const CGUIDrawable& d)
    {
        const CGUIDrawable* parent = ParentOf(d);
        std::string name = d.GetName().CStr();
        if (name.empty()) name = "#" + std::to_string(d.GetIndexInParent());
        return parent ? PathOf(*parent) + "/" + name : name;
    }

    // Covering, and for texts that nothing covers the pixels.
    void AuditPaint(size_t index)
    {
        const SPaint& item = paints.Items()[index];
        if (item.rect.Empty() || (item.face && !IsUsed(*item.owner))) return;
        bool intended = false;
        const SPaint* cover = paints.CoverOf(index, intended);
        if (cover) {
            Report(EFindingKind::kCovered, *item.owner, *item.top,
                   std::string(item.face ? "the control" : "its text") + " lies under " + FileOf(*cover->top) + ": " +
                       PathOf(*cover->owner));
            return;
        }
        // A text the screen's edge cuts may show only a blank part of it;
        // the place checks report it.
        const SRect whole = ClippedByParents(*item.owner, TextRectOf(*item.owner));
        const bool cut = whole.left < item.rect.left || whole.right > item.rect.right || whole.top < item.rect.top ||
                         whole.bottom > item.rect.bottom;
        if (!item.face && !intended && !cut && frame) AuditPixels(*item.owner, *item.top, item.rect);
        if (!item.face && intended && frame) AuditShowThrough(index);
    }

    // A text under a face lifted over it in its window: none of its
    // glyphs' pixels may be drawn over that face (outside what the face
    // holds itself).
    void AuditShowThrough(size_t index)
    {
        const SPaint& item = paints.Items()[index];
        const std::vector<SPixel> colours = TextColours(*item.owner);
        for (const SPaint* cover : paints.LiftedCoversOf(index)) {
            const SRect pixels = FrameRectOf(item.rect.Intersect(cover->rect));
            if (pixels.Empty()) continue;
            std::vector<SRect> content;
            for (const SRect& rect : paints.ContentOf(*cover)) content.push_back(FrameRectOf(rect));
            const auto held = [&content](int x, int y) {
                return std::any_of(content.begin(), content.end(), [x, y](const SRect& r) {
                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                });
            };
            std::map<SPixel, int> histogram;
            for (int y = pixels.top; y < pixels.bottom; ++y)
                for (int x = pixels.left; x < pixels.right; ++x)
                    if (!held(x, y)) ++histogram[frame->At(x, y)];
            const SPixel face = FaceOf(histogram, colours);
            int shown = 0;
            SPixel shownColour = {0, 0, 0};
            for (const SPixel& colour : colours) {
                // A colour the face shares cannot be told apart from it.
                if (Distance(colour, face) <= kGlyphReach) continue;
                for (const auto& [pixel, count] : histogram)
                    if (Distance(pixel, colour) <= kGlyphReach) shown += count, shownColour = colour;
            }
            if (shown < CScreenAudit::kMinTextPixels) continue;
            Report(EFindingKind::kShowsThrough, *item.owner, *item.top,
                   "\"" + Narrow(DrawnText(*item.owner).c_str()) + "\" in " + ColourText(shownColour) + ": " +
                       std::to_string(shown) + " pixels of it over " + FileOf(*cover->top) + ": " +
                       PathOf(*cover->owner) + ", which lies over it, in the frame's (" + std::to_string(pixels.left) +
                       ", " + std::to_string(pixels.top) + ") to (" + std::to_string(pixels.right) + ", " +
                       std::to_string(pixels.bottom) + ")");
            return;
        }
    }

    void AuditTree(const CGUIDrawable& d, const CGUIWnd& top)
    {
        if (d.IsHidden() || (!d.IsTopLevel() && d.IsClippedAway()) || IsMoving(d)) return;
        const SRect shown = ClippedByParents(d, RectOf(d));
        if (IsSlidOut(d)) {
            AuditHandle(static_cast<const CGUIToolControl&>(d), top, shown);
            AuditCut(d, top);
            return;
        }
        if (IsPutAside(d)) {
            AuditPutAside(d, top, shown);
            return;
        }
        if (!shown.Empty()) {
            // Only what draws or answers the player must stay on the
            // screen; a container may reach beyond it.
            if (HasFace(d) || IsUsed(d)) AuditPlace(d, top, shown, "the control");
            if (d.GetText().GetCaption().GetWide().GetLength() > 0)
                AuditPlace(d, top, ClippedByParents(d, TextRectOf(d)), "its text");
            AuditText(d, top);
            AuditTextCut(d, top);
            if (IsEmptyPlate(d)) {
                std::ostringstream detail;
                detail << "a plate of " << d.GetWidth() << " x " << d.GetHeight() << " at (" << shown.left << ", "
                       << shown.top << ") draws its face alone: no text, picture or control on it";
                Report(EFindingKind::kEmptyControl, d, top, detail.str());
            }
            // A window's own face counts as a list's: a window drawn as a
            // blank white sheet is the system's window colour too.
            if (frame && (d.IsKindOf("CGUIListBox") || &d == &top)) AuditListFace(d, top, shown);
        }
        for (int i = 0; i < d.GetChildCount(); ++i)
            if (const auto* child = dynamic_cast<const CGUIDrawable*>(d.GetChild(i))) AuditTree(*child, top);
    }

    // A panel put partly beyond the screen by its offset keeps on the
    // screen what it shows; what lies wholly beyond the edge is put away,
    // what the edge cuts through is reported.
    void AuditPutAside(const CGUIDrawable& d, const CGUIWnd& top, const SRect& shown)
    {
        const SRect screen = ShownScreen(desktop);
        const SRect onScreen = shown.Intersect(screen);
        if (!onScreen.Overlaps(onScreen, 1)) {
            AuditPlace(d, top, shown, "the control");
            return;
        }
        AuditText(d, top);
        AuditTextCut(d, top);
        for (int i = 0; i < d.GetChildCount(); ++i) {
            const auto* child = dynamic_cast<const CGUIDrawable*>(d.GetChild(i));
            if (!child || child->IsHidden() || child->IsClippedAway()) continue;
            const SRect part = ClippedByParents(*child, RectOf(*child)).Intersect(screen);
            if (part.Overlaps(part, 1)) AuditTree(*child, top);
        }
    }

    // Below a panel slid out, what the screen's edge cuts through: what lies
    // wholly beyond it is put away on purpose, what lies wholly on it shows.
    void AuditCut(const CGUIDrawable& d, const CGUIWnd& top)
    {
        const SRect screen = ShownScreen(desktop);
        for (int i = 0; i < d.GetChildCount(); ++i) {
            const auto* child = dynamic_cast<const CGUIDrawable*>(d.GetChild(i));
            if (!child || child->IsHidden() || child->IsClippedAway()) continue;
            const SRect shown = ClippedByParents(*child, RectOf(*child));
            const bool draws = HasFace(*child) || IsUsed(*child) || child->GetText().GetCaption().GetWide().GetLength();
            if (draws && shown.Intersect(screen).Overlaps(shown.Intersect(screen), 1) && !Outside(shown).empty())
                AuditPlace(*child, top, shown, "cut at the screen's edge, the control");
            AuditCut(*child, top);
        }
    }

    // A panel slid out with a handle must keep the handle on the screen, or
    // the player cannot bring it up (one slid out whole is opened by another
    // control).
    void AuditHandle(const CGUIToolControl& panel, const CGUIWnd& top, const SRect& shown)
    {
        const int side = panel.GetSlideSide();
        const bool across = side == CGUIToolControl::sdLeft || side == CGUIToolControl::sdRight;
        const int strip = across ? panel.GetVisibleWidth() : panel.GetVisibleHeight();
        if (strip <= 0) return;
        // Slid out, only the strip of the handle stays on the screen: more of
        // it is content cut at the edge.
        const SRect screen = ShownScreen(desktop);
        const SRect onScreen = shown.Intersect(screen);
        const int showing = across ? onScreen.right - onScreen.left : onScreen.bottom - onScreen.top;
        if (showing > strip + CScreenAudit::kMinCoverUnits) {
            std::ostringstream detail;
            detail << "minimised at (" << shown.left << ", " << shown.top << ") to (" << shown.right << ", "
                   << shown.bottom << "): " << showing
                   << " units of it show, cut at the screen's edge, for a handle of " << strip;
            Report(EFindingKind::kOffScreen, panel, top, detail.str());
        }
        const CGUIWnd* handle = panel.GetSlideHandle();
        if (handle && !handle->IsHidden()) {
            AuditPlace(*handle, top, RectOf(*handle), "the handle of a minimised panel");
            return;
        }
        if (onScreen.Overlaps(onScreen, 1)) return;
        std::ostringstream detail;
        detail << "minimised at (" << shown.left << ", " << shown.top << ") to (" << shown.right << ", " << shown.bottom
               << "): no part of it lies on the screen";
        Report(EFindingKind::kOffScreen, panel, top, detail.str());
    }

    // The window's size as "1280x800" when `rect` (GUI units) does not lie
    // inside what the frame shows of the GUI (its pixels, as the desktop
    // places them, within the 2D pass's viewport); empty when it does.
    std::string Outside(const SRect& rect) const
    {
        if (!desktop) return "";
        int view[4] = {};
        desktop->GetGuiViewport(view);
        // The viewport's top counted from the window's top, as GuiToWindowY counts.
        const int viewTop = desktop->GetHeight() - view[1] - view[3];
        const bool inside = desktop->GuiToWindowX(float(rect.left)) >= view[0] &&
                            desktop->GuiToWindowY(float(rect.top)) >= viewTop &&
                            desktop->GuiToWindowX(float(rect.right)) <= view[0] + view[2] &&
                            desktop->GuiToWindowY(float(rect.bottom)) <= viewTop + view[3];
        return inside ? "" : std::to_string(desktop->GetWidth()) + "x" + std::to_string(desktop->GetHeight());
    }

    void AuditPlace(const CGUIDrawable& d, const CGUIWnd& top, const SRect& shown, const char* what)
    {
        if (shown.Empty()) return;
        const std::string outside = Outside(shown);
        if (outside.empty()) return;
        std::ostringstream detail;
        detail << what << " at (" << shown.left << ", " << shown.top << ") to (" << shown.right << ", " << shown.bottom
               << ") leaves the screen at " << outside;
        Report(EFindingKind::kOffScreen, d, top, detail.str());
    }

    void AuditText(const CGUIDrawable& d, const CGUIWnd& top)
    {
        const tvk::CMLString& caption = d.GetText().GetCaption();
        const std::u16string drawn = DrawnText(d);
        if (caption.GetWide().GetLength() == 0) {
            if (caption.GetLength() > 0)
                Report(EFindingKind::kTextNotDrawn, d, top,
                       "the text \"" + std::string(caption.CStr()) + "\" is set, no wide text is drawn");
            return;
        }
        const bool hypertext = d.GetText().IsHypertext();
        const std::string narrow = Narrow(drawn.c_str());
        if (!hypertext && HasMarkup(narrow))
            Report(EFindingKind::kMarkupShown, d, top, "a plain label shows \"" + narrow + "\"");
        if (!d.IsKindOf("CGUIEdit") && LooksLikeKey(hypertext ? StripMarkup(narrow) : narrow))
            Report(EFindingKind::kUnresolvedKey, d, top, "it shows \"" + narrow + "\"");
    }

    // A text the player sees in part: its glyphs reach beyond the screen,
    // beyond what its parents' clip lets the renderer draw, or off the face
    // they start on (the panel's edge cuts them against what lies beyond).
    // A plain text is judged by its glyphs' ink (rich text is laid out to
    // its width limit by its own rules). Rows of a list are scrolled through its clip on purpose: in a
    // list only a cut across the row counts.
    void AuditTextCut(const CGUIDrawable& d, const CGUIWnd& top)
    {
        if (d.GetText().GetCaption().GetWide().GetLength() == 0 || !desktop) return;
        const std::vector<SGlyphBox> glyphs = DrawnGlyphs(d);
        if (glyphs.empty()) return;
        const bool scrolled = InAList(d);
        const auto cutBy = [&glyphs, scrolled](const SGlyphBox& area) {
            std::vector<SGlyphBox> cut;
            for (const SGlyphBox& glyph : glyphs)
                if (!Inside(glyph, area, scrolled)) cut.push_back(glyph);
            return cut;
        };
        const SRect shown = ShownScreen(desktop);
        const SGlyphBox screen = {0, 0, float(shown.left), float(shown.top), float(shown.right), float(shown.bottom)};
        std::vector<SGlyphBox> cut = cutBy(screen);
        std::string edge = "the screen's edge";
        SGlyphBox area = screen;
        CGUIDrawable::SClipRect parents;
        const CGUIDrawable* parent = ParentOf(d);
        if (cut.empty() && !d.IsNeverClip() && parent && parent->ComputeClipRect(parents)) {
            area = {0, 0, float(parents.left), float(parents.top), float(parents.right), float(parents.bottom)};
            cut = cutBy(area), edge = "its parents' clip";
        }
        const CGUIDrawable* backdrop = cut.empty() ? BackdropOf(d, glyphs.front()) : nullptr;
        if (backdrop) {
            const SRect face = FaceBoundsOf(*backdrop);
            area = {0, 0, float(face.left), float(face.top), float(face.right), float(face.bottom)};
            cut = cutBy(area), edge = "the edge of " + PathOf(*backdrop) + ", the face it is drawn on,";
        }
        if (cut.empty()) return;
        std::ostringstream detail;
        const std::u16string drawn = DrawnText(d);
        detail << "\"" << Narrow(drawn.c_str()) << "\" drawn as \"" << MarkGlyphs(drawn, cut)
               << "\": " << (cut.size() == glyphs.size() ? "it lies" : "glyphs of it lie") << " beyond " << edge << " ("
               << area.left << ", " << area.top << ") to (" << area.right << ", " << area.bottom << ")";
        Report(EFindingKind::kTextCut, d, top, detail.str());
    }
    static bool InAList(const CGUIDrawable& d)
    {
        for (const CGUIDrawable* node = ParentOf(d); node; node = ParentOf(*node))
            if (node->IsKindOf("CGUIListBox")) return true;
        return false;
    }
    // The nearest face under the text's first glyph, from its own control
    // up (a caption beside its box, as a check box's, starts on none).
    static const CGUIDrawable* BackdropOf(const CGUIDrawable& d, const SGlyphBox& first)
    {
        for (const CGUIDrawable* node = &d; node && !node->IsTopLevel(); node = ParentOf(*node)) {
            if (!HasFace(*node)) continue;
            const SRect face = FaceBoundsOf(*node);
            const SGlyphBox area = {0, 0, float(face.left), float(face.top), float(face.right), float(face.bottom)};
            return Inside(first, area, false) ? node : nullptr;
        }
        return nullptr;
    }
    // Whether `glyph` lies inside `area` but for the blank edge of its
    // bitmap (across only when `across`).
    static bool Inside(const SGlyphBox& glyph, const SGlyphBox& area, bool across)
    {
        const float slack = CScreenAudit::kCutSlack;
        const bool horizontal = glyph.left >= area.left - slack && glyph.right <= area.right + slack;
        return horizontal && (across || (glyph.top >= area.top - slack && glyph.bottom <= area.bottom + slack));
    }

    // The glyphs of a plain text inside `rect` (the part of it drawn) that
    // show no ink of `colour` over `face` in the frame: the renderer left
    // them out, or drew them elsewhere.
    std::vector<SGlyphBox> InklessGlyphs(const CGUIDrawable& d, const SRect& rect, const SPixel& colour,
                                         const SPixel& face) const
    {
        std::vector<SGlyphBox> inkless;
        const SGlyphBox drawn = {0, 0, float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
        const float slack = CScreenAudit::kInkSlack;
        const int reach = Distance(colour, face);
        for (const SGlyphBox& glyph : DrawnGlyphs(d)) {
            if (!Inside(glyph, drawn, false)) continue;
            // The bitmap's edge may fall into the next pixel once scaled.
            const int x0 = std::max(desktop->GuiToWindowX(glyph.left - slack), 0);
            const int y0 = std::max(desktop->GuiToWindowY(glyph.top - slack), 0);
            const int x1 = std::min(std::max(desktop->GuiToWindowX(glyph.right + slack), x0 + 1), frame->width);
            const int y1 = std::min(std::max(desktop->GuiToWindowY(glyph.bottom + slack), y0 + 1), frame->height);
            bool ink = false;
            // Ink: a pixel a quarter of the way or more from the face towards
            // the text's colour (a thin stroke scaled down covers a pixel in
            // part).
            for (int y = y0; y < y1 && !ink; ++y)
                for (int x = x0; x < x1 && !ink; ++x) {
                    const SPixel pixel = frame->At(x, y);
                    ink = Distance(pixel, colour) < reach && 4 * Distance(pixel, face) >= reach;
                }
            if (!ink) inkless.push_back(glyph);
        }
        return inkless;
    }

    // The frame's pixels under `rect` (GUI units), cut to the frame; empty
    // without a desktop.
    SRect FrameRectOf(const SRect& rect) const
    {
        if (!desktop) return {};
        const int in[4] = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        int out[4] = {};
        desktop->GuiRectToWindow(in, out, false);
        return {std::max(out[0], 0), std::max(out[1], 0), std::min(out[0] + out[2], frame->width),
                std::min(out[1] + out[3], frame->height)};
    }

    // A list (or a window) drawn as a blank white box: the face a list
    // shows before it has rows must be the window's, not the system's
    // window colour.
    void AuditListFace(const CGUIDrawable& list, const CGUIWnd& top, const SRect& shown)
    {
        const SRect pixels = FrameRectOf(shown);
        if (pixels.Empty()) return;
        int64_t white = 0;
        for (int y = pixels.top; y < pixels.bottom; ++y)
            for (int x = pixels.left; x < pixels.right; ++x) white += Distance(frame->At(x, y), kWhite) <= kWhiteReach;
        const int64_t all = int64_t(pixels.right - pixels.left) * (pixels.bottom - pixels.top);
        const double share = &list == &top ? CScreenAudit::kMaxWhiteWindowShare : CScreenAudit::kMaxWhiteListShare;
        if (double(white) < share * double(all)) return;
        std::ostringstream detail;
        detail << white * 100 / all << " % of its pixels in the frame's (" << pixels.left << ", " << pixels.top
               << ") to (" << pixels.right << ", " << pixels.bottom << ") are white";
        Report(EFindingKind::kWhiteList, list, top, detail.str());
    }

    // The text's pixels in the frame, and their contrast with the face.
    void AuditPixels(const CGUIDrawable& d, const CGUIWnd& top, const SRect& rect)
    {
        const SRect pixels = FrameRectOf(rect);
        if (pixels.Empty()) return;
        const int x0 = pixels.left, y0 = pixels.top, x1 = pixels.right, y1 = pixels.bottom;
        std::map<SPixel, int> histogram;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ++histogram[frame->At(x, y)];
        const std::vector<SPixel> colours = TextColours(d);
        const SPixel face = FaceOf(histogram, colours);
        // A colour too near the face is illegible whether its pixels can be
        // told from the face or not; otherwise the text must show.
        int shown = 0;
        double worst = 21.0;
        SPixel worstColour = {0, 0, 0};
        for (const SPixel& colour : colours) {
            // A glyph's pixel is at least half covered: no nearer the face
            // than the text's colour (a thin stroke scaled down spreads).
            for (const auto& [pixel, count] : histogram)
                shown += Distance(pixel, colour) <= Distance(pixel, face) ? count : 0;
            const double contrast = ContrastRatio(colour, face);
            if (contrast < worst) worst = contrast, worstColour = colour;
        }
        const std::string what = "\"" + Narrow(DrawnText(d).c_str()) + "\"";
        if (worst < CScreenAudit::kMinContrast) {
            std::ostringstream detail;
            detail.precision(2);
            detail << what << " in " << ColourText(worstColour) << " on " << ColourText(face) << ": contrast "
                   << std::fixed << worst << ":1";
            Report(EFindingKind::kLowContrast, d, top, detail.str());
        } else if (shown < CScreenAudit::kMinTextPixels) {
            Report(EFindingKind::kTextPixelsMissing, d, top,
                   what + " in " + (colours.empty() ? std::string("no colour") : ColourText(colours[0])) +
                       ": no pixels of it over the face " + ColourText(face) + " in the frame's (" +
                       std::to_string(x0) + ", " + std::to_string(y0) + ") to (" + std::to_string(x1) + ", " +
                       std::to_string(y1) + ")");
        } else if (!d.GetText().IsHypertext() && colours.size() == 1) {
            const std::vector<SGlyphBox> inkless = InklessGlyphs(d, rect, colours[0], face);
            if (inkless.empty()) return;
            const SGlyphBox& first = inkless.front();
            Report(EFindingKind::kTextDrawnInPart, d, top,
                   what + " drawn as \"" + MarkGlyphs(DrawnText(d), inkless) + "\": no ink of " +
                       ColourText(colours[0]) + " over the face " + ColourText(face) +
                       " where its glyphs \"_\" lie, the first at the frame's (" +
                       std::to_string(desktop->GuiToWindowX(first.left)) + ", " +
                       std::to_string(desktop->GuiToWindowY(first.top)) + ") to (" +
                       std::to_string(desktop->GuiToWindowX(first.right)) + ", " +
                       std::to_string(desktop->GuiToWindowY(first.bottom)) + ")");
        }
    }

    const CGUIWndManager& manager;
    const DesktopWnd* desktop;
    const SScreenFrame* frame;
    CPaintOrder paints;
    std::vector<SFinding> findings;
};

double Luminance(const SPixel& c)
{
    const auto linear = [](int byte) {
        const double v = byte / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

}  // namespace

const char* FindingKindName(EFindingKind kind)
{
    switch (kind) {
    case EFindingKind::kTextNotDrawn: return "text not drawn";
    case EFindingKind::kUnresolvedKey: return "unresolved key";
    case EFindingKind::kMarkupShown: return "mark-up shown";
    case EFindingKind::kOffScreen: return "off the screen";
    case EFindingKind::kCovered: return "covered";
    case EFindingKind::kTextPixelsMissing: return "text pixels missing";
    case EFindingKind::kShowsThrough: return "shows through";
    case EFindingKind::kLowContrast: return "low contrast";
    case EFindingKind::kMarkNotDrawn: return "mark not drawn";
    case EFindingKind::kWhiteList: return "white list";
    case EFindingKind::kEmptyControl: return "empty control";
    case EFindingKind::kTextCut: return "text cut";
    case EFindingKind::kTextDrawnInPart: return "text drawn in part";
    }
    return "?";
}

std::string SFinding::Describe() const { return file + ": " + control + ": " + FindingKindName(kind) + ": " + detail; }

double ContrastRatio(const SPixel& a, const SPixel& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<SFinding> CScreenAudit::Run(const SScreenFrame* frame) const { return CAuditPass(manager, frame).Run(); }

std::vector<SFinding> CScreenAudit::Audit(const SScreenFrame& frame) const { return Run(&frame); }

std::vector<SFinding> CScreenAudit::AuditLayout() const { return Run(nullptr); }

std::vector<SFinding> CScreenAudit::AuditMarks(const std::string& where, const std::vector<SScreenMark>& marks,
                                               const SScreenFrame& with, const SScreenFrame& without)
{
    std::vector<SFinding> findings;
    for (const SScreenMark& mark : marks) {
        bool differs = false, inside = with.width == without.width && with.height == without.height;
        for (int dy = -kMarkRadius; inside && dy <= kMarkRadius; ++dy)
            for (int dx = -kMarkRadius; dx <= kMarkRadius; ++dx) {
                const int x = mark.x + dx, y = mark.y + dy;
                if (!with.Contains(x, y)) {
                    inside = false;
                    break;
                }
                differs = differs || with.At(x, y) != without.At(x, y);
            }
        if (inside && differs) continue;
        std::ostringstream detail;
        detail << "at (" << mark.x << ", " << mark.y << ") "
               << (inside ? "the frame is the same without it" : "outside the frame");
        findings.push_back({EFindingKind::kMarkNotDrawn, where, mark.name, detail.str()});
    }
    return findings;
}

}  // namespace wndtest
