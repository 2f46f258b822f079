/*
 * Checks a spring that holds two descriptions of itself at a given mass: stiffness K with damper
 * constant C, and rigidity with a damping ratio. The tests change one value through a constructor,
 * a setter or a text block and mostly let ExpectConsistent confirm that the other pair followed.
 * The flag kcPrimary decides which pair survives a change of mass and which pair is written out.
 * Write and Read work on streams in memory, so a spring can be compared with its own text.
 */
#include "anim/ragdoll/Spring.h"

#include <cmath>
#include <string>

#include "anim/ragdoll/PhysConstants.h"
#include "anim/tests/AnimTestUtil.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using phys::kPhysGravity;

std::string Write(const CSpring& spring)
{
    jrx::CMemSaveStream stream(false);
    spring.Write(stream);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

int Read(CSpring& spring, const std::string& text)
{
    // The stream lives only until this function returns, and the caller's text outlives it.
    std::unique_ptr<jrx::CLoadStream> stream(
        jrx::CLoadStream::CreateLoadStream(text.c_str(), static_cast<int>(text.size())));
    return spring.Read(*stream);
}

// Both parametrisations describe the same spring at its mass.
void ExpectConsistent(const CSpring& s)
{
    const float m = s.GetMass();
    // Rigidity is the distance the mass sags under gravity at rest, from K * r = g * m. The
    // tolerance scales with K, so it is a relative one.
    EXPECT_NEAR(s.GetK(), kPhysGravity * m / s.GetRigidity(), 1e-6f * s.GetK());
    // A damping of 1 is critical damping. The small term added to C keeps the tolerance above zero
    // for an undamped spring.
    EXPECT_NEAR(s.GetC(), 2.0f * s.GetDamping() * std::sqrt(m * s.GetK()), 1e-5f * (s.GetC() + 1e-6f));
}

TEST(Spring, DefaultAndMassConstructors)
{
    const CSpring plain;
    EXPECT_EQ(plain.GetK(), 1.0f);
    EXPECT_EQ(plain.GetC(), 0.0f);
    // With K and the mass both 1, g * m / K is just g.
    EXPECT_EQ(plain.GetRigidity(), kPhysGravity);
    EXPECT_EQ(plain.GetMass(), 1.0f);
    EXPECT_TRUE(plain.kcPrimary);

    // The arguments are mass, rigidity and damping, and this constructor makes that pair the
    // primary one.
    const CSpring hit(50.0f, 3.0f, 0.1f);
    EXPECT_FALSE(hit.kcPrimary);
    EXPECT_FLOAT_EQ(hit.GetK(), kPhysGravity * 50.0f / 3.0f);
    EXPECT_FLOAT_EQ(hit.GetC(), 2.0f * 0.1f * std::sqrt(50.0f * hit.GetK()));

    jrx::SMat3_3 inertia;
    inertia.SetIdentity();
    inertia.m[0] = 4.0f;
    inertia.m[4] = 9.0f;
    const CSpring angular(inertia, jrx::SVec3{0.0f, 1.0f, 0.0f}, 2.0f, 0.5f);
    // The mass is the moment about the given axis. The diagonal is 4, 9, 1, so y picks 9 and a
    // wrong axis would show.
    EXPECT_FLOAT_EQ(angular.GetMass(), 9.0f);
    ExpectConsistent(angular);
}

TEST(Spring, EverySetterKeepsBothPairsConsistentUnderEitherPrimary)
{
    for (const bool kc : {true, false}) {
        CSpring s(2.0f, 1.5f, 0.3f);
        // Set directly, because the constructor leaves the flag false. Setting it changes no
        // value, as both pairs already agree.
        s.kcPrimary = kc;
        s.SetK(0.02f);
        ExpectConsistent(s);
        s.SetC(0.01f);
        ExpectConsistent(s);
        s.SetRigidity(0.7f);
        ExpectConsistent(s);
        s.SetDamping(0.8f);
        ExpectConsistent(s);
        // Taken just before the mass goes from 2 to 8, so every factor of 4 below is the ratio of
        // the masses.
        const float k = s.GetK(), c = s.GetC(), r = s.GetRigidity(), d = s.GetDamping();
        s.SetMass(8.0f);
        ExpectConsistent(s);
        if (kc) {
            EXPECT_EQ(s.GetK(), k);
            EXPECT_EQ(s.GetC(), c);
            // With K fixed, g * m / K grows with the mass.
            EXPECT_FLOAT_EQ(s.GetRigidity(), 4.0f * r);
        } else {
            EXPECT_EQ(s.GetRigidity(), r);
            EXPECT_EQ(s.GetDamping(), d);
            // With rigidity fixed it is K that grows with the mass.
            EXPECT_FLOAT_EQ(s.GetK(), 4.0f * k);
        }
        EXPECT_EQ(s.kcPrimary, kc);
    }
}

TEST(Spring, SettersIgnoreValuesOutOfRange)
{
    CSpring s(2.0f, 1.5f, 0.3f);
    const CSpring before = s;
    s.SetRigidity(0.0f);
    s.SetRigidity(-1.0f);
    s.SetMass(0.0f);
    s.SetK(-1.0f);
    s.SetC(-1.0f);
    s.SetDamping(-1.0f);
    EXPECT_EQ(s.GetK(), before.GetK());
    EXPECT_EQ(s.GetC(), before.GetC());
    EXPECT_EQ(s.GetRigidity(), before.GetRigidity());
    EXPECT_EQ(s.GetMass(), before.GetMass());
    // Zero is a valid C, damping and K, while rigidity and mass above must be greater than zero.
    s.SetC(0.0f);
    EXPECT_EQ(s.GetC(), 0.0f);
    s.SetDamping(0.0f);
    EXPECT_EQ(s.GetDamping(), 0.0f);
    s.SetK(0.0f);
    EXPECT_EQ(s.GetK(), 0.0f);
}

TEST(Spring, BlockCombinations)
{
    // Only the block with K and C makes that pair primary. The mix of K and RIGIDITY ends with the
    // stiffness given by K, yet leaves the flag false.
    const struct {
        const char* body;
        bool kcPrimary;
        float k;
        float rigidity;
    } cases[] = {
        {"K 2 C 0.5", true, 2.0f, kPhysGravity * 4.0f / 2.0f},
        {"RIGIDITY 0.5 DAMPING 1", false, kPhysGravity * 4.0f / 0.5f, 0.5f},
        // Rigidity applies first and the stiffness last: K wins.
        {"K 3 RIGIDITY 0.5", false, 3.0f, kPhysGravity * 4.0f / 3.0f},
        {"DAMPING 0.2 RIGIDITY 2 DAMPING 1", false, kPhysGravity * 4.0f / 2.0f, 2.0f},
    };
    for (const auto& c : cases) {
        // The expected values in the table assume this mass of 4. The blocks give no mass, so Read
        // has to work with the one the spring already has.
        CSpring s(4.0f, 1.0f, 0.0f);
        ASSERT_EQ(Read(s, std::string("BEGIN_SPRING ") + c.body + " END_SPRING"), 0) << c.body;
        EXPECT_EQ(s.kcPrimary, c.kcPrimary) << c.body;
        EXPECT_FLOAT_EQ(s.GetK(), c.k) << c.body;
        EXPECT_FLOAT_EQ(s.GetRigidity(), c.rigidity) << c.body;
        ExpectConsistent(s);
    }

    // K and C read: a new mass keeps them.
    CSpring kc(4.0f, 1.0f, 0.0f);
    ASSERT_EQ(Read(kc, "BEGIN_SPRING K 2 C 0.5 END_SPRING"), 0);
    kc.SetMass(10.0f);
    EXPECT_EQ(kc.GetK(), 2.0f);
    EXPECT_EQ(kc.GetC(), 0.5f);
}

TEST(Spring, RefusesForeignKeywordsAndDamage)
{
    // In order: a wrong opening keyword, a keyword the block does not know, a K without its
    // number, a missing END_SPRING, and no text at all.
    for (const char* text :
         {"SPRING K 1 END_SPRING", "BEGIN_SPRING K 1 MASS 2 END_SPRING", "BEGIN_SPRING K", "BEGIN_SPRING K 1", ""}) {
        CSpring s;
        EXPECT_EQ(Read(s, text), -1) << text;
        EXPECT_EQ(s.GetK(), 1.0f) << text;
    }
}

TEST(Spring, RoundTripsThePrimaryPairAsStored)
{
    for (const bool kc : {true, false}) {
        CSpring s(3.0f, 0.123456789f, 0.7654321f);
        if (kc) {
            s.kcPrimary = true;
            s.SetK(0.0123456f);
        }
        const std::string text = Write(s);
        EXPECT_NE(text.find(kc ? "K " : "RIGIDITY "), std::string::npos) << text;
        // The same mass as the spring that was written, since the text does not carry it. With
        // another mass the derived pair would come out different.
        CSpring read(3.0f, 1.0f, 0.0f);
        ASSERT_EQ(Read(read, text), 0) << text;
        EXPECT_EQ(read.kcPrimary, kc);
        // Compared exactly, not within a tolerance: the text must hold enough digits to bring back
        // the same floats, and writing them again must give the same text.
        EXPECT_EQ(read.GetK(), s.GetK());
        EXPECT_EQ(read.GetC(), s.GetC());
        EXPECT_EQ(read.GetRigidity(), s.GetRigidity());
        EXPECT_EQ(read.GetDamping(), s.GetDamping());
        EXPECT_EQ(Write(read), text);
    }
}

}  // namespace
