// What the window tree asks of the services it runs on: the recording window
// manager, the font metrics and the minimal models.
#include <gtest/gtest.h>

#include "jrxkit/core/services/Model.h"
#include "jrxkit/core/services/ModelManager.h"
#include "jrxkit/gui/keys/KeyNames.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/tests/GUITestTree.h"

using namespace guitest;

TEST(StandIns, ShortcutsAreRegisteredAndForgotten)
{
    STree tree;
    CGUICmdTarget& window = *tree.top;
    const int first = window.AddAcceleratorText("Shift+Ctrl+M", nullptr, false);
    const int second = window.AddAccelerator('S', kKeyModCtrl, nullptr, true);
    EXPECT_EQ(window.AddAcceleratorText("Ctrl+Bogus", nullptr, false), -1);
    ASSERT_EQ(tree.manager.GetAccelerators().size(), 2u);
    EXPECT_EQ(tree.manager.GetAccelerators()[0].key, 'M');
    EXPECT_EQ(tree.manager.GetAccelerators()[0].modifiers, kKeyModShift | kKeyModCtrl);
    EXPECT_EQ(tree.manager.GetAccelerators()[1].window, &window);
    EXPECT_EQ(window.GetAcceleratorIds(), (std::vector<int32_t>{first, second}));
    // The manager's removal makes the window forget the id.
    tree.manager.RemoveAccelerator(first);
    EXPECT_EQ(window.GetAcceleratorIds(), (std::vector<int32_t>{second}));
    // Deleting the window removes what it registered.
    tree.children[0]->AddTimer(100, "Scroll_system_timer", nullptr);
    tree.children[0]->AddAccelerator('X', 0, nullptr, false);
    tree.top.reset();
    EXPECT_TRUE(tree.manager.GetAccelerators().empty());
    EXPECT_TRUE(tree.manager.GetTimers().empty());
}

TEST(StandIns, TimersOfAnObject)
{
    STree tree;
    CGUICmdTarget& control = *tree.children[0];
    const int repeating = control.AddTimer(100, "Scroll_system_timer", nullptr);
    const int once = control.AddTimerOnce(500, "Once", nullptr);
    EXPECT_TRUE(control.HasTimer(repeating));
    EXPECT_TRUE(tree.manager.GetTimers()[0].repeating);
    EXPECT_FALSE(tree.manager.GetTimers()[1].repeating);
    control.StopTimer(repeating);
    EXPECT_FALSE(control.HasTimer(repeating));
    control.RestartTimerOnce(250, repeating);
    EXPECT_TRUE(control.HasTimer(repeating));
    EXPECT_EQ(tree.manager.GetTimers()[0].period, 250);
    EXPECT_FALSE(tree.manager.GetTimers()[0].repeating);
    control.KillTimer(once);
    EXPECT_FALSE(control.HasTimer(once));
    EXPECT_EQ(control.GetTimerIds(), (std::vector<int32_t>{repeating}));
}

TEST(StandIns, DialogsRunWithTheObjectAsOwner)
{
    STree tree;
    tree.manager.SetDialogAnswer(4);
    tree.top->Hide();
    EXPECT_EQ(tree.top->ShowMessageKind4("CAPTION", "TEXT", nullptr), 4);
    EXPECT_FALSE(tree.top->IsHidden());  // shown after the dialog
    EXPECT_EQ(tree.top->ShowMessageAt(0x4004, 1, 20, 30, "C", "T", nullptr), 4);
    EXPECT_EQ(tree.top->MessageBox(0x4018, 0, "KEY_C", "KEY_T", nullptr, true), 4);
    const auto& runs = tree.manager.GetDialogRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].kind, 4);
    EXPECT_EQ(runs[0].dialog, 0);
    EXPECT_EQ(runs[0].caption, "CAPTION");
    EXPECT_EQ(runs[0].owner, tree.top.get());
    EXPECT_EQ(runs[1].entry, CGUIWndManager::deRunDialog);
    EXPECT_EQ(runs[1].x, 20);
    EXPECT_EQ(runs[2].entry, CGUIWndManager::deMessageBox);
    EXPECT_TRUE(runs[2].localise);
}

TEST(StandIns, ModelsAndTheirRelease)
{
    jrx::ModelManager manager(nullptr, nullptr, nullptr, 1.0f);
    jrx::Model* model = manager.CreateModel(257);
    EXPECT_EQ(model->GetKind(), 257);
    EXPECT_EQ(model->AddMesh("_hit", 1, 2, 10, 20), 0);
    EXPECT_STREQ(model->GetMeshName(0), "_hit");
    EXPECT_STREQ(model->GetMeshName(1), "");
    float w = 0, h = 0;
    model->GetMeshExtent(0, w, h);
    EXPECT_FLOAT_EQ(w, 10);
    EXPECT_FLOAT_EQ(h, 20);
    EXPECT_TRUE(model->IsPointInMesh(0, 1, 2));
    EXPECT_FALSE(model->IsPointInMesh(0, 11, 2));
    EXPECT_FALSE(model->IsPointInMesh(5, 1, 2));
    model->AddReference();
    jrx::Model* holder = model;
    manager.ReleaseModel(&holder, true);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(model->GetReferences(), 1);
    manager.ReleaseModel(&model, true);  // the last reference deletes it
    EXPECT_EQ(model, nullptr);

    // A copied holder shares its models; each holder releases its own
    // reference.
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 64, 48);
    CGUIWnd window(&desktop);
    auto* shared = new jrx::Model;
    shared->AddMesh("D", 0, 0, 4, 8);
    {
        GUIModel holder(&window);
        holder.SetModel(1, shared, false);
        EXPECT_TRUE(holder.IsHandedOver(1));
        EXPECT_FLOAT_EQ(holder.GetComponentHeight(), 8);
        shared->AddReference();  // kept for the check below
        GUIModel copy(holder, &window);
        EXPECT_EQ(copy.GetModel(1), shared);
        EXPECT_EQ(shared->GetReferences(), 3);
    }
    EXPECT_EQ(shared->GetReferences(), 1);
    delete shared;
}
