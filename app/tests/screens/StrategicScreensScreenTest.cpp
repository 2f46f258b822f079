// The strategic screens as a player reads them, with the program started
// at the sizes players' displays have: a stored item's row clicked in the
// storage window, the storage's soldiers, the names in the globe's reports
// and its log, the signs of the pause and speed buttons in the battle and
// on the globe, and the buildings' names in the people window. Frames are
// kept as "strategic_screens_<size>_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LogConsole.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using gametest::CGameScreen;
using gametest::SPixel;
using gametest::SScreenshot;

class StrategicScreensScreenTest : public gametest::CGameRunAtSizeTest {
protected:
    void SetUp() override
    {
        gametest::CGameRunAtSizeTest::SetUp();
        tutorials = false;
    }
    std::string Frame(const char* what) const
    {
        return std::string("strategic_screens_") + GetParam().name + "_" + what;
    }
    int Play(CGameScreen& screen, CGameWndManager*& manager)
    {
        return Run(run, [&](CGameWndManager& game) {
            manager = &game;
            screen.Start(game);
        });
    }
};

// The way from the main menu to the globe: the new game, the first battle
// ended by its command, the globe's first frames.
void ScriptTheGlobeReached(CGameScreen& screen, CGameWndManager*& manager)
{
    gametest::ScriptTheWayToTheGlobe(screen, manager);
    gametest::Frames(screen, 60);
}

// The highlight colour a control draws, 0..255.
SPixel HighlightOf(const CGUIDrawable& control)
{
    float rgb[3] = {};
    control.GetSystemColor(scHighlight, rgb);
    return {int(rgb[0] * 255.0f + 0.5f), int(rgb[1] * 255.0f + 0.5f), int(rgb[2] * 255.0f + 0.5f)};
}

// Where a player clicks a stored item's row: its name, the kind of item
// under it, the row's bare face right of them.
struct SRowClick {
    int row;
    const char* label;  // null: the bare face at the row's right edge
};
// GUI units of a row's edge where its neighbour's frame may round into it.
constexpr int kRowEdge = 2;
constexpr SRowClick kRowClicks[] = {{1, "LabelAddonName"}, {2, "LabelAddonText"}, {0, nullptr}};

// A stored item's row in the storage window, clicked anywhere as a player
// clicks it: the row is drawn in the highlight, the others are not, and the
// item's information panel shows the item's name.
TEST_P(StrategicScreensScreenTest, AStoredItemsRowClickedIsChosenAndDescribed)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto storage = [&manager] { return manager->GetWindowByKind(6, true); };
    // The add-ons list of the first category holds the magazines and rockets.
    const auto addons = [&] { return GetListBox(storage(), "ListboxAddons"); };
    SScreenshot before;
    ScriptTheGlobeReached(screen, manager);
    screen.Click([&] { return FindControl(manager->GetGeosphereWnd(), "ButtonStorage"); });
    screen.WaitFor([&] { return storage() && !storage()->IsHidden() && addons() && addons()->GetItemCount() > 2; });
    gametest::Frames(screen, 5);
    screen.Shoot(Frame("storage"));
    screen.Check(Frame("storage"), [&](const SScreenshot& shot) { before = shot; });
    for (const SRowClick& click : kRowClicks) {
        const std::string frame = Frame("storage_chosen_") + std::to_string(click.row);
        if (click.label) {
            screen.Click([&, click] { return FindControl(addons()->GetItem(click.row), click.label); });
        } else {
            screen.Then([&, click] {
                const CGUIControl& row = *addons()->GetItem(click.row);
                screen.PostClick(row.GetAbsoluteX() + row.GetWidth() - 6, row.GetAbsoluteY() + row.GetHeight() - 6);
            });
        }
        gametest::Frames(screen, 5);
        screen.Shoot(frame);
        screen.Check(frame, [&, click](const SScreenshot& shot) {
            const CGUIListBox& list = *addons();
            for (int i = 0; i < list.GetItemCount(); ++i) {
                const CGUIControl& row = *list.GetItem(i);
                // A neighbour's frame may round into a row's edge pixels.
                if (i == click.row)
                    EXPECT_GT(screen.CountNear(shot, row, HighlightOf(row)), row.GetWidth() + row.GetHeight())
                        << "row " << i << " is drawn in the highlight";
                else
                    EXPECT_EQ(screen.CountNear(shot, row, HighlightOf(row), kRowEdge), 0)
                        << "row " << i << " is not chosen after a click on row " << click.row;
            }
            const CGUIWnd* info = FindControl(storage(), "ControlInfo");
            ASSERT_NE(info, nullptr);
            EXPECT_FALSE(info->IsHidden()) << "the item's information is shown";
            const CGUIWnd& name = *FindControl(info, "LabelItemName");
            EXPECT_EQ(gametest::DrawnText(&name),
                      gametest::DrawnText(FindControl(list.GetItem(click.row), "LabelAddonName")));
            EXPECT_GT(screen.CountChanged(before, shot, name), 20) << "the item's name is drawn";
        });
    }
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

// The storage window's soldiers, who may take the items stored, are each
// listed with their name drawn beside their face.
TEST_P(StrategicScreensScreenTest, TheStoragesSoldiersAreListedByName)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto storage = [&manager] { return manager->GetWindowByKind(6, true); };
    const auto soldiers = [&] { return GetListBox(storage(), "ListboxSoldiers"); };
    ScriptTheGlobeReached(screen, manager);
    screen.Click([&] { return FindControl(manager->GetGeosphereWnd(), "ButtonStorage"); });
    screen.WaitFor([&] { return storage() && !storage()->IsHidden() && soldiers() && soldiers()->GetItemCount() > 0; });
    gametest::Frames(screen, 5);
    screen.Shoot(Frame("storage_soldiers"));
    screen.Check(Frame("storage_soldiers"), [&](const SScreenshot& shot) {
        const CGUIListBox& list = *soldiers();
        const int top = list.GetAbsoluteY(), bottom = top + list.GetHeight();
        int named = 0;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const CGUIControl& row = *list.GetItem(i);
            if (row.IsHidden() || row.GetAbsoluteY() < top || row.GetAbsoluteY() + row.GetHeight() > bottom) continue;
            const CGUIWnd* name = FindControl(&row, "LabelPersonName");
            ASSERT_NE(name, nullptr) << "row " << i << ": a name beside the face";
            EXPECT_NE(gametest::DrawnText(name), "") << "row " << i;
            EXPECT_GT(screen.CountApart(shot, *name, gametest::kListRowFace), 10)
                << "row " << i << ": its name is drawn";
            ++named;
        }
        EXPECT_GE(named, 3) << "the soldiers the list shows whole";
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

// The colour of names in the strategic windows' texts (the rich text's
// green, blended into the face where the letters are thin), never the grey
// of plain letters.
bool IsNameGreen(const SPixel& p) { return p[1] > 120 && p[1] > p[0] + 60 && p[1] > p[2] + 60; }

// The pixels of the names' green in the shown rows of `list`.
int GreenOfNames(const CGameScreen& screen, const SScreenshot& shot, const CGUIListBox* list)
{
    int green = 0;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (!list->GetItem(i)->IsHidden())
            for (const int row : screen.RowProfileOf(shot, *list->GetItem(i), IsNameGreen)) green += row;
    return green;
}

// The globe's report panels, opened by their handles, and its expedition
// log write the names in their entries (a laboratory, a workshop, what a
// line of the log is about) in the colour of names.
TEST_P(StrategicScreensScreenTest, TheGlobesReportsWriteTheirNamesInTheColourOfNames)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    ScriptTheGlobeReached(screen, manager);
    for (const char* name : {"ContainerResearchWnd", "ContainerManufactureWnd"}) {
        const auto panel = [globe, name] { return FindControl(globe(), name); };
        screen.ClickAtRest(panel, "ButtonShow");
        screen.WaitFor([panel] {
            const CGUIListBox* info = GetListBox(panel(), "ListboxInfo");
            return info && info->GetItemCount() > 0;
        });
        gametest::Frames(screen, 20);
        const std::string frame = Frame(name);
        screen.Shoot(frame);
        screen.Check(frame, [&screen, panel, name](const SScreenshot& shot) {
            EXPECT_GT(GreenOfNames(screen, shot, GetListBox(panel(), "ListboxInfo")), 10) << name;
        });
        screen.ClickAtRest(panel, "ButtonShow");
    }
    // The log fills as the days go by at the fastest speed.
    const auto log = [globe] { return dynamic_cast<CLogConsole*>(FindControl(globe(), "CustomControlLog")); };
    screen.ClickAtRest(globe, "CheckboxSpeed3");
    screen.Step("a line of the log", 3000);
    screen.WaitFor([log] { return log() && log()->GetShownCount() > 0; });
    gametest::Frames(screen, 5);
    screen.Shoot(Frame("log"));
    screen.Check(Frame("log"), [&](const SScreenshot& shot) {
        EXPECT_GT(GreenOfNames(screen, shot, log()->GetListBox()), 10) << "the log's lines";
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

// The pause and the three speeds, in their row, in the battle and on the globe.
constexpr const char* kSpeedButtons[] = {"CheckboxPause", "CheckboxSpeed1", "CheckboxSpeed2", "CheckboxSpeed3"};
// A pixel this near a caption's colour (each channel) is of its letters.
constexpr int kSignInkReach = 40;
// The fewest pixels of a sign's glyph in its caption's colour: a glyph
// drawn so thin that it blends into the face is not read.
constexpr int kInkPerGlyph = 6;

// The pixels of the caption's colour that the sign of a speed button
// `name` of `window` draws in `shot`, and the number of its glyphs.
std::array<int, 2> SignInk(const CGameWndManager& manager, const SScreenshot& shot, const CGUIWnd& window,
                           const char* name)
{
    const CGUIWnd* button = FindControl(&window, name);
    if (!button) return {0, 0};
    const CGUIText& text = button->GetText();
    const int gui[4] = {button->GetAbsoluteX() + text.GetX(), button->GetAbsoluteY() + text.GetY(), text.GetTextWidth(),
                        text.GetTextHeight()};
    int drawn[4] = {};
    manager.GetDesktop()->GuiRectToWindow(gui, drawn, false);
    const CGUIText::SStateColor& c = text.GetStateColor(button->GetVisualState());
    int ink = 0;
    for (int y = drawn[1]; y < drawn[1] + drawn[3]; ++y)
        for (int x = drawn[0]; x < drawn[0] + drawn[2]; ++x) {
            if (!shot.Contains(x, y)) continue;
            const SPixel p = shot.At(x, y);
            ink += std::max({std::abs(p[0] - c.r), std::abs(p[1] - c.g), std::abs(p[2] - c.b)}) < kSignInkReach;
        }
    return {ink, int(text.GetCaption().GetWide().GetLength())};
}

// The signs of the pause and speed buttons are drawn in their caption's
// colour, in the battle and on the globe, so that a player tells the
// buttons apart at every size.
TEST_P(StrategicScreensScreenTest, ThePauseAndSpeedButtonsDrawTheirSigns)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto expectSigns = [&](const SScreenshot& shot, const CGUIWnd& window, const char* where) {
        for (const char* name : kSpeedButtons) {
            const std::array<int, 2> ink = SignInk(*manager, shot, window, name);
            EXPECT_GT(ink[1], 0) << where << " " << name << ": a sign";
            EXPECT_GE(ink[0], kInkPerGlyph * ink[1]) << where << " " << name << ": its sign is drawn";
        }
    };
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    gametest::Frames(screen, 5);
    screen.Shoot(Frame("battle"));
    screen.Check(Frame("battle"),
                 [&](const SScreenshot& shot) { expectSigns(shot, *manager->GetTactGameWnd(), "the battle"); });
    screen.Then([&manager] { manager->GetDesktop()->PostCommand(64, nullptr); });
    screen.WaitFor([&manager] { return manager->GetStateMachine().GetState() == asGeosphere; });
    gametest::Frames(screen, 30);
    screen.Shoot(Frame("globe"));
    screen.Check(Frame("globe"),
                 [&](const SScreenshot& shot) { expectSigns(shot, *manager->GetGeosphereWnd(), "the globe"); });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

// A name that reads as a table's record id: a word of a single letter (an
// id's suffix such as "-c"), or the id itself with its dashes made spaces.
bool ReadsAsAnId(const std::string& name, const std::string& id)
{
    std::string spaced = id;
    std::replace(spaced.begin(), spaced.end(), '-', ' ');
    if (id.find('-') != std::string::npos && name == spaced) return true;
    for (size_t at = 0; at < name.size();) {
        const size_t end = std::min(name.find(' ', at), name.size());
        if (end - at == 1 && std::isalpha(static_cast<unsigned char>(name[at]))) return true;
        at = end + 1;
    }
    return false;
}

// The people window lists the base's buildings by the names a player
// reads, drawn whole (the screen audit passes), never their records' ids.
TEST_P(StrategicScreensScreenTest, TheBuildingsAreListedByTheirNames)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto people = [&manager] { return manager->GetWindowByKind(7, true); };
    ScriptTheGlobeReached(screen, manager);
    screen.Click([&] { return FindControl(manager->GetGeosphereWnd(), "ButtonPeople"); });
    screen.WaitFor([&] { return people() && !people()->IsHidden(); });
    gametest::Frames(screen, 5);
    screen.Audit(Frame("people"));
    screen.Check(Frame("people"), [&](const SScreenshot&) {
        const CGUIListBox* list = GetListBox(people(), "ListboxBuildingsAll");
        ASSERT_NE(list, nullptr);
        int named = 0;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            const CGUIControl* row = list->GetItem(i);
            const CBasePlatBuilding* building = row->IsHidden() ? nullptr : CPeopleWnd::BuildingOfRow(row);
            const CGUIWnd* label = FindControl(row, "LabelBuildingName");
            if (!building || !label || !building->GetTemplate()) continue;
            const std::string name = gametest::DrawnText(label);
            EXPECT_FALSE(ReadsAsAnId(name, building->GetTemplate()->name.CStr()))
                << "\"" << name << "\" for the building " << building->GetTemplate()->name.CStr();
            ++named;
        }
        EXPECT_GE(named, 5) << "the new campaign's buildings";
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, StrategicScreensScreenTest,
                         testing::Values(gametest::SDisplaySize{"1920x1080", 1920, 1080},
                                         gametest::SDisplaySize{"1280x800", 1280, 800},
                                         gametest::SDisplaySize{"1280x1024", 1280, 1024},
                                         gametest::SDisplaySize{"800x600", 800, 600}),
                         gametest::DisplaySizeName);

}  // namespace
