/*
 * Judges from the pixels of a saved frame whether a control's letters and pictures stand clear of
 * its edges. The measuring functions go through CGameScreen::PointsOf, which hands pixels to a
 * predicate and answers the matching ones in GUI units, so they compare directly with a control's
 * position and size. The face colour is found first, since a pixel counts as drawn by its distance
 * from it. CaptionedButtons walks the window tree for controls to check. Nothing is kept between
 * calls.
 */
#include "app/tests/support/CaptionPlace.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace gametest {

namespace {

bool ShownWithItsParents(const CGUIWnd& control)
{
    // The top-level window is tested too and ends the walk. An object on the way that is not a
    // CGUIWnd makes the answer false.
    for (const CGUIHierarchyObject* up = &control; up; up = up->IsTopLevel() ? nullptr : up->GetParent()) {
        const auto* wnd = dynamic_cast<const CGUIWnd*>(up);
        // Clipping is asked only of windows below the top level.
        if (!wnd || wnd->IsHidden() || (!wnd->IsTopLevel() && wnd->IsClippedAway())) return false;
    }
    return true;
}

// GUI units along a control's edges that its bevel draws on: a letter's
// pixels are not sought there.
constexpr int kBevelBand = 3;

// A letter's pixel differs from the face by more than this in a channel.
constexpr int kLetterContrast = 24;

SPixel FaceOf(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control)
{
    std::map<SPixel, int> counts;
    // PointsOf serves as a plain pixel walk here: the predicate counts and answers false, so no
    // list of points is built.
    screen.PointsOf(shot, control, [&counts](const SPixel& pixel) {
        ++counts[pixel];
        return false;
    });
    SPixel commonest{};
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) commonest = colour, most = count;
    return commonest;
}

// Whether the control lies wholly inside its top-level window (a system
// menu slid out of sight above the screen does not).
bool InsideItsWindow(const CGUIWnd& control)
{
    // The control must have a top-level object at or above it, as the loop ends only there.
    const CGUIHierarchyObject* up = &control;
    while (!up->IsTopLevel()) up = up->GetParent();
    const auto* top = dynamic_cast<const CGUIWnd*>(up);
    const int x = control.GetAbsoluteX(), y = control.GetAbsoluteY();
    // Touching edges count as inside: in a window from 100 to 300, a control at x 250 may be 50
    // wide, not 51.
    return top && x >= top->GetAbsoluteX() && y >= top->GetAbsoluteY() &&
           x + control.GetWidth() <= top->GetAbsoluteX() + top->GetWidth() &&
           y + control.GetHeight() <= top->GetAbsoluteY() + top->GetHeight();
}

void CollectCaptioned(const CGUIWnd& window, std::vector<const CGUIWnd*>& found)
{
    for (int i = 0; i < window.GetChildCount(); ++i) {
        // Skipping a hidden child or a list skips everything below it as well, because the
        // recursion comes after this test.
        const auto* child = dynamic_cast<const CGUIWnd*>(window.GetChild(i));
        // A list's rows scroll through its clip and follow its own layout.
        if (!child || child->IsHidden() || child->IsKindOf("CGUIListBox")) continue;
        const CGUIText& text = child->GetText();
        if (child->IsKindOf("CGUIButton") && !text.IsHypertext() && text.GetCaption().GetWide().GetLength() > 0 &&
            ShownWithItsParents(*child) && InsideItsWindow(*child))
            found.push_back(child);
        // A child without a caption of its own is still searched, and a match stands in the list
        // before the matches below it.
        CollectCaptioned(*child, found);
    }
}

}  // namespace

int ColourDistance(const SPixel& a, const SPixel& b)
{
    // The channels are not summed: (10, 20, 30) and (15, 50, 28) differ by 5, 30 and 2, so the
    // distance is 30.
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

int LightMarksBesideTheCorner(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control)
{
    // GUI units around the corner where a part of no size draws; its frame
    // and its bevel's light edges are grey to white: this bright in every
    // channel, their channels this close.
    constexpr int kCornerUnits = 4, kBevelLight = 100, kGreyness = 24;
    // The parent's area is searched because the marks lie outside the control, where its own
    // rectangle does not reach.
    const auto* area = dynamic_cast<const CGUIWnd*>(control.GetParent());
    if (!area) area = &control;
    const int left = control.GetAbsoluteX(), top = control.GetAbsoluteY();
    int light = 0;
    for (const auto& point : screen.PointsOf(shot, *area, [](const SPixel& pixel) {
             // The darkest channel decides brightness and the spread decides greyness: (180, 175,
             // 170) passes with 170 and 10, (200, 150, 120) fails with a spread of 80.
             const int low = std::min({pixel[0], pixel[1], pixel[2]});
             return low > kBevelLight && std::max({pixel[0], pixel[1], pixel[2]}) - low < kGreyness;
         })) {
        const bool near = std::abs(point[0] - left) < kCornerUnits && std::abs(point[1] - top) < kCornerUnits;
        // Only marks left of or above the corner count. For a corner at (50, 40), a light pixel at
        // (48, 41) counts, while (51, 41) is not off and (46, 41) is 4 units away.
        const bool off = point[0] < left || point[1] < top;
        light += near && off ? 1 : 0;
    }
    return light;
}

SPixel CommonestColour(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control)
{
    return FaceOf(screen, shot, control);
}

std::string CaptionPlaceFault(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control)
{
    const std::string caption = "\"" + DrawnText(&control) + "\"";
    const CGUIText& text = control.GetText();
    // The colour is that of the state the control is in now, so the shot must show it in the same
    // state.
    const CGUIText::SStateColor& c = text.GetStateColor(control.GetVisualState());
    const SPixel ink{c.r, c.g, c.b};
    const SPixel face = FaceOf(screen, shot, control);
    const int left = control.GetAbsoluteX(), top = control.GetAbsoluteY();
    const int textLeft = left + text.GetX() - 1;
    // Letters are drawn smoothed and scaled: a pixel nearer the caption's
    // colour than the face's, and plainly off the face, is a letter's.
    const auto letter = [&ink, &face](const SPixel& pixel) {
        // With a face of 100 and ink of 255 in every channel, 200 is a letter's (55 from the ink,
        // 100 from the face) and 170 is not (85 and 70). The contrast test matters when ink and
        // face are close.
        return ColourDistance(pixel, ink) < ColourDistance(pixel, face) &&
               ColourDistance(pixel, face) > kLetterContrast;
    };
    // The box starts inside out, so the first accepted pixel replaces all four values.
    std::array<int, 4> box = {1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};  // left, top, right, bottom
    int count = 0;
    const int right = left + control.GetWidth(), bottom = top + control.GetHeight();
    for (const auto& point : screen.PointsOf(shot, control, letter)) {
        // For a control from 100 to 200, columns 103 to 196 remain. Letters reaching either of
        // those outermost columns are reported below as against an edge.
        if (point[0] < textLeft || point[0] < left + kBevelBand || point[0] >= right - kBevelBand ||
            point[1] < top + kBevelBand || point[1] >= bottom - kBevelBand)
            continue;
        box = {std::min(box[0], point[0]), std::min(box[1], point[1]), std::max(box[2], point[0]),
               std::max(box[3], point[1])};
        ++count;
    }
    const std::string where = caption + " in a control from (" + std::to_string(left) + ", " + std::to_string(top) +
                              ") to (" + std::to_string(right) + ", " + std::to_string(bottom) + ")";
    // Leaving here also keeps the box's starting values out of the message and the tests below.
    if (count < 3) return where + ": no letters drawn";
    const std::string letters = where + ", letters from (" + std::to_string(box[0]) + ", " + std::to_string(box[1]) +
                                ") to (" + std::to_string(box[2]) + ", " + std::to_string(box[3]) + ")";
    const int middle = top + control.GetHeight() / 2;
    // In a control 20 high at y 100 the middle is 110: letters from 104 to 114 centre on 109 and
    // pass, letters from 112 to 116 centre on 114 and fail.
    if (std::abs((box[1] + box[3]) / 2 - middle) > kCaptionOffMiddle) return letters + ": off the middle of its height";
    // Letters at the bevel's band may go on under it.
    if (box[0] - left <= kBevelBand || right - 1 - box[2] <= kBevelBand)
        return letters + ": against its left or right edge";
    return {};
}

std::array<int, 4> DrawnOnTheFace(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control)
{
    const SPixel face = FaceOf(screen, shot, control);
    const int left = control.GetAbsoluteX(), top = control.GetAbsoluteY();
    const int right = left + control.GetWidth(), bottom = top + control.GetHeight();
    std::array<int, 4> box = {1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    bool any = false;
    // No ink colour is asked for, so pictures and scroll bars count as well as letters.
    const auto drawn = [&face](const SPixel& pixel) { return ColourDistance(pixel, face) > kLetterContrast; };
    for (const auto& point : screen.PointsOf(shot, control, drawn)) {
        if (point[0] < left + kBevelBand || point[0] >= right - kBevelBand || point[1] < top + kBevelBand ||
            point[1] >= bottom - kBevelBand)
            continue;
        box = {std::min(box[0], point[0]), std::min(box[1], point[1]), std::max(box[2], point[0]),
               std::max(box[3], point[1])};
        any = true;
    }
    return any ? box : std::array<int, 4>{-1, -1, -1, -1};
}

bool KeepsOffTheFrame(const CGUIWnd& control, const std::array<int, 4>& drawn)
{
    const int left = control.GetAbsoluteX(), top = control.GetAbsoluteY();
    const int right = left + control.GetWidth(), bottom = top + control.GetHeight();
    // The first value alone marks the empty box, which passes. The box never reaches into the
    // band, so touching it means lying on the first row or column inside: for a control from 100
    // to 200, left must be at least 104 and right at most 195.
    return drawn[0] == -1 || (drawn[0] > left + kBevelBand && drawn[1] > top + kBevelBand &&
                              drawn[2] < right - 1 - kBevelBand && drawn[3] < bottom - 1 - kBevelBand);
}

std::vector<const CGUIWnd*> CaptionedButtons(const CGUIWnd& window)
{
    // The pointers are borrowed from the window tree and last no longer than the controls they
    // name.
    std::vector<const CGUIWnd*> found;
    CollectCaptioned(window, found);
    return found;
}

}  // namespace gametest
