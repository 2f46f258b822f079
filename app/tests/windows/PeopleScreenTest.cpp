// The people window in the running program: a new campaign without the
// opening battle (command 20) ends on the globe; the navigation button
// "ButtonPeople" of the globe opens the people window, which lists the crew
// with the first person's name in its panel; a person dragged onto a ward
// built outside the cupola takes the ward's first slot. Each frame is read
// back: the person rows are drawn in their face with each person's face in
// the portrait's box, and the ward's first slot, an empty portrait box
// before the drop, shows the dropped person's face after it (the portrait
// lies beneath the slot's frame, seen through the frame picture's hollow).
#include <gtest/gtest.h>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"

namespace {

using gametest::kButtonFace;
using gametest::kListRowFace;
using gametest::SPixel;
using gametest::SScreenshot;

constexpr SPixel kPortraitFace = {0, 0, 0};
// The dark face of an empty place's outline portrait.
constexpr SPixel kEmptyPlaceFace = {20, 24, 32};

class PeopleScreenTest : public gametest::CGameRunTest {
protected:
    PeopleScreenTest() { tutorials = false; }
};

TEST_F(PeopleScreenTest, TheNavigationButtonOpensTheListsAndADroppedPortraitFillsASlot)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CPeopleWnd* people = nullptr;
    CBasePlatBuilding* ward = nullptr;
    CGUIControl* wardRow = nullptr;
    CGUIControl* wardSlot = nullptr;
    int personId = -1;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        // The campaign's buildings stand under the cupola, which the lists leave out.
        CBasePlat& plat = GBase()->GetPlat(0, 0);
        plat.Build("Ward", 0, 0);
        ward = &plat.GetBuilding(plat.Size() - 1);
        CGUIButton* button = GetButton(globe, "ButtonPeople");
        ASSERT_NE(button, nullptr);
        globe->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        people = CPeopleWnd::GetInstance();
        return people && !people->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == people;
    });
    screen.Then([] {});
    screen.Shoot("people_window");
    screen.Check("people_window", [&](const SScreenshot& shot) {
        CGUIListBox* list = people->listAvailablePeople;
        ASSERT_GT(list->GetItemCount(), 0);
        CGUIControl* row = list->GetItem(0);
        EXPECT_EQ(people->GetSelectedUnitId(), GetListRowValue(*row)) << "the first person is selected";
        EXPECT_FALSE(wndtest::ShownText(FindControl(people->peopleInfo, "LabelPeopleInfoName")).empty());
        EXPECT_FALSE(wndtest::ShownText(FindControl(list, "LabelPeopleNumber")).empty());
        EXPECT_GT(screen.ShareNear(shot, *FindControl(people, "ButtonGlobe"), kButtonFace, 3), 0.5)
            << "the window is drawn";
        for (int i = 0; i < list->GetItemCount(); ++i) {
            CGUIControl* shown = list->GetItem(i);
            if (shown->IsHidden()) continue;
            EXPECT_GT(screen.ShareNear(shot, *shown, kListRowFace, 2), 0.5) << "person row " << i;
            EXPECT_LT(screen.ShareNear(shot, *GetControl(shown, "ControlUnit"), kPortraitFace, 2), 0.2)
                << "the portrait of row " << i << " shows a face";
        }
        for (int i = 0; i < people->listBuildingsAll->GetItemCount() && !wardSlot; ++i)
            if (CPeopleWnd::BuildingOfRow(people->listBuildingsAll->GetItem(i)) == ward)
                if (auto* slots = dynamic_cast<CGUIListBox*>(
                        FindControl(people->listBuildingsAll->GetItem(i), "ListboxBuildingPeople")))
                    wardSlot = slots->GetItem(0);
        ASSERT_NE(wardSlot, nullptr);
        EXPECT_GT(screen.ShareNear(shot, *wardSlot, kEmptyPlaceFace, 3), 0.5) << "the ward's empty first slot";
    });
    screen.Then([&] {
        for (int i = 0; i < people->listBuildingsAll->GetItemCount() && !wardRow; ++i)
            if (CPeopleWnd::BuildingOfRow(people->listBuildingsAll->GetItem(i)) == ward)
                wardRow = people->listBuildingsAll->GetItem(i);
        ASSERT_NE(wardRow, nullptr);
        // The engine's drop on the ward's row of a person the campaign put to
        // no work.
        CGUIListBox* list = people->listAvailablePeople;
        CGUIControl* row = nullptr;
        for (int i = 0; i < list->GetItemCount() && !row; ++i)
            if (const CStratUnit* person = GStratBarracks()->Get(GetListRowValue(*list->GetItem(i))))
                if (!list->GetItem(i)->IsHidden() && person->IsInLivingQuarters()) row = list->GetItem(i);
        ASSERT_NE(row, nullptr);
        personId = GetListRowValue(*row);
        CGUIControl* portrait = GetControl(row, "ControlUnit");
        people->SetDraggedControl(portrait, true);
        people->OnNotify(wardRow->GetName(), gnDropped, wardRow);
    });
    screen.Then([] {});
    screen.Shoot("people_window_drop");
    screen.Check("people_window_drop", [&](const SScreenshot& shot) {
        EXPECT_TRUE(ward->HasUnit(unsigned(personId)));
        auto* slots = dynamic_cast<CGUIListBox*>(FindControl(wardRow, "ListboxBuildingPeople"));
        ASSERT_NE(slots, nullptr);
        CGUIControl* slot = slots->GetItem(0);
        EXPECT_EQ(GetListRowValue(*slot), personId);
        EXPECT_EQ(GetListRowValue(*GetControl(slot, "ControlXichtPanel")), personId);
        EXPECT_LT(screen.ShareNear(shot, *slot, kEmptyPlaceFace, 3), 0.2) << "the ward's first slot shows a face";
        EXPECT_LT(screen.ShareNear(shot, *slot, kPortraitFace, 3), 0.2) << "the ward's first slot shows a face";
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
