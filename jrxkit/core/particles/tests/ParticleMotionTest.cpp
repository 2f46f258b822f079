// Moving particles: forces and Euler steps, bounces off planes, spheres and
// the scene, clipping at the scene's box, rest, and rigid-body particles in
// the scene's world.
#include <ode/ode.h>

#include <functional>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/particles/tests/SpawnMotionFixture.h"
#include "jrxkit/core/scene/ODEPhysics.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/models/MeshTestSupport.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace particletest {
namespace {

using jrx::SVec3;

// One particle starting at `position` with `velocity`, moved once by `ms`.
struct SMoveCase {
    const char* name;
    // Appended to the generator lines that Move writes, so it holds just what the case adds.
    std::string definition;
    SVec3 position;
    SVec3 velocity;
    // Taken as a single step of this length, so the expected values follow from one Euler step by
    // hand.
    int ms;
    SVec3 expectedVelocity;
    SVec3 expectedPosition;
    // The expected `contact` flag of the particle after the step.
    bool rests;
    // Runs after the particle is made and before it moves, for state that the definition text does
    // not set.
    std::function<void(Mover&)> prepare = nullptr;
};

// Move builds a system from a case, makes particle 0 and steps it once; Check compares the result
// with the case. Tests that look at more than velocity, position and rest call Move themselves.
class ParticleMotionTest : public SpawnMotionTest {
protected:
    // The system of `c` with its particle made and moved; null when it does not load.
    std::unique_ptr<Mover> Move(const SMoveCase& c, jrx::UScene* scene = nullptr)
    {
        // Generator 0 takes one vector and gives exactly that value, so nothing here is random.
        // The life of 100000 ms is far above the longest step of 1000 ms, so no particle dies
        // during a case.
        const std::string generators = "NUM_OF_PARTICLES 1\nLIFE_TIME 100000\nSTART_POSITION 0 " + Text(c.position) +
                                       "\nSTART_VELOCITY 0 " + Text(c.velocity) + "\n";
        std::unique_ptr<Mover> system = Load(generators + c.definition);
        if (!system) return nullptr;
        // The scene has to be set before Spawn, because a particle with a rigid-body shape gets
        // its body there.
        system->SetScene(scene);
        system->Spawn(0);
        if (c.prepare) c.prepare(*system);
        system->Step(0, c.ms);
        return system;
    }
    void Check(const SMoveCase& c, jrx::UScene* scene = nullptr)
    {
        const std::unique_ptr<Mover> system = Move(c, scene);
        // A failed ASSERT leaves only Check, so the remaining cases of a table still run.
        ASSERT_TRUE(system) << c.name;
        const jrx::SParticle& p = system->Particle(0);
        ExpectNear(p.velocity, c.expectedVelocity, 1e-3f, std::string(c.name) + ": velocity");
        ExpectNear(p.Position(), c.expectedPosition, 1e-3f, std::string(c.name) + ": position");
        EXPECT_EQ(p.contact, c.rests) << c.name;
    }
    static std::string Text(const SVec3& v)
    {
        // to_string writes six decimals: 0.001 arrives as 0.001000, while a value below half a
        // millionth would become zero.
        return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
    }
};

// The floor plane z = 0 with the given extra lines.
std::string Floor(const std::string& lines) { return "COLPLANE NORMAL 0 0 1 " + lines + " END_OF_COLPLANE\n"; }

TEST_F(ParticleMotionTest, ForcesBouncesAndRest)
{
    // A free step moves by the old velocity and then changes it: with DAMPING 2, speed 10 and 100
    // ms the particle moves 1 and slows to 10 - 2 * 10 * 0.1 = 8. A hit changes the velocity first
    // and moves from the old place: at z = 1 with speed -100, 20 ms would end at -1, so the speed
    // becomes 100 and z becomes 1 + 100 * 0.02 = 3. At contact coefficient 0.95 the speed 0.5
    // turns into 0.475, and z into 0.001 + 0.475 * 0.02 = 0.0105.
    const SMoveCase cases[] = {
        {"contact coefficient 0 stops at the last place above the plane",
         "CONTACT_COEF 0\n" + Floor(""),
         {0, 0, 1},
         {0, 0, -100},
         20,
         {0, 0, 0},
         {0, 0, 1},
         true},
        {"full bounce keeps the tangential and reverses the normal speed",
         Floor("FRICTION 0 RESILIENCE 1 CUTOFF 0"),
         {0, 0, 1},
         {30, 0, -100},
         20,
         {30, 0, 100},
         {0.6f, 0, 3},
         false},
        {"sliding at 5 under a cut-off of 10 keeps its speed",
         Floor("FRICTION 0.5 CUTOFF 10"),
         {0, 0, 1},
         {5, 0, -100},
         20,
         {5, 0, 100},
         {0.1f, 0, 3},
         false},
        {"sliding at 20 above the cut-off loses half",
         Floor("FRICTION 0.5 CUTOFF 10"),
         {0, 0, 1},
         {20, 0, -100},
         20,
         {10, 0, 100},
         {0.2f, 0, 3},
         false},
        {"a slow bounce at contact coefficient 0.95 rests",
         "CONTACT_COEF 0.95\n" + Floor(""),
         {0, 0, 0.001f},
         {0, 0, -0.5f},
         20,
         {0, 0, 0.475f},
         {0, 0, 0.0105f},
         true},
        {"at 0.96 it never rests",
         "CONTACT_COEF 0.96\n" + Floor(""),
         {0, 0, 0.001f},
         {0, 0, -0.5f},
         20,
         {0, 0, 0.48f},
         {0, 0, 0.0106f},
         false},
        {"a sphere bounces along the normal from where the particle was",
         "COLSPHERE POSITION 0 0 0 RADIUS 10 END_OF_COLSPHERE\n",
         {0, 0, 11},
         {0, 0, -100},
         20,
         {0, 0, 100},
         {0, 0, 13},
         false},
        {"gravity with MASS 2 accelerates by 490.5",
         "GRAVITY TRUE\nMASS 2\n",
         {0, 0, 0},
         {0, 0, 0},
         1000,
         {0, 0, -490.5f},
         {0, 0, 0},
         false},
        // Without a scene a rigid-body shape has no body: it moves like SHAPE 0.
        {"a shape without a scene falls like a plain particle",
         "SHAPE 1\nGRAVITY TRUE\n",
         {0, 0, 0},
         {1, 0, 0},
         1000,
         {1, 0, -981},
         {1, 0, 0},
         false},
        {"damping pulls against the velocity", "DAMPING 2\n", {0, 0, 0}, {10, 0, 0}, 100, {8, 0, 0}, {1, 0, 0}, false},
        {"an attractor of 100 at distance 10 pulls with about 10",
         "",
         {0, 0, 0},
         {0, 0, 0},
         1000,
         {10 * 100 / 100.001f, 0, 0},
         {0, 0, 0},
         false,
         [](Mover& m) {
             // Step reads the list of active attractors, so setting it directly spares an
             // attractor key and the system's clock. The expected pull is the offset of 10 times
             // the intensity of 100, over slightly more than the squared distance.
             m.activeAttractors = {{{10, 0, 0}, 100}};
         }},
        {"home intensity pulls back to the start",
         "HOME_INTENSITY 3\n",
         {0, 0, 0},
         {0, 0, 0},
         1000,
         {0, -6, 0},
         {0, 2, 0},
         false,
         [](Mover& m) {
             // Home remains the start at the origin. The offset of 2 gives -3 * 2 = -6 after one
             // second, and the position stays because the velocity was zero when the step began.
             m.Particle(0).SetPosition({0, 2, 0});
         }},
        {"the force sum acts through the inverse mass",
         "MASS 4\n",
         {0, 0, 0},
         {0, 0, 0},
         500,
         {0, 0, 5},
         {0, 0, 0},
         false,
         [](Mover& m) {
             // 40 / 4 gives an acceleration of 10, and half a second of it a speed of 5.
             m.forceSum = {0, 0, 40};
         }},
        {"a resting particle never moves",
         "",
         {0, 0, 0},
         {50, 0, 0},
         1000,
         {50, 0, 0},
         {0, 0, 0},
         true,
         [](Mover& m) { m.Particle(0).contact = true; }},
    };
    for (const SMoveCase& c : cases) Check(c);
}

// A scene whose box runs from (-500, -500, 0) to (500, 500, 1000) when
// `boxed`, with a solid floor slab below z = 0.
class SceneFixture {
public:
    // Builds the collision floor in both variants; the bounding box comes only from the extra
    // leaf, so an unboxed scene can stop particles but has no extent to clip at.
    explicit SceneFixture(bool boxed)
    {
        auto* tree = new jrx::BSPTree;
        const std::vector<bsptest::SBox> floor{{{-1000, -1000, -100}, {1000, 1000, 0}}};
        // EXPECT is used because GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_EQ(bsptest::ReadTree(*tree, bsptest::CBoxTreeText(floor).Text("", true)), 0);
        scene.AddNode(new jrx::SceneNode, nullptr)->SetCollisionTree(tree, nullptr, true);
        if (!boxed) return;
        auto* leaf = new jrx::SceneModelLeaf;
        leaf->SetMesh(mesh.get());
        jrx::SAABox3 box;
        box.Set({-500, -500, 0}, {500, 500, 1000});
        leaf->SetBoundBox(box);
        scene.AddNode(leaf, nullptr);
        // The bounds are computed after the leaf is added, as they depend on its box.
        EXPECT_TRUE(scene.ComputeSceneBounds());
    }

    // Declared before the scene so that it is destroyed after it: the leaf inside the scene was
    // given this raw pointer.
    std::unique_ptr<jrx::MeshBase> mesh = meshtest::MakeMesh({3, 0, 0, 0, 0, 0, 0}, {0, 0, 0});
    jrx::UScene scene;
};

TEST_F(ParticleMotionTest, ClipWrapsOrHidesAtTheScenesBox)
{
    SceneFixture world(true);
    // Wrapping adds or takes one box length, 1000 on each axis. From z = 5 the fall of 20 ends at
    // -15 and comes back at 985; from x = 495 the move ends at 515 and comes back at -485. The top
    // is open, so 1015 stays.
    const SMoveCase wraps[] = {
        {"falling through the floor comes back at the top",
         "CLIP 1\n",
         {0, 0, 5},
         {0, 0, -1000},
         20,
         {0, 0, -1000},
         {0, 0, 985},
         false},
        {"rising above the top keeps rising",
         "CLIP 1\n",
         {0, 0, 995},
         {0, 0, 1000},
         20,
         {0, 0, 1000},
         {0, 0, 1015},
         false},
        {"leaving sideways comes back on the other side",
         "CLIP 1\n",
         {495, 0, 500},
         {0, -1000, 0},
         20,
         {0, -1000, 0},
         {495, -20, 500},
         false},
        {"leaving along x wraps x", "CLIP 1\n", {495, 0, 500}, {1000, 0, 0}, 20, {1000, 0, 0}, {-485, 0, 500}, false},
        // The world matrix carries the particle into the scene before the test.
        {"the box is tested in the scene",
         "CLIP 1\n",
         {0, 0, 505},
         {0, 0, -1000},
         20,
         {0, 0, -1000},
         {0, 0, 1485},
         false,
         [](Mover& m) {
             // Local z = 505 is 5 in the scene, and the fall takes it to -15, below the box. The
             // wrap is added to the local position: 485 + 1000 = 1485. `down` is gone before Step
             // runs, so this relies on the system keeping its own copy.
             const jrx::SMat4_4 down(0, 0, -500);
             m.SetWorldMatrix(&down);
         }},
    };
    for (const SMoveCase& c : wraps) Check(c, &world.scene);

    // CLIP 2 does not move the particle back. It flies on at the same velocity, is counted as
    // clipped and loses its alpha; as with wrapping, leaving through the top does not count.
    const struct {
        const char* name;
        SVec3 position;
        SVec3 velocity;
        bool hidden;
    } hides[] = {
        {"sideways", {495, 0, 500}, {1000, 0, 0}, true},
        {"below the floor", {0, 0, 5}, {0, 0, -1000}, true},
        {"above the top", {0, 0, 995}, {0, 0, 1000}, false},
        {"inside", {0, 0, 500}, {100, 0, 0}, false},
    };
    for (const auto& h : hides) {
        // The expected place is that of free flight, 0.02 being the step of 20 ms in seconds.
        const SMoveCase c{h.name, "CLIP 2\n", h.position, h.velocity, 20, h.velocity, h.position + 0.02f * h.velocity,
                          false};
        const std::unique_ptr<Mover> system = Move(c, &world.scene);
        ASSERT_TRUE(system);
        ExpectNear(system->Particle(0).Position(), c.expectedPosition, 1e-3f, std::string(h.name) + ": moves on");
        EXPECT_EQ(system->clippedCount, h.hidden ? 1 : 0) << h.name;
        // Index 3 is the alpha of the sprite's first corner, the fourth float of its colour.
        EXPECT_EQ(system->colors[3], h.hidden ? 0.0f : 1.0f) << h.name << ": alpha";
    }
}

TEST_F(ParticleMotionTest, WithoutAScenesBoxNothingIsClipped)
{
    // An empty box must neither move wrapped particles by an infinite
    // length nor hide anything.
    SceneFixture world(false);
    // The mode serves as both case name and definition. Ending at -15 also shows that the solid
    // floor does not stop a particle whose system does not ask for scene collisions.
    for (const char* clip : {"CLIP 1\n", "CLIP 2\n"})
        Check({clip, clip, {0, 0, 5}, {0, 0, -1000}, 20, {0, 0, -1000}, {0, 0, -15}, false}, &world.scene);
    // Without a scene the box is never asked.
    Check({"no scene", "CLIP 1\n", {0, 0, 5}, {0, 0, -1000}, 20, {0, 0, -1000}, {0, 0, -15}, false});
}

TEST_F(ParticleMotionTest, ExtColParticlesBounceOffTheSceneGeometry)
{
    SceneFixture world(false);
    // The external name EXTCOL is what switches on collisions with the scene; the last case leaves
    // it out and passes through the slab.
    const std::string extcol = "EXT_NAMES PNAME \"EXTCOL\" END_OF_EXT_NAMES\n";
    // In the first case (30, 0, -100) becomes (12, 0, 40), and the move starts from the old place:
    // x = 12 * 0.02 = 0.24 and z = 1 + 40 * 0.02 = 1.8. Coefficient 0 stops the particle where it
    // was before the hit.
    const SMoveCase cases[] = {
        // Off the scene both parts of the velocity keep 0.4 of the contact factor.
        {"bounce", extcol, {0, 0, 1}, {30, 0, -100}, 20, {12, 0, 40}, {0.24f, 0, 1.8f}, false},
        {"stop", extcol + "CONTACT_COEF 0\n", {0, 0, 1}, {30, 0, -100}, 20, {0, 0, 0}, {0, 0, 1}, true},
        {"no EXTCOL falls through", "", {0, 0, 1}, {30, 0, -100}, 20, {30, 0, -100}, {0.6f, 0, -1}, false},
    };
    for (const SMoveCase& c : cases) Check(c, &world.scene);
}

// The rigid-body particles of `definition` in a scene with a floor.
class RigidBodyTest : public SpawnMotionTest {
protected:
    std::unique_ptr<Mover> Bodies(const std::string& definition)
    {
        // Long times without cycling or respawning keep the same particles, and so the same
        // bodies, through a whole test.
        std::unique_ptr<Mover> system = Load(
            "NUM_OF_PARTICLES 4\nLIFE_TIME 100000\nEND_TIME_MS 100000\n"
            "CYCLE FALSE\nRESPAWN FALSE\n" +
            definition);
        if (system) system->SetScene(&world.scene);
        return system;
    }
    // As a fixture member it outlives the system each test holds, so particle bodies are destroyed
    // while the physics world still exists.
    SceneFixture world{false};
};

TEST_F(RigidBodyTest, BodiesTakeTheShapeScaledByTheParticleSize)
{
    // Bodies are sized in metres at 100 scene units each, after scaling by the particle's size of
    // 2. Radius 10 becomes 10 * 2 / 100 = 0.2, and the capsule's length 40 becomes 0.8.
    const struct {
        const char* definition;
        int geomClass;
        double dims[3];  // sphere radius; box lengths; capsule radius and length
    } cases[] = {
        {"SHAPE 1\nRADIUS 10\n", dSphereClass, {0.2, 0, 0}},
        {"SHAPE 2\nASIZE 10 20 30\n", dBoxClass, {0.2, 0.4, 0.6}},
        {"SHAPE 3\nRADIUS 5\nLENGTH 40\n", dCapsuleClass, {0.1, 0.8, 0}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Mover> system = Bodies(std::string(c.definition) +
                                                     "SIZE MIN_START_SIZE 2 END_OF_SIZE\nSTART_POSITION 0 100 200 300\n"
                                                     "START_VELOCITY 0 50 0 0\nSTART_ANGVELOCITY 0 0 0 3\n");
        ASSERT_TRUE(system);
        system->Spawn(0);
        const jrx::SParticle& p = system->Particle(0);
        ASSERT_TRUE(p.body && p.geom) << c.definition;
        // The class must be right before the getters below run, since each of them accepts only
        // its own kind of geom.
        ASSERT_EQ(dGeomGetClass(p.geom), c.geomClass) << c.definition;
        EXPECT_EQ(dGeomGetBody(p.geom), p.body);
        // The geom has to be in the scene's own space, where the world's collision pass looks for
        // it.
        EXPECT_EQ(dGeomGetSpace(p.geom), world.scene.GetPhysics()->GetSpace());
        if (c.geomClass == dSphereClass) {
            EXPECT_NEAR(dGeomSphereGetRadius(p.geom), c.dims[0], 1e-6);
        }
        if (c.geomClass == dBoxClass) {
            dVector3 lengths;
            dGeomBoxGetLengths(p.geom, lengths);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(lengths[k], c.dims[k], 1e-6);
        }
        if (c.geomClass == dCapsuleClass) {
            dReal radius = 0, length = 0;
            dGeomCapsuleGetParams(p.geom, &radius, &length);
            EXPECT_NEAR(radius, c.dims[0], 1e-6);
            EXPECT_NEAR(length, c.dims[1], 1e-6);
        }
        const dReal* position = dBodyGetPosition(p.body);
        // The start position is converted too: 100 and 300 scene units become 1 and 3 metres.
        EXPECT_NEAR(position[0], 1.0, 1e-6);
        EXPECT_NEAR(position[2], 3.0, 1e-6);
        EXPECT_NEAR(dBodyGetLinearVel(p.body)[0], 0.5, 1e-6) << "velocities go in metres";
        EXPECT_NEAR(dBodyGetAngularVel(p.body)[2], 3.0, 1e-6) << "spins go unscaled";
        EXPECT_EQ(dBodyGetGravityMode(p.body), 0) << "GRAVITY is not set";
        dMass mass;
        dBodyGetMass(p.body, &mass);
        EXPECT_GT(mass.mass, 0.0);
    }
}

TEST_F(RigidBodyTest, ForcesGoToTheBodyInsteadOfMovingTheParticle)
{
    const std::unique_ptr<Mover> system = Bodies("SHAPE 1\nRADIUS 10\nDAMPING 2\nSTART_VELOCITY 0 10 0 0\n");
    ASSERT_TRUE(system);
    system->Spawn(0);
    // Set after Spawn and straight before Step, so that the force on the body comes from known
    // values.
    system->forceSum = {100, 0, 0};
    const SVec3 before = system->Particle(0).Position();
    system->Step(0, 16);
    // ODE sums forces on a body until its world steps. No world step has run yet, so the force
    // that Step added can still be read.
    const dReal* force = dBodyGetForce(system->Particle(0).body);
    // forceSum minus DAMPING x velocity, in world units.
    EXPECT_NEAR(force[0], (100 - 2 * 10) * 0.01, 1e-6);
    EXPECT_NEAR(force[2], 0.0, 1e-9) << "the world's gravity, not a force, pulls bodies";
    // The tolerance is zero: the position of such a particle changes only when the body is read
    // back, not by Step.
    ExpectNear(system->Particle(0).Position(), before, 0.0f, "Step does not move a body's particle");
}

TEST_F(RigidBodyTest, SpheresFallingOntoTheFloorComeToRest)
{
    const std::unique_ptr<Mover> system =
        Bodies("SHAPE 1\nRADIUS 10\nGRAVITY TRUE\nSTART_POSITION 1 -300 -300 50 300 300 150\n");
    ASSERT_TRUE(system);
    jrx::ODEPhysics& physics = *world.scene.GetPhysics();
    // The scene's frame: the particles' sub-step, the world's step, the read-back.
    for (int step = 0; step < 250; ++step) {
        // 250 rounds of 16 ms make 4 seconds, time to fall, settle and be put to sleep. Reading
        // back comes last, so that the records show the state after the world's step.
        system->Update(16, true);
        physics.Step(16);
        system->ReadBackBodies();
    }
    ASSERT_EQ(system->GetCreatedCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const jrx::SParticle& p = system->Particle(i);
        ASSERT_TRUE(p.body);
        // A body that ODE has disabled has come to rest; a slow but still active one would fail
        // here.
        EXPECT_FALSE(dBodyIsEnabled(p.body)) << i << ": still moving";
        // The floor's top is z = 0, so the centre of a resting sphere lies one radius, 10 units,
        // above it.
        EXPECT_NEAR(p.Position().z, 10.0f, 1.0f) << i << ": resting on its radius";
        EXPECT_LT(p.velocity.Length(), 5.0f) << i;
    }
}

}  // namespace
}  // namespace particletest
