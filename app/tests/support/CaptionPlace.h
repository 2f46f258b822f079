#pragma once
// Where a control's caption stands on the drawn frame: its letters in the
// middle of the control's height and off its left and right edges, as a
// player reads a button's or a tab's caption. Main thread, on a frame of
// the running game.
#include <array>
#include <string>
#include <vector>

#include "app/tests/support/GameScreen.h"

class CGUIWnd;

namespace gametest {

// GUI units by which a caption's letters may stand off the middle of their
// control's height: the letters' descents and a pixel's rounding.
constexpr int kCaptionOffMiddle = 3;
// Empty when the drawn letters of `control`'s caption stand in the middle
// of its height and off its left and right edges (beyond the band its
// bevel draws on); else what is wrong, naming the caption. Letters left of
// where the text is laid out (a check box's square) are not the caption's.
std::string CaptionPlaceFault(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control);

// The box {left, top, right, bottom} in GUI units of what is drawn on
// `control`'s face off the band along its edges that a bevel or a frame
// draws on: letters, pictures, a scroll bar. All -1 when nothing is.
std::array<int, 4> DrawnOnTheFace(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control);
// Whether that box keeps off the band: nothing drawn touches the frame.
bool KeepsOffTheFrame(const CGUIWnd& control, const std::array<int, 4>& drawn);

// The light pixels (a bevel's bright edge) drawn within a few GUI units of
// `control`'s top left corner but off the control itself, in its parent's
// area: where a part of no size (a list's own scroll bar) draws a dot.
int LightMarksBesideTheCorner(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control);

// The colour most of the control's pixels have on the frame: its face.
SPixel CommonestColour(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd& control);
// The largest difference of a channel between two colours.
int ColourDistance(const SPixel& a, const SPixel& b);

// The buttons and check boxes below `window` that draw a plain caption:
// shown with every parent, not clipped away, inside the window and outside
// any list.
std::vector<const CGUIWnd*> CaptionedButtons(const CGUIWnd& window);

}  // namespace gametest
