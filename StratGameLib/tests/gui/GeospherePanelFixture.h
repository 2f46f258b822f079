#pragma once
// The geosphere window's panels on the seeded game through the harness:
// helpers that select globe objects, read what the panels show and drive
// frames past the window's first quiet frames.
#include <string>

#include "StratGameLib/tests/gui/GeosphereWndFixture.h"

class CTerritory;

namespace geo_test {

class GeospherePanelTest : public GeosphereWndTest {
protected:
    // The panels' cases build what they show on the game as constructed.
    GeospherePanelTest() { seeded = false; }
    void SetUp() override;

    // Frames with the panels running (the quiet frames after Show passed).
    void Frames(int count = 1) { harness.StepFrames(count); }
    void SelectTerritory(int index);
    void SelectMission(int index);
    void SelectVehicle(int kind);
    void SelectBase();
    // What a control of the window shows ("" for none).
    std::string Shown(const char* name) const;
    // The first row's text of a list of the window.
    std::string FirstRow(CGUIWnd* list) const;
    CTerritory& Territory(const char* name);
    // The player's base territory owned by the player and the first
    // territory without owner beside it.
    int PrepareFreeNeighbour();
};

}  // namespace geo_test
