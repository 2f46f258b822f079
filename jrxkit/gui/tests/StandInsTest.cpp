// What the window tree asks of the services it runs on: the window
// manager's timers and shortcuts, the font metrics and the minimal
// models.
#include <gtest/gtest.h>

#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/gui/keys/KeyNames.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/tests/GUITestTree.h"
#include "jrxkit/gui/tests/ModelParts.h"

using namespace guitest;

TEST(StandIns, ShortcutsAreRegisteredAndForgotten)
{
    STree tree;
    CGUICmdTarget& window = *tree.top;
    const int first = window.AddAcceleratorText("Shift+Ctrl+M", nullptr, false);
    const int second = window.AddAccelerator('S', kKeyModCtrl, nullptr, true);
    EXPECT_EQ(window.AddAcceleratorText("Ctrl+Bogus", nullptr, false), -1);
    EXPECT_EQ(tree.manager.GetAcceleratorCount(), 2);
    EXPECT_EQ(window.GetAcceleratorIds(), (std::vector<int32_t>{first, second}));
    // The manager's removal makes the window forget the id.
    tree.manager.RemoveAccelerator(first);
    EXPECT_EQ(window.GetAcceleratorIds(), (std::vector<int32_t>{second}));
    // Deleting the window removes what it registered.
    const int timer = tree.children[0]->AddTimer(100, "Scroll_system_timer", nullptr);
    tree.children[0]->AddAccelerator('X', 0, nullptr, false);
    tree.top.reset();
    EXPECT_EQ(tree.manager.GetAcceleratorCount(), 0);
    EXPECT_FALSE(tree.manager.HasTimerEntry(timer));
}

TEST(StandIns, TimersOfAnObject)
{
    STree tree;
    CGUICmdTarget& control = *tree.children[0];
    const int repeating = control.AddTimer(100, "Scroll_system_timer", nullptr);
    const int once = control.AddTimerOnce(500, "Once", nullptr);
    EXPECT_TRUE(control.HasTimer(repeating));
    control.StopTimer(repeating);
    EXPECT_FALSE(control.HasTimer(repeating));
    EXPECT_TRUE(tree.manager.HasTimerEntry(repeating)) << "a stopped timer stays listed";
    control.RestartTimerOnce(250, repeating);
    EXPECT_TRUE(control.HasTimer(repeating));
    control.KillTimer(once);
    EXPECT_FALSE(control.HasTimer(once));
    EXPECT_EQ(control.GetTimerIds(), (std::vector<int32_t>{repeating}));
}

TEST(StandIns, ModelHoldersShareAndReleaseTheirModels)
{
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 64, 48);
    CGUIWnd window(&desktop);
    // A copied holder shares its models; each holder gives its own reference
    // back through the model's manager, and the last one deletes the model.
    jrx::ModelManager manager(nullptr, nullptr, nullptr, 1.0f);
    auto* shared = static_cast<jrx::DummyModel*>(manager.CreateModel(256, true, 0));
    shared->AddMesh(MakePartMesh("D", {0, 0, 4, 8}), -1);
    {
        CGUIModel holder(&window);
        holder.SetModel(1, shared, false);
        EXPECT_TRUE(holder.IsHandedOver(1));
        EXPECT_FLOAT_EQ(holder.GetComponentWidth(), 4);
        EXPECT_FLOAT_EQ(holder.GetComponentHeight(), 8);
        CGUIModel copy(holder, &window);
        EXPECT_EQ(copy.GetModel(1), shared);
        EXPECT_EQ(shared->GetRefCount(), 2);
    }
    EXPECT_EQ(manager.GetSharedCount(), 0u) << "the last release deleted the model";

    // A model no manager lists goes with its last holder.
    jrx::DummyModel* own = MakePartsModel({{"D", {0, 0, 4, 8}}});
    CGUIModel holder(&window);
    holder.SetModel(0, own, false);
    {
        CGUIModel copy(holder, &window);
        EXPECT_EQ(own->GetRefCount(), 2);
    }
    EXPECT_EQ(own->GetRefCount(), 1);
}
