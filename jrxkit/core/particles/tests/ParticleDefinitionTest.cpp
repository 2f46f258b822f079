// The PARTICLE definition: every keyword read, written and read back in
// text and binary; colour and size keys; external names; the reader's
// refusals; part models the model manager cannot load.
#include <cstring>
#include <fstream>
#include <sstream>

#include "jrxkit/core/particles/tests/ParticleFixture.h"
#include "jrxkit/core/render/materials/MaterialManager.h"

namespace particletest {
namespace {

using jrx::SVec3;

// Every keyword; `shape` holds the SHAPE lines under test.
std::string FullDefinition(const std::string& shape)
{
    // The force and the second size key start and end at the same time, so their windows have no
    // length and a rate worked out as change over time would divide by zero. The first colour key
    // has no MAX_ lines while the second has both, which covers a key with a single value and a
    // key with a range in one text.
    return "PARTICLE \"smoke\"\n"
           "  PART_MODELS\n    PNAME \"pt_part.mdl\"\n  END_OF_PART_MODELS\n"
           "  EXT_NAMES\n    PNAME \"wind\"\n    PNAME \"EXTCOL\"\n  END_OF_EXT_NAMES\n"
           "  END_TIME_MS 2000\n  START_TIME_MS 100\n  START_TIME_DELTA 50\n  NUM_OF_PARTICLES 12\n"
           "  START_CREATION 0.1\n  END_CREATION 0.6\n  CYCLE FALSE\n  RESPAWN FALSE\n  CANT_SLOW_DOWN TRUE\n"
           "  CONTACT_COEF 0.5\n  HOME_INTENSITY 0.25\n  DAMPING 0.125\n  ANGULAR_DAMPING 0.75\n  DRIFT 3\n"
           "  CLIP 1\n  MAXIMAL_STEP 40\n  LIFE_TIME 900\n  LIFE_SIGMA 20\n  MASS 2\n  MASS_SIGMA 0.5\n"
           "  BLEND_TYPE 1\n  BILLBOARD_ANGLE 1.5\n  BILLBOARD_SIGMA 0.25\n" +
           shape +
           "  GRAVITY TRUE\n"
           "  START_POSITION 4 1 2 3 10 20\n"
           "  START_VELOCITY 6 1 2 3 0 0 50 1 2\n"
           "  START_ANGVELOCITY 7 0 0 1 0.5\n"
           "  GEN_MODEL \"pt_part.mdl\"\n"
           "  BOUNDBOX 50 60 70 -50 -60 -70\n"
           "  ALWAYS_RECOMPUTE_BBOX TRUE\n"
           "  PART_TEXTURES\n    PNAME \"pt_smoke.tga\"\n  END_OF_PART_TEXTURES\n"
           "  ATTRACTOR\n    START_TIME 0.1\n    END_TIME 0.5\n    START_POS 1 2 3\n    END_POS 4 5 6\n"
           "    START_INTENSITY 10\n    END_INTENSITY 20\n  END_OF_ATTRACTOR\n"
           "  FORCE\n    START_TIME 0.2\n    END_TIME 0.2\n    START_VECTOR 0 0 -5\n    END_VECTOR 0 0 -9\n"
           "  END_OF_FORCE\n"
           "  COLOR\n    START_TIME 0\n    END_TIME 0.5\n    MIN_START_COLORA 1 0.5 0.25 1\n"
           "    MIN_END_COLORA 0.5 0.5 0.5 0\n  END_OF_COLOR\n"
           "  COLOR\n    START_TIME 0.5\n    END_TIME 1\n    MIN_START_COLORA 0 0 0 1\n    MIN_END_COLORA 1 1 1 1\n"
           "    MAX_START_COLORA 0 0.5 0 1\n    MAX_END_COLORA 1 1 1 0.5\n  END_OF_COLOR\n"
           "  SIZE\n    START_TIME 0\n    END_TIME 1\n    MIN_START_SIZE 2\n    MIN_END_SIZE 4\n"
           "    MAX_START_SIZE 3\n    MAX_END_SIZE 8\n  END_OF_SIZE\n"
           "  SIZE\n    START_TIME 0.5\n    END_TIME 0.5\n    MIN_START_SIZE 5\n    MIN_END_SIZE 6\n  END_OF_SIZE\n"
           "  COLPLANE\n    NORMAL 0 0 2\n    DISTANCE 5\n    FRICTION 0.25\n    RESILIENCE 0.5\n    CUTOFF 3\n"
           "  END_OF_COLPLANE\n"
           "  COLSPHERE\n    POSITION 1 2 3\n    RADIUS 4\n    FRICTION 0.5\n    RESILIENCE 0.75\n    CUTOFF 2\n"
           "  END_OF_COLSPHERE\n"
           "END_OF_PARTICLE\n";
}

// Comparing bytes is stricter than comparing floats with ==, since 0 and -0 would differ. It holds
// only while T has no padding and no pointers, so a record that gains such a member needs a
// comparison by field.
template <class T>
void ExpectSameRecords(const std::vector<T>& a, const std::vector<T>& b, const char* what)
{
    // A fatal assertion leaves only this helper. It keeps memcmp from running past the shorter
    // list, and the caller still goes on to compare the remaining lists.
    ASSERT_EQ(a.size(), b.size()) << what;
    // The records are all floats: equal bytes are equal values.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(T)), 0) << what;
}

void ExpectSameGenerator(const jrx::SParticleGenerator& a, const jrx::SParticleGenerator& b)
{
    EXPECT_EQ(a.kind, b.kind);
    // The whole parameter array is compared, including entries that the kind does not use. Those
    // must therefore also come back with the same values after a write and a read.
    EXPECT_EQ(std::memcmp(a.params, b.params, sizeof(a.params)), 0);
}

// Everything the writer writes, compared exactly.
void ExpectSameDefinition(const Probe& a, const Probe& b)
{
    // Equality is exact, without a tolerance. Values such as 0.1 must therefore be written to text
    // with enough digits to read back as the same float.
    EXPECT_EQ(a.GetEndTime(), b.GetEndTime());
    EXPECT_EQ(a.startTimeMs, b.startTimeMs);
    EXPECT_EQ(a.startTimeDelta, b.startTimeDelta);
    EXPECT_EQ(a.numParticles, b.numParticles);
    // The two arrays must list the same fields in the same order, because a failure names only the
    // position: "float 3" is homeIntensity. A new field has to be added at the same place in both.
    const float scalarsA[] = {a.startCreation,  a.endCreation,    a.contactCoef, a.homeIntensity, a.damping,
                              a.angularDamping, a.drift,          a.lifeSigma,   a.mass,          a.massSigma,
                              a.billboardAngle, a.billboardSigma, a.radius,      a.length};
    const float scalarsB[] = {b.startCreation,  b.endCreation,    b.contactCoef, b.homeIntensity, b.damping,
                              b.angularDamping, b.drift,          b.lifeSigma,   b.mass,          b.massSigma,
                              b.billboardAngle, b.billboardSigma, b.radius,      b.length};
    for (size_t i = 0; i < std::size(scalarsA); ++i) EXPECT_EQ(scalarsA[i], scalarsB[i]) << "float " << i;
    const int intsA[] = {a.lifeTime, a.clip, a.GetMaximalStep(), a.blendType, a.shape};
    const int intsB[] = {b.lifeTime, b.clip, b.GetMaximalStep(), b.blendType, b.shape};
    for (size_t i = 0; i < std::size(intsA); ++i) EXPECT_EQ(intsA[i], intsB[i]) << "int " << i;
    // Several of these flags have no keyword of their own in the text. extCollide follows from the
    // external names, and the colour and size flags follow from the keys, so this also checks that
    // reading a written file derives them again.
    const bool flagsA[] = {a.cycle,      a.respawn,       a.cantSlowDown, a.gravity,      a.useTextures,
                           a.extCollide, a.colorAnimated, a.colorRandom,  a.sizeAnimated, a.sizeRandom};
    const bool flagsB[] = {b.cycle,      b.respawn,       b.cantSlowDown, b.gravity,      b.useTextures,
                           b.extCollide, b.colorAnimated, b.colorRandom,  b.sizeAnimated, b.sizeRandom};
    for (size_t i = 0; i < std::size(flagsA); ++i) EXPECT_EQ(flagsA[i], flagsB[i]) << "flag " << i;
    EXPECT_TRUE(a.boxSize == b.boxSize);
    EXPECT_TRUE(a.GetBoxMax() == b.GetBoxMax() && a.GetBoxMin() == b.GetBoxMin());
    ExpectSameGenerator(a.startPosition, b.startPosition);
    ExpectSameGenerator(a.startVelocity, b.startVelocity);
    ExpectSameGenerator(a.startAngVelocity, b.startAngVelocity);
    EXPECT_EQ(a.extNames, b.extNames);
    // The part models are compared as pointers, not by content. They match because both systems
    // are alive at this point and a model loaded under the same name is shared between them.
    EXPECT_EQ(a.partModels, b.partModels);
    EXPECT_EQ(a.partTextures, b.partTextures);
    ExpectSameRecords(a.attractors, b.attractors, "attractors");
    ExpectSameRecords(a.forces, b.forces, "forces");
    ExpectSameRecords(a.colorKeys, b.colorKeys, "colour keys");
    ExpectSameRecords(a.sizeKeys, b.sizeKeys, "size keys");
    ExpectSameRecords(a.colPlanes, b.colPlanes, "planes");
    ExpectSameRecords(a.colSpheres, b.colSpheres, "spheres");
}

std::string FileTextParticleDefinition(const std::string& file)
{
    // Binary mode keeps line endings untranslated, so two files compare byte for byte. A file that
    // cannot be opened gives an empty string and no failure, which is why the callers assert that
    // SaveFile succeeded before they read the result.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ParticleDefinitionTest : public ParticleTest {
protected:
    void SetUp() override
    {
        // Definitions load their models and textures while they are read, so both files have to
        // exist before a test calls Read. No file is made for pt_missing.mdl, and the test of
        // models that cannot be loaded depends on that.
        world.Write("pt_part.mdl", modeltest::TankFile(false));
        WriteTexture("pt_smoke.tga");
    }

    // A new system read from `file`.
    std::unique_ptr<Probe> ReadFile(const std::string& file)
    {
        std::unique_ptr<Probe> system = NewSystem();
        // ASSERT_EQ needs a function that returns void, so a failed load is only recorded here.
        // The system is returned with whatever was read, and the caller's own checks run on it.
        EXPECT_EQ(system->LoadFile(file.c_str()), 0) << file;
        return system;
    }
};

TEST_F(ParticleDefinitionTest, EveryKeywordIsReadWhereItBelongs)
{
    // Starting from the failure value means that a Read which never sets the result cannot pass
    // for a success.
    int result = -1;
    const std::unique_ptr<Probe> system = Read(FullDefinition("  SHAPE 3\n  RADIUS 4\n  LENGTH 6\n"), result);
    ASSERT_EQ(result, 0);

    EXPECT_EQ(system->GetNumParticles(), 12);
    EXPECT_EQ(system->GetParticleCapacity(), 12) << "records are made when the block ends";
    EXPECT_EQ(system->GetCreatedCount(), 0);
    EXPECT_FALSE(system->cycle);
    EXPECT_FALSE(system->respawn);
    EXPECT_EQ(system->GetMaximalStep(), 40);
    EXPECT_TRUE(system->alwaysRecomputeBBox);
    EXPECT_TRUE(system->extCollide);
    // The text names a part texture as well as a part model. The model decides the kind of system,
    // yet the texture is still loaded and holds a reference, as the count of 1 below shows.
    EXPECT_FALSE(system->useTextures) << "part models make a model system";
    ASSERT_EQ(system->partModels.size(), 1u);
    EXPECT_EQ(system->genModel, system->partModels[0]) << "both loaded shared";
    EXPECT_TRUE(system->genModelOwned);
    // PART_MODELS and GEN_MODEL name the same file. The model is loaded once and counted twice,
    // one reference for each use, so each use has its own reference to give back.
    EXPECT_EQ(system->genModel->GetRefCount(), 2);
    ASSERT_EQ(system->partTextures.size(), 1u);
    EXPECT_EQ(world.materials.GetRefCount(system->partTextures[0]), 1);
    // The first number after a START_ keyword is the kind and the rest fill params from index 0.
    // For START_VELOCITY 6 1 2 3 0 0 50 1 2, the kind is 6 and params[7] is the final 2.
    EXPECT_EQ(system->startPosition.kind, jrx::SParticleGenerator::kSphere);
    EXPECT_EQ(system->startVelocity.params[7], 2.0f);
    EXPECT_EQ(system->startAngVelocity.params[3], 0.5f);

    const jrx::SParticleAttractor& attractor = system->attractors.at(0);
    EXPECT_FLOAT_EQ(attractor.posRate.x, 7.5f) << "(4 - 1) / (0.5 - 0.1)";
    // The intensity goes from 10 to 20 over a window of 0.5 - 0.1 = 0.4, which gives 25 per unit
    // of time.
    EXPECT_FLOAT_EQ(attractor.intensityRate, 25.0f);
    const jrx::SParticleForce& force = system->forces.at(0);
    EXPECT_TRUE(force.vectorRate == (SVec3{0, 0, 0})) << "an empty window has no rate";
    // The end value has to be stored by itself. With a rate of zero, start plus rate times window
    // would give -5 for z, and the -9 from the file would be lost when the definition is written.
    EXPECT_TRUE(force.endVector == (SVec3{0, 0, -9}));
    EXPECT_EQ(system->colorKeys.at(0).maxStartAlpha, 1.0f) << "a key without MAX_ lines has max = min";
    // The largest alpha of the second colour key falls from 1 to 0.5 between times 0.5 and 1, so
    // its rate is (0.5 - 1) / 0.5 = -1.
    EXPECT_FLOAT_EQ(system->colorKeys.at(1).maxAlphaRate, -1.0f);
    // One key is enough to set a flag for the whole system. The first colour key has no range, so
    // colorRandom comes from the second, while sizeRandom comes from the first size key.
    EXPECT_TRUE(system->colorRandom && system->colorAnimated && system->sizeRandom && system->sizeAnimated);
    EXPECT_TRUE(system->colPlanes.at(0).normal == (SVec3{0, 0, 2})) << "a file normal keeps its length";
    // The plane stores derived values: keep is 1 - 0.25, the share left after friction, and the
    // cutoff of 3 is held as its square, 9.
    EXPECT_FLOAT_EQ(system->colPlanes[0].keep, 0.75f);
    EXPECT_FLOAT_EQ(system->colPlanes[0].cutoffSq, 9.0f);
    EXPECT_FLOAT_EQ(system->colSpheres.at(0).radiusSq, 16.0f);
    // The sphere block also has a radius of 4, so this line alone cannot tell the two apart. The
    // test with radii 7 and 3 does that.
    EXPECT_EQ(system->radius, 4.0f) << "top-level RADIUS is the shape's";
}

TEST_F(ParticleDefinitionTest, WrittenDefinitionsReadBackInTextAndBinary)
{
    // There is one entry for each shape that the writer writes, with the size keywords that belong
    // to it. A default left in an unused size field must survive the round trip too.
    const char* const shapes[] = {"  SHAPE 1\n  RADIUS 4\n", "  SHAPE 2\n  ASIZE 1 2 3\n",
                                  "  SHAPE 3\n  RADIUS 4\n  LENGTH 6\n"};
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        int result = -1;
        const std::unique_ptr<Probe> original = Read(FullDefinition(shape), result);
        ASSERT_EQ(result, 0);
        world.Forget("pt_written.txt");
        world.Forget("pt_written.bin");
        world.Forget("pt_rewritten.txt");
        ASSERT_EQ(original->SaveFile("pt_written.txt", false), 0);
        ASSERT_EQ(original->SaveFile("pt_written.bin", true), 0);

        for (const char* file : {"pt_written.txt", "pt_written.bin"}) {
            const std::unique_ptr<Probe> copy = ReadFile(file);
            ExpectSameDefinition(*original, *copy);
            EXPECT_FALSE(copy->alwaysRecomputeBBox) << file << ": never written";
        }
        // Writing the copy again must give the same text. This also covers what
        // ExpectSameDefinition leaves out, such as the generator model.
        const std::unique_ptr<Probe> copy = ReadFile("pt_written.txt");
        ASSERT_EQ(copy->SaveFile("pt_rewritten.txt", false), 0);
        EXPECT_EQ(FileTextParticleDefinition("pt_rewritten.txt"), FileTextParticleDefinition("pt_written.txt"));
    }
    // The file still holds the text from the last pass of the loop, the one with shape 3.
    const std::string text = FileTextParticleDefinition("pt_written.txt");
    EXPECT_NE(text.find("END_VECTOR 0 0 -9"), std::string::npos) << "an empty window keeps its end value";
    EXPECT_NE(text.find("PNAME \"pt_smoke.tga\""), std::string::npos);
    EXPECT_NE(text.find("GEN_MODEL \"pt_part.mdl\""), std::string::npos);
    EXPECT_EQ(text.find("ALWAYS_RECOMPUTE_BBOX"), std::string::npos);
    // Dividing by an empty window would give 0 / 0 for components that do not change, such as x
    // and y of the force, and that would be printed as nan.
    EXPECT_EQ(text.find("nan"), std::string::npos);
}

TEST_F(ParticleDefinitionTest, ShapesOutsideOneToThreeWriteNoShapeLines)
{
    // The reader accepts both numbers and returns 0. It is the writer that drops the shape
    // together with its sizes.
    for (const char* shape : {"  SHAPE 0\n  RADIUS 4\n", "  SHAPE 4\n  ASIZE 1 2 3\n"}) {
        int result = -1;
        const std::unique_ptr<Probe> original = Read(FullDefinition(shape), result);
        ASSERT_EQ(result, 0) << shape;
        world.Forget("pt_shape.txt");
        ASSERT_EQ(original->SaveFile("pt_shape.txt", false), 0);
        const std::string text = FileTextParticleDefinition("pt_shape.txt");
        // The newline and two spaces before RADIUS match a line at the outer indent only. The
        // collision sphere's own RADIUS line, indented further, is allowed to remain.
        for (const char* word : {"SHAPE", "ASIZE", "LENGTH", "\n  RADIUS"})
            EXPECT_EQ(text.find(word), std::string::npos) << shape << word;
        // The shape does not survive the round trip: a system read with SHAPE 4 comes back with 0,
        // the value a definition without a SHAPE line gets.
        EXPECT_EQ(ReadFile("pt_shape.txt")->shape, 0) << shape;
    }
}

TEST_F(ParticleDefinitionTest, EmptyDefinitionCyclesAndRespawnsWithNothingElseSet)
{
    int result = -1;
    const std::unique_ptr<Probe> system = Read("PARTICLE \"\" END_OF_PARTICLE", result);
    ASSERT_EQ(result, 0);
    // Cycling and respawning are on when a complete block does not mention them. A refused
    // definition leaves cycle false, so the default takes effect only once the block is accepted.
    EXPECT_TRUE(system->cycle);
    EXPECT_TRUE(system->respawn);
    EXPECT_EQ(system->GetNumParticles(), 0);
    EXPECT_EQ(system->GetParticleCapacity(), 0);
    EXPECT_EQ(system->contactCoef, 1.0f);
    EXPECT_EQ(system->mass, 1.0f);
    EXPECT_TRUE(system->useTextures);
    // Without a START_POSITION line the generator has kind 1, not 0.
    EXPECT_EQ(system->startPosition.kind, 1);
}

TEST_F(ParticleDefinitionTest, ColourAndSizeKeysAreRangesOnlyWhenTheirEndsDiffer)
{
    struct Case {
        const char* blocks;
        bool colorAnimated, colorRandom, sizeAnimated, sizeRandom;
    };
    // Animated means that a start differs from its end or that there is more than one key, even if
    // the keys are empty. Random means that a maximum differs from its minimum. Sizes 2 to 2 with
    // maxima 2 to 4 are both, since the upper end moves and 4 differs from 2. Equal MAX_ and MIN_
    // lines make no range.
    const Case cases[] = {
        {"COLOR MIN_START_COLORA 1 0 0 1 MIN_END_COLORA 1 0 0 1 END_OF_COLOR", false, false, false, false},
        {"COLOR MIN_START_COLORA 1 0 0 1 MIN_END_COLORA 1 0 0 0 END_OF_COLOR", true, false, false, false},
        {"COLOR MIN_START_COLORA 1 0 0 1 MAX_START_COLORA 1 0 0 1 MIN_END_COLORA 1 0 0 1 MAX_END_COLORA 1 0 0 1 "
         "END_OF_COLOR",
         false, false, false, false},
        {"COLOR MIN_START_COLORA 1 0 0 1 MIN_END_COLORA 1 0 0 1 MAX_START_COLORA 1 1 0 1 MAX_END_COLORA 1 1 0 1 "
         "END_OF_COLOR",
         false, true, false, false},
        {"COLOR END_OF_COLOR COLOR END_OF_COLOR", true, false, false, false},
        {"SIZE MIN_START_SIZE 2 MIN_END_SIZE 2 END_OF_SIZE", false, false, false, false},
        {"SIZE MIN_START_SIZE 2 MIN_END_SIZE 3 END_OF_SIZE", false, false, true, false},
        {"SIZE MIN_START_SIZE 2 MIN_END_SIZE 2 MAX_START_SIZE 2 MAX_END_SIZE 4 END_OF_SIZE", false, false, true, true},
        {"SIZE END_OF_SIZE SIZE END_OF_SIZE", false, false, true, false},
    };
    for (const Case& c : cases) {
        int result = -1;
        const std::unique_ptr<Probe> system =
            Read(std::string("PARTICLE \"\" ") + c.blocks + " END_OF_PARTICLE", result);
        ASSERT_EQ(result, 0) << c.blocks;
        EXPECT_EQ(system->colorAnimated, c.colorAnimated) << c.blocks;
        EXPECT_EQ(system->colorRandom, c.colorRandom) << c.blocks;
        EXPECT_EQ(system->sizeAnimated, c.sizeAnimated) << c.blocks;
        EXPECT_EQ(system->sizeRandom, c.sizeRandom) << c.blocks;
    }
}

TEST_F(ParticleDefinitionTest, ExternalNamesAreCutToSevenAndOnlyExtcolCollides)
{
    struct Case {
        const char* name;
        const char* kept;
        bool collides;
    };
    // EXTCOL has six letters and is kept whole. EXTCOLLIDE is cut to EXTCOLL, which is a different
    // name, so beginning with EXTCOL is not enough to collide. An empty name still takes up an
    // entry in the list.
    for (const Case& c : {Case{"EXTCOL", "EXTCOL", true}, Case{"EXTCOLLIDE", "EXTCOLL", false},
                          Case{"crosswind", "crosswi", false}, Case{"", "", false}}) {
        int result = -1;
        const std::unique_ptr<Probe> system = Read(
            std::string("PARTICLE \"\" EXT_NAMES PNAME \"") + c.name + "\" END_OF_EXT_NAMES END_OF_PARTICLE", result);
        ASSERT_EQ(result, 0) << c.name;
        ASSERT_EQ(system->extNames.size(), 1u) << c.name;
        EXPECT_EQ(system->extNames[0], c.kept);
        EXPECT_EQ(system->extCollide, c.collides) << c.name;
    }
}

TEST_F(ParticleDefinitionTest, RadiusBelongsToTheShapeAtTopLevelAndToTheSphereInItsBlock)
{
    int result = -1;
    const std::unique_ptr<Probe> system =
        Read("PARTICLE \"\" RADIUS 7 COLSPHERE RADIUS 3 END_OF_COLSPHERE END_OF_PARTICLE", result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(system->radius, 7.0f);
    // The block's radius of 3 is stored as its square, 9, and the 7 read before it is left
    // untouched.
    EXPECT_EQ(system->colSpheres.at(0).radiusSq, 9.0f);
    EXPECT_EQ(system->colSpheres[0].resilience, 1.0f) << "a block starts from its defaults";
}

TEST_F(ParticleDefinitionTest, RefusedDefinitionsKeepWhatWasReadButMakeNoRecords)
{
    struct Case {
        const char* text;
        size_t spheres;
    };
    // PNAME and POSITION are known words, but are refused outside the blocks they belong to. A
    // COLSPHERE counts as soon as its block opens, so an unfinished one leaves a sphere behind,
    // while the one nested inside it adds none. The count 2000000000 still fits a 32-bit int, so
    // it is refused as a count and not because the number cannot be held.
    const Case cases[] = {
        {"", 0},
        {"PARTICLEGR \"\" END_OF_PARTICLE", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES 4 PNAME \"a\" END_OF_PARTICLE", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES 4 POSITION 1 2 3 END_OF_PARTICLE", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES 4 UNKNOWN 1 END_OF_PARTICLE", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES 4 COLSPHERE COLSPHERE END_OF_COLSPHERE END_OF_PARTICLE", 1},
        {"PARTICLE \"\" NUM_OF_PARTICLES 4 COLSPHERE RADIUS 2", 1},
        {"PARTICLE \"\" NUM_OF_PARTICLES 4 PART_MODELS CYCLE TRUE END_OF_PART_MODELS END_OF_PARTICLE", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES 4 EXT_NAMES PNAME \"a\"", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES 4", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES -3 END_OF_PARTICLE", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES 2000000000 END_OF_PARTICLE", 0},
        {"PARTICLE \"\" NUM_OF_PARTICLES 2000000000 PART_TEXTURES PNAME \"pt_smoke.tga\" END_OF_PART_TEXTURES "
         "END_OF_PARTICLE",
         0},
    };
    for (const Case& c : cases) {
        // The result starts as success here, so each case passes only if Read really sets it to
        // -1.
        int result = 0;
        const std::unique_ptr<Probe> system = Read(c.text, result);
        EXPECT_EQ(result, -1) << c.text;
        EXPECT_EQ(system->GetParticleCapacity(), 0) << c.text;
        EXPECT_EQ(system->GetNumParticles(), 0) << c.text << ": held until the block ends";
        EXPECT_FALSE(system->cycle) << c.text;
        EXPECT_EQ(system->colSpheres.size(), c.spheres) << c.text;
        EXPECT_TRUE(system->texCoords.empty()) << c.text << ": sprite buffers follow the former count";
    }
    int result = 0;
    // Unlike the particle count and cycle, these two fields are written as their keywords are
    // read, so they change even though the block never ends.
    const std::unique_ptr<Probe> system = Read("PARTICLE \"\" END_TIME_MS 500 CLIP 2", result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(system->GetEndTime(), 500) << "stored at once";
    EXPECT_EQ(system->clip, 2);
}

TEST_F(ParticleDefinitionTest, PartModelsThatCannotBeLoadedAreLeftOut)
{
    int result = -1;
    // The missing model stands before and after the good one. Neither failure refuses the
    // definition or leaves an empty slot, so the good model ends up at index 0.
    const std::unique_ptr<Probe> system = Read(
        "PARTICLE \"\" PART_MODELS PNAME \"pt_missing.mdl\" PNAME \"pt_part.mdl\" PNAME \"pt_missing.mdl\" "
        "END_OF_PART_MODELS GEN_MODEL \"pt_missing.mdl\" END_OF_PARTICLE",
        result);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(system->partModels.size(), 1u);
    EXPECT_STREQ(system->partModels[0]->GetFileName(), "pt_part.mdl");
    EXPECT_FALSE(system->useTextures);
    EXPECT_EQ(system->genModel, nullptr);
    // Nothing was loaded for GEN_MODEL, so the system must not claim a reference that it would
    // later have to release.
    EXPECT_FALSE(system->genModelOwned);
}

TEST_F(ParticleDefinitionTest, AddersReplaceByIndexAndIgnoreIndicesOutside)
{
    const std::unique_ptr<Probe> system = NewSystem();
    // Index -1 appends and an index in use replaces. After the first call the size is 1, so index
    // 0 overwrites the x of 1 with 5, while index 1 is already outside and is ignored instead of
    // appended, as is -2.
    system->AddForce(-1, {1, 0, 0}, {3, 0, 0}, 0, 1);
    system->AddForce(0, {5, 0, 0}, {5, 0, 0}, 0, 1);
    system->AddForce(1, {9, 0, 0}, {9, 0, 0}, 0, 1);
    system->AddForce(-2, {9, 0, 0}, {9, 0, 0}, 0, 1);
    ASSERT_EQ(system->forces.size(), 1u);
    EXPECT_EQ(system->forces[0].startVector.x, 5.0f);

    system->AddColPlane({0, 0, 2}, 1, 0.25f, 0.5f, 3);
    // A normal of zero length has no direction. It stays zero instead of being divided by its
    // length.
    system->AddColPlane({0, 0, 0}, 1, 0, 1, 0);
    EXPECT_TRUE(system->colPlanes[0].normal == (SVec3{0, 0, 1})) << "the adder normalises";
    EXPECT_TRUE(system->colPlanes[1].normal == (SVec3{0, 0, 0}));
    EXPECT_EQ(system->colPlanes[0].cutoffSq, 9.0f);

    // Both times are 0.5, so position and intensity get a rate of zero although their end values
    // differ from the start. The adder follows the same rule for empty windows as the reader.
    system->AddAttractor(-1, {0, 0, 0}, {4, 0, 0}, 1, 2, 0.5f, 0.5f);
    EXPECT_EQ(system->attractors[0].posRate.x, 0.0f);
    EXPECT_EQ(system->attractors[0].intensityRate, 0.0f);
}

}  // namespace
}  // namespace particletest
