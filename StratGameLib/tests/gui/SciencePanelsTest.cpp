// The information panels of the research window (the manufacture window
// fills them with the same code): the requirement list, the descriptions,
// the person panel, and that one panel closes the other; and the content
// check of the window file and its texts.
#include <gtest/gtest.h>

#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/tests/gui/ScienceWndFixture.h"
#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace science_test {
namespace {

class SciencePanelsTest : public ResearchWndTest {
protected:
    SubTechnology& Technology(int index)
    {
        return const_cast<SubTechnology&>(*Research().GetResearch(index)->GetTechnology());
    }
    SubEntity& Entity(const char* name) { return const_cast<SubEntity&>(*GetEntityList()->Find(name)); }
    CGUIListBox* Requirements() { return GetListBox(window->infoWnd, "ListboxRequirements"); }
    // The (template, text, tooltip) of each shown requirement row.
    std::vector<std::string> RequirementRows()
    {
        std::vector<std::string> rows;
        CGUIListBox* list = Requirements();
        for (int i = 0; i < list->GetItemCount(); ++i) {
            CGUIControl* row = list->GetItem(i);
            if (row->IsHidden()) continue;
            rows.push_back(std::string(row->GetName().CStr()) + "|" + wndtest::ShownText(row) + "|" +
                           wndtest::ShownText(*row->GetTooltip()));
        }
        return rows;
    }
    // Opens the project panel on the offered project `index`.
    void ShowProject(int index)
    {
        window->ShowProjectInfo(nullptr);
        window->ShowProjectInfo(RowOf(window->listAvailable, index));
    }
    static std::string Text(const char* key, const char* section)
    {
        return wndtest::ShownText(jrx::LocalizeString(key, section));
    }

    SubEntitytype trigger, sourceLevel;
};

}  // namespace

TEST_F(SciencePanelsTest, RequirementsLeaveTriggersOutAndJudgeResourceLevels)
{
    trigger.name = "Trigger";
    sourceLevel.name = "SourceLevel";
    std::vector<int> offered;
    Research().ListAvailable(offered);
    ASSERT_FALSE(offered.empty());
    SubTechnology& technology = Technology(offered.front());
    ASSERT_FALSE(technology.ListOfPrerequisity.empty());
    SubEntity& prerequisite = Entity(technology.ListOfPrerequisity.front().entityStringId.CStr());
    const SubEntitytype* oldType = prerequisite.entityType;

    prerequisite.entityType = &trigger;
    technology.ListOfPrerequisity.resize(1);
    ShowProject(offered.front());
    EXPECT_FALSE(window->infoWnd->IsHidden());
    EXPECT_EQ(RequirementRows(), std::vector<std::string>{}) << "triggers are not listed";

    // A resource level: unknown resource, below the level, at the level.
    prerequisite.entityType = &sourceLevel;
    EntitySource source;
    source.sourceKind = 3;
    source.levelKind = 2;
    prerequisite.ListOfSource = {source};
    CResource* resource = game->GetResourceList().GetByType(3);
    ASSERT_NE(resource, nullptr);
    const std::string name = wndtest::ShownText(prerequisite.localizedName);
    struct SCase {
        bool available;
        int level;
        std::string row;
    } cases[] = {{false, 5, "ControlRequirementsRed|" + Text("UNKNOWN_SOURCE", "Common") + "|"},
                 {true, 1, "ControlRequirementsRed|" + name + "|"},
                 {true, 2, "ControlRequirements|" + name + "|" + Text("TOOLTIP_SOURCE", "Common")}};
    for (const SCase& c : cases) {
        resource->SetAvailability(c.available);
        resource->level = c.level;
        ShowProject(offered.front());
        EXPECT_EQ(RequirementRows(), std::vector<std::string>{c.row}) << c.available << " " << c.level;
    }
    prerequisite.entityType = oldType;
    prerequisite.ListOfSource.clear();
}

TEST_F(SciencePanelsTest, DescriptionsFollowCompletionAndOnePanelClosesTheOther)
{
    std::vector<int> offered;
    Research().ListAvailable(offered);
    ShowProject(offered.front());
    const SubTechnology& technology = Technology(offered.front());
    CGUIListBox* info = GetListBox(window->infoWnd, "ListboxInfo");
    EXPECT_EQ(wndtest::ShownText(info->GetItem(0)), wndtest::ShownText(technology.descriptionUnknown));
    EXPECT_EQ(wndtest::ShownText(FindControl(window->infoWnd, "LabelTechnologyName")),
              wndtest::ShownText(technology.GetName()));

    Research().researches[size_t(offered.front())].progress = 1.0f;
    window->radioAvailable->SetChecked(CResearchWnd::kCompleted, true);
    ShowProject(offered.front());
    EXPECT_EQ(wndtest::ShownText(info->GetItem(0)), wndtest::ShownText(technology.descriptionFinished));
    EXPECT_NE(technology.descriptionFinished.GetWide(), technology.descriptionUnknown.GetWide());

    // The person panel closes the project panel, and the reverse.
    CGUIControl* person =
        window->listAvailablePeople->GetItemCount() ? window->listAvailablePeople->GetItem(0) : nullptr;
    CGUIListBox* labPeople = LabPeople(0);
    CGUIControl* member = labPeople->GetItem(0);
    window->ShowPersonInfo(member);
    EXPECT_FALSE(window->peopleInfo->IsHidden());
    EXPECT_TRUE(window->infoWnd->IsHidden());
    EXPECT_EQ(window->GetSelectedProject(), nullptr);
    const CStratUnit* shown = Roster().Get(GetListRowValue(*member));
    EXPECT_EQ(wndtest::ShownText(FindControl(window->peopleInfo, "LabelName")),
              wndtest::ShownText(shown->GetUnit()->GetName()));
    EXPECT_EQ(wndtest::ShownText(FindControl(window->peopleInfo, "LabelLvl")),
              std::to_string(shown->GetExperience(CUnitExperience::kScientist)->GetCurrentLevel()));
    ShowProject(offered.front());
    EXPECT_TRUE(window->peopleInfo->IsHidden());
    EXPECT_FALSE(window->infoWnd->IsHidden());
    EXPECT_EQ(window->GetSelectedPerson(), nullptr);
    if (person) {
        window->ShowPersonInfo(person);
        EXPECT_TRUE(window->infoWnd->IsHidden());
    }
}

// Every control the window binds or fills is in its window file, with the
// kind asked for, and every text key it shows is in the pack: the check runs
// while the window shows a queue, each filter, both panels and a staff drop.
TEST_F(SciencePanelsTest, TheWindowFileHoldsEveryNamedControl)
{
    wndtest::CWindowContentCheck check;
    std::unique_ptr<CResearchWnd> fresh =
        std::make_unique<CResearchWnd>("Interface/Configs/Strategic/ResearchWnd_opt.txt", &harness.GetDesktop());
    std::vector<int> offered;
    Research().ListAvailable(offered);
    Research().groups.front().Append(offered.front());
    Research().researches[1].progress = 1.0f;
    Enter();
    for (int filter = 2; filter >= 0; --filter) window->radioAvailable->SetChecked(filter, true);
    window->ShowProjectInfo(window->listResearch->GetItem(0));
    window->ShowPersonInfo(LabPeople(0)->GetItem(0));
    harness.StepFrames(1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    std::vector<std::string> reports = check.Reports();
    // The person texts are checked with the people window.
    std::erase_if(reports, [](const std::string& report) {
        return report.rfind("text \"", 0) == 0 && report.find("TIME_") == std::string::npos;
    });
    EXPECT_EQ(reports, std::vector<std::string>{});
}

}  // namespace science_test
