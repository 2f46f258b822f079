// The library window on a new campaign over the packed content, through
// the window harness: every tab numbers the same entries in both lists,
// also over tables with gaps; a cyclic training chain; the advisor's flags
// for new entries; expanding and collapsing at the next frame; text rows
// that grow and shrink; the back button; and its window file's content
// check; the technologies known at a campaign's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/tests/StratGameFixture.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/database/StationList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitTables.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "StratGameLib/tests/gui/CaptionText.h"

namespace {

constexpr const char* kLibraryFile = "Interface/Configs/Strategic/LibraryWnd_opt.txt";

// Supplies the window under test: a request for the library kind is answered here, every other
// kind by the base class. SetUp gets its window through this path, so the static_cast there relies
// on this class making a CLibraryWnd for mwsLibrary.
class CLibraryTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override
    {
        if (kind != mwsLibrary) return CStratTestManager::GetWindowByKind(kind, existingOnly);
        // The window is made once, at the first request that may create one. A request with
        // existingOnly set before that gets null, and later requests get the same window again.
        if (!library && !existingOnly) {
            library = new CLibraryWnd(kLibraryFile, GetDesktop());
            RegisterWindow(library);
            HoldHidden(library);
            library->SetKeyMapping(&GetKeyMapping());
        }
        return library;
    }
    // Null until the first creating request. The pointer is handed to RegisterWindow and is not
    // deleted in this class.
    CLibraryWnd* library = nullptr;
};

using strat_test::TextOf;

// The name has to decide, because section rows carry a list value as well: theirs is 0 when
// collapsed and 1 when expanded, which would otherwise pass for the entry numbers 0 and 1.
bool IsEntry(const CGUIControl& row) { return row.GetName() == "ItemSectionSubNode"; }

std::string Narrow(const tvk::CMLString& text)
{
    // A text without a wide form has only its plain string to give; converting is for texts that
    // do have one.
    if (!text.GetWide().GetText()) return text.GetPlain().CStr();
    tvk::CString narrow;
    text.GetWideAsNarrow(narrow);
    return narrow.CStr();
}

class LibraryWndTest : public strat_test::StratContent {
protected:
    // The order matters: the pack, the animation system and the item manager are in place before
    // the game is built, and the campaign is started before the window is made and shown, so the
    // window's first frame already finds a running game.
    void SetUp() override
    {
        StratContent::SetUp();
        jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
        CStratWindowSwitch::Get().Reset();
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        BuildGame();
        game->NewGame();
        window = static_cast<CLibraryWnd*>(manager->GetWindowByKind(mwsLibrary, false));
        window->Show();
        harness.StepFrames(1);
    }
    // Undoes SetUp from the window backwards: the window is hidden while the game still exists,
    // the game ends before the item manager goes, and the base fixture comes last.
    void TearDown() override
    {
        window->Hide();
        // The pack belongs to the harness's desktop, which is destroyed with the fixture after
        // this method, so the library-wide pointer to it is cleared first.
        jrx::SetLocalizationPack(nullptr);
        EndGame();
        items.reset();
        CBasicAnimSystem::Destroy();
        CStratWindowSwitch::Get().Reset();
        StratContent::TearDown();
    }

    // Starts a new visit. A tab is built once per visit, so a test that changes tables or game
    // state must call this again before ShowTab, or it sees the lists of the earlier build.
    void Enter() { window->DismissAdvisor(); }
    void ShowTab(int tab) { window->tabSheet->SelectTab(tab, true); }
    // The numbers of the tree's entries, in row order.
    std::vector<int> EntryNumbers(int tab)
    {
        // Hidden rows are counted too: sections start collapsed, so asking for visible entries
        // alone would find none after a fresh build. Rows with a negative value are unused and
        // left out.
        std::vector<int> numbers;
        CGUIListBox* tree = window->GetTree(tab);
        for (int i = 0; i < tree->GetItemCount(); ++i)
            if (IsEntry(*tree->GetItem(i)) && GetListRowValue(*tree->GetItem(i)) >= 0)
                numbers.push_back(GetListRowValue(*tree->GetItem(i)));
        return numbers;
    }
    // The titles of the tree's entries, in row order.
    std::vector<std::string> EntryTitles(int tab)
    {
        // Uses the same filter as EntryNumbers, so title n belongs to number n.
        std::vector<std::string> titles;
        CGUIListBox* tree = window->GetTree(tab);
        for (int i = 0; i < tree->GetItemCount(); ++i)
            if (IsEntry(*tree->GetItem(i)) && GetListRowValue(*tree->GetItem(i)) >= 0)
                titles.push_back(TextOf(FindControl(tree->GetItem(i), "LabelTitle")));
        return titles;
    }
    // Entry n of the tree is n, and the information list shows a row of
    // each number, none beyond the last entry.
    void ExpectNumberedAlike(int tab)
    {
        const std::vector<int> numbers = EntryNumbers(tab);
        // An ASSERT leaves this helper only, not the test that called it; the calling test goes on
        // with its next statement.
        for (size_t n = 0; n < numbers.size(); ++n) ASSERT_EQ(numbers[n], int(n)) << "tab " << tab;
        CGUIListBox* info = window->GetInfo(tab);
        std::vector<bool> described(numbers.size(), false);
        for (int i = 0; i < info->GetItemCount(); ++i) {
            const CGUIControl& row = *info->GetItem(i);
            const int value = GetListRowValue(row);
            // Unlike in the tree, a hidden row here does not count as a description, so an entry
            // whose only information row is hidden fails below.
            if (row.IsHidden() || value < 0) continue;
            // With three entries the numbers are 0 to 2. A row of value 3 passes this line but
            // describes nothing, since the next line guards the index; a row of value 4 fails.
            EXPECT_LE(value, int(numbers.size())) << "tab " << tab << " row " << i;
            if (value < int(numbers.size())) described[size_t(value)] = true;
        }
        for (size_t n = 0; n < numbers.size(); ++n) EXPECT_TRUE(described[n]) << "tab " << tab << " entry " << n;
    }
    // The meeting table's first meeting played twice, besides one it
    // lacks, one not played and one without a name.
    void PlayMeetings()
    {
        // GetInfos hands out a const list, so the cast is what lets the test write into the
        // manager's own records. Each call appends five more, so a test calls this once.
        auto& infos = const_cast<std::vector<CMeetingManager::SInfo>&>(GMeetingManager()->GetInfos());
        const CMeetingList* meetings = GetMeetingList();
        ASSERT_FALSE(meetings->list.empty());
        const std::string known = meetings->list[0].name.CStr();
        // Of the five records the first and the last are the ones the stories tab can list: same
        // known name, both played. The three between each break one condition: a name not in the
        // table, not played, no name.
        infos.push_back({known, true, 100});
        infos.push_back({"NoSuchMeeting", true, 200});
        infos.push_back({known, false, 300});
        infos.push_back({"", true, 400});
        infos.push_back({known, true, 500});
    }

    std::unique_ptr<CItemManager> items;
    // Must stay declared before harness: members are initialised in the order of their
    // declaration, and harness takes this pointer.
    CLibraryTestManager* manager = new CLibraryTestManager;
    wndtest::CWindowHarness harness{manager};
    CLibraryWnd* window = nullptr;
};

TEST_F(LibraryWndTest, EveryTabNumbersTheSameEntriesInBothLists)
{
    PlayMeetings();
    Enter();
    for (int tab = 0; tab < CLibraryWnd::etCount; ++tab) {
        ShowTab(tab);
        // A mark means that the tab's lists still wait to be built, so showing the tab has to
        // clear it.
        EXPECT_FALSE(window->IsTabMarked(tab)) << tab;
        ExpectNumberedAlike(tab);
    }
}

TEST_F(LibraryWndTest, ClickingAnEntryScrollsItsDescriptionToTheTop)
{
    PlayMeetings();
    Enter();
    ShowTab(CLibraryWnd::etStories);
    CGUIListBox* tree = window->GetTree(CLibraryWnd::etStories);
    CGUIListBox* info = window->GetInfo(CLibraryWnd::etStories);
    for (int i = 0; i < tree->GetItemCount(); ++i) {
        CGUIControl* entry = tree->GetItem(i);
        if (!IsEntry(*entry)) continue;
        // Back to the top before each click, so that every entry is tested from the same position
        // and not from where the previous click left the list.
        info->SetScrollFraction(0.0f);
        window->OnNotify("ItemSectionSubNode", gnLeftRelease, entry);
        // A point 4 to the right of and 2 below the list's corner lies in whichever row is at the
        // top, so the row found there is the one the click scrolled to.
        const int first = info->ItemIndexAt(info->GetAbsoluteX() + 4, info->GetAbsoluteY() + 2);
        ASSERT_GE(first, 0);
        // Near the end the list cannot scroll further: the row is then below the top.
        if (info->GetScrollFraction() < 1.0f) {
            EXPECT_EQ(GetListRowValue(*info->GetItem(first)), GetListRowValue(*entry))
                << TextOf(FindControl(entry, "LabelTitle"));
        }
    }
}

TEST_F(LibraryWndTest, TheStoriesTabLeavesOutWhatItCannotDescribeInBothLists)
{
    PlayMeetings();
    Enter();
    ShowTab(CLibraryWnd::etStories);
    std::vector<std::string> titles;
    CGUIListBox* tree = window->GetTree(CLibraryWnd::etStories);
    int meetings = 0, backgrounds = 0;
    bool inMeetings = false, inBackground = false;
    for (int i = 0; i < tree->GetItemCount(); ++i) {
        const CGUIControl& row = *tree->GetItem(i);
        // Rows with a negative value are skipped before the section check, so an unused section
        // row cannot switch the flags below.
        if (GetListRowValue(row) < 0) continue;
        if (!IsEntry(row)) {
            const std::string title = TextOf(FindControl(&const_cast<CGUIControl&>(row), "LabelSection"));
            // A section row comes before its entries, so the flags hold for all entries up to the
            // next section row. A section with any other title clears both.
            inMeetings = title == "Meetings";
            inBackground = title == "Background";
            continue;
        }
        // The flag adds 1 or 0, so an entry counts for the section it stands under and for no
        // other.
        meetings += inMeetings;
        backgrounds += inBackground;
    }
    EXPECT_EQ(meetings, 2) << "unplayed, unnamed and unknown left out";
    EXPECT_EQ(backgrounds, 5) << "the five texts of a new game";
}

TEST_F(LibraryWndTest, ACyclicTrainingChainIsLockedWithoutHanging)
{
    CTrainingList& trainings = GSharedData()->training;
    ASSERT_GE(trainings.list.size(), 3u);
    // The table is shared data, so the whole list is copied here and put back at the end; the
    // edits would otherwise outlive this test.
    std::vector<SubTraining> kept = trainings.list;
    // Both records need points, so that a refusal comes from the chain and not from the rule that
    // a training without points is not listed.
    trainings.list[1].pointsneeded = trainings.list[2].pointsneeded = 5;
    // Training 1 needs 2 and 2 needs 1: following the needed index goes 1, 2, 1, 2 without end
    // unless the walk notices it.
    trainings.list[1].trainingneededIndex = 2;
    trainings.list[2].trainingneededIndex = 1;
    EXPECT_FALSE(CLibraryWnd::IsTrainingUnlocked(1));
    EXPECT_FALSE(CLibraryWnd::IsTrainingUnlocked(2));
    trainings.list[1].trainingneededIndex = 1;  // needs itself
    EXPECT_FALSE(CLibraryWnd::IsTrainingUnlocked(1));
    trainings.list[1].pointsneeded = 0;
    EXPECT_FALSE(CLibraryWnd::IsTrainingUnlocked(1)) << "no points, never listed";
    // The index just below the table and the one just past its end are both refused rather than
    // read.
    EXPECT_FALSE(CLibraryWnd::IsTrainingUnlocked(-1));
    EXPECT_FALSE(CLibraryWnd::IsTrainingUnlocked(int(trainings.list.size())));
    Enter();
    // The tab is filled while record 1 still needs itself and record 2 needs record 1, so building
    // the lists must also come to an end, and the numbers must run on without a gap for the
    // records left out.
    ShowTab(CLibraryWnd::etUnits);
    ExpectNumberedAlike(CLibraryWnd::etUnits);
    trainings.list = kept;
}

TEST_F(LibraryWndTest, RobotEntriesComeWhenARobotIsKnown)
{
    GStratBarracks()->isRobotKnown = false;
    Enter();
    ShowTab(CLibraryWnd::etUnits);
    const size_t before = EntryNumbers(CLibraryWnd::etUnits).size();
    GStratBarracks()->isRobotKnown = true;
    // A new visit is needed here: the units tab was already built in this one and would keep its
    // list without robots.
    Enter();
    ShowTab(CLibraryWnd::etUnits);
    // At least two more: the robots bring entries of two sorts, so one new entry would mean that
    // one sort is absent.
    EXPECT_GE(EntryNumbers(CLibraryWnd::etUnits).size(), before + 2) << "the robots' attributes and skills";
    ExpectNumberedAlike(CLibraryWnd::etUnits);
}

TEST_F(LibraryWndTest, NewEntriesRaiseTheAdvisorFlagsCollapsingDoesNot)
{
    Enter();
    ShowTab(CLibraryWnd::etStories);
    EXPECT_TRUE(window->HasNewItems()) << "the first build of a tab";
    // A second visit with nothing changed in between: every entry was there at the previous build,
    // so neither flag may rise.
    Enter();
    ShowTab(CLibraryWnd::etStories);
    EXPECT_FALSE(window->HasNewItems());
    EXPECT_FALSE(window->HasNewSection());
    // Two of the added meetings can be listed, so the next build finds entries that the previous
    // one did not have.
    PlayMeetings();
    Enter();
    ShowTab(CLibraryWnd::etStories);
    EXPECT_TRUE(window->HasNewItems());
    Enter();
    ShowTab(CLibraryWnd::etStories);
    // The stories' sections are collapsed at each build. Were hidden entries left out of the
    // comparison, they would look new at every visit.
    EXPECT_FALSE(window->HasNewItems()) << "collapsed entries still count";
}

TEST_F(LibraryWndTest, ATabIsBuiltOncePerVisitAndNodesToggleAtTheNextFrame)
{
    Enter();
    ShowTab(CLibraryWnd::etStories);
    ShowTab(CLibraryWnd::etTechnologies);
    ShowTab(CLibraryWnd::etStories);
    // Leaving for another tab and coming back stays within one visit, so the stories keep their
    // first build.
    EXPECT_EQ(window->GetBuildCount(CLibraryWnd::etStories), 1);
    CGUIListBox* tree = window->GetTree(CLibraryWnd::etStories);
    // Row 0 is a section and row 1 its first entry, so the entry's visibility shows whether the
    // section is open.
    CGUIControl* node = tree->GetItem(0);
    CGUIControl* entry = tree->GetItem(1);
    ASSERT_TRUE(IsEntry(*entry));
    EXPECT_TRUE(entry->IsHidden()) << "every section starts collapsed";
    // The click is reported for the icon inside the section row, not for the row; the double click
    // further down is reported for the row itself. Both must toggle the same section.
    window->OnNotify("ControlIconCollapsed", gnLeftRelease, FindControl(node, "ControlIconCollapsed"));
    EXPECT_TRUE(entry->IsHidden()) << "not before the next frame";
    harness.StepFrames(1);
    EXPECT_FALSE(entry->IsHidden());
    // The section row's value holds its state: 1 once expanded, 0 again after collapsing.
    EXPECT_EQ(GetListRowValue(*node), 1);
    window->OnNotify("ItemSectionNode", gnLeftDouble, node);
    harness.StepFrames(1);
    EXPECT_TRUE(entry->IsHidden());
    EXPECT_EQ(GetListRowValue(*node), 0);
}

// How far a row grows depends on the fonts' line heights: the screen
// test sees it; here the row must come back to its first height.
TEST_F(LibraryWndTest, ATextRowComesBackToItsFirstHeight)
{
    Enter();
    ShowTab(CLibraryWnd::etStories);
    CGUIListBox* info = window->GetInfo(CLibraryWnd::etStories);
    CGUIControl* row = nullptr;
    for (int i = 0; i < info->GetItemCount() && !row; ++i)
        if (info->GetItem(i)->GetName() == "ItemGenericInfo") row = info->GetItem(i);
    ASSERT_NE(row, nullptr);
    // The first height is taken with a short text set, so both measurements compare the same
    // content and not whatever the row held when it was built.
    CLibraryWnd::SetGrowingText(row, "LabelHistoryText", "short");
    const int height = row->GetHeight();
    std::string text;
    // 60 copies of 38 characters make 2280, meant to run over many lines.
    for (int i = 0; i < 60; ++i) text += "A long line of the record that wraps. ";
    CLibraryWnd::SetGrowingText(row, "LabelHistoryText", text.c_str());
    EXPECT_GE(row->GetHeight(), height);
    CLibraryWnd::SetGrowingText(row, "LabelHistoryText", "short");
    EXPECT_EQ(row->GetHeight(), height) << "back to the first height";
}

TEST_F(LibraryWndTest, BackReturnsToTheWindowItCameFromOrClosesTheOutsideLibrary)
{
    // With a previous window recorded, going back switches to it: the previous kind becomes the
    // target kind.
    CStratWindowSwitch::Get().SetPreviousKind(mwsOverview);
    window->GoBack();
    EXPECT_EQ(CStratWindowSwitch::Get().GetTargetKind(), mwsOverview);
    window->OpenFromTactical();
    // This value stands in the place of a previous window. It is what makes going back post the
    // close command instead of switching.
    EXPECT_EQ(CStratWindowSwitch::Get().GetPreviousKind(), CLibraryWnd::kOpenedFromOutside);
    EXPECT_FALSE(window->IsHidden());
    EXPECT_TRUE(window->IsTabMarked(CLibraryWnd::etStories)) << "only the tab in front is built";
    // Back, by the button or by the key, closes a library opened from outside.
    harness.TakeCommands();
    CGUIWnd* button = FindControl(window, "ButtonBack");
    ASSERT_NE(button, nullptr);
    window->OnNotify("ButtonBack", gnButtonClicked, button);
    window->GoBack();
    std::vector<int> posted;
    for (const SGUICommand& command : harness.TakeCommands())
        if (command.type == SGUICommand::ctCommand) posted.push_back(command.command);
    // One close command for each of the two ways back. Two are expected because neither closes the
    // library at once: they only post.
    EXPECT_EQ(posted, (std::vector<int>{CLibraryWnd::kCloseCommand, CLibraryWnd::kCloseCommand}));
}

// Of the buildings named "Monument..." the first available one in table
// order is listed; the first records of the station and damage-type
// tables are never listed, whatever their prerequisites.
TEST_F(LibraryWndTest, OnlyTheFirstMonumentAndNoFirstStationOrDamageTypeIsListed)
{
    CBuildingList& buildings = *GetBuildingList();
    CStationList& stations = *GetStationList();
    const std::vector<SubBuilding> keptBuildings = buildings.list;
    const std::vector<SubStation> keptStations = stations.list;
    size_t first = 0;
    // rfind with position 0 can match only at the start of the name, so this is a test for the
    // prefix. The assertion after the loop covers a table without such a building.
    while (first < buildings.list.size() && std::string(buildings.list[first].name.CStr()).rfind("Monument", 0) != 0)
        ++first;
    ASSERT_LT(first, buildings.list.size());
    // Without prerequisites the building is available at once, whatever the campaign has reached.
    // The copy made below inherits this.
    buildings.list[first].ListOfPrerequisity.clear();
    buildings.list[first].localizedName = "First monument";
    SubBuilding second = buildings.list[first];
    second.name = "MonumentSecond";
    second.localizedName = "Second monument";
    // Appended at the end, so it comes after the first in table order. Adding may move the
    // records, which is why first is an index and not a reference.
    buildings.list.push_back(second);
    // Record 0 is made available on purpose: if it stays out of the list, that is due to its place
    // in the table and not to a prerequisite.
    stations.list[0].ListOfPrerequisity.clear();
    stations.list[0].localizedName = "Empty slot";
    const auto count = [](const std::vector<std::string>& titles, const char* title) {
        return std::count(titles.begin(), titles.end(), title);
    };

    Enter();
    ShowTab(CLibraryWnd::etFacilities);
    std::vector<std::string> titles = EntryTitles(CLibraryWnd::etFacilities);
    EXPECT_EQ(count(titles, "First monument"), 1);
    EXPECT_EQ(count(titles, "Second monument"), 0);
    EXPECT_EQ(count(titles, "Empty slot"), 0);
    ExpectNumberedAlike(CLibraryWnd::etFacilities);

    // No entity has this name, so the prerequisite cannot be met and the first monument drops out;
    // the second, still without prerequisites, takes its place.
    buildings.list[first].ListOfPrerequisity = {"NoSuchEntity"};
    Enter();
    ShowTab(CLibraryWnd::etFacilities);
    titles = EntryTitles(CLibraryWnd::etFacilities);
    EXPECT_EQ(count(titles, "First monument"), 0);
    EXPECT_EQ(count(titles, "Second monument"), 1) << "the first one that is available";
    ExpectNumberedAlike(CLibraryWnd::etFacilities);

    const CDmgTypeList& types = *GetDmgTypeList();
    ASSERT_GE(types.list.size(), 2u);
    // No new visit is needed: the items tab has not been shown in this one, so it is built now.
    ShowTab(CLibraryWnd::etItems);
    titles = EntryTitles(CLibraryWnd::etItems);
    EXPECT_EQ(count(titles, Narrow(types.list[0].nameText).c_str()), 0);
    // The second record must appear exactly once, which shows that the tab does list damage types
    // and that only the first is held back.
    EXPECT_EQ(count(titles, Narrow(types.list[1].nameText).c_str()), 1);
    buildings.list = keptBuildings;
    stations.list = keptStations;
}

// A material is described once its resource is available, water and energy
// as soon as theirs are (a station or building may share a material's name:
// the entries are counted with and without the resources).
TEST_F(LibraryWndTest, AMaterialIsListedOnceItsResourceIsAvailable)
{
    CResourceList& resources = *GResourceList();
    std::vector<std::vector<std::string>> titles;
    for (const bool available : {false, true}) {
        // Resource types are numbered from 1, so the loop includes kTypes itself.
        for (int type = 1; type <= CResourceList::kTypes; ++type) resources.GetByType(type)->SetAvailability(available);
        Enter();
        ShowTab(CLibraryWnd::etFacilities);
        titles.push_back(EntryTitles(CLibraryWnd::etFacilities));
        ExpectNumberedAlike(CLibraryWnd::etFacilities);
    }
    // The two passes differ only in the resources, so each type must add one entry: titles[0] is
    // the pass without them, titles[1] the pass with them.
    EXPECT_EQ(titles[1].size(), titles[0].size() + CResourceList::kTypes);
    for (int type = 1; type <= CResourceList::kTypes; ++type) {
        const SubSource* source = resources.GetByType(type)->GetSourceRecord();
        ASSERT_NE(source, nullptr) << type;
        const std::string name = Narrow(source->nameText);
        // A name that a building already uses counts 1 before and must count 2 after; a name used
        // by nothing else goes from 0 to 1.
        EXPECT_EQ(std::count(titles[1].begin(), titles[1].end(), name),
                  std::count(titles[0].begin(), titles[0].end(), name) + 1)
            << "type " << type;
    }
}

// An item's picture is the control named after its shape: "2x2" for the
// shape "A2x2", "4x2" for a template without a shape.
TEST_F(LibraryWndTest, AnItemShowsThePictureOfItsShape)
{
    CItemTemplateList& templates = GSharedData()->itemTemplate;
    const int a2x2 = GSharedData()->shape.FindIndex("A2x2");
    ASSERT_GE(a2x2, 0);
    Enter();
    ShowTab(CLibraryWnd::etItems);
    // The first described weapon.
    const auto described = [&](const SubItemTemplate& t) {
        // The item is found by its shown title, and only in a visible row that has a picture
        // container; null means that the list does not describe it.
        const std::string name = Narrow(t.GetName());
        const CGUIListBox* info = window->GetInfo(CLibraryWnd::etItems);
        for (int i = 0; i < info->GetItemCount(); ++i) {
            CGUIControl* row = info->GetItem(i);
            if (!row->IsHidden() && FindControl(row, "ContainerItems") &&
                TextOf(FindControl(row, "LabelGenericInfoTitle")) == name)
                return row;
        }
        return static_cast<CGUIControl*>(nullptr);
    };
    SubItemTemplate* weapon = nullptr;
    for (SubItemTemplate& t : templates.list)
        if (t.weapon && described(t)) {
            weapon = &t;
            break;
        }
    ASSERT_NE(weapon, nullptr);
    // The template is shared data, so its shape index is kept and restored at the end.
    const int kept = weapon->weapon->shapeIndex;
    // Index -1 stands for no shape. Each pass starts a new visit and looks the row up again,
    // because the picture is chosen when the tab is built.
    for (const auto& [shape, picture] : {std::pair{a2x2, "2x2"}, std::pair{-1, "4x2"}}) {
        weapon->weapon->shapeIndex = shape;
        Enter();
        ShowTab(CLibraryWnd::etItems);
        CGUIControl* row = described(*weapon);
        ASSERT_NE(row, nullptr) << picture;
        std::vector<std::string> shown;
        const CGUIWnd* pictures = FindControl(row, "ContainerItems");
        // Children that are no controls, or are hidden, do not count. Comparing the whole list
        // proves that the right picture shows and that no other one shows with it.
        for (int i = 0; i < pictures->GetChildCount(); ++i)
            if (const auto* child = dynamic_cast<const CGUIControl*>(pictures->GetChild(i));
                child && !child->IsHidden())
                shown.push_back(child->GetName().CStr());
        EXPECT_EQ(shown, std::vector<std::string>{picture});
    }
    weapon->weapon->shapeIndex = kept;
}

TEST_F(LibraryWndTest, ANewCampaignListsTheTechnologiesKnownAtItsStart)
{
    Enter();
    ShowTab(CLibraryWnd::etTechnologies);
    std::vector<std::string> known;
    // Collected in table order, and compared below as a whole list: the tree must keep that order
    // besides listing the same technologies.
    for (const SubTechnology& technology : GetTechnologyList()->list)
        if (technology.isonstart) known.push_back(Narrow(technology.GetName()));
    ASSERT_FALSE(known.empty()) << "the content's expedition knows something on its first day";
    EXPECT_EQ(EntryTitles(CLibraryWnd::etTechnologies), known);
    ExpectNumberedAlike(CLibraryWnd::etTechnologies);
    // Their sections are shown in the tree, collapsed.
    CGUIListBox* tree = window->GetTree(CLibraryWnd::etTechnologies);
    int shownSections = 0;
    // Adds 1 for each section row that is not hidden; entries are not counted, as they are hidden
    // while their sections are collapsed.
    for (int i = 0; i < tree->GetItemCount(); ++i)
        shownSections += !IsEntry(*tree->GetItem(i)) && !tree->GetItem(i)->IsHidden();
    EXPECT_GT(shownSections, 0);
}

TEST_F(LibraryWndTest, WithNoTechnologyResearchedTheTreeShowsNoSection)
{
    // Even what the expedition knew at the start forgotten.
    for (int i = 0; CResearch* research = GResearchManager()->GetResearch(i); ++i) research->progress = 0.0f;
    Enter();
    ShowTab(CLibraryWnd::etTechnologies);
    CGUIListBox* tree = window->GetTree(CLibraryWnd::etTechnologies);
    for (int i = 0; i < tree->GetItemCount(); ++i) EXPECT_TRUE(tree->GetItem(i)->IsHidden()) << i;
}

TEST_F(LibraryWndTest, TheWindowFileHoldsEveryNamedControl)
{
    // Made before the tabs are shown and read after them, so the control look-ups done while the
    // lists fill fall within its life.
    wndtest::CWindowContentCheck check;
    PlayMeetings();
    // Played meetings and a known robot bring rows that a plain new campaign lacks, so their
    // controls and texts are checked as well.
    GStratBarracks()->isRobotKnown = true;
    Enter();
    for (int tab = 0; tab < CLibraryWnd::etCount; ++tab) ShowTab(tab);
    harness.StepFrames(1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    // The biographies' lines are the people's texts, checked with the
    // people window; the library only shows them.
    std::vector<std::string> reports;
    // Drops only the reports that begin with this prefix; one that has it further on is kept.
    for (const std::string& report : check.Reports())
        if (report.rfind("text \"Bio_", 0) != 0) reports.push_back(report);
    // Comparing with an empty list, not asking whether it is empty, makes a failure print the
    // reports themselves.
    EXPECT_EQ(reports, std::vector<std::string>{});
}

}  // namespace
