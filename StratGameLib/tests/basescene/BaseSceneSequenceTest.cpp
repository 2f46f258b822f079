// Random sequences of picks, mouse moves, mode changes, builds, erases,
// suspends and resumes over the base scene leave no node behind that the
// scene's tree no longer holds, and a resumed scene shows every building.
#include <random>
#include <set>

#include "StratGameLib/tests/basescene/BaseSceneFixture.h"

namespace strat_test {
namespace {

class BaseSceneSequenceTest : public BaseSceneTest {
protected:
    // Every node the scene keeps a pointer to is in its tree.
    void CheckNoDanglingNode()
    {
        // A suspended scene has no tree to compare with, so such a step passes unchecked.
        if (!Scene().HasContent()) return;
        // The live nodes are gathered by address. The kept pointers are only looked up in this set
        // and never followed, so a stale one gives a failed assertion and not a read of freed
        // memory.
        std::set<const jrx::SceneNode*> live;
        Scene().GetScene()->GetRoot()->Visit(&live, [](void* context, jrx::SceneNode* node) {
            static_cast<std::set<const jrx::SceneNode*>*>(context)->insert(node);
            return true;
        });
        std::vector<const jrx::SceneNode*> kept = {Scene().GetGroundNode(), Scene().GetHighlight().markerNode};
        for (int p = 0; p < CBase::kPlats; ++p) {
            const CBaseScenePlat& plat = PlatObject(p / 5, p % 5);
            kept.insert(kept.end(), {plat.GetPlatNode(), plat.GetGridNode(), plat.GetPedestalNode()});
            for (int side = 0; side < CBaseScenePlat::kSides; ++side)
                kept.insert(kept.end(), {plat.GetWallNode(side, false), plat.GetWallNode(side, true)});
            kept.insert(kept.end(), plat.GetBuildingNodes().begin(), plat.GetBuildingNodes().end());
            kept.insert(kept.end(), plat.GetPipeNodes().begin(), plat.GetPipeNodes().end());
        }
        // Null is a valid entry, for example for a platform without a cupola or a hidden marker.
        for (const jrx::SceneNode* node : kept)
            ASSERT_TRUE(!node || live.count(node)) << "a node the scene no longer holds";
    }
};

TEST_F(BaseSceneSequenceTest, RandomSequencesLeaveNoDanglingNode)
{
    Open();
    // These are rows 1 to 3 of columns 1 to 3; columns 0 and 4 stay outer, so both kinds of
    // template find room.
    for (int p : {6, 7, 8, 11, 12, 13, 16, 17, 18}) Plat(p / 5, p % 5).SetType(bptInner);
    Base().UnSuspend();
    const char* const templates[] = {"Hut", "Big", "Lab", "Hall", "Aqua", "Bay-c"};
    std::mt19937 random(96);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    CBaseMode& mode = Base().GetMode();
    for (int step = 0; step < 400; ++step) {
        // Rows 0 and 4 are left out, which keeps the steps away from the disabled corners.
        const int px = 1 + pick(3), py = pick(5), x = pick(4), y = pick(4);
        switch (pick(8)) {
        case 0:
        case 1:
            if (Scene().HasContent()) PointAt(px, py, x, y);
            break;
        case 2: {
            const char* t = templates[pick(6)];
            if (Plat(px, py).CanBuild(*FindBuildingTemplate(t), x, y)) Place(t, px, py, x, y, pick(2) == 0);
            Scene().RefreshAllPlatforms(false);
            break;
        }
        case 3:
            // The size test also protects pick, which would divide by zero for an empty platform.
            if (Plat(px, py).Size() > 0) Plat(px, py).Erase(static_cast<unsigned>(pick(int(Plat(px, py).Size()))));
            break;
        case 4: {
            const char* t = templates[pick(6)];
            mode.StartPlacing(FindBuildingTemplate(t)->isinner, TemplateIndex(t));
            break;
        }
        case 5:
            if (Plat(px, py).Size() > 0) mode.SelectBuilding(px, py, pick(int(Plat(px, py).Size())));
            break;
        // Nothing tracks the state, so a suspend can hit a suspended base and a resume a running
        // one, and builds, erases and mode changes also happen while suspended.
        case 6: Base().Suspend(); break;
        default: Base().UnSuspend(); break;
        }
        ASSERT_NO_FATAL_FAILURE(CheckNoDanglingNode()) << "step " << step;
    }
    // The sequence may end suspended, and the entries below exist only in a resumed scene.
    Base().UnSuspend();
    // Indices 5 to 19 are rows 1 to 3, the ones the steps built on.
    for (int p = 5; p < 20; ++p) {
        const CBasePlat& plat = Plat(p / 5, p % 5);
        const std::vector<jrx::SceneNode*>& nodes = PlatObject(p / 5, p % 5).GetBuildingNodes();
        // Equal sizes are asserted first because the loop indexes both lists with the same offset.
        // Erased buildings keep their offset with mode emNone and must have a null node.
        ASSERT_EQ(nodes.size(), plat.Size());
        for (unsigned offset = 0; offset < plat.Size(); ++offset)
            EXPECT_EQ(nodes[offset] != nullptr, plat.GetBuilding(offset).GetMode() != CBasePlatBuilding::emNone);
    }
}

}  // namespace
}  // namespace strat_test
