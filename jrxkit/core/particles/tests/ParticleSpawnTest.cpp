// Creating particles: the random spread, the start-value generators, the
// path and surface generators, the emitter blend, and the spreads of life,
// mass, looks and picture.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/particles/tests/SpawnMotionFixture.h"
#include "jrxkit/core/tests/models/MeshTestSupport.h"

namespace particletest {
namespace {

using jrx::SVec3;

// Distance from the z axis. It fits the cylinder and cone cases because their axis runs along z
// through the origin.
float Radial(const SVec3& p) { return std::hypot(p.x, p.y); }

TEST(ParticleSpreadTest, ZeroDrawsNothingAndOtherSigmasKeepTheirMeanAbsoluteValue)
{
    // Both halves start from the same seed, so the two integers can only agree if the zero spread
    // left the sequence where it was.
    jrx::SeedParticleRandom(3);
    EXPECT_EQ(Mover::RandomSpread(0.0f), 0.0f);
    const int afterZero = jrx::DrawParticleInt();
    jrx::SeedParticleRandom(3);
    EXPECT_EQ(jrx::DrawParticleInt(), afterZero) << "the sequence goes on as if nothing was drawn";

    constexpr int kDraws = 20000;
    double absoluteSum = 0.0;
    int negative = 0;
    for (int k = 0; k < kDraws; ++k) {
        const float value = Mover::RandomSpread(4.0f);
        absoluteSum += std::fabs(value);
        negative += value < 0.0f ? 1 : 0;
    }
    // The argument is the mean absolute value, not the standard deviation: a normal spread with a
    // deviation of 4 would average about 3.19 here and miss the tolerance of 0.1.
    EXPECT_NEAR(absoluteSum / kDraws, 4.0, 0.1);
    // Sign balance: between 9200 and 10800 of the 20000 values may be negative.
    EXPECT_NEAR(negative, kDraws / 2, kDraws / 25);
}

// Every start position of 200 particles against the generator's shape: the
// check answers how far a point lies outside it.
TEST_F(SpawnMotionTest, GeneratorsPlaceEveryPointInsideTheirShape)
{
    // The first number of each generator string picks the shape, the rest are its parameters. A
    // check gives 0 for a point inside and otherwise a positive amount, so the largest value over
    // all particles is the one that matters.
    const struct {
        const char* generator;
        std::function<float(const SVec3&)> outside;
    } cases[] = {
        {"0 1 2 3",
         [](const SVec3& p) {
             return p.Distance({1, 2, 3});
         }},
        {"1 0 0 0 10 20 30",
         [](const SVec3& p) {
             // The largest overshoot past any of the six faces. The closing 0.0f keeps points well
             // inside from giving a negative result.
             return std::max({-p.x, p.x - 10, -p.y, p.y - 20, -p.z, p.z - 30, 0.0f});
         }},
        {"2 1 1 1 10 0 0",
         [](const SVec3& p) {
             // The second triple is an extent added to the base: x has to run from 1 to 1 + 10 =
             // 11 while y and z stay at 1.
             return std::max({std::fabs(p.y - 1) + std::fabs(p.z - 1), -p.x + 1, p.x - 11, 0.0f});
         }},
        {"3 0 0 0 10 0 0 0 5 0",
         [](const SVec3& p) {
             // Two edge vectors span a flat rectangle from the base, so z has to stay 0.
             return std::max({std::fabs(p.z), -p.x, p.x - 10, -p.y, p.y - 5, 0.0f});
         }},
        // A sphere of exact radius 50 round (10, 20, 30), and a shell.
        {"4 10 20 30 50 50",
         [](const SVec3& p) {
             // With equal inner and outer radius, points too near the centre count as errors as
             // well as points too far away.
             return std::fabs(p.Distance({10, 20, 30}) - 50);
         }},
        {"4 0 0 0 20 50",
         [](const SVec3& p) {
             return std::max({20 - p.Length(), p.Length() - 50, 0.0f});
         }},
        // Cylinder along z, 100 high, radii 10 to 50 at every height.
        {"5 0 0 0 0 0 100 10 50",
         [](const SVec3& p) {
             return std::max({-p.z, p.z - 100, 10 - Radial(p), Radial(p) - 50, 0.0f});
         }},
        // Cone: the same radii scaled by the height fraction, so points near
        // the base vector stay near it.
        {"6 0 0 0 0 0 100 10 50",
         [](const SVec3& p) {
             // The height fraction scales both radii: at z = 50 it is 0.5, so the distance from
             // the axis must lie between 5 and 25.
             const float h = p.z / 100;
             return std::max({-p.z, p.z - 100, 10 * h - Radial(p), Radial(p) - 50 * h, 0.0f});
         }},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Mover> system = Load(std::string("NUM_OF_PARTICLES 200\nSTART_POSITION ") + c.generator);
        ASSERT_TRUE(system);
        system->SpawnAll();
        float worst = 0.0f;
        // The loop bound has to match the NUM_OF_PARTICLES put in front of every generator above.
        for (int i = 0; i < 200; ++i) worst = std::max(worst, c.outside(system->Particle(i).Position()));
        EXPECT_LT(worst, 1e-3f) << c.generator;
    }
}

// The point at half the polyline's length, walked from its first point.
SVec3 HalfWay(const std::vector<SVec3>& points)
{
    float total = 0.0f;
    for (size_t k = 1; k < points.size(); ++k) total += points[k].Distance(points[k - 1]);
    float left = total / 2;
    for (size_t k = 1; k < points.size(); ++k) {
        const float segment = points[k].Distance(points[k - 1]);
        // For points at x 0, 300 and 1000, half the length is 500. The first segment uses up 300,
        // and the remaining 200 of the second segment's 700 lead to 300 + 200 = 500. The segment
        // that ends the walk needs a length above 0 because it is the divisor.
        if (left <= segment) return points[k - 1] + (left / segment) * (points[k] - points[k - 1]);
        left -= segment;
    }
    // Reached when rounding leaves a trace of length after the last segment, or when there is a
    // single point. The list must not be empty.
    return points.back();
}

TEST_F(SpawnMotionTest, PathGeneratorPutsEachParticleAtItsShareOfTheLinesLength)
{
    const struct {
        const char* body;
        // Expected number of path points; 0 leaves the count unchecked, as for the random density.
        size_t points;
        int particle;
        // Takes the expected place from the path actually made, which is the only way to know it
        // for a jagged line. The case without length must not set this, since its half-way point
        // would be 0 divided by 0.
        bool atHalf;
        // Used directly when atHalf is false. With atHalf it is a second check on the half-way
        // point, skipped when x is 0, as in the jagged cases.
        SVec3 expected;
    } cases[] = {
        // One point per 100 units of a 1000-unit line: 12 points, particle 5 of 11 halfway.
        {"NUM_OF_PARTICLES 11\nSTART_POSITION 8 0 0 0 1000 0 0 1 0 0", 12, 5, true, {500, 0, 0}},
        {"NUM_OF_PARTICLES 11\nSTART_POSITION 8 0 0 0 1000 0 0 1 0 0", 12, 10, false, {1000, 0, 0}},
        // Jagged by P8: still halfway along the jagged line.
        {"NUM_OF_PARTICLES 11\nSTART_POSITION 8 0 0 0 1000 0 0 1 0 0.3", 12, 5, true, {}},
        // A random extra density of up to 2 per 100 units.
        {"NUM_OF_PARTICLES 5\nSTART_POSITION 8 0 0 0 1000 0 0 1 2 0.1", 0, 2, true, {}},
        // A single particle sits at B; a negative density leaves B and E.
        {"NUM_OF_PARTICLES 1\nSTART_POSITION 8 7 8 9 1000 0 0 1 0 0", 0, 0, false, {7, 8, 9}},
        {"NUM_OF_PARTICLES 3\nSTART_POSITION 8 0 0 0 1000 0 0 -5 0 0", 2, 1, true, {500, 0, 0}},
        // Begin and end at one place: no length, every particle at B.
        {"NUM_OF_PARTICLES 3\nSTART_POSITION 8 4 4 4 4 4 4 1 0 1", 2, 1, false, {4, 4, 4}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Mover> system = Load(c.body);
        ASSERT_TRUE(system);
        system->SpawnAll();
        // A copy, so the path can still be compared after the second spawn below.
        const std::vector<SVec3> path = system->pathPoints;
        if (c.points) {
            EXPECT_EQ(path.size(), c.points) << c.body;
        }
        // Whatever the density, a path keeps at least its two ends and at most 500 points.
        EXPECT_GE(path.size(), 2u);
        EXPECT_LE(path.size(), 500u);
        const SVec3 expected = c.atHalf ? HalfWay(path) : c.expected;
        ExpectNear(system->Particle(c.particle).Position(), expected, 0.05f, c.body);
        if (c.atHalf && c.expected.x != 0) ExpectNear(expected, c.expected, 0.05f, c.body);
        // Spawning the same particle again must reuse the path. A newly made jagged path would
        // move the particle away from the place worked out above.
        system->Spawn(c.particle);
        EXPECT_EQ(system->pathPoints.size(), path.size()) << "the path is made once: " << c.body;
        ExpectNear(system->Particle(c.particle).Position(), expected, 0.05f, c.body);
    }
}

TEST_F(SpawnMotionTest, SpreadLivesNeverFallBelowOneMillisecondAndMassesStayPositive)
{
    // The spreads are far larger than the base values, so many raw results fall below zero and the
    // lower limits are really put to use.
    const std::unique_ptr<Mover> spread =
        Load("NUM_OF_PARTICLES 300\nLIFE_TIME 5\nLIFE_SIGMA 400\nMASS 1\nMASS_SIGMA 5");
    ASSERT_TRUE(spread);
    spread->SpawnAll();
    std::set<int> lives;
    for (int i = 0; i < 300; ++i) {
        const jrx::SParticle& p = spread->Particle(i);
        EXPECT_GE(p.life, 1) << i;
        // A mass of 0 would give an infinite inverse and a negative mass a negative one; this
        // check catches both.
        EXPECT_TRUE(std::isfinite(p.invMass) && p.invMass > 0.0f) << i << ": " << p.invMass;
        lives.insert(p.life);
    }
    // The set is sorted, so its first element is the shortest life and its last the longest.
    EXPECT_EQ(*lives.begin(), 1) << "spreads below 1 are raised to 1";
    EXPECT_GT(*lives.rbegin(), 400);

    // Without a spread the life is LIFE_TIME as it stands, 0 included.
    const std::unique_ptr<Mover> still = Load("NUM_OF_PARTICLES 2\nLIFE_TIME 0\nMASS 4");
    ASSERT_TRUE(still);
    still->SpawnAll();
    // The lower limit of 1 belongs to the spread only; a plain LIFE_TIME of 0 must survive.
    EXPECT_EQ(still->Particle(1).life, 0);
    // The inverse of MASS 4, exact because 0.25 has an exact float form.
    EXPECT_EQ(still->Particle(1).invMass, 0.25f);
}

TEST_F(SpawnMotionTest, EachSpriteTakesOneOfThePartTexturesAtRandom)
{
    for (const char* file : {"pt_a.tga", "pt_b.tga", "pt_c.tga"}) WriteTexture(file);
    const std::unique_ptr<Mover> three = Load(
        "NUM_OF_PARTICLES 60\nPART_TEXTURES PNAME \"pt_a.tga\" PNAME \"pt_b.tga\" PNAME \"pt_c.tga\" "
        "END_OF_PART_TEXTURES");
    ASSERT_TRUE(three);
    ASSERT_EQ(three->partTextures.size(), 3u);
    three->SpawnAll();
    std::set<int> used;
    for (int i = 0; i < 60; ++i) used.insert(three->Particle(i).modelNum);
    // With 60 even draws from three textures, the chance of missing one is below one in a billion.
    EXPECT_EQ(used, (std::set<int>{0, 1, 2}));

    // One texture draws nothing: the next draw is the one a system without
    // textures would see.
    const std::unique_ptr<Mover> one =
        Load("NUM_OF_PARTICLES 1\nSTART_POSITION 4 0 0 0 1 1\nPART_TEXTURES PNAME \"pt_a.tga\" END_OF_PART_TEXTURES");
    ASSERT_TRUE(one);
    // Nothing is seeded here, so the comparison counts on each load and spawn starting from the
    // same state of the sequence. The random sphere start gives both systems the same draws to
    // make.
    one->Spawn(0);
    // Has to be drawn before the second system is loaded and spawned, as they share one sequence.
    const int afterOne = jrx::DrawParticleInt();
    const std::unique_ptr<Mover> none = Load("NUM_OF_PARTICLES 1\nSTART_POSITION 4 0 0 0 1 1");
    ASSERT_TRUE(none);
    none->Spawn(0);
    EXPECT_EQ(one->Particle(0).modelNum, 0);
    EXPECT_EQ(jrx::DrawParticleInt(), afterOne);
}

TEST_F(SpawnMotionTest, StartLooksComeFromTheKeysStartingAtZero)
{
    // The first key starting at 0 counts; BLEND_TYPE 1 premultiplies the
    // sprite colour by its alpha.
    const std::unique_ptr<Mover> system = Load(
        "NUM_OF_PARTICLES 40\nBLEND_TYPE 1\n"
        "COLOR START_TIME 0.5 MIN_START_COLORA 0 0 0 1 END_OF_COLOR\n"
        "COLOR MIN_START_COLORA 1 0.5 0 0.5 MAX_START_COLORA 1 1 0 0.5 END_OF_COLOR\n"
        "COLOR MIN_START_COLORA 0 0 1 1 END_OF_COLOR\n"
        "SIZE MIN_START_SIZE 2 MAX_START_SIZE 6 END_OF_SIZE\n");
    ASSERT_TRUE(system);
    system->SpawnAll();
    for (int i = 0; i < 40; ++i) {
        const jrx::SParticle& p = system->Particle(i);
        // Each particle owns 16 floats: four corners of four colour components.
        const float* corner = &system->colors[16 * size_t(i)];
        const std::string what = "particle " + std::to_string(i);
        EXPECT_FLOAT_EQ(corner[0], 0.5f) << what;
        // Green runs from 0.5 to 1 with colorDif and is then multiplied by alpha 0.5: colorDif 0
        // gives 0.25 and colorDif 1 gives 0.5.
        EXPECT_FLOAT_EQ(corner[1], (0.5f + 0.5f * p.colorDif) * 0.5f) << what;
        // Blue at 0 shows that the third key, which also starts at 0, was not used.
        EXPECT_FLOAT_EQ(corner[2], 0.0f) << what;
        // The key's alpha of 0.5 has gone into the colour, and the stored alpha is 1.
        EXPECT_FLOAT_EQ(corner[3], 1.0f) << what;
        EXPECT_TRUE(std::equal(corner, corner + 4, corner + 12)) << what << ": all four corners alike";
        EXPECT_FLOAT_EQ(p.size, 2.0f + 4.0f * p.sizeDif) << what;
        EXPECT_EQ(p.life, 0);
        EXPECT_FALSE(p.contact);
    }
}

TEST_F(SpawnMotionTest, ParticlesOfAMovedEmitterStartOnTheWayBetweenItsTwoPlaces)
{
    const std::unique_ptr<Mover> system = Load("NUM_OF_PARTICLES 50\nSTART_POSITION 0 1 0 0\nSTART_VELOCITY 0 0 0 7");
    ASSERT_TRUE(system);
    const jrx::SMat4_4 first(0, 0, 100);
    jrx::SMat4_4 second(200, 0, 100);
    // Turns the axes but leaves the translation: (1, 0, 0) becomes (0, 1, 0) and then moves to
    // (200, 1, 100).
    second.RotateDeg(90, {0, 0, 1});
    system->SetEmitterMatrix(&first);
    // The second call makes the first matrix the emitter's earlier place; with one call there
    // would be no way to blend along.
    system->SetEmitterMatrix(&second);
    system->SpawnAll();
    const SVec3 from{1, 0, 100};  // first * (1, 0, 0)
    const SVec3 to{200, 1, 100};  // second * (1, 0, 0)
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        const jrx::SParticle& p = system->Particle(i);
        // The blend weight is not read from the particle but recovered from x. An x of 100.5 gives
        // 0.5, and the next check then demands y 0.5 and z 100, so one weight must serve all three
        // axes.
        const float w = (p.Position().x - from.x) / (to.x - from.x);
        ExpectNear(p.Position(), from + w * (to - from), 1e-3f, "particle " + std::to_string(i));
        ExpectNear(p.homePosition, p.Position(), 0.0f, "home");
        ExpectNear(p.velocity, {0, 0, 7}, 0.0f, "the velocity is not turned by the emitter");
        lowest = std::min(lowest, w);
        highest = std::max(highest, w);
    }
    // Low and high weights must both occur, so the particles are strung out along the way instead
    // of sharing one place.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
}

TEST_F(SpawnMotionTest, SpawningBeyondTheRecordsGrowsThemAndIndicesOutsideTheDefinitionDoNothing)
{
    const std::unique_ptr<Mover> system = Load("NUM_OF_PARTICLES 4\nSTART_POSITION 0 1 2 3");
    ASSERT_TRUE(system);
    system->Spawn(0);
    // Cuts the records below the four that the definition asks for, so index 2 is valid by
    // definition but has no record yet.
    system->particles.resize(1);
    system->colors.clear();
    system->Spawn(2);
    // Growth goes to the full count of the definition, not just to index 2, and the colours follow
    // with 4 * 16 = 64 floats.
    ASSERT_EQ(system->GetParticleCapacity(), 4);
    ASSERT_EQ(system->colors.size(), 64u);
    ExpectNear(system->Particle(0).Position(), {1, 2, 3}, 0.0f, "kept");
    ExpectNear(system->Particle(2).Position(), {1, 2, 3}, 0.0f, "made");
    // Just below the range, just past it, and an index so large that growing to reach it would ask
    // for a huge block of memory.
    for (const int outside : {-1, 4, 1 << 30}) system->Spawn(outside);
    EXPECT_EQ(system->GetParticleCapacity(), 4);
}

TEST_F(SpawnMotionTest, SurfacePointsLieOnTheGeneratorModelsTriangles)
{
    // The tank's three meshes are unit right triangles at x 0, 5 and 10 in
    // the z = 0 plane; the base vector moves them by 100 along x.
    world.Write("pt_gen.mdl", modeltest::TankFile(false));
    const std::unique_ptr<Mover> system =
        Load("NUM_OF_PARTICLES 60\nGEN_MODEL \"pt_gen.mdl\"\nSTART_POSITION 9 100 0 0");
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->genModel);
    system->SpawnAll();
    std::set<int> meshes;
    for (int i = 0; i < 60; ++i) {
        const SVec3 p = system->Particle(i).Position();
        // Finds the triangle's left edge: p.x = 105.3 gives floor(5.3 / 5) * 5 = 5 and s = 0.3. A
        // point in the gap between triangles gets an s above 1 and fails below.
        const float x0 = std::floor((p.x - 100) / 5) * 5;
        meshes.insert(int(x0));
        const float s = p.x - 100 - x0;
        EXPECT_TRUE(s >= 0 && p.y >= 0 && s + p.y <= 1.0001f && p.z == 0) << i << ": " << p.x << " " << p.y;
    }
    EXPECT_EQ(meshes, (std::set<int>{0, 5, 10}));
}

TEST_F(SpawnMotionTest, MeshesWithoutATriangleListGiveTheOrigin)
{
    const std::unique_ptr<Mover> system = Load("NUM_OF_PARTICLES 1");
    ASSERT_TRUE(system);
    jrx::SParticleGenerator generator;
    generator.kind = jrx::SParticleGenerator::kSurface;
    // A base of 5 along x: the expected origin therefore also shows that the base is not added
    // when no point is found.
    generator.params[0] = 5;
    const std::vector<float> triangle{0, 0, 0, 1, 0, 0, 0, 1, 0};
    const auto noGroups = meshtest::MakeMesh({3, 0, 0, 0, 0, 0, 0}, triangle);
    const auto twoIndices = meshtest::MakeMesh({3, 0, 0, 0, 0, 0, 0}, triangle);
    // Two indices do not make a triangle.
    meshtest::AddGroup(*twoIndices, jrx::gtList, {0, 1});
    const auto strip = meshtest::MakeMesh({3, 0, 0, 0, 0, 0, 0}, triangle);
    meshtest::AddGroup(*strip, jrx::gtStrip, {0, 1, 2});
    const auto beyond = meshtest::MakeMesh({3, 0, 0, 0, 0, 0, 0}, triangle);
    // Index 7 points past the three vertices.
    meshtest::AddGroup(*beyond, jrx::gtList, {0, 1, 7}, 4);
    // The cast gives the null entry the same type as the others, which a braced list in a range
    // loop needs.
    for (jrx::MeshBase* mesh :
         {static_cast<jrx::MeshBase*>(nullptr), noGroups.get(), twoIndices.get(), strip.get(), beyond.get()})
        ExpectNear(system->SampleSurface(mesh, generator), {0, 0, 0}, 0.0f, "no point");
    // The counterpart: a usable list must give a point on the triangle moved by the base, so
    // returning the origin every time would not pass.
    const auto good = meshtest::MakeMesh({3, 0, 0, 0, 0, 0, 0}, triangle);
    meshtest::AddGroup(*good, jrx::gtList, {0, 1, 2}, 4);
    const SVec3 p = system->SampleSurface(good.get(), generator);
    EXPECT_TRUE(p.x >= 5 && p.y >= 0 && p.x - 5 + p.y <= 1.0001f && p.z == 0) << p.x << " " << p.y;
}

}  // namespace
}  // namespace particletest
