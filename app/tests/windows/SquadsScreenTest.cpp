// The squads and equipment windows in the running program: a new campaign
// without the opening battle (command 20) ends on the globe; the navigation
// button "ButtonSquads" opens the squads window; a soldier dragged from the
// soldiers list onto a squad's slot joins the squad, dressed in an armour of
// the store, and the slot shows both pictures; the slot's double click opens
// the equipment window on that member, who stands in its 3D view. The
// frames are kept in the tests' output folder: "squads_window.tga",
// "squads_window_slot.tga" and "equipment_window.tga".
#include <gtest/gtest.h>

#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ScenePanel.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/StrategicActs.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"

namespace {

using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

constexpr int kDoubleClicked = 37;
// Faces of the window file: the navigation buttons, an empty unit slot and
constexpr SPixel kEmptySlotFace = {30, 36, 48};
constexpr SPixel kScenePanelFace = {24, 32, 48};

class SquadsScreenTest : public gametest::CGameRunTest {
protected:
    SquadsScreenTest() { tutorials = false; }
};

TEST_F(SquadsScreenTest, ASoldierDroppedOnASlotJoinsAndTheEquipmentWindowShowsHim)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CSquadsWnd* squads = nullptr;
    CEquipmentWnd* equipment = nullptr;
    CGUIControl* slot = nullptr;
    int unitId = -1;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        CGUIButton* button = GetButton(globe, "ButtonSquads");
        ASSERT_NE(button, nullptr);
        globe->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        squads = CSquadsWnd::GetInstance();
        return squads && !squads->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == squads;
    });
    screen.Then([] {});
    screen.Shoot("squads_window");
    screen.Check("squads_window", [&](const SScreenshot& shot) {
        ASSERT_GT(squads->listSquads->GetItemCount(), 0) << "the campaign founds the first squad";
        EXPECT_GT(squads->listSoldiers->GetItemCount(), 0);
        EXPECT_GT(screen.ShareNear(shot, *FindControl(squads, "ButtonGlobe"), kButtonFace, 3), 0.5)
            << "the window is drawn";
    });
    screen.Then([&] {
        // The campaign's squad holds the crew's soldiers: the first one leaves it.
        CUnitSquad* squad = GSquads()->GetUnitSquad(0);
        CGUIControl* picture = GetControl(squads->listSoldiers->GetItem(0), "ControlUnit");
        ASSERT_NE(picture, nullptr);
        squad->RemoveUnitByUnitId(GetListRowValue(*picture));
        squads->FillSquads();
        CGUIControl* containers = GetControl(squads->listSquads->GetItem(0), "ContainerSquadUnits");
        for (int i = 0; i < containers->GetChildCount() && !slot; ++i)
            if (!squad->HasUnitWithSlot(i)) slot = dynamic_cast<CGUIControl*>(containers->GetChild(i));
        ASSERT_NE(slot, nullptr);
        unitId = GetListRowValue(*picture);
        squads->SetDraggedControl(picture, true);
        squads->OnNotify(slot->GetName(), gnDropped, slot);
    });
    screen.Then([] {});
    screen.Shoot("squads_window_slot");
    screen.Check("squads_window_slot", [&](const SScreenshot& shot) {
        const CUnitSquad* squad = GSquads()->GetUnitSquad(0);
        ASSERT_TRUE(squad->HasUnitWithUnitId(unitId));
        EXPECT_GE(squad->GetSquadUnitByUnitId(unitId)->GetArmourId(), 0);
        CGUIControl* unitSlot = GetControl(slot, "SlotUnit");
        CGUIControl* armourSlot = GetControl(slot, "SlotArmour");
        EXPECT_FALSE(dynamic_cast<CGUIWnd*>(unitSlot->GetChild(0))->IsHidden());
        EXPECT_FALSE(dynamic_cast<CGUIWnd*>(armourSlot->GetChild(0))->IsHidden());
        // The pictures cover the slot's empty face.
        EXPECT_LT(screen.ShareNear(shot, *unitSlot, kEmptySlotFace, 2), 0.5);
        EXPECT_LT(screen.ShareNear(shot, *armourSlot, kEmptySlotFace, 2), 0.5);
    });
    screen.Then([&] { squads->OnNotify(slot->GetName(), kDoubleClicked, slot); });
    screen.WaitFor([&] {
        equipment = dynamic_cast<CEquipmentWnd*>(manager->GetWindowByKind(mwsEquipment, true));
        return equipment && !equipment->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == equipment;
    });
    for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
    screen.Shoot("equipment_window");
    screen.Check("equipment_window", [&](const SScreenshot& shot) {
        ASSERT_NE(equipment->GetUnit(), nullptr);
        EXPECT_EQ(equipment->GetUnit()->GetId(), unitId);
        EXPECT_GT(screen.ShareNear(shot, *FindControl(equipment, "ButtonGlobe"), kButtonFace, 3), 0.5)
            << "the window is drawn";
        EXPECT_GT(screen.CountApart(shot, *equipment->GetUnitScenePanel(), kScenePanelFace, 4), 1000)
            << "the member stands in the 3D view";
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

// Through input alone: a soldier who is in no squad, picked up by a click
// on his picture in the soldiers' list and put down by a click on a free
// slot of the squad, joins the squad there, dressed, and the slot draws
// his picture. Frame: "squads_joined_by_clicks.tga".
TEST_F(SquadsScreenTest, ASoldierPickedUpFromTheListAndPutDownOnAFreeSlotJoinsTheSquad)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CSquadsWnd* squads = nullptr;
    CGUIControl* slot = nullptr;
    int unitId = -1;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.ClickAtRest([&]() -> const CGUIWnd* { return globe; }, "ButtonSquads");
    screen.WaitFor([&] {
        squads = CSquadsWnd::GetInstance();
        return squads && !squads->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == squads;
    });
    screen.Then([&] {
        // The campaign's squad holds the crew's soldiers: the first one leaves it.
        CUnitSquad* squad = GSquads()->GetUnitSquad(0);
        CGUIControl* picture = GetControl(squads->listSoldiers->GetItem(0), "ControlUnit");
        ASSERT_NE(picture, nullptr);
        unitId = GetListRowValue(*picture);
        squad->RemoveUnitByUnitId(unitId);
        squads->FillSquads();
        CGUIControl* containers = GetControl(squads->listSquads->GetItem(0), "ContainerSquadUnits");
        for (int i = 0; i < containers->GetChildCount() && !slot; ++i)
            if (!squad->HasUnitWithSlot(i)) slot = dynamic_cast<CGUIControl*>(containers->GetChild(i));
        ASSERT_NE(slot, nullptr);
    });
    screen.Then([] {});
    screen.Step("the soldier picked up from the list", 60);
    screen.Click([&]() -> const CGUIWnd* { return GetControl(squads->listSoldiers->GetItem(0), "ControlUnit"); });
    screen.WaitFor([&] { return squads->GetDraggedControl() != nullptr; });
    screen.Step("the soldier put down on the free slot", 60);
    screen.Click([&]() -> const CGUIWnd* { return GetControl(slot, "SlotUnit"); });
    screen.WaitFor([&] { return squads->GetDraggedControl() == nullptr; });
    screen.Then([] {});
    screen.Shoot("squads_joined_by_clicks");
    screen.Check("squads_joined_by_clicks", [&](const SScreenshot& shot) {
        const CUnitSquad* squad = GSquads()->GetUnitSquad(0);
        ASSERT_TRUE(squad->HasUnitWithUnitId(unitId)) << "the soldier joins the squad";
        EXPECT_EQ(squad->GetSquadUnitByUnitId(unitId)->GetSlotIndex(), GetListRowValue(*slot)) << "in that slot";
        EXPECT_LT(screen.ShareNear(shot, *GetControl(slot, "SlotUnit"), kEmptySlotFace, 2), 0.5)
            << "the slot draws his picture";
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

// At 1920 x 1080, through input alone: a click on a member's picture in a
// squad's slot picks it up, and the next click, on "ButtonGlobe", is the
// button's: the picture goes back to its slot, the member stays in the
// squad, and the globe is shown; the squads window opened again draws the
// member's picture in its slot. Frames: "squads_picked_up.tga",
// "squads_globe_after_pick_up.tga" and "squads_member_kept.tga".
TEST_F(SquadsScreenTest, AClickOnAButtonWhileAMemberIsPickedUpIsTheButtonsAndKeepsTheMember)
{
    arguments =
        "--option fullscreen=false --option nointro=true --option system/resolution_x=1920 "
        "--option system/resolution_y=1080";
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CSquadsWnd* squads = nullptr;
    CGUIControl* slot = nullptr;
    int members = -1;
    const auto squadsShown = [&] {
        squads = CSquadsWnd::GetInstance();
        return squads && !squads->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == squads;
    };
    const auto globeShown = [&] { return !globe->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == globe; };
    // The first slot of the first squad that holds a member.
    const auto occupiedSlot = [&]() -> CGUIControl* {
        CGUIControl* containers = GetControl(squads->listSquads->GetItem(0), "ContainerSquadUnits");
        const CUnitSquad* squad = GSquads()->GetUnitSquad(0);
        for (int i = 0; containers && squad && i < containers->GetChildCount(); ++i)
            if (squad->HasUnitWithSlot(i)) return dynamic_cast<CGUIControl*>(containers->GetChild(i));
        return nullptr;
    };
    const auto unitPicture = [&]() -> const CGUIWnd* {
        CGUIControl* unitSlot = slot ? GetControl(slot, "SlotUnit") : nullptr;
        return unitSlot ? dynamic_cast<const CGUIWnd*>(unitSlot->GetChild(0)) : nullptr;
    };

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.ClickAtRest([&]() -> const CGUIWnd* { return globe; }, "ButtonSquads");
    screen.WaitFor(squadsShown);
    screen.Then([] {});
    screen.Then([&] {
        slot = occupiedSlot();
        ASSERT_NE(slot, nullptr) << "the campaign's first squad holds the crew";
        members = GSquads()->GetUnitSquad(0)->GetSize();
        ASSERT_NE(unitPicture(), nullptr);
    });
    screen.Click(unitPicture);
    for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
    screen.Shoot("squads_picked_up");
    screen.Check("squads_picked_up", [&](const SScreenshot&) {
        EXPECT_NE(squads->GetDraggedControl(), nullptr) << "the click picks the member's picture up";
    });
    screen.Step("a click on ButtonGlobe while the picture hangs on the pointer", 300);
    screen.Click([&]() -> const CGUIWnd* { return FindControl(squads, "ButtonGlobe"); });
    screen.WaitFor(globeShown);
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Shoot("squads_globe_after_pick_up");
    screen.Check("squads_globe_after_pick_up", [&](const SScreenshot& shot) {
        EXPECT_EQ(GSquads()->GetUnitSquad(0)->GetSize(), members) << "the member stays in the squad";
        EXPECT_GT(screen.ShareNear(shot, *FindControl(globe, "ButtonSquads"), kButtonFace, 3), 0.5)
            << "the globe is drawn";
    });
    screen.Step("the squads window again");
    screen.ClickAtRest([&]() -> const CGUIWnd* { return globe; }, "ButtonSquads");
    screen.WaitFor(squadsShown);
    screen.Then([&] { slot = occupiedSlot(); });
    screen.Then([] {});
    screen.Shoot("squads_member_kept");
    screen.Check("squads_member_kept", [&](const SScreenshot& shot) {
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(squads->GetDraggedControl(), nullptr) << "nothing hangs on the pointer";
        const CGUIWnd* picture = unitPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->IsHidden());
        EXPECT_LT(screen.ShareNear(shot, *GetControl(slot, "SlotUnit"), kEmptySlotFace, 2), 0.5)
            << "the member's picture is drawn in the slot";
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

// The player's reinforcement through input alone, as the campaign's player
// does it, of a squad that a soldier of the crew has left: the soldiers of the barracks outside the squad picked up
// from the squads window's list and put down on its free slots while the store has armours for them, and each member
// without a weapon armed from the store in the equipment window, which a right click on his slot opens. Frame:
// "squads_reinforced.tga".
TEST_F(SquadsScreenTest, TheSquadIsReinforcedAndArmedThroughTheSquadsAndEquipmentWindows)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    gametest::CPlayer player(screen, manager);
    int members = -1;

    screen.WaitFor([&] {
        return manager->GetStateMachine().GetState() == asGeosphere && !manager->GetGeosphereWnd()->IsHidden();
    });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        // A soldier of the crew leaves the squad, and his armour and rifle
        // go with him: he joins again bare.
        CUnitSquad* squad = GSquads()->GetUnitSquad(0);
        squad->RemoveUnit(0);
        members = squad->GetSize();
        EXPECT_TRUE(gametest::SquadToReinforce()) << "the barracks hold a soldier outside the squad";
    });
    gametest::ScriptTheSquadReinforced(player);
    screen.Shoot("squads_reinforced");
    screen.Then([&] {
        const CUnitSquad* squad = GSquads()->GetUnitSquad(0);
        EXPECT_GT(squad->GetSize(), members) << "a soldier joins the squad";
        EXPECT_TRUE(squad->IsReady()) << "every member is armed";
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) { manager = &game; });
    EXPECT_EQ(code, 0);
}

}  // namespace
