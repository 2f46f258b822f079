// The PARTICLE_CURRENT and PARTICLEGR_CURRENT blocks: what a running system
// or group writes of its particles and how a state is read back into an
// effect holding its definition.
#include <gtest/gtest.h>
#include <ode/ode.h>

#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/tests/scene/StreamRoundTrip.h"

namespace {

using streamtest::Read;
using streamtest::Write;

// The probe opens up the running state so a test can put a system in an exact situation by hand
// and look at it after a read. A written state carries no definition, so tests use MakeSystem for
// both sides: one system is filled and saved with SaveText, a second one with the same definition
// takes the text through LoadText, and the two are then compared field by field.
class CStateProbe : public jrx::CParticleSystem {
public:
    CStateProbe() : CParticleSystem(nullptr) {}
    using CParticleSystem::colors;
    using CParticleSystem::createdCount;
    using CParticleSystem::duration;
    using CParticleSystem::particles;
    using CParticleSystem::respawn;
    using CParticleSystem::time;
};

// Four particles of a second's life and mass 2, none created yet.
constexpr const char* kDefinition = "NUM_OF_PARTICLES 4\nLIFE_TIME 1000\nMASS 2\nEND_TIME_MS 5000\nRESPAWN TRUE\n";

std::unique_ptr<CStateProbe> MakeSystem(const std::string& definition = kDefinition)
{
    // Seeding on every call starts each system from the same random sequence, whatever ran before
    // it.
    jrx::SeedParticleRandom(3);
    const std::string text = "PARTICLE \"\"\n" + definition + "END_OF_PARTICLE\n";
    auto system = std::make_unique<CStateProbe>();
    jrx::CTextLoadStream stream(text.c_str(), text.size());
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand in
    // a function that returns a pointer. After a failed load the test goes on with the system as
    // it is.
    EXPECT_EQ(system->Load(stream), 0);
    return system;
}

// Particle i exactly as a state's PARTICLE block starts it, placed at `at`.
void MakeRestingParticle(CStateProbe& system, int i, const jrx::SVec3& at)
{
    // at() throws for an index outside the records; kDefinition makes four, so i runs from 0 to 3.
    jrx::SParticle& p = system.particles.at(size_t(i));
    p = jrx::SParticle{};
    p.matrix.SetIdentity();
    p.SetPosition(at);
    // Set system.time before calling this. A block that names no age takes the state's TIME, so a
    // record aged from an older clock would no longer be at rest.
    p.age = system.time;
    p.size = 1;
    p.life = 1000;
    // Life and inverse mass repeat kDefinition: LIFE_TIME 1000 and 1 / MASS 2 = 0.5. Change them
    // together, or the record stops matching what a block starts from.
    p.invMass = 0.5f;
    // Colours lie outside the record, 16 floats per particle: four corners of rgba. Particle 1
    // owns floats 16 to 31.
    for (int k = 0; k < 16; ++k) system.colors[16 * size_t(i) + size_t(k)] = 1.0f;
}

std::string SaveText(CStateProbe& system)
{
    // The first argument picks the format: false for text, true for binary. The result of
    // SaveState is checked inside the lambda, since the caller gets just the written characters.
    return Write(false, [&](jrx::CSaveStream& s) { EXPECT_EQ(system.SaveState(s), 0); });
}

int LoadText(CStateProbe& system, const std::string& text)
{
    // Hands back the result of LoadState unchecked, 0 or -1, because half of the callers expect a
    // failure.
    return Read(false, text, [&](jrx::CLoadStream& s) { return system.LoadState(s); });
}

// The words of `text` that are keywords (start with a letter).
std::vector<std::string> Keywords(const std::string& text)
{
    // Splitting at white space drops numbers, signs and quoted names by their first character.
    // TRUE is a letter word but a value, so it is taken out by name; a FALSE would still be
    // listed.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        if (std::isalpha(static_cast<unsigned char>(word[0])) && word != "TRUE") words.push_back(word);
    return words;
}

void ExpectSameParticle(const jrx::SParticle& a, const jrx::SParticle& b, const std::string& what)
{
    // Floats are compared exactly, not within a tolerance, so a text state has to be written with
    // enough digits to give back the same bits. The body pointer and the colours are not compared
    // here; tests that care about them do it themselves.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(a.matrix.m[k], b.matrix.m[k]) << what << " matrix " << k;
    EXPECT_EQ(a.velocity, b.velocity) << what;
    EXPECT_EQ(a.angularVelocity, b.angularVelocity) << what;
    EXPECT_EQ(a.angle, b.angle) << what;
    EXPECT_EQ(a.angleSpeed, b.angleSpeed) << what;
    EXPECT_EQ(a.age, b.age) << what;
    EXPECT_EQ(a.size, b.size) << what;
    EXPECT_EQ(a.colorDif, b.colorDif) << what;
    EXPECT_EQ(a.sizeDif, b.sizeDif) << what;
    EXPECT_EQ(a.homePosition, b.homePosition) << what;
    EXPECT_EQ(a.life, b.life) << what;
    EXPECT_EQ(a.invMass, b.invMass) << what;
    EXPECT_EQ(a.modelNum, b.modelNum) << what;
    EXPECT_EQ(a.contact, b.contact) << what;
}

TEST(ParticleStateTest, ParticleAtRestWritesOnlyItsIndexAndMatrix)
{
    std::unique_ptr<CStateProbe> system = MakeSystem();
    system->time = 40;
    system->createdCount = 1;
    // Called after time is set to 40, so the age of 40 equals the fresh value and needs no
    // keyword.
    MakeRestingParticle(*system, 0, {1, 2, 3});
    const std::string text = SaveText(*system);
    // Velocity, size, life, mass and colour all equal what a fresh block starts with and are left
    // out. One block is written for the one created particle, not one for each of the four
    // records.
    EXPECT_EQ(Keywords(text), (std::vector<std::string>{"PARTICLE_CURRENT", "TIME", "NPARTICLES", "PARTICLE", "MATRIX",
                                                        "END_OF_PARTICLE", "END_OF_PARTICLE_CURRENT"}))
        << text;

    std::unique_ptr<CStateProbe> back = MakeSystem();
    ASSERT_EQ(LoadText(*back, text), 0) << text;
    EXPECT_EQ(back->time, 40);
    // No duration was written, so the reading system keeps its own unset value of -1.
    EXPECT_EQ(back->duration, -1);
    ASSERT_EQ(back->createdCount, 1);
    ExpectSameParticle(back->particles[0], system->particles[0], "resting particle");
}

TEST(ParticleStateTest, EveryValueReadsBackInTextAndBinary)
{
    std::unique_ptr<CStateProbe> system = MakeSystem();
    system->time = 300;
    system->SetDuration(700);
    system->createdCount = 2;
    // Particle 0 stays at rest beside a fully changed particle 1, so one state holds both a block
    // of defaults and a block of explicit values.
    MakeRestingParticle(*system, 0, {0, 0, 0});
    jrx::SParticle& p = system->particles[1];
    // cos 30 is 0.8660254..., which has no short decimal form, so this matrix shows whether the
    // text keeps full precision.
    p.matrix.SetRotationDeg(30, {0, 0, 1});
    p.SetPosition({-5, 6.5f, 7});
    p.velocity = {1, -2, 3};
    p.angularVelocity = {0.5f, 0, 0};
    p.angle = 12;
    p.angleSpeed = -0.25f;
    p.age = 120;
    p.size = 3.5f;
    p.colorDif = 0.25f;
    p.sizeDif = 0.75f;
    p.homePosition = {9, 8, 7};
    p.life = 640;
    // A block's MASS is the mass itself, not its inverse. 0.25 stands for mass 4 and inverts both
    // ways without rounding.
    p.invMass = 0.25f;
    p.modelNum = 0;
    p.contact = true;
    // The same rgba goes to all four corners because a block's COLOR holds one colour for the
    // whole particle. Corner 2's green, for example, is float 16 + 4 * 2 + 1 = 25.
    const float rgba[4] = {0.5f, 0.25f, 1, 0.125f};
    for (int corner = 0; corner < 4; ++corner)
        for (int c = 0; c < 4; ++c) system->colors[16 + size_t(4 * corner + c)] = rgba[c];

    for (const bool binary : {false, true}) {
        const std::string bytes = Write(binary, [&](jrx::CSaveStream& s) { system->SaveState(s); });
        std::unique_ptr<CStateProbe> back = MakeSystem();
        ASSERT_EQ(Read(binary, bytes, [&](jrx::CLoadStream& s) { return back->LoadState(s); }), 0) << bytes;
        EXPECT_EQ(back->time, 300);
        EXPECT_EQ(back->duration, 700);
        ASSERT_EQ(back->createdCount, 2);
        for (int i = 0; i < 2; ++i)
            ExpectSameParticle(back->particles[size_t(i)], system->particles[size_t(i)], binary ? "binary" : "text");
        // Floats 16 to 31 are particle 1's corners, which ExpectSameParticle cannot see.
        const std::vector<float> corners(back->colors.begin() + 16, back->colors.begin() + 32);
        EXPECT_EQ(corners, std::vector<float>(system->colors.begin() + 16, system->colors.begin() + 32));
    }
}

TEST(ParticleStateTest, SystemWithoutParticlesWritesItsClockOnly)
{
    const struct {
        int duration;
        std::vector<std::string> keywords;
    } cases[] = {
        {-1, {"PARTICLE_CURRENT", "TIME", "NPARTICLES", "END_OF_PARTICLE_CURRENT"}},
        {250, {"PARTICLE_CURRENT", "TIME", "DURATION_TIME", "NPARTICLES", "END_OF_PARTICLE_CURRENT"}},
    };
    // TIME and NPARTICLES are written even when they are 0, while a duration of -1 means unset and
    // leaves DURATION_TIME out.
    for (const auto& c : cases) {
        std::unique_ptr<CStateProbe> system = MakeSystem();
        system->SetDuration(c.duration);
        EXPECT_EQ(Keywords(SaveText(*system)), c.keywords) << c.duration;
    }
}

TEST(ParticleStateTest, ReadingStoresValuesAndRejectsWhatTheSystemCannotHold)
{
    // A failed read is not rolled back: values stored before the bad word stay. "DURATION_TIME 50
    // NPARTICLES 5" returns -1, yet the duration is 50 and the count is still 0, as five particles
    // do not fit four records. Particle indices are checked against NPARTICLES, so with 2 created,
    // index 2 is already out of range.
    const struct {
        const char* what;
        const char* state;
        int result;
        int createdCount;
        int duration;
        bool respawn;
    } cases[] = {
        {"duration 0 stops respawning", "TIME 5 DURATION_TIME 0 NPARTICLES 1", 0, 1, 0, false},
        {"no duration keeps the one set", "TIME 5 NPARTICLES 2", 0, 2, 900, true},
        {"all four records", "NPARTICLES 4", 0, 4, 900, true},
        {"more particles than records", "DURATION_TIME 50 NPARTICLES 5", -1, 0, 50, true},
        {"negative count", "NPARTICLES -1", -1, 0, 900, true},
        {"index beyond the created ones", "NPARTICLES 2 PARTICLE 2 END_OF_PARTICLE", -1, 2, 900, true},
        {"negative index", "NPARTICLES 2 PARTICLE -1 END_OF_PARTICLE", -1, 2, 900, true},
        {"model beyond the part textures", "NPARTICLES 1 PARTICLE 0 MODEL_NUM 1 END_OF_PARTICLE", -1, 1, 900, true},
        {"negative model", "NPARTICLES 1 PARTICLE 0 MODEL_NUM -3 END_OF_PARTICLE", -1, 1, 900, true},
        {"model 0 without part textures", "NPARTICLES 1 PARTICLE 0 MODEL_NUM 0 END_OF_PARTICLE", 0, 1, 900, true},
        {"unknown particle keyword", "NPARTICLES 1 PARTICLE 0 SPEED 3 END_OF_PARTICLE", -1, 1, 900, true},
        {"definition keyword", "LIFE_TIME 5", -1, 0, 900, true},
        {"unterminated particle", "NPARTICLES 1 PARTICLE 0 MATRIX 1 0 0", -1, 1, 900, true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CStateProbe> system = MakeSystem();
        // 900 differs from the unset -1, so a row without DURATION_TIME can show that the reader
        // left the duration alone. Respawn starts as TRUE from the definition, which lets the row
        // with duration 0 show it being switched off.
        system->SetDuration(900);
        // The end keyword is always added, so in the unterminated row the matrix meets that word
        // where its fourth number should be.
        const std::string text = std::string("PARTICLE_CURRENT ") + c.state + " END_OF_PARTICLE_CURRENT";
        EXPECT_EQ(LoadText(*system, text), c.result) << c.what;
        EXPECT_EQ(system->createdCount, c.createdCount) << c.what;
        EXPECT_EQ(system->duration, c.duration) << c.what;
        EXPECT_EQ(system->respawn, c.respawn) << c.what;
    }
    // These break the outer frame and so bypass the wrapping above: a text that ends before its
    // closing keyword, for one, or one that lacks the opening keyword.
    for (const char* text : {"", "PARTICLE_CURRENT TIME 7", "NPARTICLES 1 END_OF_PARTICLE_CURRENT"}) {
        std::unique_ptr<CStateProbe> system = MakeSystem();
        EXPECT_EQ(LoadText(*system, text), -1) << '"' << text << '"';
    }
}

TEST(ParticleStateTest, ParticleBlockStartsFromAFreshRecord)
{
    std::unique_ptr<CStateProbe> system = MakeSystem();
    // Record 0 is made to look used, with a velocity, a contact and a changed colour, so that
    // leftovers would show after the read.
    system->createdCount = 1;
    system->particles[0].velocity = {4, 4, 4};
    system->particles[0].contact = true;
    system->colors[5] = 0.5f;
    ASSERT_EQ(LoadText(*system,
                       "PARTICLE_CURRENT TIME 60 NPARTICLES 1 PARTICLE 0 MASS 2 COLOR 0.5 0.5 0 1 "
                       "END_OF_PARTICLE END_OF_PARTICLE_CURRENT"),
              0);
    const jrx::SParticle& p = system->particles[0];
    EXPECT_EQ(p.invMass, 0.5f);
    EXPECT_EQ(p.velocity, (jrx::SVec3{0, 0, 0}));
    EXPECT_FALSE(p.contact);
    // The age comes from TIME 60 and the life from the definition's LIFE_TIME, neither of which
    // the block names.
    EXPECT_EQ(p.age, 60);
    EXPECT_EQ(p.life, 1000);
    EXPECT_EQ(p.size, 1.0f);
    EXPECT_EQ(p.matrix.m[0], 1.0f);
    const std::vector<float> corners(system->colors.begin(), system->colors.begin() + 16);
    EXPECT_EQ(corners, (std::vector<float>{0.5f, 0.5f, 0, 1, 0.5f, 0.5f, 0, 1, 0.5f, 0.5f, 0, 1, 0.5f, 0.5f, 0, 1}));
}

TEST(ParticleStateTest, RigidBodiesAreMadeAtTheRestoredPlaceAndSpeed)
{
    // Declared before the system and so destroyed after it; the pointer given to SetScene stays
    // valid for the system's whole life.
    jrx::UScene scene;
    std::unique_ptr<CStateProbe> system = MakeSystem(std::string(kDefinition) + "SHAPE 1\nRADIUS 10\n");
    system->SetScene(&scene);
    // Every particle is made at once, each with a body.
    system->Advance(10);
    ASSERT_EQ(system->createdCount, 4);
    // Record 1 must have a body now, or finding none after the read would prove nothing.
    ASSERT_NE(system->particles[1].body, nullptr);
    ASSERT_EQ(LoadText(*system,
                       "PARTICLE_CURRENT NPARTICLES 1 PARTICLE 0 VELOCITY 50 0 -100 "
                       "MATRIX 1 0 0 100 0 1 0 200 0 0 1 300 0 0 0 1 END_OF_PARTICLE "
                       "END_OF_PARTICLE_CURRENT"),
              0);
    const jrx::SParticle& p = system->particles[0];
    ASSERT_NE(p.body, nullptr);
    const dReal* position = dBodyGetPosition(p.body);
    // Bodies use units a hundred times larger than particles: a matrix position of 100 200 300
    // becomes 1 2 3, and a velocity of 50 becomes 0.5.
    EXPECT_NEAR(position[0], 1.0, 1e-6);
    EXPECT_NEAR(position[1], 2.0, 1e-6);
    EXPECT_NEAR(position[2], 3.0, 1e-6);
    const dReal* velocity = dBodyGetLinearVel(p.body);
    EXPECT_NEAR(velocity[0], 0.5, 1e-6);
    EXPECT_NEAR(velocity[2], -1.0, 1e-6);
    // The state holds one particle, so the bodies of records 1 to 3 must go, or they would keep
    // moving and colliding unseen.
    for (size_t i = 1; i < system->particles.size(); ++i)
        EXPECT_EQ(system->particles[i].body, nullptr) << "record " << i << " is no longer simulated";

    // A body cannot take a turn that is no rotation.
    for (const char* matrix : {"0 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", "2 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1",
                               "-1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", "nan 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"}) {
        // In turn the matrices are flattened (determinant 0), stretched (2), mirrored (-1) and not
        // a number. NaN makes ordered comparisons false, so a check that just looks for values out
        // of range would let it pass.
        const std::string text = std::string("PARTICLE_CURRENT NPARTICLES 1 PARTICLE 0 MATRIX ") + matrix +
                                 " END_OF_PARTICLE END_OF_PARTICLE_CURRENT";
        EXPECT_EQ(LoadText(*system, text), -1) << matrix;
    }
}

}  // namespace

namespace {

// Two inline members: sparks at once, smoke from 50 ms.
constexpr const char* kGroupText =
    "PARTICLEGR \"burst\"\n"
    "PARTICLE_GROUP PARTICLE \"sparks\" NUM_OF_PARTICLES 3 LIFE_TIME 400 END_TIME_MS 1000 "
    "START_VELOCITY 0 0 0 10 END_OF_PARTICLE END_OF_PARTICLE_GROUP\n"
    "PARTICLE_GROUP PARTICLE \"smoke\" NUM_OF_PARTICLES 2 LIFE_TIME 900 END_TIME_MS 1000 "
    "START_VELOCITY 0 0 0 -5 END_OF_PARTICLE START_TIME 50 END_OF_PARTICLE_GROUP\n"
    "END_OF_PARTICLEGR\n";

// Groups need a particle manager among the services, so the fixture installs one for the length of
// a test and MakeGroup builds equal groups from the same text and seed.
class ParticleGroupStateTest : public testing::Test {
protected:
    ParticleGroupStateTest() { jrx::SetParticleServices({nullptr, nullptr, nullptr, nullptr, &manager}); }
    // Runs before the manager member is destroyed, so the services never point at a dead manager.
    ~ParticleGroupStateTest() override { jrx::SetParticleServices({}); }

    std::unique_ptr<jrx::CParticleGroup> MakeGroup()
    {
        jrx::SeedParticleRandom(5);
        auto group = std::make_unique<jrx::CParticleGroup>(nullptr);
        jrx::CTextLoadStream stream(kGroupText, std::strlen(kGroupText));
        EXPECT_EQ(group->Load(stream), 0);
        // The tests index members 0 and 1 directly and rely on this count.
        EXPECT_EQ(group->GetMemberCount(), 2);
        return group;
    }

    jrx::ParticleManager manager{nullptr};
};

TEST_F(ParticleGroupStateTest, MembersReadBackInOrderInTextAndBinary)
{
    std::unique_ptr<jrx::CParticleGroup> group = MakeGroup();
    // 120 ms is past the smoke's start at 50 ms, so both members have particles to write.
    group->Advance(120);
    const std::string text = Write(false, [&](jrx::CSaveStream& s) { EXPECT_EQ(group->SaveState(s), 0); });
    // rfind with position 0 can match just at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(text.rfind("PARTICLEGR_CURRENT", 0), 0u) << "the group's lines are not indented:\n" << text;
    EXPECT_EQ(Keywords(text).back(), "END_OF_PARTICLEGR_CURRENT");

    for (const bool binary : {false, true}) {
        const std::string bytes = binary ? Write(true, [&](jrx::CSaveStream& s) { group->SaveState(s); }) : text;
        std::unique_ptr<jrx::CParticleGroup> back = MakeGroup();
        ASSERT_EQ(Read(binary, bytes, [&](jrx::CLoadStream& s) { return back->LoadState(s); }), 0) << bytes;
        EXPECT_EQ(back->GetElapsed(), group->GetElapsed());
        // A state names no member; the blocks are matched to the members by their order, sparks
        // first and smoke second.
        for (int m = 0; m < 2; ++m) {
            const jrx::CParticleSystem& saved = *group->GetMember(m).system;
            const jrx::CParticleSystem& read = *back->GetMember(m).system;
            EXPECT_EQ(read.GetTime(), saved.GetTime()) << "member " << m;
            ASSERT_EQ(read.GetCreatedCount(), saved.GetCreatedCount()) << "member " << m;
            // Without a created particle the loop below would pass without comparing anything.
            ASSERT_GT(saved.GetCreatedCount(), 0) << "member " << m;
            for (int i = 0; i < saved.GetCreatedCount(); ++i)
                ExpectSameParticle(read.GetParticles()[i], saved.GetParticles()[i], "member particle");
        }
    }
}

TEST_F(ParticleGroupStateTest, DamagedStatesFail)
{
    const std::string member = "PARTICLE_CURRENT TIME 3 NPARTICLES 0 END_OF_PARTICLE_CURRENT ";
    // The group insists on TIME, which a system's state may leave out, and on exactly one block
    // per member. In the failing row, 7 particles do not fit the sparks' 3 records, and that error
    // fails the whole group.
    const struct {
        const char* what;
        std::string text;
        int result;
    } cases[] = {
        {"both members", "PARTICLEGR_CURRENT TIME 9 " + member + member + "END_OF_PARTICLEGR_CURRENT", 0},
        {"no time", "PARTICLEGR_CURRENT " + member + member + "END_OF_PARTICLEGR_CURRENT", -1},
        {"a member short", "PARTICLEGR_CURRENT TIME 9 " + member + "END_OF_PARTICLEGR_CURRENT", -1},
        {"a member too many", "PARTICLEGR_CURRENT TIME 9 " + member + member + member + "END_OF_PARTICLEGR_CURRENT",
         -1},
        {"a failing member",
         "PARTICLEGR_CURRENT TIME 9 PARTICLE_CURRENT NPARTICLES 7 END_OF_PARTICLE_CURRENT " + member +
             "END_OF_PARTICLEGR_CURRENT",
         -1},
        {"unterminated", "PARTICLEGR_CURRENT TIME 9 " + member + member, -1},
        {"a system's state", member, -1},
    };
    for (const auto& c : cases) {
        // A new group for each row, since a failed read can leave part of its values behind.
        std::unique_ptr<jrx::CParticleGroup> group = MakeGroup();
        EXPECT_EQ(Read(false, c.text, [&](jrx::CLoadStream& s) { return group->LoadState(s); }), c.result) << c.what;
    }
}

}  // namespace
