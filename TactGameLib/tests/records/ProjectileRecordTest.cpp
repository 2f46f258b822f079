// The slow projectile records: the list with its empty entries, the id
// counter across a load and what a load does to the projectiles it replaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/records/RecordText.h"

namespace {

using recordtest::CountOf;
using recordtest::Load;
using recordtest::Replaced;
using recordtest::Save;

class ProjectileRecords : public battletest::Battle {
protected:
    // Looked up anew on each call, so a call after NewBattle reaches the manager the game holds
    // then.
    CSlowProjectileMng& Projectiles() { return *TactGame::GetSlowProjectileMng(); }
    // The list owns the projectile through a unique_ptr, so the reference stays valid when the
    // list grows. It ends when a load replaces the list.
    CSlowProjectile& Add()
    {
        Projectiles().slowProjectileList.push_back(std::make_unique<CSlowProjectile>());
        return *Projectiles().slowProjectileList.back();
    }
};

TEST_F(ProjectileRecords, AnEmptyListLoadsEmptyWithTheSavedCounter)
{
    const int32_t counter = CSlowProjectileMng::freeSlowProjectileId;
    const std::string text = Save(Projectiles());
    EXPECT_NE(text.find("slowProjectileList PARRAY 0"), std::string::npos) << text;
    // Constructing a projectile raises the counter, so finding the old value after the load shows
    // that it was set back.
    Add();
    ASSERT_EQ(Load(Projectiles(), text), 0);
    EXPECT_TRUE(Projectiles().slowProjectileList.empty());
    EXPECT_EQ(CSlowProjectileMng::freeSlowProjectileId, counter);
}

TEST_F(ProjectileRecords, TheListKeepsItsEmptyEntriesAndTheNextIdFollowsTheLoadedCount)
{
    CSlowProjectile& first = Add();
    first.flightType = CSlowProjectile::kBallistic;
    first.fromUnitId = -1;
    first.launchTick = 17;
    first.fromPos = {1.0f, 2.0f, 3.0f};
    first.presumedImpactPoint = {400.0f, 500.0f, 0.0f};
    first.lifeTime = 2.5f;
    // A null entry in the middle checks that positions survive: the third projectile must come
    // back at index 2 and not move up.
    Projectiles().slowProjectileList.push_back(nullptr);
    Add().testSceneCollision = false;
    const int32_t saved = CSlowProjectileMng::freeSlowProjectileId;
    const std::string text = Save(Projectiles());
    EXPECT_EQ(CountOf(text, "PTR 0"), 1) << text;

    NewBattle();
    ASSERT_EQ(Load(Projectiles(), text), 0);
    ASSERT_EQ(Projectiles().slowProjectileList.size(), 3u);
    EXPECT_EQ(Projectiles().slowProjectileList[1], nullptr);
    EXPECT_EQ(Projectiles().slowProjectileList[0]->launchTick, 17);
    EXPECT_FALSE(Projectiles().slowProjectileList[2]->testSceneCollision);
    // The load adds the number of list entries, the empty one included, to the saved counter. With
    // a saved counter of 2 and three entries it stands at 5, and the next projectile gets 6.
    EXPECT_EQ(Save(Projectiles()), Replaced(text, "freeSlowProjectileId INT " + std::to_string(saved),
                                            "freeSlowProjectileId INT " + std::to_string(saved + 3)));
    // The temporary takes an id and raises the counter, so this has to come after the save
    // compared above.
    EXPECT_EQ(CSlowProjectile().id, saved + 3 + 1) << "the next launch";

    // The launcher -1 stays null; without its item the projectile has no model.
    Projectiles().PostLoad();
    EXPECT_EQ(Projectiles().slowProjectileList[0]->fromUnit, nullptr);
    EXPECT_EQ(Projectiles().slowProjectileList[0]->modelNode, nullptr);
    // One update is enough to remove both loaded projectiles, so the one entry left is the null
    // one, which the update must step over.
    Projectiles().Update();
    EXPECT_EQ(Projectiles().slowProjectileList.size(), 1u) << "the empty entry stays; the others expired";
}

// A saved counter that would run out or give an id again is refused, and
// no id read overflows the counter while the list is read.
TEST_F(ProjectileRecords, ACounterThatWouldOverflowOrRepeatIsRefused)
{
    Add();
    Add();
    const int32_t saved = CSlowProjectileMng::freeSlowProjectileId;
    const std::string text = Save(Projectiles());
    const std::string counter = "freeSlowProjectileId INT " + std::to_string(saved);
    // The counter equals the id given last, so the two projectiles added above carry saved - 1 and
    // saved.
    const std::string firstId = "id INT " + std::to_string(saved - 1);
    const std::string secondId = "id INT " + std::to_string(saved);
    // Each case changes one number of a good save. The upper limit lies below the end of int32_t:
    // 2147483000 is refused as well, since a load still adds to the counter.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"the counter at its end", Replaced(text, counter, "freeSlowProjectileId INT 2147483647")},
        {"the counter past what a load takes", Replaced(text, counter, "freeSlowProjectileId INT 2147483000")},
        {"a negative counter", Replaced(text, counter, "freeSlowProjectileId INT -7")},
        {"an id above the counter", Replaced(text, secondId, "id INT 2000000000")},
        {"one id twice", Replaced(text, secondId, firstId)},
        {"an id below the first", Replaced(text, firstId, "id INT 0")},
    };
    for (const auto& c : cases) {
        // Makes sure the replacement really changed the text; otherwise the case would test the
        // good save.
        ASSERT_NE(c.text, text) << c.what;
        NewBattle();
        EXPECT_EQ(Load(Projectiles(), c.text), -1) << c.what;
    }
    // The unchanged text loads in the same kind of new battle, so the -1 results above come from
    // the changed numbers alone.
    NewBattle();
    EXPECT_EQ(Load(Projectiles(), text), 0) << "the save as it was";
}

TEST_F(ProjectileRecords, ALoadRemovesTheAttackRegisteredOnAReplacedProjectile)
{
    // Saved before the projectile is added, so loading this text replaces a list of one with an
    // empty one.
    const std::string empty = Save(Projectiles());
    CSlowProjectile& old = Add();
    old.registeredAttack = true;
    auto record = std::make_unique<CRegisteredAttack>();
    record->fromSlowProjId = old.id;
    // The attack points at a projectile that the list owns. Once the load destroys it this pointer
    // would dangle, so the attack has to leave its manager too.
    record->slowProjectile = &old;
    CRegisteredAttackMng& attacks = *TactGame::GetRegisteredAttackMng();
    attacks.registeredAttacks.push_back(std::move(record));
    ASSERT_EQ(Load(Projectiles(), empty), 0);
    EXPECT_TRUE(attacks.registeredAttacks.empty());
}

}  // namespace
