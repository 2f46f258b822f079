// The particle manager: shared and private effects by file name, copies,
// giving effects back, files it refuses, and what it deletes at the end.
#include <cstdlib>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/tests/EffectFixture.h"

namespace particletest {
namespace {

// Every test starts with pm_smoke.par on disk, a system of 4 particles, and asks the inherited
// `particles` manager for effects by file name. The manager lists an effect as shared or private
// until its last reference is given back through Release, so tests compare pointers, reference
// counts and the lengths of both lists. The test of the manager's end and the fatal one build a
// manager of their own, because they need it to be destroyed or to stop the process.
class ParticleManagerTest : public ParticleTest {
protected:
    void SetUp() override { world.Write("pm_smoke.par", SystemText(4, 500)); }

    // A call that succeeds takes a reference, even inside an EXPECT, and needs its own Release.
    jrx::CBasicParticle* Shared(const char* name) { return particles.GetParticle(name, false, false); }
    // Zero means that neither list holds anything, members loaded by a group included.
    uint32_t Listed() const { return particles.GetSharedCount() + particles.GetPrivateCount(); }
};

TEST_F(ParticleManagerTest, SharedRequestsShareOneCountedEffectUntilItsLastRelease)
{
    jrx::CBasicParticle* first = Shared("pm_smoke.par");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), jrx::CBasicModel::kParticleSystem);
    EXPECT_STREQ(first->GetName(), "pm_smoke.par");
    EXPECT_STREQ(first->GetFileName(), "pm_smoke.par");
    // The second request hands out the listed effect and raises its count from 1 to 2.
    jrx::CBasicParticle* second = Shared("pm_smoke.par");
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(particles.FindShared("pm_smoke.par"), first);

    // Release takes the pointer by reference and clears it only when the last reference goes. Here
    // the count falls from 2 to 1, so `second` keeps its value; the release of `first` then
    // deletes the effect and sets `first` to null.
    EXPECT_TRUE(particles.Release(second));
    EXPECT_EQ(second, first) << "another holder remains";
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_TRUE(particles.Release(first));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(particles.GetSharedCount(), 0u);
    EXPECT_EQ(particles.FindShared("pm_smoke.par"), nullptr);
}

TEST_F(ParticleManagerTest, PrivateRequestsReadTheFileEveryTime)
{
    // The shared entry is taken first, so that a private request which wrongly looked through the
    // shared list would find it.
    jrx::CBasicParticle* shared = Shared("pm_smoke.par");
    jrx::CBasicParticle* first = particles.GetParticle("pm_smoke.par", true, false);
    // The file changes between the two private requests. The first effect keeps its 4 particles
    // and the second has 9, which proves that each request read the file itself.
    world.Write("pm_smoke.par", SystemText(9, 500));
    jrx::CBasicParticle* second = particles.GetParticle("pm_smoke.par", true, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, shared);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 1);
    EXPECT_EQ(static_cast<jrx::CParticleSystem*>(first)->GetNumParticles(), 4);
    EXPECT_EQ(static_cast<jrx::CParticleSystem*>(second)->GetNumParticles(), 9) << "read again";
    EXPECT_EQ(particles.GetPrivateCount(), 2u);
    EXPECT_EQ(shared->GetRefCount(), 1) << "the shared entry is not looked at";

    EXPECT_TRUE(particles.Release(first));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(particles.GetPrivateCount(), 1u);
    EXPECT_TRUE(particles.Release(second));
    EXPECT_TRUE(particles.Release(shared));
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(ParticleManagerTest, ACloneIsAFreshSharedEntryListedAfterTheFirst)
{
    jrx::CBasicParticle* first = Shared("pm_smoke.par");
    // Without live particles in the source, a created count of 0 in the copy would prove nothing.
    first->Advance(100);
    ASSERT_GT(static_cast<jrx::CParticleSystem*>(first)->GetCreatedCount(), 0);

    // The third argument asks for a copy: a second shared entry under the same name, with a count
    // of its own.
    jrx::CBasicParticle* copy = particles.GetParticle("pm_smoke.par", false, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_STREQ(copy->GetName(), "pm_smoke.par");
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(static_cast<jrx::CParticleSystem*>(copy)->GetCreatedCount(), 0) << "no live particles copied";
    EXPECT_EQ(static_cast<jrx::CParticleSystem*>(copy)->GetNumParticles(), 4);
    EXPECT_EQ(particles.GetSharedCount(), 2u);
    // This lookup also takes a reference, which is why the count is 2 below and `first` is
    // released twice at the end.
    EXPECT_EQ(Shared("pm_smoke.par"), first) << "the first entry is found first";
    EXPECT_EQ(first->GetRefCount(), 2);

    // AddRef(true) leaves the count of `first` alone and returns a separate effect in the private
    // list.
    jrx::CBasicParticle* privateCopy = first->AddRef(true);
    ASSERT_NE(privateCopy, nullptr);
    EXPECT_EQ(particles.GetPrivateCount(), 1u);
    // `effect` is a copy of each pointer, so Release clears the copy and not the outer variable.
    // `first` is listed twice for its two references and must not be used after the loop.
    for (jrx::CBasicParticle* effect : {first, first, copy, privateCopy}) EXPECT_TRUE(particles.Release(effect));
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(ParticleManagerTest, NamesDifferingInLetterCaseAreDifferentEffects)
{
    world.Write("PM_SMOKE.par", SystemText(2, 500));
    jrx::CBasicParticle* lower = Shared("pm_smoke.par");
    jrx::CBasicParticle* upper = Shared("PM_SMOKE.par");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(particles.GetSharedCount(), 2u);
    // A third spelling matches neither entry, so the lookup compares names exactly.
    EXPECT_EQ(particles.FindShared("Pm_Smoke.par"), nullptr);
    particles.Release(lower);
    particles.Release(upper);
}

TEST_F(ParticleManagerTest, TheKindComesFromTheHeaderOrTheFirstKeyword)
{
    // This group has no header line, so its first keyword has to tell the kind; pm_header.pgr
    // below carries the header as well.
    world.Write("pm_group.pgr",
                "PARTICLEGR \"\" PARTICLE_GROUP NAME \"pm_smoke.par\" END_OF_PARTICLE_GROUP "
                "END_OF_PARTICLEGR");
    world.Write("pm_header.pgr", "#!TXT#PARTICLEGR#\r\nPARTICLEGR \"\" END_OF_PARTICLEGR");
    jrx::CBasicParticle* system = Shared("pm_smoke.par");
    // The binary case is made by saving the loaded text system, so it needs no stored test data.
    ASSERT_EQ(system->SaveFile("pm_binary.par", true), 0);
    world.Forget("pm_binary.par");
    struct Case {
        const char* file;
        int kind;
    };
    for (const Case& c : {Case{"pm_smoke.par", jrx::CBasicModel::kParticleSystem},
                          Case{"pm_binary.par", jrx::CBasicModel::kParticleSystem},
                          Case{"pm_group.pgr", jrx::CBasicModel::kParticleGroup},
                          Case{"pm_header.pgr", jrx::CBasicModel::kParticleGroup}}) {
        SCOPED_TRACE(c.file);
        // A private request makes each case read its file. A shared one for pm_smoke.par would
        // return the `system` already listed and test no detection.
        jrx::CBasicParticle* effect = particles.GetParticle(c.file, true, false);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetKind(), c.kind);
        particles.Release(effect);
    }
    particles.Release(system);
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(ParticleManagerTest, FilesWithoutAnEffectGiveNullAndListNothing)
{
    struct Case {
        // A null `text` means that the file is not written at all, unlike the empty string, which
        // makes an empty file.
        const char* file;
        const char* text;
    };
    // The cases are a file that does not exist, another model type, no content, a negative
    // particle count, and a system and a group that end before their closing keyword. The cut
    // group has already named an existing member, so an empty list also shows that no member was
    // left behind.
    const Case cases[] = {
        {"pm_missing.par", nullptr},
        {"pm_model.par", "MODEL \"\" END_OF_MODEL"},
        {"pm_empty.par", ""},
        {"pm_damaged.par", "PARTICLE \"\" NUM_OF_PARTICLES -3 END_OF_PARTICLE"},
        {"pm_cut.par", "PARTICLE \"\" NUM_OF_PARTICLES 3"},
        {"pm_cutgroup.pgr", "PARTICLEGR \"\" PARTICLE_GROUP NAME \"pm_smoke.par\""},
    };
    for (const Case& c : cases)
        if (c.text) world.Write(c.file, c.text);
    for (const Case& c : cases) {
        for (const bool isPrivate : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + (isPrivate ? " private" : " shared"));
            EXPECT_EQ(particles.GetParticle(c.file, isPrivate, false), nullptr);
            EXPECT_EQ(Listed(), 0u);
        }
    }
    EXPECT_EQ(particles.GetParticle(nullptr, false, false), nullptr);
}

TEST_F(ParticleManagerTest, CloneCopiesSystemsAndGroupsOnly)
{
    EXPECT_EQ(particles.Clone(nullptr, true), nullptr);
    // The manager never listed this system, yet it can be copied; only the copy enters the private
    // list and has to be released.
    jrx::CParticleSystem outsider(world.models.get());
    outsider.SetName("pm_outsider");
    jrx::CBasicParticle* copy = particles.Clone(&outsider, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "pm_outsider");
    EXPECT_EQ(particles.GetPrivateCount(), 1u);
    particles.Release(copy);

    // An effect type that is neither a system nor a group. Cloning it must give null and must not
    // leave an entry in either list.
    class OtherEffect : public jrx::CBasicParticle {
    public:
        using CBasicParticle::CBasicParticle;
        int Restart() override { return 0; }
        jrx::CBasicModel* Clone(bool) override { return nullptr; }
    } other(world.models.get(), 18);
    EXPECT_EQ(particles.Clone(&other, false), nullptr);
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(ParticleManagerTest, ReleaseOfNullOrAForeignEffect)
{
    jrx::CBasicParticle* none = nullptr;
    // Releasing null counts as success, so callers need no test of their own.
    EXPECT_TRUE(particles.Release(none));
    jrx::CParticleSystem foreign(world.models.get());
    // The effect lives on the stack and is not in the manager's lists. Release must refuse it
    // without deleting it and leave the pointer as it was.
    jrx::CBasicParticle* pointer = &foreign;
    EXPECT_FALSE(particles.Release(pointer));
    EXPECT_EQ(pointer, &foreign);
}

TEST_F(ParticleManagerTest, MemoryReportHasTheManagerAndEveryListedEffect)
{
    world.Write("pm_group.pgr",
                "PARTICLEGR \"\" PARTICLE_GROUP NAME \"pm_smoke.par\" END_OF_PARTICLE_GROUP "
                "END_OF_PARTICLEGR");
    // One request lists two effects, the group and the member it names, so the report needs rows
    // for both besides the manager's own.
    jrx::CBasicParticle* group = Shared("pm_group.pgr");
    ASSERT_NE(group, nullptr);
    CMemoryStats stats;
    particles.ReportMemory(stats);
    for (const char* row : {"ParticleManager", "ParticleGrBase", "ParticleBase"})
        EXPECT_NE(stats.Find(row), nullptr) << row;
    particles.Release(group);
    EXPECT_EQ(Listed(), 0u) << "the group gave its member back";
}

TEST_F(ParticleManagerTest, EffectsStillListedAreDeletedWithTheManagerAndNamed)
{
    // Order matters: the manager dies at the end of the inner block, while `facility` still exists
    // to pass its messages to `log`, and `log` is read after that.
    KeptLog log;
    tvk::LogFacility facility(&log, PrintReport, "test", nullptr);
    world.Write("pm_group.pgr",
                "PARTICLEGR \"\" PARTICLE_GROUP NAME \"pm_smoke.par\" END_OF_PARTICLE_GROUP "
                "PARTICLE_GROUP " +
                    SystemText(2, 100) + " END_OF_PARTICLE_GROUP END_OF_PARTICLEGR");
    {
        jrx::ParticleManager manager(world.models.get());
        ASSERT_NE(manager.GetParticle("pm_smoke.par", false, false), nullptr);
        ASSERT_NE(manager.GetParticle("pm_group.pgr", true, false), nullptr);
        // The named member counts as private although pm_smoke.par is already listed as shared: a
        // private group loads members of its own.
        ASSERT_EQ(manager.GetPrivateCount(), 3u) << "the group and its two members";
    }
    // Four effects are listed at the end, one shared and three private, but just two lines are
    // expected, the group's first. Comparing the whole vector fixes their number and order.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ParticleManager: effect pm_group.pgr was never released\n",
                                                   "ParticleManager: effect pm_smoke.par was never released\n"}));
}

// Runs in the child process of EXPECT_EXIT. It exits with 1 when the effect does not load and with
// 0 when Release returns, so neither can be mistaken for the expected code 66.
void ReleaseSharedPrivateEffect(const char* file)
{
    tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
    jrx::ParticleManager manager(nullptr);
    jrx::CBasicParticle* effect = manager.GetParticle(file, true, false);
    if (!effect) std::exit(1);
    // AddRef(false) raises the count of the private effect to 2, the state that Release must treat
    // as fatal.
    effect->AddRef(false);
    manager.Release(effect);
    std::exit(0);
}

TEST_F(ParticleManagerTest, ReleasingAPrivateEffectHeldTwiceIsFatal)
{
    // Both the exit code and the message on the child's error output have to match.
    EXPECT_EXIT(ReleaseSharedPrivateEffect("pm_smoke.par"), testing::ExitedWithCode(66),
                "ParticleManager: nonsharable file pm_smoke.par shared!");
}

}  // namespace
}  // namespace particletest
