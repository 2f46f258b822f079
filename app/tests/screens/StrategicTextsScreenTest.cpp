// The texts of the strategic windows as a player reads them, with the
// program started at the sizes players' displays have: a framed list's
// text stands off the list's border (a report panel of the globe, the
// storage's category texts), a count's words read in its number, and the
// library's facilities are listed once each by names a player reads,
// without empty picture frames. Frames are kept as
// "strategic_texts_<size>_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using gametest::CGameScreen;
using gametest::SScreenshot;

struct STextsDisplay {
    const char* name;
    int width, height;
};
void PrintTo(const STextsDisplay& display, std::ostream* out) { *out << display.name; }

class StrategicTextsScreenTest : public gametest::CGameRunTest, public testing::WithParamInterface<STextsDisplay> {
protected:
    void SetUp() override
    {
        gametest::CGameRunTest::SetUp();
        tutorials = false;
        arguments = "--option fullscreen=false --option nointro=true --option system/resolution_x=" +
                    std::to_string(GetParam().width) +
                    " --option system/resolution_y=" + std::to_string(GetParam().height);
    }
    std::string Frame(const std::string& what) const
    {
        return std::string("strategic_texts_") + GetParam().name + "_" + what;
    }
    int Play(CGameScreen& screen, CGameWndManager*& manager)
    {
        return Run(run, [&](CGameWndManager& game) {
            manager = &game;
            screen.Start(game);
        });
    }
};

void ReachTheGlobeForItsTexts(CGameScreen& screen, CGameWndManager*& manager)
{
    const auto state = [&manager] { return manager->GetStateMachine().GetState(); };
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    screen.Then([&manager] { manager->GetDesktop()->PostCommand(64, nullptr); });
    screen.WaitFor([state] { return state() == asGeosphere; });
    gametest::Frames(screen, 60);
}

// GUI units that a framed list's letters keep at least from its top
// border; letters nearer read as touching it.
constexpr int kFramedTextGap = 5;

// The letters of the single text row of `list` stand kFramedTextGap below
// its top border on the drawn frame.
void ExpectTextOffTheBorder(const CGameScreen& screen, const SScreenshot& shot, const CGUIListBox* list,
                            const char* what)
{
    ASSERT_NE(list, nullptr) << what;
    const CGUIControl* row = list->GetItem(0);
    ASSERT_TRUE(row && !row->IsHidden()) << what << ": a text row";
    const CGUIText::SStateColor& c = row->GetText().GetStateColor(row->GetVisualState());
    const std::vector<std::array<int, 2>> points = screen.PointsNear(shot, *list, {c.r, c.g, c.b});
    ASSERT_GT(points.size(), 5u) << what << ": its letters are drawn";
    int top = 1 << 20;
    for (const auto& point : points) top = std::min(top, point[1]);
    EXPECT_GE(top - list->GetAbsoluteY(), kFramedTextGap) << what << ": \"" << gametest::DrawnText(row) << "\"";
}

// The globe's report of the expedition's land and the storage's texts of
// the chosen category stand off their lists' borders, and the report
// counts the one territory of a new campaign in the singular.
TEST_P(StrategicTextsScreenTest, FramedTextsStandOffTheirBordersAndCountsReadInTheirNumber)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto report = [globe] { return FindControl(globe(), "ContainerOtherWnd"); };
    const auto storage = [&manager] { return manager->GetWindowByKind(6, true); };
    ReachTheGlobeForItsTexts(screen, manager);
    screen.ClickAtRest(report, "ButtonShow");
    screen.WaitFor([report] {
        const CGUIListBox* info = GetListBox(report(), "ListboxInfo");
        return info && info->GetItemCount() > 0;
    });
    gametest::Frames(screen, 30);
    screen.Shoot(Frame("report"));
    screen.Check(Frame("report"), [&](const SScreenshot& shot) {
        const CGUIListBox* info = GetListBox(report(), "ListboxInfo");
        ExpectTextOffTheBorder(screen, shot, info, "the report of the expedition's land");
        EXPECT_EQ(gametest::DrawnText(info->GetItem(0)), "The expedition holds 1 territory.");
    });
    screen.ClickAtRest(report, "ButtonShow");
    screen.Click([globe] { return FindControl(globe(), "ButtonStorage"); });
    screen.WaitFor([storage] { return storage() && !storage()->IsHidden(); });
    gametest::Frames(screen, 10);
    screen.Shoot(Frame("storage"));
    screen.Check(Frame("storage"), [&](const SScreenshot& shot) {
        ExpectTextOffTheBorder(screen, shot, GetListBox(storage(), "ListboxInformation"), "the category's text");
        ExpectTextOffTheBorder(screen, shot, GetListBox(storage(), "ListboxStatistics"), "the category's numbers");
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

// A record's id made words: "StoreFuel" read as "Store fuel".
std::string RecordIdAsWords(const std::string& id)
{
    std::string words;
    for (const char c : id) {
        if (std::isupper(static_cast<unsigned char>(c)) && !words.empty()) words += ' ';
        words += words.empty() ? c : char(std::tolower(static_cast<unsigned char>(c)));
    }
    return words;
}

// The library's facilities tab lists each building the base may hold once,
// by a name a player reads (no name begins another's, as an abbreviation
// would, and none is its record's id made words), and shows a picture
// frame only where it holds a picture.
TEST_P(StrategicTextsScreenTest, TheLibrarysBuildingsAreListedOnceByTheirNamesWithoutEmptyFrames)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto library = [&manager] { return manager->GetWindowByKind(11, true); };
    const auto sheet = [library] { return FindControl(library(), "SheetFacilities"); };
    ReachTheGlobeForItsTexts(screen, manager);
    screen.Click([globe] { return FindControl(globe(), "ButtonLibrary"); });
    screen.WaitFor([library] { return library() && !library()->IsHidden(); });
    screen.Then([library] {
        auto* tabs = dynamic_cast<CGUITabSheet*>(FindControl(library(), "TabSheetLibrary"));
        ASSERT_NE(tabs, nullptr);
        tabs->SelectTab(1, true);
    });
    gametest::Frames(screen, 20);
    screen.Shoot(Frame("library_facilities"));
    screen.Check(Frame("library_facilities"), [&](const SScreenshot&) {
        const CGUIListBox* info = GetListBox(sheet(), "ListboxItemsInfo");
        ASSERT_NE(info, nullptr);
        std::vector<std::string> names;
        for (int i = 0; i < info->GetItemCount(); ++i) {
            const CGUIControl* row = info->GetItem(i);
            if (row->IsHidden() || row->GetName() != "ItemGenericInfoImage") continue;
            const std::string name = gametest::DrawnText(FindControl(row, "LabelGenericInfoTitle"));
            names.push_back(name);
            const CGUIWnd* picture = FindControl(row, "ControlGenericInfoImage");
            ASSERT_NE(picture, nullptr);
            const char* model = picture->GetModelName(0);
            EXPECT_TRUE(picture->IsHidden() || (model && *model)) << name << ": an empty picture frame";
        }
        EXPECT_GE(names.size(), 10u) << "the new campaign's buildings and vehicles";
        for (const std::string& name : names) {
            for (const std::string& other : names) {
                if (&name == &other) continue;
                EXPECT_NE(other.rfind(name, 0), 0u) << "\"" << name << "\" and \"" << other << "\"";
            }
        }
        for (const char* id : {"CisternAquaUpgrade", "DirectGainAquaUpgrade", "FossilePowerUpgrade",
                               "AlienPowerUpgrade", "StoreFuel", "StoreMetal", "StoreMedical", "MonumentCentre"})
            EXPECT_EQ(std::count(names.begin(), names.end(), RecordIdAsWords(id)), 0) << id;
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, StrategicTextsScreenTest,
                         testing::Values(STextsDisplay{"1920x1080", 1920, 1080}, STextsDisplay{"1280x800", 1280, 800},
                                         STextsDisplay{"1280x1024", 1280, 1024}, STextsDisplay{"800x600", 800, 600}),
                         [](const testing::TestParamInfo<STextsDisplay>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
