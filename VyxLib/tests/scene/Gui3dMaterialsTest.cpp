// The 3D interface materials and the selection highlight.
#include <memory>

#include "VyxLib/scene/SelectionHighlight.h"
#include "VyxLib/scene/VyxUScene.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"

namespace scene_test {
namespace {

// Each test gets a fresh scene, so highlights set by one test cannot reach the next.
class Gui3dMaterialsTest : public GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        scene = std::make_unique<VyxUScene>(1024);
    }
    void TearDown() override
    {
        // The scene works with the managers of the window that the base class closes, so it has to
        // go first.
        scene.reset();
        GameSceneWorld::TearDown();
    }
    bool Enabled(int material, const char* effect) const
    {
        return Materials().HasEffect(material, Programs().GetEffectId(effect), true);
    }

    std::unique_ptr<VyxUScene> scene;
};

TEST_F(Gui3dMaterialsTest, SlotsAndVariants)
{
    // A slot has two materials, one for each value of the second argument.
    const int over8 = scene->GetGui3dMaterial(8, true);
    const int plain8 = scene->GetGui3dMaterial(8, false);
    ASSERT_GE(over8, 0);
    EXPECT_EQ(scene->GetGui3dMaterial(-1, true), over8) << "-1 means slot 8";
    EXPECT_EQ(scene->GetGui3dMaterial(-1, false), plain8);
    EXPECT_NE(over8, plain8);
    // If slots of equal colours shared a material, highlighting one would light up the other as
    // well.
    EXPECT_NE(scene->GetGui3dMaterial(9, true), over8) << "same colours, distinct materials";
    EXPECT_NE(scene->GetGui3dMaterial(9, false), plain8);
    EXPECT_TRUE(Enabled(over8, "gui3dBasic"));
    // -2 and 10 are the nearest slots out of range on either side. The answer is -1 for both
    // calls, and no material is made up for them.
    for (const int slot : {-2, 10, 1000}) {
        EXPECT_EQ(scene->GetGui3dMaterial(slot, true), -1) << slot;
        EXPECT_EQ(scene->SetGui3dHighlight(slot, true, true), -1) << slot;
    }
}

TEST_F(Gui3dMaterialsTest, HighlightNeverShowsTheOverEffectOnThePlainVariant)
{
    // The ids are taken before the highlight is set and used after it, so the call must change
    // these very materials and not swap in others.
    const int over = scene->GetGui3dMaterial(3, true);
    const int plain = scene->GetGui3dMaterial(3, false);
    // The second argument is the highlight and the third the over effect. Both are asked for, but
    // the plain variant takes only the highlight.
    ASSERT_EQ(scene->SetGui3dHighlight(3, true, true), 0);
    EXPECT_TRUE(Enabled(over, "gui3dHilight"));
    EXPECT_TRUE(Enabled(over, "gui3dOver"));
    EXPECT_TRUE(Enabled(plain, "gui3dHilight"));
    EXPECT_FALSE(Enabled(plain, "gui3dOver"));
    EXPECT_TRUE(scene->GetGui3dHighlightState(3));
    scene->SetGui3dHighlight(3, false, true);
    EXPECT_FALSE(Enabled(over, "gui3dHilight"));
    EXPECT_TRUE(Enabled(over, "gui3dOver"));
    // The state follows the highlight alone; the over effect, still on here, does not count.
    EXPECT_FALSE(scene->GetGui3dHighlightState(3));
    EXPECT_FALSE(Enabled(scene->GetGui3dMaterial(4, true), "gui3dHilight")) << "other slots untouched";
}

TEST_F(Gui3dMaterialsTest, EqualSelectionFlagsGiveEqualMaterials)
{
    const int base = ColourMaterial(1.0f, 1.0f, 0.0f, "selectable");
    jrx::SceneNode* model = new jrx::SceneNode;
    scene->AddNode(model, nullptr);
    jrx::SceneModelLeaf* leaf = Leaf(Square(0.0f, 0.0f, 1.0f), base);
    model->AddChild(leaf, nullptr, false);

    // The state is set on the parent and has to reach the leaf below it, which moves to another
    // material.
    SetNodeSelectionState(model, true, false);
    const int highlighted = leaf->GetMaterial();
    EXPECT_NE(highlighted, base);
    EXPECT_TRUE(Enabled(highlighted, "sfxGuiHilight"));
    EXPECT_FALSE(Enabled(highlighted, "sfxGuiSelected"));
    // The same flags must lead back to the same variant, or each repeated selection would use up a
    // new material.
    SetNodeSelectionState(model, true, false);
    EXPECT_EQ(leaf->GetMaterial(), highlighted);

    SetNodeSelectionState(model, false, true);
    const int selected = leaf->GetMaterial();
    EXPECT_FALSE(Enabled(selected, "sfxGuiHilight")) << "switched off again";
    EXPECT_TRUE(Enabled(selected, "sfxGuiSelected"));
    SetNodeSelectionState(model, false, false);
    // Only the effects are checked at the end; the leaf need not be back on its base material.
    EXPECT_FALSE(Enabled(leaf->GetMaterial(), "sfxGuiHilight"));
    EXPECT_FALSE(Enabled(leaf->GetMaterial(), "sfxGuiSelected"));
}

}  // namespace
}  // namespace scene_test
