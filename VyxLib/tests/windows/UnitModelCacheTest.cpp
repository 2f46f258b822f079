// The unit model cache in a scene of the packed game data: models built
// once per unit and shown alone, the order of random drops of a full cache,
// the units it cannot show, the extra model and clearing.
#include "VyxLib/windows/UnitModelCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr char kExtraFile[] = "interface/models/question_mark.txt";
constexpr char kOtherFile[] = "interface/models/mark_arrow.txt";

class UnitModelCacheTest : public scene_test::GameSceneWorld {
protected:
    // The order matters: the unit and item tables are filled first, then the graphics list, and
    // the managers and the scene are made once the data stands.
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        itemtest::BuildItemWorld(*data);
        SubSubrace& man = data->subrace.list[unittest::kMan];
        man.g_animationsid.Assign("units/anims/VyxHumanoid/computed.txt");
        SubArmour& worn = man.ListOfArmour.emplace_back();
        worn.armourTemplateIndex = itemtest::kCombatArmour;
        worn.g_modelid.Assign("units/models/humans/combat_suit.txt");
        // Both names lead to the same file at first. The extra model test later changes the last
        // entry alone, which is the one the extra model is loaded from.
        for (const auto& [name, file] : {std::pair{"question_mark", kExtraFile}, {"vyx model do eq", kExtraFile}}) {
            SubPGraphic& graphic = data->pGraphic.list.emplace_back();
            graphic.name = name;
            graphic.file = file;
        }
        // Called after the entries are added, and again by the test that changes one, so that
        // lookups work on the finished list.
        data->pGraphic.OnLoaded(0);
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        barracks = std::make_unique<CBarracks>();
        object = std::make_unique<SceneObject>();
        object->CreateScene();
    }
    void TearDown() override
    {
        // Taken down against the order of building. The cache goes first because its models refer
        // to barracks units and hang in the object's scene; the shared data goes after everything
        // made on top of it.
        cache.reset();
        object.reset();
        barracks.reset();
        items.reset();
        CBasicAnimSystem::Destroy();
        DestroySharedData();
        GameSceneWorld::TearDown();
    }

    // Barracks units 0 .. count - 1 in combat armour.
    void Enlist(int count)
    {
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit(unittest::kMan);
            EXPECT_TRUE(unit->EquipArmour(itemtest::kCombatArmour));
            // The barracks take over the unit. Ids follow the order of adding, so they match the
            // loop counter only when the barracks were empty before.
            barracks->AddUnit(unit.release());
        }
    }
    CVYXUnit* Unit(int id) const { return barracks->Get(id); }
    void Show(int id) { cache->ShowUnit(Unit(id), object.get()); }
    // The barracks ids of the cached models, in list order.
    std::vector<int> CachedIds() const
    {
        std::vector<int> ids;
        for (const auto& model : cache->GetModels()) ids.push_back(model->GetUnit()->GetId());
        return ids;
    }
    // Per cached model, in list order: whether it can be seen.
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const auto& model : cache->GetModels())
            shown.push_back(model->GetRootNode() && !object->IsNodeHidden(model->GetRootNode()) &&
                            !object->IsNodeHidden(model->GetBody().GetNode()));
        return shown;
    }
    // Each cached model and the extra model hang directly under the root, so this number tells
    // whether a dropped model really left the scene.
    int SceneChildren() const { return object->GetScene()->GetRoot()->GetChildCount(); }

    CSharedData* data = nullptr;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<SceneObject> object;
    std::unique_ptr<CUnitModelCache> cache = std::make_unique<CUnitModelCache>();
};

// The only test of this program that fills the cache: each test runs in a
// process of its own, so the cache generator starts from its seed here.
TEST_F(UnitModelCacheTest, AFullCacheDropsTheModelsTheGeneratorPicks)
{
    // Ten units fill the cache, and the other four each force one drop.
    Enlist(14);
    std::vector<int> expected;
    for (int id = 0; id < CUnitModelCache::kCapacity; ++id) {
        Show(id);
        expected.push_back(id);
    }
    EXPECT_EQ(CachedIds(), expected);
    // The generator's first draws from seed 1 are 41, 18467, 6334 and 26500.
    const int dropped[] = {1, 7, 4, 0};
    for (int i = 0; i < 4; ++i) {
        const int id = CUnitModelCache::kCapacity + i;
        Show(id);
        expected.erase(expected.begin() + dropped[i]);
        expected.push_back(id);
        EXPECT_EQ(CachedIds(), expected) << "showing unit " << id;
        EXPECT_EQ(cache->GetCurrent(), cache->GetModels().back().get());
        EXPECT_EQ(SceneChildren(), CUnitModelCache::kCapacity) << "the dropped model left the scene";
    }
}

TEST_F(UnitModelCacheTest, AUnitShownAgainTakesItsCachedModelAndHidesTheOthers)
{
    Enlist(3);
    Show(0);
    CUnitModel* first = cache->GetCurrent();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetBody().GetNode(), nullptr) << "the model is brought up to date";
    EXPECT_NE(first->GetSubject(), nullptr);
    EXPECT_EQ(first->GetSceneObject(), object.get());
    Show(1);
    Show(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    Show(0);
    // The same pointer as before proves that the model was found and not rebuilt. The list keeps
    // its order too: showing a unit again does not move its model to the end.
    EXPECT_EQ(cache->GetCurrent(), first) << "no second build";
    EXPECT_EQ(CachedIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(object->IsNodeHidden(first->GetMarker().GetNode())) << "shown without its question mark";
}

TEST_F(UnitModelCacheTest, UnitsWithoutAModelHideEveryModel)
{
    Enlist(2);
    Show(0);
    Show(1);
    CUnitModel* shown = cache->GetCurrent();
    // A null unit hides the models but keeps the last one as current, so what is current need not
    // be visible.
    cache->ShowUnit(nullptr, object.get());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
    EXPECT_EQ(cache->GetCurrent(), shown) << "no unit leaves the current model";

    cache->ShowUnit(Unit(0), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false})) << "no scene object: nothing happens";

    std::unique_ptr<CVYXUnit> stranger = unittest::MakeBareUnit(unittest::kMan);
    // Only ids 0 and 1 are enlisted, so 7 is not found in the barracks. Unlike the null unit, this
    // one also clears the current model.
    stranger->SetId(7);
    cache->ShowUnit(stranger.get(), object.get());
    EXPECT_EQ(cache->GetCurrent(), nullptr) << "a unit outside the barracks has no model";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
    EXPECT_EQ(cache->GetModel(0, nullptr), nullptr);
    EXPECT_EQ(cache->GetModel(-1, object.get()), nullptr);
    // None of the refused requests may cost a cached model: both are hidden but stay in the list
    // for later use.
    EXPECT_EQ(cache->GetModels().size(), 2u);
}

TEST_F(UnitModelCacheTest, TheExtraModelIsLoadedOnceAndClearTakesEverythingOut)
{
    Enlist(2);
    ASSERT_TRUE(cache->ShowExtraModel(object.get()));
    jrx::SceneNode* extra = cache->GetExtraModel().GetNode();
    EXPECT_EQ(cache->GetExtraModel().GetFileName(), kExtraFile);
    // The entry now names another file, so a second load would be noticed. The node is hidden as
    // well, because the repeated call must bring the loaded model back into view.
    data->pGraphic.list.back().file = kOtherFile;
    data->pGraphic.OnLoaded(0);
    object->HideNode(extra);
    EXPECT_TRUE(cache->ShowExtraModel(object.get()));
    EXPECT_EQ(cache->GetExtraModel().GetNode(), extra) << "not loaded again";
    EXPECT_FALSE(object->IsNodeHidden(extra));

    Show(0);
    Show(1);
    // Two unit models and the extra one. After Clear the root has no children left, so the extra
    // model goes with the units' models.
    EXPECT_EQ(SceneChildren(), 3);
    cache->Clear();
    EXPECT_TRUE(cache->GetModels().empty());
    EXPECT_EQ(cache->GetCurrent(), nullptr);
    EXPECT_EQ(cache->GetExtraModel().GetNode(), nullptr);
    EXPECT_EQ(cache->GetExtraModel().GetSceneObject(), nullptr);
    EXPECT_EQ(SceneChildren(), 0);

    // Clearing also forgets which file was loaded, so this call reads the list again and gets the
    // name changed above.
    ASSERT_TRUE(cache->ShowExtraModel(object.get()));
    EXPECT_EQ(cache->GetExtraModel().GetFileName(), kOtherFile) << "a cleared cache loads the extra model anew";
}

}  // namespace
