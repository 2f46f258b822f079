#pragma once
// The screen audit: what a player sees of every shown window, checked on
// the drawn frame and on the layout the frame was drawn from. It walks
// every visible control of every shown registered window and reports,
// naming the window file and the control:
// - text: a caption or number set whose wide text (what the renderer
//   draws) is empty; a drawn text that is an unresolved localisation key
//   (a table key such as "009::name", an "ID_..." id, a comment stem, any
//   underscore-joined identifier); mark-up shown as text in a plain label;
// - place: a control that lies partly outside what the frame shows of the
//   GUI at the desktop's present size (the 2D projection's extent, which
//   spans the window's width where the projection is not clamped to the
//   4:3 area: a walk audits each size with the program started at it),
//   and a text or a control the player
//   must use that a face painted over it covers by accident: a later
//   window that runs no modal loop (or a modal window whose own face
//   fills the screen: a hint or dialog leaves the screens below in sight),
//   or in its own window a face painted over it without being lifted by a
//   layer (a graphics root drawn after its window, a deeper control). A
//   modal window, a face lifted by a layer (an opened menu or panel) and a
//   backdrop as large as its window cover by intent: what lies under them
//   is not checked for legibility, but a text under a face lifted over it
//   in its own window must not show through: no pixels of its colour over
//   that face, outside what the face holds itself;
// - legibility: in the frame, the text's rectangle holds pixels of the
//   text's colour (each run's colour for rich text), and that colour has a
//   contrast ratio of at least 3:1 against the face behind the text (the
//   commonest colour of the rectangle's other pixels; the W3C
//   relative-luminance ratio); a plain text is drawn whole: every glyph of
//   it, at the place its measure lays it out, shows ink of its colour;
// - cut: a plain text whose glyphs reach beyond the screen's edge, beyond the
//   clip of its parents (what the renderer draws of it) or off the face they
//   start on (cut by the panel's edge); a list's rows scroll through its
//   clip, so in a list only a cut across a row counts;
// - faces: a list box whose drawn area is mostly white, the system's
//   window colour showing where a list has no rows (or rows without faces);
//   an empty control: a control the player can see or press, of any size,
//   that draws its face alone, with no text, picture or shown control on it
//   (an icon, indicator or button without its picture, a panel left
//   empty). Backdrops holding controls, bars (three times as long as they
//   are wide) and a stacked bar's segments, lines (at most kMaxLineUnits
//   across), the faces of windows and covers over a whole window are not
//   reported.
// Controls that nothing draws (hidden, clipped away, the slid-out parts of
// a minimised sliding panel) are skipped; a minimised sliding panel that
// keeps a handle must keep it on the screen, and what the screen's edge
// cuts through of such a panel is reported. An open sliding panel whose
// offset puts part of it beyond its screen edge (a part shown on request)
// is audited alike: what lies wholly beyond the edge is put away, what the
// edge cuts through is reported. A panel still sliding is left out until
// it rests.
//
// AuditMarks checks 3D marks a player must click (a base, a mission, a
// unit): each mark's projected point must differ between a frame with the
// marks and one without them.
//
// The audit reads the GUI and the frame and changes nothing. Main thread.
#include <array>
#include <string>
#include <vector>

#include "VyxLib/tests/support/ScreenFrame.h"

class CGUIWndManager;

namespace wndtest {

enum class EFindingKind {
    kTextNotDrawn,
    kUnresolvedKey,
    kMarkupShown,
    kOffScreen,
    kCovered,
    kTextPixelsMissing,
    kShowsThrough,
    kLowContrast,
    kMarkNotDrawn,
    kWhiteList,
    kEmptyControl,
    kTextCut,
    kTextDrawnInPart,
};

// "text not drawn", "unresolved key", ... as reports write them.
const char* FindingKindName(EFindingKind kind);

struct SFinding {
    EFindingKind kind = EFindingKind::kTextNotDrawn;
    // The window file of the control's top-level window; the window's name
    // for a window read from text.
    std::string file;
    // The control's names from its top-level window down, joined by "/";
    // an unnamed control is "#" and its child index.
    std::string control;
    std::string detail;

    // "<file>: <control>: <kind>: <detail>".
    std::string Describe() const;
};

// W3C contrast ratio of two sRGB colours: 1 (equal) to 21.
double ContrastRatio(const SPixel& a, const SPixel& b);

// A 3D mark at its projected point of the frame (window pixels, y from the top).
struct SScreenMark {
    std::string name;
    int x = 0, y = 0;
};

class CScreenAudit {
public:
    static constexpr double kMinContrast = 3.0;
    // Pixels of the text's colour a drawn text shows at the least.
    static constexpr int kMinTextPixels = 3;
    // A glyph may reach this far beyond the clip or its face before it
    // counts as cut (the blank edge of its bitmap), GUI units.
    static constexpr float kCutSlack = 0.5f;
    // A glyph's ink is sought this far around its bitmap, GUI units: the
    // bitmap's edge may fall into the next pixel once scaled.
    static constexpr float kInkSlack = 1.0f;
    // A plain face at most this narrow is a line or a rule, GUI units.
    static constexpr int kMaxLineUnits = 4;
    // A face covers what it overlaps by at least this much each way (GUI units).
    static constexpr int kMinCoverUnits = 2;
    // A list whose drawn area is white in at least this share is a blank box.
    static constexpr double kMaxWhiteListShare = 0.5;
    // A window whose drawn area is white in at least this share is a blank
    // sheet: its panels and lists cover the rest.
    static constexpr double kMaxWhiteWindowShare = 0.2;

    // The manager's windows as its desktop shows them.
    explicit CScreenAudit(const CGUIWndManager& manager) : manager(manager) {}

    // Every shown window against `frame`, the frame drawn from the present
    // layout at the desktop's size.
    std::vector<SFinding> Audit(const SScreenFrame& frame) const;
    // The layout checks alone (text, place), as Audit makes them.
    std::vector<SFinding> AuditLayout() const;

    // The marks of `where` (the window file named in reports) whose 9 x 9
    // pixel neighbourhood is the same in `with` and `without`, or lies
    // outside the frames.
    static std::vector<SFinding> AuditMarks(const std::string& where, const std::vector<SScreenMark>& marks,
                                            const SScreenFrame& with, const SScreenFrame& without);

private:
    std::vector<SFinding> Run(const SScreenFrame* frame) const;

    const CGUIWndManager& manager;
};

}  // namespace wndtest
