// The texts of the strategic windows as a player reads them, with the
// program started at the sizes players' displays have: a framed list's
// text stands off the list's border (a report panel of the globe, the
// storage's category texts), a count's words read in its number, and the
// library's facilities are listed once each by names a player reads,
// without empty picture frames. Frames are kept as
// "strategic_texts_<size>_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/people/StratUnit.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/CaptionPlace.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using gametest::CGameScreen;
using gametest::SPixel;
using gametest::SScreenshot;

class StrategicTextsScreenTest : public gametest::CGameRunAtSizeTest {
protected:
    void SetUp() override
    {
        gametest::CGameRunAtSizeTest::SetUp();
        tutorials = false;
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
    gametest::ScriptTheWayToTheGlobe(screen, manager);
    gametest::Frames(screen, 60);
}

// On to the library, opened by the globe's button.
void ReachTheLibraryFromTheGlobe(CGameScreen& screen, CGameWndManager*& manager)
{
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto library = [&manager] { return manager->GetWindowByKind(11, true); };
    ReachTheGlobeForItsTexts(screen, manager);
    screen.Click([globe] { return FindControl(globe(), "ButtonLibrary"); });
    screen.WaitFor([library] { return library() && !library()->IsHidden(); });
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

// The research and territory reports of the globe name what they report
// in their title bars, their captions stand in their buttons and every
// line of their texts inside their frames.
TEST_P(StrategicTextsScreenTest, TheReportPanelsAreNamedAndKeepTheirTextsInsideTheirFrames)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const std::vector<const char*> panels = {"ContainerResearchWnd", "ContainerOtherWnd"};
    const auto panel = [globe](const char* name) { return [globe, name] { return FindControl(globe(), name); }; };
    ReachTheGlobeForItsTexts(screen, manager);
    for (const char* name : panels) screen.ClickAtRest(panel(name), "ButtonShow");
    screen.WaitFor([&] {
        return std::all_of(panels.begin(), panels.end(), [&](const char* name) {
            const CGUIListBox* info = GetListBox(panel(name)(), "ListboxInfo");
            return info && info->GetItemCount() > 0;
        });
    });
    gametest::Frames(screen, 30);
    screen.Shoot(Frame("report_panels"));
    screen.Check(Frame("report_panels"), [&](const SScreenshot& shot) {
        for (const char* name : panels) {
            CGUIWnd* shown = panel(name)();
            ASSERT_NE(shown, nullptr) << name;
            for (const char* control : {"_Caption", "ButtonGoto"}) {
                const CGUIWnd* captioned = FindControl(shown, control);
                ASSERT_NE(captioned, nullptr) << name << "/" << control;
                EXPECT_EQ(gametest::CaptionPlaceFault(screen, shot, *captioned), "") << name << "/" << control;
            }
            // The list's frame is drawn around its rows' panel.
            const CGUIListBox* info = GetListBox(shown, "ListboxInfo");
            const CGUIWnd* frame = FindControl(info, "_ScrollPanel");
            ASSERT_NE(frame, nullptr) << name;
            const std::array<int, 4> drawn = gametest::DrawnOnTheFace(screen, shot, *frame);
            EXPECT_TRUE(gametest::KeepsOffTheFrame(*frame, drawn))
                << name << ": \"" << gametest::DrawnText(info->GetItem(0)) << "\" drawn from (" << drawn[0] << ", "
                << drawn[1] << ") to (" << drawn[2] << ", " << drawn[3] << ") in a frame from ("
                << frame->GetAbsoluteX() << ", " << frame->GetAbsoluteY() << ") to ("
                << frame->GetAbsoluteX() + frame->GetWidth() << ", " << frame->GetAbsoluteY() + frame->GetHeight()
                << ")";
        }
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
    const auto library = [&manager] { return manager->GetWindowByKind(11, true); };
    const auto sheet = [library] { return FindControl(library(), "SheetFacilities"); };
    ReachTheLibraryFromTheGlobe(screen, manager);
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

// GUI units by which a caption's letters may stand off the middle of their
// button: the letters' descents and a pixel's rounding.
constexpr int kCaptionOffMiddle = 3;

// The drawn letters of `control`'s caption stand in the middle of its
// height.
void ExpectCaptionCentred(const CGameScreen& screen, const SScreenshot& shot, const CGUIWnd* control)
{
    ASSERT_NE(control, nullptr);
    const std::string caption = gametest::DrawnText(control);
    const CGUIText::SStateColor& c = control->GetText().GetStateColor(control->GetVisualState());
    const std::vector<std::array<int, 2>> points = screen.PointsNear(shot, *control, {c.r, c.g, c.b});
    ASSERT_GE(points.size(), 3u) << "\"" << caption << "\": its letters are drawn";
    int top = 1 << 20, bottom = -(1 << 20);
    for (const auto& point : points) top = std::min(top, point[1]), bottom = std::max(bottom, point[1]);
    const int middle = control->GetAbsoluteY() + control->GetHeight() / 2;
    EXPECT_LE(std::abs((top + bottom) / 2 - middle), kCaptionOffMiddle)
        << "\"" << caption << "\": letters from " << top << " to " << bottom << " in a button from "
        << control->GetAbsoluteY() << " to " << control->GetAbsoluteY() + control->GetHeight();
}

// The captions of the library's tabs and of the navigation bar stand in the
// middle of their buttons, and the library's section headers stand off the
// list's top and left borders.
TEST_P(StrategicTextsScreenTest, TheLibrarysCaptionsStandInTheirButtonsAndItsHeadersOffTheBorder)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto library = [&manager] { return manager->GetWindowByKind(11, true); };
    const auto sheet = [library] { return FindControl(library(), "SheetFacilities"); };
    ReachTheLibraryFromTheGlobe(screen, manager);
    screen.Click([library] { return FindControl(library(), "TabFacilities"); });
    gametest::Frames(screen, 20);
    screen.Shoot(Frame("library_captions"));
    screen.Check(Frame("library_captions"), [&](const SScreenshot& shot) {
        for (const char* name : {"TabTechnologies", "TabFacilities", "TabItems", "ButtonGlobe", "ButtonLibrary"})
            ExpectCaptionCentred(screen, shot, FindControl(library(), name));
        const CGUIListBox* info = GetListBox(sheet(), "ListboxItemsInfo");
        ASSERT_NE(info, nullptr);
        const CGUIControl* header = info->GetItem(0);
        ASSERT_TRUE(header && header->GetName() == "ControlSectionName") << "the list begins with a header";
        const CGUIText::SStateColor& c = header->GetText().GetStateColor(header->GetVisualState());
        const std::vector<std::array<int, 2>> points = screen.PointsNear(shot, *header, {c.r, c.g, c.b});
        ASSERT_GT(points.size(), 5u) << "the header's letters are drawn";
        int top = 1 << 20, left = 1 << 20;
        for (const auto& point : points) top = std::min(top, point[1]), left = std::min(left, point[0]);
        EXPECT_GE(top - info->GetAbsoluteY(), kFramedTextGap) << "\"" << gametest::DrawnText(header) << "\"";
        EXPECT_GE(left - info->GetAbsoluteX(), kFramedTextGap)
            << "\"" << gametest::DrawnText(header) << "\" off the list's left border";
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

struct SGlobeWindow {
    const char* button;
    int kind;
};

// The windows the navigation bar leads to, each with the button that opens
// it and its kind.
constexpr SGlobeWindow kGlobeWindows[] = {{"ButtonBase", 2},        {"ButtonOverview", 3},  {"ButtonResearch", 4},
                                          {"ButtonManufacture", 5}, {"ButtonStorage", 6},   {"ButtonPeople", 7},
                                          {"ButtonSquads", 8},      {"ButtonEquipment", 9}, {"ButtonDiplomacy", 10},
                                          {"ButtonLibrary", 11}};

constexpr int kOverviewKind = 3;
constexpr int kEquipmentKind = 9;

// A letter's pixel differs from the face by more than this in a channel.
constexpr int kLetterOffFace = 24;

struct SNamedRows {
    const char* list;
    const char* label;  // the row's control that writes the name
};

// The first rows of `window`'s lists write their names off the lists'
// left borders.
void ExpectRowsOffTheBorder(CGameScreen& screen, const std::string& shotName, std::function<CGUIWnd*()> window,
                            std::vector<SNamedRows> rows)
{
    screen.Shoot(shotName);
    screen.Check(shotName, [&screen, window, rows](const SScreenshot& shot) {
        for (const SNamedRows& named : rows) {
            const CGUIListBox* list = GetListBox(window(), named.list);
            ASSERT_TRUE(list && list->GetItemCount() > 0) << named.list;
            const CGUIWnd* label = FindControl(list->GetItem(0), named.label);
            ASSERT_NE(label, nullptr) << named.label;
            // Letters are drawn smoothed: a pixel nearer the text's colour
            // than the face's, and plainly off the face, is a letter's.
            const CGUIText::SStateColor& c = label->GetText().GetStateColor(label->GetVisualState());
            const SPixel ink{c.r, c.g, c.b}, face = gametest::CommonestColour(screen, shot, *label);
            const std::vector<std::array<int, 2>> points = screen.PointsOf(shot, *label, [&](const SPixel& pixel) {
                return gametest::ColourDistance(pixel, ink) < gametest::ColourDistance(pixel, face) &&
                       gametest::ColourDistance(pixel, face) > kLetterOffFace;
            });
            ASSERT_GT(points.size(), 5u) << gametest::DrawnText(label) << ": its letters are drawn";
            int left = 1 << 20;
            for (const auto& point : points) left = std::min(left, point[0]);
            EXPECT_GE(left - list->GetAbsoluteX(), kFramedTextGap)
                << "\"" << gametest::DrawnText(label) << "\" off the left border of " << named.list;
        }
    });
}

// A text of two to four capitals reads as an id, not as a word.
bool ReadsAsAnAbbreviation(const std::string& text)
{
    return text.size() >= 2 && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

// The soldier's trainings in the equipment window are named in words.
void ExpectTrainingsInWords(CGameScreen& screen, std::function<CGUIWnd*()> window)
{
    screen.Then([window] {
        const CGUIListBox* list = GetListBox(window(), "ListboxTrainings");
        ASSERT_TRUE(list && list->GetItemCount() > 0) << "the soldier's trainings";
        for (int i = 0; i < list->GetItemCount(); ++i) {
            const CGUIControl* row = list->GetItem(i);
            if (row->IsHidden()) continue;
            EXPECT_FALSE(ReadsAsAnAbbreviation(gametest::DrawnText(row))) << gametest::DrawnText(row);
        }
    });
}

// Every caption of the globe's buttons and of the windows its navigation
// bar opens, one after the other, stands in the middle of its button and
// off its edges.
TEST_P(StrategicTextsScreenTest, TheCaptionsOfTheGlobesWindowsStandInTheirButtons)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto check = [&](const std::string& what, std::function<CGUIWnd*()> window) {
        screen.Shoot(Frame(what));
        screen.Check(Frame(what), [&screen, what, window](const SScreenshot& shot) {
            const CGUIWnd* shown = window();
            ASSERT_NE(shown, nullptr) << what;
            for (const CGUIWnd* button : gametest::CaptionedButtons(*shown))
                EXPECT_EQ(gametest::CaptionPlaceFault(screen, shot, *button), "")
                    << what << ": " << button->GetName().CStr();
        });
    };
    ReachTheGlobeForItsTexts(screen, manager);
    check("globe_captions", [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); });
    std::function<CGUIWnd*()> from = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    for (const SGlobeWindow& next : kGlobeWindows) {
        const auto window = [&manager, next]() -> CGUIWnd* { return manager->GetWindowByKind(next.kind, true); };
        screen.Click([from, next] { return FindControl(from(), next.button); });
        screen.WaitFor([window] { return window() && !window()->IsHidden(); });
        gametest::Frames(screen, 20);
        check(std::string("captions_") + next.button, window);
        if (next.kind == kOverviewKind)
            ExpectRowsOffTheBorder(
                screen, Frame("overview_rows"), window,
                {{"ListboxTerritories", "ControlTerritoryName"}, {"ListboxPeople", "ControlPeopleClass"}});
        if (next.kind == kEquipmentKind) {
            ExpectRowsOffTheBorder(screen, Frame("equipment_rows"), window, {{"ListboxSkills", "ControlSkillName"}});
            ExpectTrainingsInWords(screen, window);
        }
        from = window;
    }
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

// The highlight colour a control draws, 0..255.
SPixel DrawnHighlightOf(const CGUIDrawable& control)
{
    float rgb[3] = {};
    control.GetSystemColor(scHighlight, rgb);
    return {int(rgb[0] * 255.0f + 0.5f), int(rgb[1] * 255.0f + 0.5f), int(rgb[2] * 255.0f + 0.5f)};
}

// The unit of the soldier a row of the storage's soldier list shows.
const CVYXUnit* SoldierOfRow(const CGUIControl& row)
{
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = barracks ? barracks->Get(GetListRowValue(row)) : nullptr;
    return person ? person->GetUnit() : nullptr;
}

bool ShownWhole(const CGUIListBox& list, const CGUIControl& row)
{
    const int top = list.GetAbsoluteY(), bottom = top + list.GetHeight();
    return !row.IsHidden() && row.GetAbsoluteY() >= top && row.GetAbsoluteY() + row.GetHeight() <= bottom;
}

// The row of the stored items that the soldiers shown split on (some may
// use it, some may not), else one that some of them may use; -1 none.
int RowThatSplitsTheSoldiers(const CGUIListBox& items, const CGUIListBox& soldiers)
{
    const CItemManager* manager = GetItemManager();
    int some = -1;
    for (int i = 0; manager && i < items.GetItemCount(); ++i) {
        const CItem* item = manager->GetItem(GetListRowValue(*items.GetItem(i)));
        if (!item || items.GetItem(i)->IsHidden()) continue;
        int able = 0, unable = 0;
        for (int j = 0; j < soldiers.GetItemCount(); ++j) {
            const CGUIControl& row = *soldiers.GetItem(j);
            const CVYXUnit* unit = SoldierOfRow(row);
            if (!unit || !ShownWhole(soldiers, row)) continue;
            ++(unit->CanUseItem(item, true) ? able : unable);
        }
        if (able > 0 && unable > 0) return i;
        if (able > 0 && some < 0) some = i;
    }
    return some;
}

// GUI units of a row's edge that its highlight frame covers, rounded out.
constexpr int kFrameBand = 3;

// The share of the pixels in the band along a row's edge drawn in the
// row's highlight, at any scale of the interface.
double HighlightedEdgeShare(const CGameScreen& screen, const SScreenshot& shot, const CGUIControl& row)
{
    const SPixel highlight = DrawnHighlightOf(row);
    const int near = screen.CountNear(shot, row, highlight),
              nearInside = screen.CountNear(shot, row, highlight, kFrameBand);
    const int all = near + screen.CountApart(shot, row, highlight);
    const int inside = nearInside + screen.CountApart(shot, row, highlight, kFrameBand);
    return all > inside ? double(near - nearInside) / double(all - inside) : 0.0;
}

// GUI units of a row's edge where its neighbour's frame may round into it.
constexpr int kSoldierRowEdge = 2;

// A stored item chosen by a click on its name marks, in the drawn soldier
// list, every soldier who may use it with the highlight frame, and no one
// else.
TEST_P(StrategicTextsScreenTest, AStoredItemChosenMarksTheSoldiersWhoMayUseIt)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto storage = [&manager] { return manager->GetWindowByKind(6, true); };
    const auto items = [storage] { return GetListBox(storage(), "ListboxItems"); };
    const auto soldiers = [storage] { return GetListBox(storage(), "ListboxSoldiers"); };
    int chosen = -1;
    ReachTheGlobeForItsTexts(screen, manager);
    screen.Click([globe] { return FindControl(globe(), "ButtonStorage"); });
    screen.WaitFor([&] {
        return storage() && !storage()->IsHidden() && items() && items()->GetItemCount() > 0 && soldiers() &&
               soldiers()->GetItemCount() > 0;
    });
    gametest::Frames(screen, 5);
    screen.Then([&] {
        chosen = RowThatSplitsTheSoldiers(*items(), *soldiers());
        ASSERT_GE(chosen, 0) << "a stored item some soldier may use";
    });
    screen.Click([&] { return FindControl(items()->GetItem(std::max(chosen, 0)), "LabelItemName"); });
    gametest::Frames(screen, 5);
    screen.Shoot(Frame("storage_marks"));
    screen.Check(Frame("storage_marks"), [&](const SScreenshot& shot) {
        const CGUIListBox& list = *soldiers();
        const CItemManager* itemManager = GetItemManager();
        ASSERT_NE(itemManager, nullptr);
        const CItem* item = itemManager->GetItem(GetListRowValue(*items()->GetItem(chosen)));
        ASSERT_NE(item, nullptr);
        int marked = 0;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const CGUIControl& row = *list.GetItem(i);
            const CVYXUnit* unit = SoldierOfRow(row);
            if (!unit || !ShownWhole(list, row)) continue;
            const std::string who = gametest::DrawnText(FindControl(&row, "LabelPersonName"));
            if (unit->CanUseItem(item, true)) {
                EXPECT_GT(HighlightedEdgeShare(screen, shot, row), 0.25)
                    << who << " may use the item: the row's edge is drawn in the highlight";
                ++marked;
            } else {
                EXPECT_EQ(screen.CountNear(shot, row, DrawnHighlightOf(row), kSoldierRowEdge), 0)
                    << who << " may not use the item: the row is not marked";
            }
        }
        EXPECT_GT(marked, 0);
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, StrategicTextsScreenTest,
                         testing::Values(gametest::SDisplaySize{"1920x1080", 1920, 1080},
                                         gametest::SDisplaySize{"1280x800", 1280, 800},
                                         gametest::SDisplaySize{"1280x1024", 1280, 1024},
                                         gametest::SDisplaySize{"800x600", 800, 600}),
                         gametest::DisplaySizeName);

}  // namespace
