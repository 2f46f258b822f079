// The derived values on the test battle: the load factor, heights, exposure
// by visible parts, cover by other units and the point views' cache.
#include <cmath>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace battletest {
namespace {

// The tests share no members; each one builds its own units on the battle that the base fixture
// sets up.
class Params : public Battle {};

TEST_F(Params, TheLoadFactorFallsAboveTheCapacityAndIsZeroAboveTwice)
{
    TactUnit& unit = AddPlayerUnit();
    const float capacity = unit.GetVYXUnit()->GetCombatValues().GetCarryCapacity();
    ASSERT_GT(capacity, 0.0f);
    // This is a reference to the template in the item database, so a weight written in the loop
    // counts for the rifle armed right after it. The old weight is put back at the end.
    SubItemTemplate& rifleTemplate = data->itemTemplate.list[itemtest::kRifle];
    const float previousWeight = rifleTemplate.weight;
    struct Case {
        float load;  // in capacities
        float factor;
    };
    // The values fit a factor of 1 up to the capacity and 2 minus the load above it: 1.5
    // capacities give 0.5, and 2.01 would give -0.01 but is held at 0.
    for (const Case& c : {Case{1.0f, 1.0f}, Case{1.5f, 0.5f}, Case{2.01f, 0.0f}, Case{0.0f, 1.0f}}) {
        rifleTemplate.weight = c.load * capacity;
        // A loaded magazine would add its own weight and push the load past the value of the case.
        ASSERT_FALSE(ArmWithRifle(unit).weapon.GetAmmoItem()) << "the rifle's weight alone";
        unit.GetParams()->Recompute(false);
        EXPECT_NEAR(unit.GetParams()->loadFactor, c.factor, 1e-5f) << c.load;
        if (c.factor == 0.0f) {
            EXPECT_EQ(unit.GetParams()->speed, 0.0f) << "it cannot move";
        }
    }
    rifleTemplate.weight = previousWeight;
}

TEST_F(Params, HeightsPerStandStance)
{
    EXPECT_EQ(TactUnitParams::GetHeight(0), 180.0f);
    EXPECT_EQ(TactUnitParams::GetHeight(1), 180.0f * 0.7f);
    EXPECT_NEAR(TactUnitParams::GetHeight(1), 126.0f, 1e-4f);
    // Stance 2 gives 0.4 of the full height, 180 * 0.4 = 72. A stance outside the known ones, such
    // as 7, counts as standing upright.
    EXPECT_NEAR(TactUnitParams::GetHeight(2), 72.0f, 1e-4f);
    EXPECT_EQ(TactUnitParams::GetHeight(7), 180.0f);
}

TEST_F(Params, ExposureFollowsTheVisibleParts)
{
    TactUnit& target = AddPlayerUnit(2, 2);
    TactUnit& observer = AddPlayerUnit(6, 6);
    TactUnitParams& params = *target.GetParams();
    struct Case {
        int32_t parts;
        float exposure;  // of the sub-race's size 0.5
    };
    // Exposure is the size times the square root of the visible share: 0x07 sets three of the six
    // part bits, so 0.5 * sqrt(3/6) is about 0.354.
    for (const Case& c : {Case{0x3F, 0.5f}, Case{0x07, 0.5f * std::sqrt(0.5f)}, Case{0, 0.0f}})
        EXPECT_NEAR(params.ExposureOfMask(c.parts, -1, -1), c.exposure, 1e-6f) << c.parts;

    EXPECT_EQ(params.GetExposure(observer.id, -1, -1), 0.0f) << "no model in a scene: no part shows";
    // The call above has made the view whose parts are set here. While nothing moves it is read
    // back, not tested again.
    SetCachedViews(target, 0x3F);
    EXPECT_NEAR(params.GetExposure(observer.id, -1, -1), 0.5f, 1e-6f) << "the view is cached while nothing moves";
    target.Place(SFieldId{3, 2, 0}, 0, false, false);
    EXPECT_EQ(params.GetExposure(observer.id, -1, -1), 0.0f) << "tested again on the new field";
    EXPECT_EQ(params.GetExposure(42, -1, -1), 0.0f) << "no observer";
    // The two lookups differ for an unknown observer: the one from the eyes gives 0, this one the
    // target's full size.
    EXPECT_EQ(params.GetExposureFromPoint(42, 0, {}, -1, -1), params.size) << "no observer: the size";
}

// Two units side by side seen from far away: the one nearer the point covers
// the other, one exactly as far does not.
TEST_F(Params, OnlyANearerUnitCovers)
{
    TactUnit& target = AddPlayerUnit(4, 6);
    TactUnit& blocker = AddPlayerUnit(5, 6);
    TactUnit& observer = AddPlayerUnit(1, 1);
    // Large sizes make the neighbours overlap as seen from the distant point.
    target.GetParams()->size = blocker.GetParams()->size = 50.0f;
    const jrx::SVec3 middle = (target.GetPosition() + blocker.GetPosition()) * 0.5f;
    // The units differ only along x, so a point moved straight along y from their middle is
    // equally far from both. One step along x then brings it nearer to the blocker.
    const jrx::SVec3 equal = middle - jrx::SVec3{0.0f, 5000.0f, 0.0f};
    TactUnitParams& params = *target.GetParams();
    const jrx::SVec3 nearer = equal + jrx::SVec3{1.0f, 0.0f, 0.0f};
    // These two results are not used. The calls create the views under keys 1 and 2, so that
    // SetCachedViews has something to fill.
    params.GetExposureFromPoint(observer.id, 1, equal, -1, -1);
    params.GetExposureFromPoint(observer.id, 2, nearer, -1, -1);
    SetCachedViews(target, TactUnitParams::kAllParts);
    const float open = params.GetExposureFromPoint(observer.id, 1, equal, -1, -1);
    ASSERT_GT(open, 0.0f);
    EXPECT_EQ(params.GetExposureWithCover(observer.id, 1, equal, false, -1, -1), open) << "b = d";
    EXPECT_LT(params.GetExposureWithCover(observer.id, 2, nearer, false, -1, -1),
              params.GetExposureFromPoint(observer.id, 2, nearer, -1, -1));
    Kill(blocker);
    EXPECT_EQ(params.GetExposureWithCover(observer.id, 2, nearer, false, -1, -1),
              params.GetExposureFromPoint(observer.id, 2, nearer, -1, -1))
        << "the dead cover nothing";
}

TEST_F(Params, TheTwentyFirstPointViewDropsTheSmallestKey)
{
    TactUnit& target = AddPlayerUnit(2, 2);
    TactUnit& observer = AddPlayerUnit(6, 6);
    TactUnitParams& params = *target.GetParams();
    // The keys go in from 20 down to 1, yet key 1 is at the front afterwards, so the list is kept
    // sorted by key and not by age.
    for (int32_t key = 20; key >= 1; --key) params.GetExposureFromPoint(observer.id, key, {0, 0, 100}, -1, -1);
    // The reference follows later changes of the list, so the same name shows the state after the
    // 21st view.
    const std::vector<SPointView>& views = params.observerViews[static_cast<size_t>(observer.id)].pointViews;
    ASSERT_EQ(views.size(), 20u);
    EXPECT_EQ(views.front().key, 1);
    params.GetExposureFromPoint(observer.id, 21, {0, 0, 100}, -1, -1);
    ASSERT_EQ(views.size(), 20u);
    EXPECT_EQ(views.front().key, 2);
    EXPECT_EQ(views.back().key, 21);
    SetCachedViews(target, TactUnitParams::kAllParts);
    // The stored point is (0, 0, 100). A move of 3 gives 9, below 20, and the view holds; a move
    // of 5 gives 25 and is tested again. The first call must not shift the stored point, or the
    // second move would count as only 2.
    EXPECT_GT(params.GetExposureFromPoint(observer.id, 7, {3, 0, 100}, -1, -1), 0.0f)
        << "a point moved less than sqrt(20) keeps its view";
    EXPECT_EQ(params.GetExposureFromPoint(observer.id, 7, {5, 0, 100}, -1, -1), 0.0f) << "tested again";
    EXPECT_EQ(views.size(), 20u);
}

// A fall moves the body's parts on the same field and in the same stand
// stance. The test battle's units have no model, so a view tested afresh
// shows nothing, and one taken from the cache shows the parts cached.
TEST_F(Params, AFallingBodyIsSeenAfreshAndALyingOneFromTheCache)
{
    TactUnit& target = AddPlayerUnit(2, 2);
    TactUnit& observer = AddPlayerUnit(6, 6);
    TactUnitParams& params = *target.GetParams();
    const jrx::SVec3 firePoint{600.0f, 600.0f, 150.0f};
    constexpr int32_t kKey = 7;
    const SFieldId field = target.GetFieldId();
    const int32_t stance = target.GetStandStance();
    struct Case {
        int32_t fallState;
        bool earlierViewHolds;  // the views tested in the state before
        bool cachedViewHolds;   // the views tested in this state
    };
    // While falling or getting up, not even a view tested in that same state is reused. Lying and
    // normal reuse their own views, but not those left from the state before.
    const Case cases[] = {
        {CUnitFallMng::kNormal, true, true},  {CUnitFallMng::kFalling, false, false},
        {CUnitFallMng::kLying, false, true},  {CUnitFallMng::kGettingUp, false, false},
        {CUnitFallMng::kNormal, false, true},
    };
    const auto seen = [&] {
        // Both kinds of view are read each time and must agree, so one result can stand for the
        // two.
        const float fromEyes = params.GetExposure(observer.id, -1, -1);
        const float fromPoint = params.GetExposureFromPoint(observer.id, kKey, firePoint, -1, -1);
        EXPECT_EQ(fromEyes > 0.0f, fromPoint > 0.0f) << "the eyes' view and the point view alike";
        return fromPoint > 0.0f;
    };
    params.GetExposure(observer.id, -1, -1);
    params.GetExposureFromPoint(observer.id, kKey, firePoint, -1, -1);
    for (const Case& c : cases) {
        // The parts are set before the state changes, so these views belong to the previous state.
        // The first look tests them again if they no longer hold, and the second setting then
        // fills views that belong to the new state.
        SetCachedViews(target, TactUnitParams::kAllParts);
        target.GetFallMng()->fallState = c.fallState;
        EXPECT_EQ(seen(), c.earlierViewHolds) << "the views from before, in fall state " << c.fallState;
        SetCachedViews(target, TactUnitParams::kAllParts);
        EXPECT_EQ(seen(), c.cachedViewHolds) << "the views tested in fall state " << c.fallState;
        // With field, stance and fire point unchanged, only the fall state can have made a view
        // invalid.
        ASSERT_TRUE(target.GetFieldId() == field && target.GetStandStance() == stance) << "the same field and stance";
    }
}

}  // namespace
}  // namespace battletest
