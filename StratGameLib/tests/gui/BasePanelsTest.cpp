// The base management window's reports, its new-building and building info
// panels, its advisor comments and tutorial hints, and its window file.
#include <gtest/gtest.h>

#include "StratGameLib/Gui/BuildingInfoPanel.h"
#include "StratGameLib/Gui/NewBuildingPanel.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/tests/StratGameFixture.h"
#include "StratGameLib/tests/gui/BaseWndFixture.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace base_test {
namespace {

using Report = CBaseManagementWnd::EReport;

class BasePanelsTest : public BaseWndTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the two calls after it change what it has set up. Later
        // tests count on the empty work slots: the vehicle test asserts that all human slots of
        // its bay are free.
        BaseWndTest::SetUp();
        KeepOneLivingQuarters();
        EmptyWorkBuildings();
    }
    std::string ReportText(Report report)
    {
        // Indexed by the report's enum value without a range check, so the order must follow
        // EReport and a report beyond the fifth needs its label added here.
        static constexpr const char* kLabels[] = {"LabelGlobeText", "LabelResearchText", "LabelManufactureText",
                                                  "LabelPeopleText", "LabelDiplomacyText"};
        return TextOf(GetControl(window->GetReportPanel(report), kLabels[report]));
    }
    // Takes the section first, while LocalizeString wants the key first. The result passes through
    // ShownText so that it compares with what a label displays.
    static std::string Text(const char* section, const char* key)
    {
        return wndtest::ShownText(jrx::LocalizeString(key, section));
    }
    bool Opened(Report report) { return !window->GetReportPanel(report)->IsMinimized(); }
    // Minimizes all the reports, so that a later Opened() can only be true because the update
    // under test restored the panel.
    void CloseReports()
    {
        for (int i = 0; i < CBaseManagementWnd::rpCount; ++i) window->GetReportPanel(i)->Minimize(true, true);
    }
    // Puts a new "Rookie" in the given slot and returns the person's id, by which a test finds the
    // unit in the roster or in a list row.
    int Hire(CBasePlatBuilding& building, unsigned slot)
    {
        CStratUnit* person = Roster().AddNewCharacter("Rookie");
        building.AddStratUnitToSlot(slot, unsigned(person->GetId()));
        return person->GetId();
    }
    // The types the lists show, by type id, interior list first.
    std::vector<std::string> Listed()
    {
        std::vector<std::string> ids;
        // Refills on each call, so a change a test has just made to a template shows in the
        // result.
        NewPanel().FillLists();
        for (CGUIListBox* list : {NewPanel().GetInteriorList(), NewPanel().GetExteriorList()})
            for (int i = 0; i < list->GetItemCount(); ++i)
                if (!list->GetItem(i)->IsHidden())
                    ids.push_back(GetBuildingList()->GetItem(GetListRowValue(*list->GetItem(i)))->name.CStr());
        return ids;
    }
    static bool Has(const std::vector<std::string>& ids, const char* id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    CNewBuildingPanel& NewPanel() { return window->GetNewBuildingPanel(); }
    CBuildingInfoPanel& InfoPanel() { return window->GetBuildingInfoPanel(); }
    CBaseMode& Mode() { return Base().GetMode(); }
    // The base view selects `building`; the window's frame runs.
    void Select(CBasePlatBuilding& building)
    {
        // The mode finds a building by its platform and its offset there, not by pointer. The
        // panels are checked only after a frame has run, which lets them follow the new selection.
        const SBasePlatBuildingId id = building.GetBuildingId();
        Mode().SelectBuilding(id.platX, id.platY, id.buildingOffs);
        harness.StepFrames(1);
    }
};

}  // namespace

TEST_F(BasePanelsTest, ReportsSaySomethingOnlyWhenTheBaseNeedsIt)
{
    CloseReports();
    window->UpdateGlobeReport(true);
    EXPECT_EQ(ReportText(CBaseManagementWnd::rpGlobe), "") << "nobody away";

    // An away person in the construction bay counts only while the
    // scientists' vehicle has planned steps.
    CBasePlatBuilding* bay = Base().FindBuilding("Bay-c");
    ASSERT_NE(bay, nullptr);
    const int id = Hire(*bay, 0);
    // A location of 1 puts the hired person away from the base. That alone leaves the report
    // empty; the task added below is what makes it speak.
    Roster().Get(id)->location = 1;
    window->UpdateGlobeReport(true);
    EXPECT_EQ(ReportText(CBaseManagementWnd::rpGlobe), "");
    GVehicleList()->scientist.AddTask({2, 0, 0});
    window->UpdateGlobeReport(true);
    EXPECT_NE(ReportText(CBaseManagementWnd::rpGlobe), "");
    EXPECT_TRUE(Opened(CBaseManagementWnd::rpGlobe));

    // Laboratories without scientists.
    window->UpdateResearchReport(false);
    // The content may have no research groups. The expectations follow this flag, so the test
    // holds either way: with none, the text stays empty and the panel closed.
    const bool anyLab = !GResearchManager()->groups.empty();
    EXPECT_EQ(ReportText(CBaseManagementWnd::rpResearch), anyLab ? Text("Base", "ID_RESEARCH_REPORT") : "");
    EXPECT_FALSE(Opened(CBaseManagementWnd::rpResearch)) << "not restored without being asked";
    // True asks the update to restore a minimized panel when there is something to say; the call
    // with false above only changed the text.
    window->UpdateResearchReport(true);
    EXPECT_EQ(Opened(CBaseManagementWnd::rpResearch), anyLab);
    // One person in each laboratory is enough to silence the report. A group may have no
    // laboratory, hence the null check.
    for (CResearchGroup& group : GResearchManager()->groups)
        if (CBasePlatBuilding* lab = group.GetLab()) Hire(*lab, 0);
    window->UpdateResearchReport(true);
    EXPECT_EQ(ReportText(CBaseManagementWnd::rpResearch), "") << "all staffed";
    EXPECT_EQ(Opened(CBaseManagementWnd::rpResearch), anyLab) << "the panel keeps its state";

    // A badly wounded robot and a dead person do not count.
    CStratUnit* robot = Roster().AddNewCharacter("Robot");
    ASSERT_NE(robot, nullptr);
    // Damage of one less than the maximum leaves the unit barely alive: with a maximum of 100 it
    // would be 99. The robot gets the same wound as the person below, so only the kind of unit can
    // explain the different reports.
    robot->GetHealth()->SetDamage(CUnitHealth::kPermanent, robot->GetHealth()->GetMaximum() - 1);
    window->UpdatePeopleReport(true);
    EXPECT_EQ(ReportText(CBaseManagementWnd::rpPeople), "");
    CStratUnit* wounded = Roster().AddNewCharacter("Rookie");
    wounded->GetHealth()->SetDamage(CUnitHealth::kPermanent, wounded->GetHealth()->GetMaximum() - 1);
    window->UpdatePeopleReport(true);
    EXPECT_NE(ReportText(CBaseManagementWnd::rpPeople), "");
    // The same person who was just reported now dies, so the emptied text shows that the dead are
    // left out.
    wounded->GetHealth()->Kill();
    window->UpdatePeopleReport(true);
    EXPECT_EQ(ReportText(CBaseManagementWnd::rpPeople), "");
}

// A vehicle with orders waits at home while its bay is empty: the globe's
// report names the bay to staff, the technicians' bay before a station can
// be built.
TEST_F(BasePanelsTest, AVehicleWaitingWithoutItsCrewNamesTheBayToStaff)
{
    // Each kind of vehicle is paired with the bay that staffs it and the text key its report must
    // show.
    const struct {
        EVehicleType kind;
        const char* bay;
        const char* report;
    } cases[] = {{vtTechnician, "Bay-t", "ID_GLOBE_REPORT_TECHNICIANS"}, {vtScientist, "Bay-s", "ID_GLOBE_REPORT3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bay);
        CVehicleList& vehicles = *GVehicleList();
        // Both vehicles are cleared, not just the one under test, because the task from the
        // previous case would otherwise still call for the other bay.
        for (CVehicle* vehicle :
             {static_cast<CVehicle*>(&vehicles.technician), static_cast<CVehicle*>(&vehicles.scientist)})
            vehicle->ClearAll();
        const CBasePlatBuilding* bay = Base().FindBuilding(c.bay);
        ASSERT_NE(bay, nullptr);
        // A precondition of the case: with anyone in a slot the vehicle would have its crew and
        // the report no reason to appear.
        ASSERT_EQ(bay->GetFreeSlotCount(), bay->GetHumanSlotCount()) << "nobody works there";
        vehicles.Get(c.kind)->AddTask({4, 0, 2});
        CloseReports();
        window->UpdateGlobeReport(true);
        EXPECT_EQ(ReportText(CBaseManagementWnd::rpGlobe), Text("Base", c.report));
        EXPECT_TRUE(Opened(CBaseManagementWnd::rpGlobe));
    }
}

TEST_F(BasePanelsTest, PlacingABuildingWithTheBayEmptyOpensTheConstructionReport)
{
    CloseReports();
    // The final false leaves the Ward unfinished, so there is construction work and nobody in the
    // bay to do it.
    ASSERT_NE(Build("Ward", kInnerX, kInnerY, 3, 0, false), nullptr);
    GStratShell().RefreshBaseWindow();
    EXPECT_EQ(ReportText(CBaseManagementWnd::rpConstruction), Text("Base", "ID_GLOBE_REPORT"));
    EXPECT_TRUE(Opened(CBaseManagementWnd::rpConstruction));
}

TEST_F(BasePanelsTest, TheListsOfferWhatCanStillBeBuilt)
{
    const std::vector<std::string> before = Listed();
    EXPECT_FALSE(Has(before, "CisternAquaUpgrade")) << "upgrades never";
    EXPECT_FALSE(Has(before, "Cupola")) << "not an interior or exterior type";
    // The cast reaches the shared template itself, so the edits below are what the next fill of
    // the lists reads.
    auto& ward = const_cast<CBuildingTemplate&>(*FindBuildingTemplate("Ward"));
    // The limits are set relative to this count, so the test doesn't depend on what the base
    // starts with. With one Ward built, a maxbuilds of 1 hides the type and 2 lets it back in.
    const int built = CNewBuildingPanel::CountBuilt(ward);
    ward.maxbuilds = built;
    EXPECT_FALSE(Has(Listed(), "Ward")) << "maxbuilds reached";
    ward.maxbuilds = built + 1;
    ward.startquantity = built + 1;
    ward.ListOfPrerequisity = {"NoSuchEntity"};
    // An index of -1 stands for a prerequisite that matches no entity and so can't be met. The
    // type is listed all the same, because startquantity is one above the number built.
    ward.prerequisiteEntityIndices = {-1};
    EXPECT_TRUE(Has(Listed(), "Ward")) << "still under its starting quantity, though locked";
    EXPECT_TRUE(CNewBuildingPanel::IsAvailable(ward));
}

// Both lists are filled in one pass over the types: each shows its own
// kind of building, every type once, on the first fill and on the next.
TEST_F(BasePanelsTest, EachListShowsItsOwnTypesOnceOnEveryFill)
{
    // The second pass would show rows left over from the first as duplicates.
    for (int fill = 0; fill < 2; ++fill) {
        NewPanel().FillLists();
        for (const bool interior : {true, false}) {
            CGUIListBox* list = interior ? NewPanel().GetInteriorList() : NewPanel().GetExteriorList();
            // Starts empty for each list and each fill, so a type counts as a duplicate only
            // within one list's current rows.
            std::vector<std::string> shown;
            for (int i = 0; i < list->GetItemCount(); ++i) {
                if (list->GetItem(i)->IsHidden()) continue;
                const SubBuilding* type = GetBuildingList()->GetItem(GetListRowValue(*list->GetItem(i)));
                ASSERT_NE(type, nullptr);
                EXPECT_EQ(IsInteriorChoice(*type), interior) << type->name.CStr();
                EXPECT_FALSE(Has(shown, type->name.CStr())) << type->name.CStr() << " twice";
                shown.push_back(type->name.CStr());
            }
            // Without this an empty list would pass all the checks in the loop.
            EXPECT_FALSE(shown.empty()) << (interior ? "interior" : "exterior") << " list, fill " << fill;
        }
    }
}

// Each row tells how long its building takes, in the game's time span
// texts, beside the name.
TEST_F(BasePanelsTest, EachRowShowsItsBuildTime)
{
    auto& ward = const_cast<CBuildingTemplate&>(*FindBuildingTemplate("Ward"));
    // 30 hours are one day and 6 hours, and from a day upwards the minutes are dropped. 2.5 hours
    // give 2 h 30 min. Minutes take two digits, so zero reads "00".
    const struct {
        float hours;
        const char* shown;
    } cases[] = {{30.0f, "1 d 6 h"}, {2.5f, "2 h 30 min"}, {0.0f, "0 h 00 min"}};
    for (const auto& c : cases) {
        ward.buildingtime = c.hours;
        // Listed() also refills both lists, so the rows searched below are built with the new
        // time. Searching before it would find the old text.
        ASSERT_TRUE(Has(Listed(), "Ward"));
        CGUIControl* row = nullptr;
        for (CGUIListBox* list : {NewPanel().GetInteriorList(), NewPanel().GetExteriorList()})
            for (int i = 0; i < list->GetItemCount(); ++i)
                if (!list->GetItem(i)->IsHidden() &&
                    GetBuildingList()->GetItem(GetListRowValue(*list->GetItem(i))) == &ward)
                    row = list->GetItem(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextOf(GetControl(row, "LabelBuildTime")), c.shown) << c.hours << " h";
        EXPECT_FALSE(TextOf(GetControl(row, "LabelName")).empty());
    }
}

TEST_F(BasePanelsTest, ChoosingAListedTypePlacesItAndTheCursorFollows)
{
    window->OnNotify("ButtonNew", 5, GetButton(window, "ButtonNew"));
    harness.StepFrames(1);
    EXPECT_FALSE(NewPanel().GetPanel()->IsMinimized());
    // Pressing the button again while the panel is open must leave this count alone, as a refill
    // would rebuild the rows.
    const int fills = NewPanel().GetFillCount();
    window->OnNotify("ButtonNew", 5, GetButton(window, "ButtonNew"));
    harness.StepFrames(1);
    EXPECT_EQ(NewPanel().GetFillCount(), fills) << "open lists are not refilled";

    // The first row either list shows.
    CGUIListBox* list = nullptr;
    // Also serves as the found mark: once it is set neither list is searched further, so `list`
    // and `row` keep belonging together.
    int row = -1;
    for (CGUIListBox* candidate : {NewPanel().GetInteriorList(), NewPanel().GetExteriorList()})
        for (int i = 0; i < candidate->GetItemCount() && row < 0; ++i)
            if (!candidate->GetItem(i)->IsHidden()) {
                list = candidate;
                row = i;
            }
    ASSERT_GE(row, 0) << "the content lists some type";
    list->SelectItem(row, true);
    harness.StepFrames(1);
    const SubBuilding* type = GetBuildingList()->GetItem(GetListRowValue(*list->GetItem(row)));
    ASSERT_NE(type, nullptr);
    // A listed type can still be locked, and which row comes first depends on the content, so the
    // expectations cover both outcomes. A locked type gives the unavailable mode, cursor 2 and no
    // placing label.
    const bool available = CNewBuildingPanel::IsAvailable(*type);
    EXPECT_EQ(Mode().baseMode, available ? CBaseMode::kPlacing : CBaseMode::kUnavailable);
    EXPECT_EQ(window->GetCursorState(), available ? 1 : 2);
    EXPECT_EQ(!NewPanel().GetSelectPlaceLabel()->IsHidden(), available);
    // Closing the panel must also end the placing, which the cursor's return to 0 shows.
    window->OnNotify("ButtonNewBuildingClose", 5, GetButton(window, "ButtonNewBuildingClose"));
    harness.StepFrames(1);
    EXPECT_EQ(window->GetCursorState(), 0) << "the default cursor again";
    EXPECT_TRUE(NewPanel().GetPanel()->IsMinimized());
    EXPECT_FALSE(NewPanel().GetButtonNew()->IsHidden());
}

TEST_F(BasePanelsTest, MissingSourcesGiveALineEach)
{
    // A type whose entity asks for an undiscovered source and one below its level.
    const CEntityList* entities = GetEntityList();
    int entityIndex = -1;
    // GetItem returns null past the end, which stops the search; the index stays -1 if no entity
    // has sources.
    for (int i = 0; entities->GetItem(i) && entityIndex < 0; ++i)
        if (!entities->GetItem(i)->ListOfSource.empty()) entityIndex = i;
    ASSERT_GE(entityIndex, 0) << "the content has an entity with sources";
    auto& entity = const_cast<SubEntity&>(*entities->GetItem(entityIndex));
    // Cut to one source and then given a second, so exactly two lines are due whatever the content
    // held.
    entity.ListOfSource.resize(1);
    EntitySource second = entity.ListOfSource[0];
    // Moves to another kind within 1 to 7: 3 becomes 4, and 7 wraps round to 1. The two sources
    // thus never share a resource.
    second.sourceKind = second.sourceKind % 7 + 1;
    entity.ListOfSource.push_back(second);
    CResource* known = GResourceList()->GetByType(entity.ListOfSource[0].sourceKind);
    CResource* unknown = GResourceList()->GetByType(second.sourceKind);
    // The first resource is discovered but one level short, the second undiscovered, so each of
    // the two reasons for a missing source gives one line.
    known->available = true;
    known->level = entity.ListOfSource[0].levelKind - 1;
    unknown->available = false;
    // A local type with nothing but the prerequisite set, so no other data can add to the text.
    SubBuilding type;
    type.prerequisiteEntityIndices = {entityIndex};
    const std::string text = wndtest::ShownText(CNewBuildingPanel::MissingSourcesText(type));
    EXPECT_NE(text.find(Text("Common", "UNKNOWN_SOURCE")), std::string::npos) << text;
    EXPECT_NE(text.find("<COLOR"), std::string::npos) << "red below the level: " << text;
    size_t lines = 0;
    // Counts the line breaks, stepping one character past each match so that the same one isn't
    // found again. Two breaks mean one line for each source.
    for (size_t at = text.find("<BR>"); at != std::string::npos; at = text.find("<BR>", at + 1)) ++lines;
    EXPECT_EQ(lines, 2u);
    // The panel's row lays the lines out as rich text, their mark-up unshown.
    NewPanel().ShowInfoText(CNewBuildingPanel::MissingSourcesText(type));
    CGUIListBox* list = NewPanel().GetInfoList();
    ASSERT_NE(list, nullptr);
    const CGUIControl* row = nullptr;
    // Hidden rows are passed over; the first visible one holds the text just shown.
    for (int i = 0; list && i < list->GetItemCount() && !row; ++i)
        if (!list->GetItem(i)->IsHidden()) row = list->GetItem(i);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetText().IsHypertext()) << "the row of the window file is rich text";
}

TEST_F(BasePanelsTest, TheInfoPanelShowsTheTimeLeftOfAConstruction)
{
    struct SCase {
        float hours, progress, rate;
        int minutes;
    };
    for (const SCase& c :
         {SCase{48, 0.25f, 1.0f, 2160}, SCase{1.5f, 0.0f, 1.0f, 90}, SCase{59.0f / 60.0f, 0.0f, 1.0f, 59}})
        EXPECT_EQ(CBuildingInfoPanel::MinutesLeft(c.hours, c.progress, c.rate), c.minutes) << c.hours;
    // 2160 minutes are 1440 for the day and 720 for the 12 hours. Below an hour the hours are
    // still written, as 0.
    EXPECT_EQ(wndtest::ShownText(CBuildingInfoPanel::TimeText(2160)), "1 d 12 h");
    EXPECT_EQ(wndtest::ShownText(CBuildingInfoPanel::TimeText(90)), "1 h 30 min");
    EXPECT_EQ(wndtest::ShownText(CBuildingInfoPanel::TimeText(59)), "0 h 59 min");

    CBasePlatBuilding* site = Build("Ward", kInnerX, kInnerY, 3, 0, false);
    ASSERT_NE(site, nullptr);
    // A quarter done, which the fill bar must show as a quarter of the bar's width.
    site->buildingProgress = 0.25f;
    Select(*site);
    EXPECT_FALSE(InfoPanel().GetPanel()->IsMinimized());
    EXPECT_FALSE(InfoPanel().GetProgressPanel()->IsHidden());
    EXPECT_TRUE(InfoPanel().GetPeopleList()->IsHidden());
    // Without workers there is no rate to reckon with, so the label says there is no estimate
    // instead of giving a time.
    EXPECT_EQ(TextOf(InfoPanel().GetTimeLabel()), Text("BaseManagementWnd", "ID_ESTIMATED_NONE"))
        << "nobody in the bay";
    EXPECT_EQ(InfoPanel().GetProgressFill()->GetWidth(), InfoPanel().GetProgressBar()->GetWidth() / 4);
    EXPECT_TRUE(InfoPanel().GetUpgradeButton()->IsHidden()) << "no upgrade while built";
    // Selecting the same unchanged building again must not raise this count.
    const int refreshes = InfoPanel().GetRefreshCount();
    Select(*site);
    EXPECT_EQ(InfoPanel().GetRefreshCount(), refreshes) << "the same building is not refilled";

    window->OnNotify("ButtonDestroy", 5, InfoPanel().GetDestroyButton());
    harness.StepFrames(1);
    // The site is gone after a single frame, with no dialog to answer, and the panel closes as its
    // building no longer exists.
    EXPECT_EQ(site->GetMode(), CBasePlatBuilding::emNone) << "demolished without a question";
    EXPECT_TRUE(InfoPanel().GetPanel()->IsMinimized());
}

TEST_F(BasePanelsTest, AFinishedBuildingListsItsPeopleAndOffersItsUpgrade)
{
    CBasePlatBuilding* aqua = Build("Aqua", 4, 2, 0, 0);
    ASSERT_NE(aqua, nullptr);
    auto& upgrade = const_cast<CBuildingTemplate&>(*FindBuildingTemplate("CisternAquaUpgrade"));
    // An empty prerequisite list counts as met, so the upgrade is offered whatever has been
    // researched.
    upgrade.prerequisiteEntityIndices.clear();
    Select(*aqua);
    EXPECT_FALSE(InfoPanel().GetUpgradeButton()->IsHidden());
    EXPECT_FALSE(NewPanel().GetInfoPanel()->IsMinimized()) << "the upgrade is shown";
    upgrade.prerequisiteEntityIndices = {-1};
    // The building stays selected and would not be refilled for that alone; the mark makes the
    // panel take up the changed prerequisites in the next frame.
    aqua->changed = 1;
    harness.StepFrames(1);
    EXPECT_TRUE(InfoPanel().GetUpgradeButton()->IsHidden()) << "no upgrade without its prerequisites";

    CBasePlatBuilding* lab = Base().FindBuilding("Lab");
    ASSERT_NE(lab, nullptr);
    // Slot 1 is filled and slot 0 left empty. The single row expected below shows that the list
    // holds people, not slots, and its value is the person's id.
    const int id = Hire(*lab, 1);
    Select(*lab);
    EXPECT_FALSE(InfoPanel().GetPeopleList()->IsHidden());
    ASSERT_EQ(InfoPanel().GetPeopleList()->GetItemCount(), 1);
    EXPECT_EQ(GetListRowValue(*InfoPanel().GetPeopleList()->GetItem(0)), id);
    EXPECT_EQ(InfoPanel().GetListBuilding(), lab);
}

TEST_F(BasePanelsTest, TheAdvisorSpeaksOfWhatTheBaseLacks)
{
    window->OnAdvisorIdle(0);
    const SAdvisorMessage* welcome = window->FindAdvisorComment("BossBase1Welcome_SC");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->priority, 3);
    // A nonzero time marks the comment as played. The entry is changed in place, so `welcome`
    // shows the new priority after the next idle call: 1 instead of 3.
    const_cast<SAdvisorMessage*>(welcome)->lastShown = 1;
    window->OnAdvisorIdle(0);
    EXPECT_EQ(welcome->priority, 1) << "played once, then below the others";

    // Every buildable type finished or under way: no new-building comments.
    const CBuildingList* types = GetBuildingList();
    for (int i = 0; types->GetItem(i); ++i) {
        auto& t = const_cast<SubBuilding&>(*types->GetItem(i));
        // Upgrades and types that are neither interior nor exterior are not offered in the lists,
        // so they need no change here.
        if (IsUpgradeTemplate(t) || (!IsInteriorChoice(t) && !IsExteriorChoice(t))) continue;
        // Types that are locked or already built give the advisor no reason to speak. Those that
        // remain are locked below with a prerequisite that can't be met, which spares the test
        // building each of them.
        if (!ArePrerequisitesMet(t, true) || Base().GetBuildingCount(t, CBasePlatBuilding::emBuilt, false, false))
            continue;
        t.prerequisiteEntityIndices = {-1};
    }
    window->OnAdvisorIdle(0);
    EXPECT_FALSE(window->IsNewBuildingAdvised());
    EXPECT_EQ(window->FindAdvisorComment("BossBase2NewBuilding_SC")->priority, 0);
    EXPECT_EQ(window->FindAdvisorComment("BossBase9InteriorExterior_SC")->priority, 0);

    // An unstaffed laboratory misses workers only with a queue.
    if (GResearchManager()->groups.empty()) return;
    CResearchGroup& group = GResearchManager()->groups.front();
    // The laboratory has had no staff since SetUp, so the queue is the only thing that differs
    // between the two checks: empty gives priority 0, one entry a priority above or below it.
    group.queue.clear();
    window->OnAdvisorIdle(0);
    EXPECT_EQ(window->FindAdvisorComment("BossBase5Workers_SC")->priority, 0);
    group.queue.push_back(0);
    window->OnAdvisorIdle(0);
    EXPECT_NE(window->FindAdvisorComment("BossBase5Workers_SC")->priority, 0);
}

TEST_F(BasePanelsTest, TheHintsComeInTheirOrderAndWait)
{
    // Records the calls the window makes to the shell, so the hints can be read back as text.
    strat_test::FakeShell shell;
    std::vector<std::string> calls;
    shell.calls = &calls;
    SetStratShell(&shell);
    // Returns the hints asked for when the last one came `sinceLast` before a fixed `now`. Only
    // the difference varies: for 500 the last moment is 99500. Earlier calls are cleared first, so
    // each result belongs to one idle call.
    const auto shown = [&](int32_t sinceLast) {
        const int32_t now = 100000;
        game->GetTutorialState()->moments[CStratTutorialState::kLastTutorialMoment] = now - sinceLast;
        calls.clear();
        window->OnIdleHint(now);
        std::vector<int> ids;
        for (const std::string& call : calls)
            if (call.rfind("tutorial ", 0) == 0) ids.push_back(std::stoi(call.substr(9)));
        return ids;
    };
    // Marks a hint as done so that the next in order can come. The table is searched by id, since
    // the row number need not equal it.
    const auto process = [](int id) {
        CTutorialWindowList* table = GetTutorialWindowList();
        const int row = table->GetRowOfId(id);
        ASSERT_GE(row, 0) << id;
        table->list[size_t(row)].SetProcessed(true);
    };
    // The first hint needs no wait. The next one does: nothing comes after 500, and 45 comes after
    // 1000.
    EXPECT_EQ(shown(0), std::vector<int>{44});
    process(44);
    EXPECT_EQ(shown(500), std::vector<int>{});
    EXPECT_EQ(shown(1000), std::vector<int>{45});
    process(45);
    // With these out of the way 48 is the next hint in line. It needs the new-building lists open,
    // so even a wait of 5000 brings nothing yet.
    for (int id : {46, 47, 49}) process(id);
    EXPECT_EQ(shown(5000), std::vector<int>{}) << "the lists are closed";
    window->OnNotify("ButtonNew", 5, GetButton(window, "ButtonNew"));
    harness.StepFrames(30);
    EXPECT_EQ(shown(2000), std::vector<int>{});
    // This hint has a longer wait than 45: 2000 is still too short, 3000 is enough.
    EXPECT_EQ(shown(3000), std::vector<int>{48});
    // The fake is a local variable, so it must be taken out before the test returns and it is
    // destroyed.
    SetStratShell(nullptr);
}

// Every control the window binds or fills is in its window file, with the
// kind asked for, and every text key it shows is in the pack.
TEST_F(BasePanelsTest, TheWindowFileHoldsEveryNamedControl)
{
    // Made before the second window, so the controls bound in the window's constructor are looked
    // up while the check exists.
    wndtest::CWindowContentCheck check;
    auto* second = new CBaseManagementWnd(kBaseFile, &harness.GetDesktop());
    manager->RegisterWindow(second);
    manager->HoldHidden(second);
    CBasePlatBuilding* lab = Base().FindBuilding("Lab");
    // Someone has to work in the laboratory, or the people list would have no row whose controls
    // and texts could be checked.
    Hire(*lab, 0);
    second->DismissAdvisor();
    Select(*lab);
    // Opens the new-building lists, so their rows are filled as well before the texts are checked.
    second->OnNotify("ButtonNew", 5, GetButton(second, "ButtonNew"));
    harness.StepFrames(1);
    check.CheckTexts(*second, *harness.GetDesktop().GetLocalizationPack());
    // Compared with an empty list rather than by size, so a failure prints the reports themselves.
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
}

}  // namespace base_test
