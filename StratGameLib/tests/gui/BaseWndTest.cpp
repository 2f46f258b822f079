// The base management window's frame, camera and clicks, slot panels and
// the drag and drop of people onto them.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/tests/gui/BaseWndFixture.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/Messages.h"

namespace base_test {
namespace {

constexpr int kLeftClicked = 27;
constexpr int kLeftDoubleClicked = 28;

// A point of the window where no control lies.
constexpr int kBareX = 640;
constexpr int kBareY = 520;

class BaseSlotsTest : public BaseWndTest {
protected:
    void SetUp() override
    {
        BaseWndTest::SetUp();
        KeepOneLivingQuarters();
        EmptyWorkBuildings();
        for (const char* id : {"Lab", "Workshop", "Ward"}) Admit(id, true);
    }
    // Whether buildings of template `id` take everybody or nobody.
    static void Admit(const char* id, bool everybody)
    {
        auto& t = const_cast<CBuildingTemplate&>(*FindBuildingTemplate(id));
        t.isallowedforsoldier = t.isallowedforscientist = t.isallowedfortechnician = everybody;
    }
    // A new person joined and put into `slot` of `building`.
    int Hire(CBasePlatBuilding& building, unsigned slot)
    {
        CStratUnit* person = Roster().AddNewCharacter("Rookie");
        if (!person) return -1;
        building.AddStratUnitToSlot(slot, unsigned(person->GetId()));
        return person->GetId();
    }
    static CGUIWnd* Frame(CGUIControl* panel, int index) { return dynamic_cast<CGUIWnd*>(panel->GetChild(index)); }
    static CGUIWnd* Face(CGUIControl* panel, int index)
    {
        CGUIWnd* frame = Frame(panel, index);
        return frame && frame->GetChildCount() ? dynamic_cast<CGUIWnd*>(frame->GetChild(0)) : nullptr;
    }
};

}  // namespace

// Drags turn the camera by the cursor's way from the press, the pitch
// held within 20 degrees either way and kept on release; wheel notches
// zoom within 30 to 60 degrees. A drag's move and a notch mark the view
// for placing the panels again.
TEST_F(BaseWndTest, TheCameraFollowsDragsAndNotchesWithinItsLimits)
{
    struct SDrag {
        int dx, dy;
        float pitch, yaw;
    };
    const int x0 = kBareX, y0 = kBareY;
    harness.MouseTo(x0, y0);
    window->OnRightPress(x0, y0);
    for (const SDrag& drag : {SDrag{0, 60, -20.0f, 0.0f}, SDrag{0, 120, -20.0f, 0.0f}, SDrag{100, 0, 0.0f, 50.0f}}) {
        harness.MouseTo(x0 + drag.dx, y0 + drag.dy);
        window->UpdateCamera();
        EXPECT_FLOAT_EQ(window->GetPitch(), drag.pitch) << drag.dx << " " << drag.dy;
        EXPECT_FLOAT_EQ(window->GetYaw(), drag.yaw) << drag.dx << " " << drag.dy;
    }
    harness.MouseTo(x0, y0 + 60);
    window->UpdateCamera();
    window->OnRightRelease(x0, y0 + 60);
    EXPECT_FALSE(window->IsRotating());
    EXPECT_FLOAT_EQ(window->GetPitch(), -20.0f) << "kept on release";
    window->OnMiddlePress(x0, y0 + 60);
    harness.MouseTo(x0, y0 - 300);
    window->UpdateCamera();
    EXPECT_FLOAT_EQ(window->GetPitch(), 20.0f) << "back up to the upper limit";
    window->OnRightRelease(x0, y0 - 300);
    EXPECT_FALSE(window->IsRotating()) << "either release ends the drag";

    struct SNotches {
        int notches;
        float fov;
    };
    for (const SNotches& step : {SNotches{5, 45.0f}, SNotches{20, 30.0f}, SNotches{-40, 60.0f}}) {
        window->OnWheelInside(step.notches);
        EXPECT_FLOAT_EQ(window->GetFov(), step.fov) << step.notches;
    }
    EXPECT_TRUE(window->IsViewDirty());
}

// The window hands a left release to the scene only over the bare scene;
// a release over a control, or over a slot frame right after a drop on
// it, is no pick.
TEST_F(BaseSlotsTest, ClicksPickOnlyThroughTheBareSceneAndPlainClicksOnFrames)
{
    const auto releaseAt = [&](int x, int y) {
        harness.MouseTo(x, y);
        harness.GetDesktop().OnLButtonDown(plat::MK_LBUTTON);
        harness.GetDesktop().OnLButtonUp(0);
    };
    CGUIToolControl* panel = window->GetReportPanel(CBaseManagementWnd::rpGlobe);
    ASSERT_NE(panel, nullptr);
    int x = 0, y = 0;
    wndtest::CWindowHarness::CentreOf(*GetButton(panel, "ButtonShowGlobeInfo"), x, y);
    int picks = window->GetPickCount();
    releaseAt(x, y);
    EXPECT_EQ(window->GetPickCount(), picks) << "over a report panel";
    releaseAt(kBareX, kBareY);
    EXPECT_EQ(window->GetPickCount(), picks + 1) << "over the bare scene";

    CBasePlatBuilding* lab = Base().FindBuilding("Lab");
    ASSERT_NE(lab, nullptr);
    const int id = Hire(*lab, 0);
    window->RebuildSlotPanels();
    CGUIControl* slots = PanelOf(lab);
    ASSERT_NE(slots, nullptr);
    DragOnto(Face(slots, 0), Frame(slots, 1));
    EXPECT_EQ(lab->GetSlotStratUnitId(1), unsigned(id));
    slots = PanelOf(lab);
    picks = window->GetPickCount();
    window->OnNotify("BuildingSlot", kLeftClicked, Frame(slots, 1));
    EXPECT_EQ(window->GetPickCount(), picks) << "the release that ended the drop";
    window->OnNotify("BuildingSlot", kLeftClicked, Frame(slots, 1));
    EXPECT_EQ(window->GetPickCount(), picks + 1) << "the next click picks through the frame";
}

TEST_F(BaseSlotsTest, PanelsStandOverFinishedBuildingsOnlyWithAFrameASlot)
{
    CBasePlatBuilding* site = Build("Ward", kInnerX, kInnerY, 3, 0, false);
    ASSERT_NE(site, nullptr);
    window->RebuildSlotPanels();
    EXPECT_EQ(PanelOf(site), nullptr) << "a building under construction";
    site->SetMode(CBasePlatBuilding::emBuilt);
    EXPECT_FALSE(window->SlotPanelsOutOfDate()) << "the scene has not taken the change in yet";
    SceneCaughtUp();
    EXPECT_TRUE(window->SlotPanelsOutOfDate()) << "a finished building without its panel";
    window->RebuildSlotPanels();
    EXPECT_FALSE(window->SlotPanelsOutOfDate());
    CGUIControl* panel = PanelOf(site);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(FaceIds(panel), std::vector<int>(4, -1)) << "four empty frames for four slots";

    // One slot in a panel of ten frames: one frame.
    auto& ward = const_cast<CBuildingTemplate&>(*FindBuildingTemplate("Ward"));
    // The wards built before the table changed get the new slot count, as a
    // save's load check gives them.
    const auto followTable = [&] {
        CBasePlat& plat = Base().GetPlat(kInnerX, kInnerY);
        for (unsigned i = 0; i < plat.Size(); ++i)
            if (plat.GetBuilding(i).GetTemplate() == &ward)
                plat.GetBuilding(i).people.resize(size_t(ward.humanallow), CBasePlatBuilding::kFreeSlot);
    };
    ward.humanallow = 1;
    followTable();
    CBasePlatBuilding* single = Build("Ward", kInnerX, kInnerY, 3, 1);
    ASSERT_NE(single, nullptr);
    window->RebuildSlotPanels();
    EXPECT_EQ(FaceIds(PanelOf(single)).size(), 1u);

    // Twelve slots, ten frames: the two empty slots give way.
    ward.humanallow = 12;
    followTable();
    CBasePlatBuilding* big = Build("Ward", kInnerX, kInnerY, 3, 2);
    ASSERT_NE(big, nullptr);
    std::vector<int> ids;
    for (unsigned slot = 2; slot < 12; ++slot) ids.push_back(Hire(*big, slot));
    window->RebuildSlotPanels();
    EXPECT_EQ(FaceIds(PanelOf(big)), ids);

    // A demolished building's panel goes at the next rebuild.
    Base().GetPlat(kInnerX, kInnerY).Erase(unsigned(single->offset));
    SceneCaughtUp();
    EXPECT_TRUE(window->SlotPanelsOutOfDate());
    window->RebuildSlotPanels();
    EXPECT_EQ(PanelOf(single), nullptr);
}

TEST_F(BaseSlotsTest, AnAwayPersonHasTheRedFrameUntilBack)
{
    CBasePlatBuilding* lab = Base().FindBuilding("Lab");
    ASSERT_NE(lab, nullptr);
    const int id = Hire(*lab, 0);
    CStratUnit* person = Roster().Get(id);
    // Without a drawing context the frame pictures do not load; the frame's
    // graphic is read from the name the panels ask for.
    person->location = 1;
    window->RebuildSlotPanels();
    EXPECT_TRUE(window->IsSomeWorkerAway());
    EXPECT_STREQ(SlotFrameName(person), "Ramecek 25x30 Red");
    person->location = 0;
    window->RebuildSlotPanels();
    EXPECT_FALSE(window->IsSomeWorkerAway());
    EXPECT_STREQ(SlotFrameName(person), "Ramecek 25x30");
    EXPECT_STREQ(SlotFrameName(nullptr), "Ramecek 25x30") << "an empty slot";
}

// One table of drops: each row drags a person and tells where the base has
// it afterwards.
TEST_F(BaseSlotsTest, DropsMovePeopleWhereTheBaseTakesThem)
{
    CBasePlatBuilding* lab = Base().FindBuilding("Lab");
    CBasePlatBuilding* workshop = Base().FindBuilding("Workshop");
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(workshop, nullptr);
    const int first = Hire(*lab, 0);
    const int second = Hire(*workshop, 0);
    window->RebuildSlotPanels();

    // A face on its own frame: that slot is taken, so the next free one.
    DragOnto(Face(PanelOf(lab), 0), Frame(PanelOf(lab), 0));
    EXPECT_EQ(lab->GetSlotStratUnitId(1), unsigned(first));
    EXPECT_FALSE(lab->IsSlotFull(0));
    EXPECT_EQ(window->GetDraggedControl(), nullptr);

    // On an occupied frame of another building: that building's first free frame.
    DragOnto(Face(PanelOf(lab), 1), Frame(PanelOf(workshop), 0));
    EXPECT_EQ(workshop->GetSlotStratUnitId(0), unsigned(second));
    EXPECT_EQ(workshop->GetSlotStratUnitId(1), unsigned(first));
    EXPECT_EQ(lab->GetFreeSlotCount(), lab->GetHumanSlotCount());

    // On a building that refuses the person: nothing moves.
    CBasePlatBuilding* ward = Build("Ward", kInnerX, kInnerY, 3, 3);
    ASSERT_NE(ward, nullptr);
    Admit("Ward", false);
    window->RebuildSlotPanels();
    DragOnto(Face(PanelOf(workshop), 1), Frame(PanelOf(ward), 0));
    EXPECT_EQ(workshop->GetSlotStratUnitId(1), unsigned(first));
    EXPECT_TRUE(window->IsSlotClickSwallowed());

    // On the people list before any building was shown: nothing.
    DragOnto(Face(PanelOf(workshop), 1), window->GetBuildingInfoPanel().GetPeopleList());
    EXPECT_EQ(workshop->GetSlotStratUnitId(1), unsigned(first));
    EXPECT_EQ(window->GetDraggedControl(), nullptr) << "the face went back";

    // A portrait on a frame: nothing, and it goes back.
    CGUIControl* portrait = new CGUIControl(window);
    portrait->SetName("ControlUnit");
    SetListRowValue(*portrait, second);
    window->AddChild(portrait, true);
    DragOnto(portrait, Frame(PanelOf(lab), 2));
    EXPECT_EQ(workshop->GetSlotStratUnitId(0), unsigned(second));
    EXPECT_EQ(window->GetDraggedControl(), nullptr);
    // A portrait on a panel: the first free frame.
    DragOnto(portrait, PanelOf(lab));
    EXPECT_EQ(lab->GetSlotStratUnitId(0), unsigned(second));
}

TEST_F(BaseSlotsTest, APanelWithoutAFreeFrameStillFillsAnEmptySlot)
{
    auto& ward = const_cast<CBuildingTemplate&>(*FindBuildingTemplate("Ward"));
    ward.humanallow = 11;
    CBasePlatBuilding* big = Build("Ward", kInnerX, kInnerY, 3, 0);
    ASSERT_NE(big, nullptr);
    for (unsigned slot = 1; slot < 11; ++slot) Hire(*big, slot);
    CBasePlatBuilding* lab = Base().FindBuilding("Lab");
    const int id = Hire(*lab, 0);
    window->RebuildSlotPanels();
    CGUIControl* panel = PanelOf(big);
    ASSERT_EQ(CBaseManagementWnd::FirstFreeFrame(panel), nullptr);
    DragOnto(Face(PanelOf(lab), 0), panel);
    EXPECT_EQ(big->GetSlotStratUnitId(0), unsigned(id));
}

TEST_F(BaseSlotsTest, ADoubleClickOnAFaceOpensThePeopleWindowAtThatPerson)
{
    CBasePlatBuilding* lab = Base().FindBuilding("Lab");
    const int id = Hire(*lab, 0);
    window->RebuildSlotPanels();
    window->OnNotify("BuildingSlotXicht", kLeftDoubleClicked, Face(PanelOf(lab), 0));
    EXPECT_EQ(preselectedUnitId, id);
    harness.StepFrames(2);
    EXPECT_EQ(CStratWindowSwitch::Get().GetCurrentKind(), mwsPeople);
    preselectedUnitId = -1;
}

}  // namespace base_test

namespace base_test {

// A long random run of drops, clicks, upgrades and demolitions keeps every
// person in at most one people slot of the base.
TEST_F(BaseSlotsTest, RandomDropsKeepEveryPersonInOneSlotAtMost)
{
    CBasePlatBuilding* lab = Base().FindBuilding("Lab");
    CBasePlatBuilding* workshop = Base().FindBuilding("Workshop");
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(workshop, nullptr);
    ASSERT_NE(Build("Ward", kInnerX, kInnerY, 3, 0), nullptr);
    for (unsigned slot = 0; slot < 3; ++slot) {
        Hire(*lab, slot);
        Hire(*workshop, slot);
    }
    std::mt19937 random(154);
    const auto pick = [&](size_t count) { return count ? size_t(random() % count) : size_t(0); };
    for (int step = 0; step < 400; ++step) {
        window->RebuildSlotPanels();
        std::vector<CGUIControl*> panels;
        for (CGUIControl* panel : window->GetSlotPanels())
            if (!panel->IsHidden()) panels.push_back(panel);
        ASSERT_FALSE(panels.empty());
        CGUIControl* from = panels[pick(panels.size())];
        CGUIControl* to = panels[pick(panels.size())];
        CGUIWnd* face = Face(from, int(pick(size_t(from->GetChildCount()))));
        switch (random() % 6) {
        case 0:
        case 1:
            if (face && !face->IsHidden()) DragOnto(face, Frame(to, int(pick(size_t(to->GetChildCount())))));
            break;
        case 2:
            if (face && !face->IsHidden()) DragOnto(face, to);
            break;
        case 3: {
            const SBasePlatBuildingId id = CBaseManagementWnd::PanelBuilding(to)->GetBuildingId();
            Base().GetMode().SelectBuilding(id.platX, id.platY, id.buildingOffs);
            harness.StepFrames(1);
            if (face && !face->IsHidden()) DragOnto(face, window->GetBuildingInfoPanel().GetPeopleList());
            break;
        }
        case 4: window->OnNotify("BuildingSlot", 27, Frame(to, 0)); break;
        default: {
            CBasePlatBuilding* building = CBaseManagementWnd::PanelBuilding(to);
            if (building->IsOf("Living") || building->IsOf("Lab") || building->IsOf("Workshop")) break;
            const SBasePlatBuildingId id = building->GetBuildingId();
            Base().GetMode().SelectBuilding(id.platX, id.platY, id.buildingOffs);
            window->OnNotify(random() % 2 ? "ButtonUpgrade" : "ButtonDestroy", 5, window);
            harness.StepFrames(1);
        }
        }
        std::map<unsigned, int> slots;
        for (int x = 0; x < CBase::kPlatsPerSide; ++x)
            for (int y = 0; y < CBase::kPlatsPerSide; ++y) {
                const CBasePlat& plat = Base().GetPlat(unsigned(x), unsigned(y));
                for (unsigned i = 0; i < plat.Size(); ++i)
                    for (unsigned id : plat.GetBuilding(i).people)
                        if (id != CBasePlatBuilding::kFreeSlot) ++slots[id];
            }
        for (const auto& [id, count] : slots) ASSERT_LE(count, 1) << "person " << id << " at step " << step;
    }
}

}  // namespace base_test
