// Choosing the six omni lights: inside before crossing, strongest first,
// slots kept by lights that stay chosen, emptied slots parked once, expiry.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/scene/LightData.h"

namespace jrx {
namespace {

// The box -100..100 on every axis as a frustum.
SFrustum BoxFrustum()
{
    SFrustum f{};
    const SVec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each normal points inwards and a point is inside where normal · p + 100 is not negative. For
    // the +x face, x = 95 gives -95 + 100 = 5.
    for (int i = 0; i < 6; ++i) f.planes[i] = {normals[i], 100.0f};
    return f;
}

const float kWhite[3] = {1.0f, 1.0f, 1.0f};

// Inside the box with a radius of 10 at x; its score grows with intensity.
int AddInside(DynamicLightList& list, float x, float intensity, int lifetime = 0)
{
    return list.Add(SVec3{x, 0.0f, 0.0f}, kWhite, intensity, 10.0f, lifetime);
}

// Crossing the box's +y face.
int AddCrossing(DynamicLightList& list, float intensity)
{
    // The sphere spans y from 85 to 105, so it straddles the face at 100 while its centre stays
    // inside.
    return list.Add(SVec3{0.0f, 95.0f, 0.0f}, kWhite, intensity, 10.0f, 0);
}

// Slots holding -1 are empty and left out. A set drops the slot order, so callers compare which
// lights were chosen and not where they sit.
std::set<int> ChosenIds(const DynamicLightList& list)
{
    std::set<int> ids;
    for (int j = 0; j < DynamicLightList::kSlotCount; ++j)
        if (list.GetSlotId(j) != -1) ids.insert(list.GetSlotId(j));
    return ids;
}

class DynamicLightTest : public ::testing::Test {
protected:
    // Reports whether the selection wrote to data. Both data and list persist between calls within
    // a test, which makes kept and rewritten slots distinguishable.
    bool Select()
    {
        bool changed = false;
        list.Select(&frustum, &data, &changed);
        return changed;
    }

    SFrustum frustum = BoxFrustum();
    SLightData data;
    DynamicLightList list;
};

TEST_F(DynamicLightTest, ChoosesInsideBeforeCrossingAndStrongestFirst)
{
    struct SCase {
        const char* what;
        std::vector<float> inside;    // intensities
        std::vector<float> crossing;  // intensities
        std::set<int> leftOut;        // ids in adding order, inside first
    } cases[] = {
        {"a seventh weaker light", {5, 6, 7, 8, 9, 10, 1}, {}, {6}},
        {"an inside light beats stronger crossing ones", {1}, {50, 60, 70, 80, 90, 40}, {6}},
        {"crossing lights fill up", {1, 2}, {3, 4, 5, 6, 7}, {2}},
        {"lights outside never count", {1}, {}, {}},
    };
    // Ids start at 0 in a fresh list. In the third case ids 0 and 1 are inside, leaving four slots
    // for the five crossing lights 2 to 6, so id 2 with the lowest intensity drops out.
    for (const SCase& c : cases) {
        DynamicLightList fresh;
        std::set<int> all;
        for (const float intensity : c.inside) all.insert(AddInside(fresh, 0.0f, intensity));
        for (const float intensity : c.crossing) all.insert(AddCrossing(fresh, intensity));
        // Stronger than the others but far outside the box, so only its position can exclude it.
        // Adding it last leaves the ids of the others unchanged.
        const int outside = fresh.Add(SVec3{500.0f, 0.0f, 0.0f}, kWhite, 100.0f, 10.0f, 0);
        fresh.Select(&frustum, &data, nullptr);
        std::set<int> expected;
        for (const int id : all)
            if (!c.leftOut.count(id)) expected.insert(id);
        EXPECT_EQ(ChosenIds(fresh), expected) << c.what;
        EXPECT_EQ(ChosenIds(fresh).count(outside), 0u) << c.what;
        EXPECT_EQ(data.omniCount, int(expected.size())) << c.what;
    }
}

TEST_F(DynamicLightTest, ChosenLightKeepsItsSlotWhenItsRankChanges)
{
    const int strong = AddInside(list, 10.0f, 5.0f);
    const int weak = AddInside(list, 20.0f, 1.0f);
    ASSERT_TRUE(Select());
    // With all slots empty the first selection fills them by rank, so the stronger light lands in
    // slot 0.
    const int strongSlot = 0, weakSlot = 1;
    ASSERT_EQ(list.GetSlotId(strongSlot), strong);
    ASSERT_EQ(list.GetSlotId(weakSlot), weak);
    // A stronger newcomer ranks first; the others keep their slots and
    // nothing is rewritten for them.
    data.omniPositions[strongSlot][0] = -1.0f;
    const int newcomer = AddInside(list, 30.0f, 9.0f);
    EXPECT_TRUE(Select());
    EXPECT_EQ(list.GetSlotId(strongSlot), strong);
    EXPECT_EQ(list.GetSlotId(weakSlot), weak);
    EXPECT_EQ(list.GetSlotId(2), newcomer);
    EXPECT_EQ(data.omniPositions[strongSlot][0], -1.0f) << "a kept light is not written again";
    EXPECT_EQ(data.omniPositions[2][0], 30.0f);
    EXPECT_FALSE(Select()) << "a steady set writes nothing";
}

TEST_F(DynamicLightTest, EmptiedSlotIsParkedOnce)
{
    AddInside(list, 10.0f, 1.0f, 50);
    ASSERT_TRUE(Select());
    EXPECT_EQ(data.omniColours[0][3], 1.0f);
    list.Expire(51);
    // The list is empty now, yet this counts as a change because the slot's old values have to be
    // overwritten. The next selection finds it parked and writes nothing.
    EXPECT_TRUE(Select());
    const float parked[4] = {0.0f, 0.0f, SLightData::kParkedZ, 0.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(data.omniPositions[0][i], parked[i]);
        EXPECT_EQ(data.omniColours[0][i], 0.0f);
    }
    EXPECT_EQ(data.omniCount, 0);
    EXPECT_FALSE(Select());
}

TEST_F(DynamicLightTest, ExpireKeepsALightUntilPastItsTime)
{
    // Expire also sets the time from which later lifetimes are counted, hence 1000 + 100 below.
    list.Expire(1000);
    AddInside(list, 0.0f, 1.0f, 100);  // expires at 1100
    AddInside(list, 0.0f, 1.0f, 0);    // never
    struct SCase {
        // The cases share one list, so times must rise. At exactly 1100 the light is still there;
        // at 1101 it is gone.
        int time;
        int left;
    } cases[] = {{1099, 2}, {1100, 2}, {1101, 1}, {1000000, 1}};
    for (const SCase& c : cases) {
        list.Expire(c.time);
        EXPECT_EQ(list.GetLightCount(), c.left) << c.time;
    }
}

TEST_F(DynamicLightTest, IdsAreNeverReused)
{
    const int first = AddInside(list, 0.0f, 1.0f, 10);
    list.Expire(100);
    ASSERT_EQ(list.GetLightCount(), 0);
    // Slots remember lights by id, so a reused id could make a new light pass for the one a slot
    // already holds.
    EXPECT_EQ(AddInside(list, 0.0f, 1.0f), first + 1);
}

TEST_F(DynamicLightTest, AttenuationFallsWithTheWholeRadiusOfAtLeastOne)
{
    struct SCase {
        float radius;
        // The factor is 9 / r², with r cut to a whole number and raised to at least 1. A radius of
        // 10.9 becomes 10 and gives 9 / 100 = 0.09, while 0.5 and 0 both become 1 and give 9,
        // which also avoids a division by zero.
        float factor;
    } cases[] = {{10.0f, 0.09f}, {10.9f, 0.09f}, {1.0f, 9.0f}, {0.5f, 9.0f}, {0.0f, 9.0f}};
    for (const SCase& c : cases) {
        DynamicLightList fresh;
        fresh.Add(SVec3{0.0f, 0.0f, 0.0f}, kWhite, 1.0f, c.radius, 0);
        fresh.Select(&frustum, &data, nullptr);
        EXPECT_FLOAT_EQ(data.omniPositions[0][3], c.factor) << c.radius;
    }
}

}  // namespace
}  // namespace jrx
