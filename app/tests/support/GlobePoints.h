#pragma once
// Where the globe window shows a point of the planet: the GUI point a
// player clicks on a mark, found through the window's own pick.
#include <array>

class CGeoPoint;
class CGeosphereWnd;

namespace gametest {

// The GUI point over the globe whose picked point lies nearest to
// `target`, searched on a grid of a few units and then unit by unit around
// the grid's best, each picked at the pixel a click on it reaches; false
// when none lies within
// the globe's pick distance (the mark is on the far side, off the view or
// under a panel).
bool GlobeMarkPoint(CGeosphereWnd& globe, const CGeoPoint& target, std::array<int, 2>& point);

}  // namespace gametest
