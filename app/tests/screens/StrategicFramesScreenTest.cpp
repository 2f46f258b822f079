// Frames of the strategic windows as a player sees them, with the program
// started at the sizes players' displays have: the squads window's rows and
// the laboratory's people box, the territory panel's title.
// Frames are kept as
// "strategic_frames_<size>_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/Gui/GlobeText.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/CaptionPlace.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/controls/GUIToolTip.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using gametest::CGameScreen;
using gametest::SPixel;
using gametest::SScreenshot;

class StrategicFramesScreenTest : public gametest::CGameRunAtSizeTest {
protected:
    void SetUp() override
    {
        gametest::CGameRunAtSizeTest::SetUp();
        tutorials = false;
    }
    std::string Frame(const std::string& what) const
    {
        return std::string("strategic_frames_") + GetParam().name + "_" + what;
    }
    int Play()
    {
        screen.Quit();
        return Run(run, [this](CGameWndManager& game) {
            manager = &game;
            screen.Start(game);
        });
    }
    CGUIWnd* Globe() const { return manager->GetGeosphereWnd(); }
    CGUIWnd* Window(int kind) const { return manager->GetWindowByKind(kind, true); }
    // The window of `kind` opened by the globe's `button`.
    void OpenFromTheGlobe(const char* button, int kind)
    {
        screen.Click([this, button] { return FindControl(Globe(), button); });
        screen.WaitFor([this, kind] { return Window(kind) && !Window(kind)->IsHidden(); });
        gametest::Frames(screen, 20);
    }

    CGameScreen screen;
    CGameWndManager* manager = nullptr;
};

constexpr int kSquadsKind = 8;
// The face of a person row's frame picture, which the squads window's slots
// take for their filled members.
constexpr SPixel kPersonRowFace = {48, 56, 72};

// The squad row's member slots that hold nobody: their unit pictures are
// hidden.
std::vector<const CGUIWnd*> EmptyMemberSlots(const CGUIWnd& row)
{
    std::vector<const CGUIWnd*> empty;
    const CGUIWnd* slots = FindControl(&row, "ContainerSquadUnits");
    for (int i = 0; slots && i < slots->GetChildCount(); ++i) {
        const auto* slot = dynamic_cast<const CGUIWnd*>(slots->GetChild(i));
        const CGUIWnd* unitSlot = slot ? FindControl(slot, "SlotUnit") : nullptr;
        if (!unitSlot || slot->IsHidden()) continue;
        bool shown = false;
        for (int k = 0; k < unitSlot->GetChildCount(); ++k) {
            const auto* picture = dynamic_cast<const CGUIWnd*>(unitSlot->GetChild(k));
            shown = shown || (picture && !picture->IsHidden());
        }
        if (!shown) empty.push_back(unitSlot);
    }
    return empty;
}

// The first squad's row draws its empty member slots in their own faces:
// the frame picture of a filled member's slot stays inside that slot.
TEST_P(StrategicFramesScreenTest, TheSquadRowsEmptySlotsShowNoBandOfTheFilledOnes)
{
    gametest::ScriptTheWayToTheGlobe(screen, manager);
    gametest::Frames(screen, 60);
    OpenFromTheGlobe("ButtonSquads", kSquadsKind);
    screen.Shoot(Frame("squads"));
    screen.Check(Frame("squads"), [this](const SScreenshot& shot) {
        const CGUIListBox* squads = GetListBox(Window(kSquadsKind), "ListboxSquads");
        ASSERT_TRUE(squads && squads->GetItemCount() > 0) << "the first squad's row";
        const std::vector<const CGUIWnd*> empty = EmptyMemberSlots(*squads->GetItem(0));
        ASSERT_FALSE(empty.empty()) << "the first squad has room for more members";
        for (const CGUIWnd* slot : empty)
            EXPECT_EQ(screen.CountNear(shot, *slot, kPersonRowFace), 0)
                << "an empty slot at " << slot->GetAbsoluteX() << ", " << slot->GetAbsoluteY();
    });
    EXPECT_EQ(Play(), 0);
}

constexpr int kResearchKind = 4;
// GUI units around the top left corner of a list where a scroll bar made
// without a size of its own draws.
constexpr int kCornerUnits = 4;
// Brighter than this in every channel: a bevel's light edge, not a face.
constexpr int kBevelLight = 200;

// The laboratory's people box shows the people working there side by
// side, each whole inside the box, and nothing else: no scroll bar while
// they fit, drawn as a dot at its top left corner.
TEST_P(StrategicFramesScreenTest, TheLaboratorysPeopleBoxShowsItsPeopleAndNoStrayDot)
{
    gametest::ScriptTheWayToTheGlobe(screen, manager);
    gametest::Frames(screen, 60);
    OpenFromTheGlobe("ButtonResearch", kResearchKind);
    screen.Shoot(Frame("laboratory"));
    screen.Check(Frame("laboratory"), [this](const SScreenshot& shot) {
        const CGUIListBox* people = GetListBox(Window(kResearchKind), "ListboxLabPeople");
        ASSERT_TRUE(people && people->GetItemCount() > 0) << "the laboratory's people";
        const int left = people->GetAbsoluteX(), top = people->GetAbsoluteY();
        const auto* lab = dynamic_cast<const CGUIWnd*>(people->GetParent());
        ASSERT_NE(lab, nullptr);
        int light = 0;
        for (const auto& point : screen.PointsOf(shot, *lab, [](const SPixel& pixel) {
                 return pixel[0] > kBevelLight && pixel[1] > kBevelLight && pixel[2] > kBevelLight;
             }))
            light += std::abs(point[0] - left) < kCornerUnits && std::abs(point[1] - top) < kCornerUnits ? 1 : 0;
        EXPECT_EQ(light, 0) << "a light mark at the people box's top left corner";
        const CGUIWnd* panel = people->GetItemPanel();
        for (int i = 0; i < people->GetItemCount(); ++i) {
            const CGUIControl* row = people->GetItem(i);
            if (row->IsHidden()) continue;
            EXPECT_LE(row->GetAbsoluteX() + row->GetWidth(), panel->GetAbsoluteX() + panel->GetWidth())
                << "person " << i << " ends inside the box";
            EXPECT_GT(screen.CountApart(shot, *row, gametest::CommonestColour(screen, shot, *panel)), 0)
                << "person " << i << " is drawn";
        }
    });
    EXPECT_EQ(Play(), 0);
}

constexpr int kOverviewWindowKind = 3;

// The row of the expedition's own territory in the overview's list.
const CGUIControl* HomeTerritoryRow(CGUIWnd* overview)
{
    const CGUIListBox* list = GetListBox(overview, "ListboxTerritories");
    const CTerritory* home =
        GStratGame()->GetTerritoryList().Get(GStratGame()->GetTerritorySetup().GetPlayerBeginTerritory());
    for (int i = 0; list && home && i < list->GetItemCount(); ++i) {
        const CGUIControl* row = list->GetItem(i);
        if (row && !row->IsHidden() && GetListRowValue(*row) == int(home->GetOffs())) return row;
    }
    return nullptr;
}

// The hint's frame as its window file draws it.
constexpr SPixel kHintFrame = {200, 176, 96};

// The orders a territory's action buttons show, by their texts' keys.
constexpr const char* kTerritoryActions[] = {
    "ID_BUILD_GEOSOND",   "ID_BUILD_EXCAVATION",  "ID_BUILD_FUEL",     "ID_UPGRADE_FUEL",
    "ID_BUILD_METAL",     "ID_UPGRADE_METAL",     "ID_BUILD_NOBLE",    "ID_UPGRADE_NOBLE",
    "ID_BUILD_CHEMICAL",  "ID_UPGRADE_CHEMICAL",  "ID_BUILD_CRYSTAL",  "ID_UPGRADE_CRYSTAL",
    "ID_BUILD_TERRAFORM", "ID_UPGRADE_TERRAFORM", "ID_BUILD_MILITARY", "ID_UPGRADE_MILITARY"};

// The territory panel opened for the base's land, chosen in the overview,
// names itself in its title bar, an order's hint is drawn in its frame all
// round, and each order its action buttons can show stands inside its
// button.
TEST_P(StrategicFramesScreenTest, TheTerritoryPanelIsNamedInItsTitleBarAndItsOrdersFitTheirButtons)
{
    const auto panel = [this] { return dynamic_cast<CGUIToolControl*>(FindControl(Globe(), "ControlTerritory")); };
    gametest::ScriptTheWayToTheGlobe(screen, manager);
    gametest::Frames(screen, 60);
    OpenFromTheGlobe("ButtonOverview", kOverviewWindowKind);
    screen.WaitFor([this] { return HomeTerritoryRow(Window(kOverviewWindowKind)) != nullptr; });
    screen.Click([this] { return FindControl(HomeTerritoryRow(Window(kOverviewWindowKind)), "ControlTerritoryName"); });
    gametest::Frames(screen, 10);
    screen.Click([this] { return FindControl(Window(kOverviewWindowKind), "ButtonGlobe"); });
    screen.WaitFor([panel] { return panel() && !panel()->IsMinimized() && !panel()->IsSliding(); });
    gametest::Frames(screen, 10);
    screen.Shoot(Frame("territory"));
    screen.Check(Frame("territory"), [this, panel](const SScreenshot& shot) {
        const CGUIWnd* title = FindControl(panel(), "_Caption");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(gametest::DrawnText(title),
                  gametest::LocalisedText(*manager, "GeosphereWnd", "ID_TERRITORY_PANEL_TITLE"));
        EXPECT_EQ(gametest::CaptionPlaceFault(screen, shot, *title), "");
    });
    // The pointer resting on an order shows its hint over the panel, framed.
    screen.Then([this, panel] {
        const CGUIWnd* order = FindControl(panel(), "ButtonTerritoryAction1");
        ASSERT_NE(order, nullptr);
        screen.PostMouseTo(order->GetAbsoluteX() + order->GetWidth() / 2,
                           order->GetAbsoluteY() + order->GetHeight() / 2);
    });
    screen.WaitFor([this] { return !manager->GetToolTip()->IsHidden(); });
    gametest::Frames(screen, 5);
    screen.Shoot(Frame("order_hint"));
    screen.Check(Frame("order_hint"), [this](const SScreenshot& shot) {
        // Per row of the hint, top first, the pixels of its frame's colour:
        // a row across its top and one across its bottom are wholly the
        // frame's, and every row between holds its left and right edges.
        const std::vector<int> rows = screen.RowProfile(shot, *manager->GetToolTip(), kHintFrame);
        ASSERT_GE(rows.size(), 8u);
        const int across = *std::max_element(rows.begin(), rows.end());
        const size_t quarter = rows.size() / 4;
        EXPECT_GE(*std::max_element(rows.begin(), rows.begin() + quarter), across * 9 / 10) << "its top edge";
        EXPECT_GE(*std::max_element(rows.end() - quarter, rows.end()), across * 9 / 10) << "its bottom edge";
        for (size_t row = quarter; row < rows.size() - quarter; ++row)
            EXPECT_GE(rows[row], 2) << "its left and right edges, row " << row;
    });
    screen.Then([this] { screen.PostMouseTo(640, 20); });
    screen.WaitFor([this] { return manager->GetToolTip()->IsHidden(); });
    // Every build and upgrade order a territory's action button can show,
    // drawn on its first button, stands inside it.
    const auto action = [panel] { return dynamic_cast<CGUIButton*>(FindControl(panel(), "ButtonTerritoryAction1")); };
    for (const char* key : kTerritoryActions) {
        screen.Then([this, action, key] {
            ASSERT_NE(action(), nullptr);
            action()->SetCaption(GlobeText(TextsOf(action()), key), false);
            action()->Show();
        });
        gametest::Frames(screen, 2);
        screen.Shoot(Frame(key));
        screen.Check(Frame(key), [this, action, key](const SScreenshot& shot) {
            EXPECT_EQ(gametest::CaptionPlaceFault(screen, shot, *action()), "") << key;
        });
    }
    EXPECT_EQ(Play(), 0);
}

// The date's letters, in the text colour its label is drawn with.
constexpr SPixel kDateInk = {230, 230, 230};
// The contrast a small text needs against its face to be read.
constexpr double kDateContrast = 4.5;
// The share of the date's rectangle its face takes at the least: one face
// behind the letters, not the globe's surface.
constexpr double kDateFaceShare = 0.6;
// Wheel notches that bring the globe nearest.
constexpr int kDateZoomNotches = 30;

// The globe's date is readable over whatever part of the globe lies under
// it: with the globe brought near by the wheel, before and after a right
// click turns it, the date's letters stand on one face that differs from
// them plainly.
TEST_P(StrategicFramesScreenTest, TheGlobesDateIsReadableWhileTheGlobeTurnsUnderIt)
{
    gametest::ScriptTheWayToTheGlobe(screen, manager);
    gametest::Frames(screen, 60);
    const auto readable = [this](const std::string& what) {
        screen.Shoot(Frame(what));
        screen.Check(Frame(what), [this, what](const SScreenshot& shot) {
            const CGUIWnd* date = FindControl(Globe(), "LabelTime");
            ASSERT_NE(date, nullptr);
            const SPixel face = gametest::CommonestColour(screen, shot, *date);
            EXPECT_GE(wndtest::ContrastRatio(kDateInk, face), kDateContrast)
                << what << ": the face behind \"" << gametest::DrawnText(date) << "\"";
            EXPECT_GE(screen.ShareNear(shot, *date, face), kDateFaceShare) << what << ": one face behind the date";
        });
    };
    // The wheel brings the globe near, until it fills the screen.
    for (int notch = 0; notch < kDateZoomNotches; ++notch) {
        screen.Then([this] {
            const CGUIWnd* globe = Globe();
            screen.PostWheel(1, globe->GetAbsoluteX() + globe->GetWidth() / 2,
                             globe->GetAbsoluteY() + globe->GetHeight() / 2);
        });
        gametest::Frames(screen, 2);
    }
    gametest::Frames(screen, 30);
    readable("date");
    // A right click on the globe left of its middle turns that point to the front.
    screen.Then([this] {
        const CGUIWnd* globe = Globe();
        screen.PostRightClick(globe->GetAbsoluteX() + globe->GetWidth() * 3 / 10,
                              globe->GetAbsoluteY() + globe->GetHeight() * 6 / 10);
    });
    gametest::Frames(screen, 60);
    readable("date_turned");
    EXPECT_EQ(Play(), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, StrategicFramesScreenTest, testing::ValuesIn(gametest::kPlayersDisplaySizes),
                         gametest::DisplaySizeName);

}  // namespace
