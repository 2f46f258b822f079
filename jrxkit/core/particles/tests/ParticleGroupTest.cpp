// Particle groups: start times, finishing, boxes and matrices of members,
// PARTICLEGR files written back as read, copies and damaged files.
#include <memory>
#include <string>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/tests/EffectFixture.h"

namespace particletest {
namespace {

// The spaces around `body` belong to the wrapper, so callers may leave them off; the newline
// separates one member from the next.
std::string Member(const std::string& body) { return "PARTICLE_GROUP " + body + " END_OF_PARTICLE_GROUP\n"; }
// `head` is joined on without a separator and must end in a space, as "MAXIMAL_STEP 50 " does.
std::string GroupText(const std::string& members, const std::string& head = "")
{
    return "PARTICLEGR \"\" " + head + members + "END_OF_PARTICLEGR\n";
}

// A translation by (x, y, z) as TRANSF_MATRIX lists it, row by row.
std::string Translation(float x, float y, float z)
{
    // The offset is the fourth number of each row: x = 10 gives "1 0 0 10.000000 0 1 0 ...". The
    // space at the end lets further keywords follow.
    return "TRANSF_MATRIX 1 0 0 " + std::to_string(x) + " 0 1 0 " + std::to_string(y) + " 0 0 1 " + std::to_string(z) +
           " 0 0 0 1 ";
}

const char* const kIdentity = "TRANSF_MATRIX 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";

// Groups come in two ways: Load goes through the particle manager, which then counts the group as
// private along with its members, and Read fills a group owned by the test, where only the member
// systems are counted.
class ParticleGroupTest : public ParticleTest {
protected:
    // Three particles and a run of 400 ms; the tests below reckon with that end time.
    void SetUp() override { world.Write("pg_spark.par", SystemText(3, 400)); }

    // The group of `text` read through the manager as a private effect.
    jrx::CParticleGroup* Load(const std::string& text)
    {
        // Each call overwrites the same file. The caller has to give the effect back with
        // particles.Release, or the private count does not return to 0. A failed read comes back
        // as null, which the callers check.
        world.Write("pg_group.pgr", text);
        jrx::CBasicParticle* effect = particles.GetParticle("pg_group.pgr", true, false);
        if (effect && effect->GetKind() != jrx::CBasicModel::kParticleGroup) ADD_FAILURE() << "not a group";
        return static_cast<jrx::CParticleGroup*>(effect);
    }
    // A group read from `text` into a new object, with the reader's answer.
    std::unique_ptr<jrx::CParticleGroup> Read(const std::string& text, int& result)
    {
        // The unique_ptr deletes the group, so its member systems are gone from the manager's
        // count once it leaves scope.
        auto group = std::make_unique<jrx::CParticleGroup>(world.models.get(), &particles);
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        result = group->Load(*stream);
        return group;
    }
    static int TimeOf(const jrx::CParticleGroup& group, int member)
    {
        return group.GetMember(member).system->GetTime();
    }
};

TEST_F(ParticleGroupTest, NewGroupIsAnEmptyFinishedEffect)
{
    jrx::CParticleGroup group(world.models.get(), &particles);
    EXPECT_EQ(group.GetKind(), 146);
    // 146 is 0x92, that is 0x80 + 0x10 + 0x02, so both bits of 0x12 are set.
    EXPECT_EQ(group.GetKind() & 0x12, 0x12);
    EXPECT_TRUE(group.GetBoxMax() == (jrx::SVec3{10, 10, 10}));
    EXPECT_TRUE(group.GetBoxMin() == (jrx::SVec3{-10, -10, -10}));
    EXPECT_EQ(group.GetMemberCount(), 0);
    // With no members there is none left to wait for.
    EXPECT_TRUE(group.IsFinished());
    EXPECT_EQ(group.GetEmitterMatrix(), nullptr);
    EXPECT_EQ(group.GetWorldMatrix(), nullptr);
}

TEST_F(ParticleGroupTest, MembersStartWhenGroupTimePassesTheirStartTime)
{
    struct Case {
        const char* head;
        std::vector<int> steps;
        std::vector<int> memberTimes;
        std::vector<int> elapsed;
    };
    // Member 0 starts at 100 and receives only the time beyond that. Steps of 60 and 60 reach 120,
    // so it runs 20, not 60. With a maximal step of 50, each 60 counts as 50: at 100 the start
    // time is reached but not passed, and at 150 the member has run 50. Landing on 100 exactly
    // likewise gives 0, and one more millisecond gives 1.
    const Case cases[] = {
        {"", {60, 60}, {0, 20}, {60, 120}},
        {"MAXIMAL_STEP 50 ", {60, 60, 60}, {0, 0, 50}, {50, 100, 150}},
        {"", {100, 1}, {0, 1}, {100, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + std::to_string(c.steps.size()) + " steps");
        jrx::CParticleGroup* group =
            Load(GroupText(Member("NAME \"pg_spark.par\" START_TIME 100") + Member("NAME \"pg_spark.par\""), c.head));
        ASSERT_NE(group, nullptr);
        int total = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            group->Advance(c.steps[i]);
            // Repeats the group's own clipping: 60 with a maximal step of 50 adds 50, and a
            // maximal step of 0 means no limit.
            total += std::min(c.steps[i], group->GetMaximalStep() > 0 ? group->GetMaximalStep() : c.steps[i]);
            EXPECT_EQ(TimeOf(*group, 0), c.memberTimes[i]) << "step " << i;
            EXPECT_EQ(TimeOf(*group, 1), std::min(total, 400)) << "a member without start time runs at once";
            EXPECT_EQ(group->GetElapsed(), c.elapsed[i]);
        }
        group->Restart();
        EXPECT_EQ(group->GetElapsed(), 0);
        jrx::CBasicParticle* effect = group;
        particles.Release(effect);
    }
    EXPECT_EQ(particles.GetPrivateCount(), 0u);
}

TEST_F(ParticleGroupTest, FinishesWhenEveryMemberHasAndFinishedMembersStop)
{
    world.Write("pg_long.par", SystemText(3, 900));
    // The members end at 400 and at 50 + 900 = 950. The steps below bring the group to 200 (both
    // running), 450 (the first finished), 850 (the second at 800 of 900) and 950 (both finished).
    jrx::CParticleGroup* group =
        Load(GroupText(Member("NAME \"pg_spark.par\"") + Member("NAME \"pg_long.par\" START_TIME 50")));
    ASSERT_NE(group, nullptr);
    group->Advance(200);
    EXPECT_FALSE(group->IsFinished());
    EXPECT_GT(group->CountPrimitives(), 0);
    group->Advance(250);
    EXPECT_TRUE(group->GetMember(0).system->IsFinished());
    EXPECT_FALSE(group->IsFinished());
    EXPECT_EQ(group->CountPrimitives(), group->GetMember(1).system->CountPrimitives()) << "finished members left out";
    group->Advance(400);
    EXPECT_FALSE(group->IsFinished()) << "the late member still has 100 ms";
    group->Advance(100);
    EXPECT_TRUE(group->IsFinished());
    EXPECT_EQ(group->CountPrimitives(), 0);
    jrx::CBasicParticle* effect = group;
    particles.Release(effect);
}

TEST_F(ParticleGroupTest, BoxIsTheUnionOfTheStartBoxAndTheMembersTransformedBoxes)
{
    struct Case {
        const char* name;
        std::string members;
        jrx::SVec3 max;
        jrx::SVec3 min;
    };
    // A union never shrinks below the start box of -10 .. 10. In the last case the box of -1 .. 1
    // moved by (100, 0, -50) reaches from (99, -1, -51) to (101, 1, -49), so only x max and z min
    // grow.
    const Case cases[] = {
        {"members inside the start box",
         Member(SystemText(1, 100, "BOUNDBOX 5 5 5 -5 -5 -5")),
         {10, 10, 10},
         {-10, -10, -10}},
        {"a larger member", Member(SystemText(1, 100, "BOUNDBOX 30 2 2 -1 -1 -40")), {30, 10, 10}, {-10, -10, -40}},
        {"a moved member",
         Member(SystemText(1, 100, "BOUNDBOX 1 1 1 -1 -1 -1") + Translation(100, 0, -50)) +
             Member(SystemText(1, 100, "BOUNDBOX 1 1 1 -1 -1 -1")),
         {101, 10, 10},
         {-10, -10, -51}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        const std::unique_ptr<jrx::CParticleGroup> group = Read(GroupText(c.members), result);
        ASSERT_EQ(result, 0);
        EXPECT_TRUE(group->GetBoxMax() == c.max);
        EXPECT_TRUE(group->GetBoxMin() == c.min);
    }
}

TEST_F(ParticleGroupTest, WorldMatricesPlaceMembersInTheGroupsFrame)
{
    int result = -1;
    const std::unique_ptr<jrx::CParticleGroup> group =
        Read(GroupText(Member(SystemText(1, 100) + Translation(10, 0, 0)) + Member(SystemText(1, 100))), result);
    ASSERT_EQ(result, 0);
    const jrx::CParticleSystem& moved = *group->GetMember(0).system;
    const jrx::CParticleSystem& plain = *group->GetMember(1).system;
    ASSERT_NE(moved.GetWorldMatrix(), nullptr) << "the transform is the member's matrix after reading";
    EXPECT_TRUE(moved.GetWorldMatrix()->GetTranslation() == (jrx::SVec3{10, 0, 0}));
    EXPECT_EQ(plain.GetWorldMatrix(), nullptr);

    jrx::SMat4_4 turn;
    turn.SetRotationDeg(90, {0, 0, 1});
    turn.SetTranslation({0, 0, 5});
    group->SetWorldMatrix(&turn);
    ASSERT_NE(group->GetWorldMatrix(), nullptr);
    EXPECT_NE(group->GetWorldMatrix(), &turn) << "the group keeps a copy";
    // The group's emitter matrix is the first member's world matrix itself, not a copy.
    EXPECT_EQ(group->GetEmitterMatrix(), moved.GetWorldMatrix());
    // The member's offset (10, 0, 0) is turned by 90 degrees to (0, 10, 0), then moved by the
    // group's (0, 0, 5).
    const jrx::SVec3 at = moved.GetWorldMatrix()->GetTranslation();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 10, 1e-4f) << "the offset turns with the group";
    EXPECT_NEAR(at.z, 5, 1e-4f);
    ASSERT_NE(plain.GetWorldMatrix(), nullptr);
    EXPECT_TRUE(plain.GetWorldMatrix()->GetTranslation() == (jrx::SVec3{0, 0, 5}));

    // Clearing the group's matrix takes the matrix away from members without a transform. The
    // others hold on to the last combined one, so y stays 10 and does not go back to the offset as
    // read.
    group->SetWorldMatrix(nullptr);
    EXPECT_EQ(group->GetWorldMatrix(), nullptr);
    EXPECT_EQ(plain.GetWorldMatrix(), nullptr);
    ASSERT_NE(moved.GetWorldMatrix(), nullptr) << "members with a transform keep theirs";
    EXPECT_NEAR(moved.GetWorldMatrix()->GetTranslation().y, 10, 1e-4f);

    const jrx::SMat4_4 lift(0.0f, 0.0f, 3.0f);
    // Multiplying a group that has no matrix leaves the factor itself as the result, as if it
    // began at the identity. A null factor changes nothing.
    group->MultiplyWorldMatrix(&lift);
    ASSERT_NE(group->GetWorldMatrix(), nullptr);
    EXPECT_TRUE(group->GetWorldMatrix()->GetTranslation() == (jrx::SVec3{0, 0, 3}));
    ASSERT_NE(plain.GetWorldMatrix(), nullptr);
    EXPECT_TRUE(plain.GetWorldMatrix()->GetTranslation() == (jrx::SVec3{0, 0, 3}));
    group->MultiplyWorldMatrix(nullptr);
    EXPECT_TRUE(group->GetWorldMatrix()->GetTranslation() == (jrx::SVec3{0, 0, 3}));
}

TEST_F(ParticleGroupTest, WrittenBackAsRead)
{
    const std::string text =
        GroupText(Member("NAME \"pg_spark.par\" START_TIME 100") + Member(SystemText(2, 300) + kIdentity) +
                      Member(SystemText(5, 200) + Translation(4, 0, 0) + "START_TIME 0"),
                  "MAXIMAL_STEP 70 ");
    jrx::CParticleGroup* group = Load(text);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMemberCount(), 3);
    const std::string saved = Saved(*group);
    // rfind with position 0 only tests whether the text begins with the header.
    EXPECT_EQ(saved.rfind("#!TXT#PARTICLEGR#", 0), 0u) << saved;
    EXPECT_EQ(Count(saved, "NAME \"pg_spark.par\""), 1) << saved;
    // Three members with an opening and a closing keyword each make 6. Only the translation of the
    // third member and the start time of 100 survive as optional entries.
    EXPECT_EQ(Count(saved, "PARTICLE_GROUP"), 6) << saved;
    EXPECT_EQ(Count(saved, "PARTICLE \"\""), 2) << "inline members stay inline\n" << saved;
    EXPECT_EQ(Count(saved, "TRANSF_MATRIX"), 1) << "the identity is not written\n" << saved;
    EXPECT_EQ(Count(saved, "START_TIME "), 1) << "a start time of 0 is not written\n" << saved;
    EXPECT_EQ(Count(saved, "MAXIMAL_STEP 70"), 1) << saved;

    // Read again, it writes the same text.
    jrx::CParticleGroup* again = Load(saved);
    ASSERT_NE(again, nullptr);
    // The comparison is with the saved text, not the hand-written one, because saving drops the
    // identity matrix and the zero start time.
    EXPECT_EQ(Saved(*again), saved);
    EXPECT_EQ(again->GetMember(2).system->GetNumParticles(), 5);
    EXPECT_TRUE(again->GetMember(2).system->GetWorldMatrix()->GetTranslation() == (jrx::SVec3{4, 0, 0}));
    for (jrx::CBasicParticle* effect :
         {static_cast<jrx::CBasicParticle*>(group), static_cast<jrx::CBasicParticle*>(again)})
        particles.Release(effect);
    EXPECT_EQ(particles.GetPrivateCount(), 0u);
}

TEST_F(ParticleGroupTest, CopiesAreFreshGroupsWithTheSameMembers)
{
    jrx::CParticleGroup* group = Load(GroupText(Member("NAME \"pg_spark.par\" START_TIME 30 " + Translation(0, 7, 0)) +
                                                Member(SystemText(2, 300, "BOUNDBOX 40 1 1 -1 -1 -1"))));
    ASSERT_NE(group, nullptr);
    group->Advance(100);
    // AddRef(true) answers with a separate group, not a second reference to this one. The original
    // has been advanced first, so that the copy's unused systems can be told from it.
    jrx::CBasicParticle* effect = group->AddRef(true);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetKind(), jrx::CBasicModel::kParticleGroup);
    auto* copy = static_cast<jrx::CParticleGroup*>(effect);
    EXPECT_STREQ(copy->GetName(), "pg_group.pgr");
    ASSERT_EQ(copy->GetMemberCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const jrx::SParticleGroupMember& from = group->GetMember(i);
        const jrx::SParticleGroupMember& to = copy->GetMember(i);
        EXPECT_NE(to.system, from.system);
        EXPECT_EQ(to.system->GetCreatedCount(), 0);
        EXPECT_GT(from.system->GetCreatedCount(), 0);
        EXPECT_EQ(to.startTime, from.startTime);
        EXPECT_EQ(to.hasTransform, from.hasTransform);
        EXPECT_EQ(to.transform != nullptr, from.transform != nullptr);
        // Only the first member has a transform, so the second passes with null on both sides.
        if (from.transform) {
            EXPECT_NE(to.transform.get(), from.transform.get()) << "a copy of its own";
        }
    }
    EXPECT_TRUE(copy->GetMember(0).system->GetWorldMatrix()->GetTranslation() == (jrx::SVec3{0, 7, 0}));
    // The group's clock is carried over, although the copied systems have not created anything
    // yet.
    EXPECT_EQ(copy->GetElapsed(), 100);
    EXPECT_TRUE(copy->GetBoxMax() == group->GetBoxMax());
    EXPECT_EQ(Saved(*copy), Saved(*group)) << "named and inline members are written as before";
    // Two groups with two member systems each: 2 x (1 + 2) = 6.
    EXPECT_EQ(particles.GetPrivateCount(), 6u);
    particles.Release(effect);
    effect = group;
    particles.Release(effect);
    EXPECT_EQ(particles.GetPrivateCount(), 0u);
}

TEST_F(ParticleGroupTest, DamagedGroupsFailAndKeepWhatWasReadBefore)
{
    world.Write("pg_other.pgr", GroupText(Member("NAME \"pg_spark.par\"")));
    // This file names itself as its member, so reading it must fail and not go on without end.
    world.Write("pg_self.pgr", GroupText(Member("NAME \"pg_self.pgr\"")));
    struct Case {
        const char* name;
        std::string text;
        int members;
    };
    // `members` is the number of members completed before the damage. A stray keyword or missing
    // end after a whole member leaves 1. A member broken off half-way is dropped together with its
    // system, as in the cut matrix, whose name had already been read.
    const Case cases[] = {
        {"another first keyword", "PARTICLE_GROUP", 0},
        {"a keyword out of place", GroupText(Member("NAME \"pg_spark.par\"") + "START_TIME 4 "), 1},
        {"a member without a system", GroupText(Member("START_TIME 20")), 0},
        {"an inline member that fails", GroupText(Member("PARTICLE \"\" NUM_OF_PARTICLES -1 END_OF_PARTICLE")), 0},
        {"a name that cannot be read", GroupText(Member("NAME \"pg_missing.par\"")), 0},
        {"a name of a group", GroupText(Member("NAME \"pg_other.pgr\"")), 0},
        {"a name of itself", GroupText(Member("NAME \"pg_self.pgr\"")), 0},
        {"a member keyword out of place", GroupText(Member("NAME \"pg_spark.par\" PARTICLEGR")), 0},
        {"a cut matrix", "PARTICLEGR \"\" PARTICLE_GROUP NAME \"pg_spark.par\" TRANSF_MATRIX 1 0 0", 0},
        {"no end", "PARTICLEGR \"\" " + Member("NAME \"pg_spark.par\""), 1},
        {"nothing", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at the value for success, the opposite of what is expected.
        int result = 0;
        {
            // The inner scope destroys the group before the last count, which shows that the
            // members it kept are released with it.
            const std::unique_ptr<jrx::CParticleGroup> group = Read(c.text, result);
            EXPECT_EQ(result, -1);
            EXPECT_EQ(group->GetMemberCount(), c.members);
            EXPECT_EQ(particles.GetPrivateCount(), uint32_t(c.members)) << "no member system left behind";
        }
        EXPECT_EQ(particles.GetPrivateCount(), 0u);
    }
}

}  // namespace
}  // namespace particletest
