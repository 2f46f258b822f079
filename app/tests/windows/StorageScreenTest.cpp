// The storage window in the running program: a new campaign without the
// opening battle (command 20) ends on the globe; the navigation button
// "ButtonStorage" opens the storage window with its category rows drawn;
// on the compose sheet a rifle is chosen, its model drawn in the scene
// panel, a scope fitted from the store and the composition confirmed under
// a new name. The frames are kept in the tests' output folder:
// "storage_window.tga" and "storage_compose.tga".
#include <gtest/gtest.h>

#include "StratGameLib/Gui/StorageWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/store/ItemComposer.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/ScenePanel.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

using gametest::kButtonFace;
using gametest::kListRowFace;
using gametest::SPixel;
using gametest::SScreenshot;

// The scene panel's background colour. The compose check counts pixels further than 2 from it as
// the model and those within 2 as bare panel.
constexpr SPixel kStorageScenePanelFace = {24, 32, 48};

// The store entry of a plain (not composed) item of the template; -1.
int PlainEntry(const char* name)
{
    const Store* store = GStore();
    // Without a store the loop never starts and the answer is -1, so an index of 0 or more also
    // means that GStore() is not null.
    for (int i = 0; store && i < store->Size(); ++i) {
        const CItem* item = store->GetItem(i);
        // A composed weapon can share its template with the plain ones; skipping items with addons
        // keeps it out of the rifle count taken after the composition is confirmed.
        if (!store->GetStoreItem(i)->isWaste && item && item->GetTemplate()->name == name &&
            !(item->IsWeapon() && item->weapon.HasAddons()))
            return i;
    }
    return -1;
}

int CountOf(const char* name)
{
    const int entry = PlainEntry(name);
    // No entry counts as 0, so taking the last piece still reads as one fewer: a single scope goes
    // from 1 to 0 whether or not its entry stays in the store.
    return entry < 0 ? 0 : GStore()->GetStoreItem(entry)->count;
}

class StorageScreenTest : public gametest::CGameRunTest {
protected:
    StorageScreenTest() { tutorials = false; }
};

TEST_F(StorageScreenTest, TheNavigationOpensTheStoreAndARifleIsComposed)
{
    gametest::CGameScreen screen;
    // The steps below are only queued here and run inside PlayANewCampaign at the end, whose
    // callback fills manager and globe first. The lambdas hold these locals by reference, so they
    // must outlive that call.
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CStorageWnd* storage = nullptr;
    int rifles = 0;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    // The <= queues one empty step more than kSkipFramesAfterShow: a value of 2 would give three.
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        CGUIButton* button = GetButton(globe, "ButtonStorage");
        // A failed ASSERT leaves only its own lambda; it does not return from the test body.
        ASSERT_NE(button, nullptr);
        globe->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        // Looked up anew at each poll; the later steps rely on the pointer this wait leaves
        // behind.
        storage = dynamic_cast<CStorageWnd*>(manager->GetWindowByKind(mwsStorage, true));
        return storage && !storage->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == storage;
    });
    for (int frame = 0; frame < 2; ++frame) screen.Then([] {});
    screen.Shoot("storage_window");
    screen.Check("storage_window", [&](const SScreenshot& shot) {
        EXPECT_GT(screen.ShareNear(shot, *FindControl(storage, "ButtonGlobe"), kButtonFace, 3), 0.5)
            << "the window is drawn";
        ASSERT_GT(storage->listItems->GetItemCount(), 0) << "the campaign's store has pistols";
        const CGUIControl* row = storage->listItems->GetItem(0);
        EXPECT_GT(screen.ShareNear(shot, *row, kListRowFace, 2), 0.2) << "the category row is drawn";
        // A row filled evenly with the face colour would pass the share test above, so at least
        // one differing pixel is wanted too.
        EXPECT_GT(screen.CountApart(shot, *row, kListRowFace, 2), 0) << "and is not blank";
    });
    screen.Then([&] {
        storage->tabSheet->SelectTab(CStorageWnd::esCompose, true);
        rifles = CountOf("Rifle");
        // Also guards the next line, since a count above 0 means PlainEntry finds an index and not
        // -1.
        ASSERT_GT(rifles, 0);
        storage->SelectComposeWeapon(GStore()->GetStoreItem(PlainEntry("Rifle"))->itemId);
    });
    for (int frame = 0; frame < 3; ++frame) screen.Then([] {});
    screen.Shoot("storage_compose");
    screen.Check("storage_compose", [&](const SScreenshot& shot) {
        const CScenePanel* panel = storage->GetScenePanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->IsHidden());
        EXPECT_GT(screen.CountApart(shot, *panel, kStorageScenePanelFace, 2), 50) << "the rifle's model is drawn";
        // The two tests need each other: an empty panel fails the first, and one wholly covered by
        // another colour fails this one.
        EXPECT_GT(screen.ShareNear(shot, *panel, kStorageScenePanelFace, 2), 0.2) << "on the panel's background";
    });
    screen.Then([&] {
        // Read before the scope is fitted, because AttachAddon itself takes it from the store,
        // ahead of ConfirmCompose.
        const int scopes = CountOf("Scope");
        ASSERT_TRUE(storage->AttachAddon(GStore()->GetStoreItem(PlainEntry("Scope"))->itemId));
        EXPECT_EQ(CountOf("Scope"), scopes - 1);
        storage->editComposedName->SetCaptionText("Long Eye");
        storage->ConfirmCompose();
        // Compared with the count taken before the rifle was chosen: 3 plain rifles then must be 2
        // now.
        EXPECT_EQ(CountOf("Rifle"), rifles - 1) << "one rifle became the composed one";
        const CItem* composed = GItemComposer()->GetItem();
        ASSERT_NE(composed, nullptr);
        EXPECT_TRUE(composed->weapon.HasAddons());
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
