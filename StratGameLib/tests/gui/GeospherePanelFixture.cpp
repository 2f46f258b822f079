/*
 * Helpers that put the geosphere window into a known state and read back what it shows. Selections
 * go straight into the game's shared selection object and the panels follow in later frames, so a
 * test runs frames between selecting and reading. SetUp has to come first, as the helpers work on
 * its game and window.
 */
#include "StratGameLib/tests/gui/GeospherePanelFixture.h"

#include <gtest/gtest.h>

#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/controls/GUIListBox.h"

namespace geo_test {

void GeospherePanelTest::SetUp()
{
    GeosphereWndTest::SetUp();
    harness.StepFrames(CGeosphereWnd::kSkipFramesAfterShow);
}

void GeospherePanelTest::SelectTerritory(int index)
{
    // The fields are mission, territory, vehicle and kind, with -1 in those that the kind does not
    // use.
    game->GetGeoSelection().Select({-1, index, -1, CGeoSelection::kTerritory});
}

void GeospherePanelTest::SelectMission(int index)
{
    game->GetGeoSelection().Select({index, -1, -1, CGeoSelection::kMission});
}

void GeospherePanelTest::SelectVehicle(int kind)
{
    game->GetGeoSelection().Select({-1, -1, kind, CGeoSelection::kVehicle});
}

void GeospherePanelTest::SelectBase() { game->GetGeoSelection().Select({-1, -1, -1, CGeoSelection::kHomeBase}); }

std::string GeospherePanelTest::Shown(const char* name) const { return wndtest::ShownText(FindControl(window, name)); }

std::string GeospherePanelTest::FirstRow(CGUIWnd* list) const
{
    auto* box = dynamic_cast<CGUIListBox*>(list);
    const CGUIControl* row = box ? box->GetItem(0) : nullptr;
    // A window that is no list box, a missing row and a hidden one all give an empty string.
    return row && !row->IsHidden() ? wndtest::ShownText(row) : std::string();
}

CTerritory& GeospherePanelTest::Territory(const char* name)
{
    CTerritory* territory = game->GetTerritoryList().Get(name);
    EXPECT_NE(territory, nullptr) << name;
    return *territory;
}

int GeospherePanelTest::PrepareFreeNeighbour()
{
    CTerritoryList& territories = game->GetTerritoryList();
    const int home = game->GetTerritorySetup().GetPlayerBeginTerritoryIndex();
    // The base gets its owner first, because the search below looks for territories that border
    // human ones. Owners change without any check of the game's rules.
    territories.At(unsigned(home)).SetOwner(gsHuman, false);
    for (unsigned i = 0; i < territories.Size(); ++i) {
        CTerritory& territory = territories.At(i);
        if (int(i) == home || territory.GetOwner() == gsHuman || !Neighbouring(&territory, gsHuman)) continue;
        territory.SetOwner(gsNobody, false);
        territory.SetFlooded(false);
        return int(i);
    }
    ADD_FAILURE() << "no territory borders the base";
    return -1;
}

}  // namespace geo_test
