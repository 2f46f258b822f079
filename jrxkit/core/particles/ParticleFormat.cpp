// The PARTICLE format: a keyword block (keyword texts in binary files too)
// holding one particle system's definition. The reader accepts the
// top-level keywords in any order and any number of times; the writer
// writes them in one fixed order. Both directions share the tables below.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimBasic.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/strings/String.h"

namespace jrx {

namespace {

// The values are positions in kParticleKeywordNames counted from 1: kPName is 5 and its text is
// the fifth entry. Both lists must change together and in the same place.
enum EParticleKeyword : int {
    kParticle = 1,
    kEndOfParticle,
    kPartModels,
    kEndOfPartModels,
    kPName,
    kExtNames,
    kEndOfExtNames,
    kEndTimeMs,
    kStartTimeMs,
    kStartTimeDelta,
    kNumOfParticles,
    kStartCreation,
    kEndCreation,
    kCycle,
    kRespawn,
    kCantSlowDown,
    kContactCoef,
    kHomeIntensity,
    kDamping,
    kAngularDamping,
    kDrift,
    kClip,
    kMaximalStep,
    kLifeTime,
    kLifeSigma,
    kMass,
    kMassSigma,
    kBlendType,
    kBillboardAngle,
    kBillboardSigma,
    kShape,
    kRadius,
    kASize,
    kLength,
    kGravity,
    kStartPosition,
    kStartVelocity,
    kStartAngVelocity,
    kGenModel,
    kBoundBox,
    kPartTextures,
    kEndOfPartTextures,
    kAlwaysRecomputeBBox,
    kAttractor,
    kStartTime,
    kEndTime,
    kStartPos,
    kEndPos,
    kStartIntensity,
    kEndIntensity,
    kEndOfAttractor,
    kForce,
    kStartVector,
    kEndVector,
    kEndOfForce,
    kColor,
    kMinStartColorA,
    kMinEndColorA,
    kMaxStartColorA,
    kMaxEndColorA,
    kEndOfColor,
    kSize,
    kMinStartSize,
    kMinEndSize,
    kMaxStartSize,
    kMaxEndSize,
    kEndOfSize,
    kColPlane,
    kNormal,
    kDistance,
    kFriction,
    kResilience,
    kCutoff,
    kEndOfColPlane,
    kColSphere,
    kPosition,
    kEndOfColSphere,
};

// These texts are what the files contain, so changing one makes existing files with it unreadable.
constexpr const char* kParticleKeywordNames[] = {
    "PARTICLE",
    "END_OF_PARTICLE",
    "PART_MODELS",
    "END_OF_PART_MODELS",
    "PNAME",
    "EXT_NAMES",
    "END_OF_EXT_NAMES",
    "END_TIME_MS",
    "START_TIME_MS",
    "START_TIME_DELTA",
    "NUM_OF_PARTICLES",
    "START_CREATION",
    "END_CREATION",
    "CYCLE",
    "RESPAWN",
    "CANT_SLOW_DOWN",
    "CONTACT_COEF",
    "HOME_INTENSITY",
    "DAMPING",
    "ANGULAR_DAMPING",
    "DRIFT",
    "CLIP",
    "MAXIMAL_STEP",
    "LIFE_TIME",
    "LIFE_SIGMA",
    "MASS",
    "MASS_SIGMA",
    "BLEND_TYPE",
    "BILLBOARD_ANGLE",
    "BILLBOARD_SIGMA",
    "SHAPE",
    "RADIUS",
    "ASIZE",
    "LENGTH",
    "GRAVITY",
    "START_POSITION",
    "START_VELOCITY",
    "START_ANGVELOCITY",
    "GEN_MODEL",
    "BOUNDBOX",
    "PART_TEXTURES",
    "END_OF_PART_TEXTURES",
    "ALWAYS_RECOMPUTE_BBOX",
    "ATTRACTOR",
    "START_TIME",
    "END_TIME",
    "START_POS",
    "END_POS",
    "START_INTENSITY",
    "END_INTENSITY",
    "END_OF_ATTRACTOR",
    "FORCE",
    "START_VECTOR",
    "END_VECTOR",
    "END_OF_FORCE",
    "COLOR",
    "MIN_START_COLORA",
    "MIN_END_COLORA",
    "MAX_START_COLORA",
    "MAX_END_COLORA",
    "END_OF_COLOR",
    "SIZE",
    "MIN_START_SIZE",
    "MIN_END_SIZE",
    "MAX_START_SIZE",
    "MAX_END_SIZE",
    "END_OF_SIZE",
    "COLPLANE",
    "NORMAL",
    "DISTANCE",
    "FRICTION",
    "RESILIENCE",
    "CUTOFF",
    "END_OF_COLPLANE",
    "COLSPHERE",
    "POSITION",
    "END_OF_COLSPHERE",
};
// Works only while kEndOfColSphere is the last enumerator. It compares the counts, not the order,
// so two swapped names still pass.
static_assert(std::size(kParticleKeywordNames) == kEndOfColSphere, "one name per keyword");

// Shared by reading and writing; each installs it in its stream before the first keyword.
SKeywordTable<int(std::size(kParticleKeywordNames))> gParticleKeywords(kParticleKeywordNames);

// A value line of a nested block: `count` floats at `first` of the block's
// values; a line that marks a range makes a colour or size key a range key.
struct SBlockField {
    // Identifies the line; within one layout a keyword appears once, and ReadBlock looks the field
    // up by it.
    int keyword;
    int first;
    int count;
    // Set on the MAX lines of colour and size keys. One such line is enough to make the key a
    // range, even if the other is missing and keeps its default.
    bool marksRange;
};

// Set by the largest block, the colour key: its last field starts at 14 and holds 4 values, so 18
// slots. A longer block has to raise this.
constexpr int kMaxBlockValues = 18;
using SBlockValues = std::array<float, kMaxBlockValues>;

// A nested block: its keywords, its lines in written order and the values
// it starts from.
struct SBlockLayout {
    int keyword;
    int endKeyword;
    // Borrowed; it points to one of the constant tables below, which live as long as the program.
    const SBlockField* fields;
    int fieldCount;
    // Used for lines the file leaves out, so a block without lines is still complete.
    SBlockValues defaults;
};

// The slot numbers are a contract with ReadListBlock and WriteBlocks, which address the values by
// number. Moving a field means changing all three.
constexpr SBlockField kAttractorFields[] = {{kStartTime, 0, 1, false},      {kEndTime, 1, 1, false},
                                            {kStartPos, 2, 3, false},       {kEndPos, 5, 3, false},
                                            {kStartIntensity, 8, 1, false}, {kEndIntensity, 9, 1, false}};
constexpr SBlockField kForceFields[] = {
    {kStartTime, 0, 1, false}, {kEndTime, 1, 1, false}, {kStartVector, 2, 3, false}, {kEndVector, 5, 3, false}};
// A colour takes four slots, r, g, b and then alpha: the minimum start is 2 to 4 with alpha in 5,
// the minimum end 6 to 8 with 9, the maximum start 10 to 12 with 13, and the maximum end 14 to 16
// with 17.
constexpr SBlockField kColorFields[] = {{kStartTime, 0, 1, false},      {kEndTime, 1, 1, false},
                                        {kMinStartColorA, 2, 4, false}, {kMinEndColorA, 6, 4, false},
                                        {kMaxStartColorA, 10, 4, true}, {kMaxEndColorA, 14, 4, true}};
// Start and end alternate within minimum and maximum, unlike SParticleSizeKey, which keeps the end
// values last.
constexpr SBlockField kSizeFields[] = {{kStartTime, 0, 1, false},    {kEndTime, 1, 1, false},
                                       {kMinStartSize, 2, 1, false}, {kMinEndSize, 3, 1, false},
                                       {kMaxStartSize, 4, 1, true},  {kMaxEndSize, 5, 1, true}};
// Friction and cut-off stand here as the file has them; the records hold 1 - friction and the
// square of the cut-off instead.
constexpr SBlockField kPlaneFields[] = {{kNormal, 0, 3, false},
                                        {kDistance, 3, 1, false},
                                        {kFriction, 4, 1, false},
                                        {kResilience, 5, 1, false},
                                        {kCutoff, 6, 1, false}};
// Slots 4 to 6 match those of the plane, so both shapes convert them in the same way.
constexpr SBlockField kSphereFields[] = {{kPosition, 0, 3, false},
                                         {kRadius, 3, 1, false},
                                         {kFriction, 4, 1, false},
                                         {kResilience, 5, 1, false},
                                         {kCutoff, 6, 1, false}};

// Takes the field count from the array type, so a line added to a table is picked up without a
// second number to maintain.
template <size_t N>
constexpr SBlockLayout Layout(int keyword, int endKeyword, const SBlockField (&fields)[N], SBlockValues defaults)
{
    return {keyword, endKeyword, fields, int(N), defaults};
}

// Slots not listed become 0. The window 0 to 1 spans the whole run, so an attractor without time
// lines acts from just after the start to the end.
const SBlockLayout kAttractorBlock = Layout(kAttractor, kEndOfAttractor, kAttractorFields, {0, 1});
const SBlockLayout kForceBlock = Layout(kForce, kEndOfForce, kForceFields, {0, 1});
// All 18 values are spelled out because omitted ones would be 0: after the times, every channel
// and alpha is 1, opaque white.
const SBlockLayout kColorBlock =
    Layout(kColor, kEndOfColor, kColorFields, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
// A key without lines keeps size 1 over the whole life.
const SBlockLayout kSizeBlock = Layout(kSize, kEndOfSize, kSizeFields, {0, 1, 1, 1, 1, 1});
// Defaults are no friction, resilience 1 and no cut-off speed; the normal stays zero unless the
// file gives one.
const SBlockLayout kPlaneBlock = Layout(kColPlane, kEndOfColPlane, kPlaneFields, {0, 0, 0, 0, 0, 1, 0});
const SBlockLayout kSphereBlock = Layout(kColSphere, kEndOfColSphere, kSphereFields, {0, 0, 0, 0, 0, 1, 0});

// `first` may be at most kMaxBlockValues - 3, as three slots are read without a check.
SVec3 Vec(const SBlockValues& v, int first) { return {v[size_t(first)], v[size_t(first) + 1], v[size_t(first) + 2]}; }

void PutVec(SBlockValues& v, int first, const SVec3& value)
{
    v[size_t(first)] = value.x;
    v[size_t(first) + 1] = value.y;
    v[size_t(first) + 2] = value.z;
}

// Values of the definition that the reader holds until "END_OF_PARTICLE",
// starting from defaults of its own; a failed read leaves them unstored,
// and while the block is read the system keeps its former values (sprite
// buffers made meanwhile are sized by the former particle count).
struct SHeldValues {
    // A file without NUM_OF_PARTICLES therefore ends with 0 particles, not with the count the
    // system had before.
    int32_t numParticles = 0;
    int32_t lifeTime = 0;
    float startCreation = 0;
    float endCreation = 0;
    float lifeSigma = 0;
    float damping = 0;
    float homeIntensity = 0;
    float drift = 0;
    float angularDamping = 0;
    // Unlike the numbers, cycle and respawn are on unless the file turns them off.
    bool cycle = true;
    bool respawn = true;
};

// When the writer writes a scalar line.
enum class EWrite { kAlways, kNonZero, kPositive, kWhenSet, kNever };

}  // namespace

// Friend of CParticleSystem: reads and writes its fields by the tables.
class CParticleFormat {
public:
    static int Read(CParticleSystem& system, CLoadStream& stream);
    static void Write(CParticleSystem& system, CSaveStream& stream);

private:
    // A top-level value line: exactly one of the three fields is set.
    struct SScalar {
        // The key by which ReadScalar finds the row and under which WriteScalars writes it.
        int keyword;
        EWrite write;
        // Pointers to members let one loop serve all rows; the one that is not null also decides
        // the value's type in the file.
        int32_t CParticleSystem::*intField;
        float CParticleSystem::*floatField;
        bool CParticleSystem::*boolField;
    };
    static const SScalar kScalars[];

    // Returns false without consuming anything when the keyword is not a held one, so that the
    // next reader can still take its value.
    static bool ReadHeld(SHeldValues& held, CLoadStream& stream, int keyword);
    static bool ReadTopLevel(CParticleSystem& s, CLoadStream& stream, int keyword);
    static bool ReadScalar(CParticleSystem& s, CLoadStream& stream, int keyword);
    static bool ReadNames(CParticleSystem& s, CLoadStream& stream, int endKeyword, int listKeyword);
    static bool ReadBlock(CLoadStream& stream, const SBlockLayout& layout, SBlockValues& values, bool& range);
    static bool ReadListBlock(CParticleSystem& s, CLoadStream& stream, int keyword);
    static void ReadGenModel(CParticleSystem& s, const char* fileName);
    static bool Finish(CParticleSystem& s, const SHeldValues& held);

    static void WriteScalars(const CParticleSystem& s, CSaveStream& stream);
    static void WriteShape(const CParticleSystem& s, CSaveStream& stream);
    static void WriteNames(CSaveStream& stream, int keyword, int endKeyword, const std::vector<std::string>& names);
    static void WriteBlock(CSaveStream& stream, const SBlockLayout& layout, const SBlockValues& values);
    static void WriteBlocks(const CParticleSystem& s, CSaveStream& stream);
    static std::vector<std::string> PartModelNames(const CParticleSystem& s);
    static std::vector<std::string> PartTextureNames(const CParticleSystem& s);
};

// The order of the rows is the order in the file. Rows whose keyword ReadHeld also knows, such as
// NUM_OF_PARTICLES or DAMPING, serve the writer alone: on reading, ReadHeld takes them first.
const CParticleFormat::SScalar CParticleFormat::kScalars[] = {
    {kEndTimeMs, EWrite::kAlways, &CParticleSystem::endTimeMs, nullptr, nullptr},
    {kStartTimeMs, EWrite::kAlways, &CParticleSystem::startTimeMs, nullptr, nullptr},
    {kStartTimeDelta, EWrite::kNonZero, &CParticleSystem::startTimeDelta, nullptr, nullptr},
    {kNumOfParticles, EWrite::kAlways, &CParticleSystem::numParticles, nullptr, nullptr},
    {kStartCreation, EWrite::kAlways, nullptr, &CParticleSystem::startCreation, nullptr},
    {kEndCreation, EWrite::kAlways, nullptr, &CParticleSystem::endCreation, nullptr},
    {kCycle, EWrite::kAlways, nullptr, nullptr, &CParticleSystem::cycle},
    {kRespawn, EWrite::kAlways, nullptr, nullptr, &CParticleSystem::respawn},
    {kCantSlowDown, EWrite::kWhenSet, nullptr, nullptr, &CParticleSystem::cantSlowDown},
    {kContactCoef, EWrite::kAlways, nullptr, &CParticleSystem::contactCoef, nullptr},
    {kHomeIntensity, EWrite::kAlways, nullptr, &CParticleSystem::homeIntensity, nullptr},
    {kDamping, EWrite::kAlways, nullptr, &CParticleSystem::damping, nullptr},
    {kAngularDamping, EWrite::kNonZero, nullptr, &CParticleSystem::angularDamping, nullptr},
    {kDrift, EWrite::kAlways, nullptr, &CParticleSystem::drift, nullptr},
    {kClip, EWrite::kAlways, &CParticleSystem::clip, nullptr, nullptr},
    {kMaximalStep, EWrite::kPositive, &CParticleSystem::maximalStep, nullptr, nullptr},
    {kLifeTime, EWrite::kAlways, &CParticleSystem::lifeTime, nullptr, nullptr},
    {kLifeSigma, EWrite::kAlways, nullptr, &CParticleSystem::lifeSigma, nullptr},
    {kMass, EWrite::kAlways, nullptr, &CParticleSystem::mass, nullptr},
    {kMassSigma, EWrite::kAlways, nullptr, &CParticleSystem::massSigma, nullptr},
    {kBlendType, EWrite::kAlways, &CParticleSystem::blendType, nullptr, nullptr},
    {kBillboardAngle, EWrite::kAlways, nullptr, &CParticleSystem::billboardAngle, nullptr},
    {kBillboardSigma, EWrite::kAlways, nullptr, &CParticleSystem::billboardSigma, nullptr},
    // Written by WriteShape and after it; read at once like the others.
    {kShape, EWrite::kNever, &CParticleSystem::shape, nullptr, nullptr},
    {kRadius, EWrite::kNever, nullptr, &CParticleSystem::radius, nullptr},
    {kLength, EWrite::kNever, nullptr, &CParticleSystem::length, nullptr},
    {kGravity, EWrite::kNever, nullptr, nullptr, &CParticleSystem::gravity},
    {kAlwaysRecomputeBBox, EWrite::kNever, nullptr, nullptr, &CParticleSystem::alwaysRecomputeBBox},
};

// Returns 0 on success and -1 on a wrong start, an unexpected keyword, a broken block or a
// particle count out of range. Fields that ReadTopLevel stores go straight into the system, so
// after a failure those already read stay changed.
int CParticleFormat::Read(CParticleSystem& s, CLoadStream& stream)
{
    gParticleKeywords.Install(stream);
    if (stream.ReadKeyword() != kParticle) return -1;
    // The string after the keyword is read only to move the stream past it; its text is not kept.
    stream.ReadString();
    SHeldValues held;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndOfParticle) return Finish(s, held) ? 0 : -1;
        // The order matters: ReadHeld has to see the keyword first, otherwise ReadScalar would
        // store the held values into the system at once through kScalars.
        if (!ReadHeld(held, stream, keyword) && !ReadTopLevel(s, stream, keyword)) return -1;
    }
}

// Each case reads exactly the one value that follows its keyword. When a keyword is repeated, the
// later value replaces the earlier one.
bool CParticleFormat::ReadHeld(SHeldValues& held, CLoadStream& stream, int keyword)
{
    switch (keyword) {
    case kNumOfParticles: held.numParticles = stream.ReadInt(); return true;
    case kLifeTime: held.lifeTime = stream.ReadInt(); return true;
    case kStartCreation: held.startCreation = stream.ReadFloat(); return true;
    case kEndCreation: held.endCreation = stream.ReadFloat(); return true;
    case kLifeSigma: held.lifeSigma = stream.ReadFloat(); return true;
    case kDamping: held.damping = stream.ReadFloat(); return true;
    case kHomeIntensity: held.homeIntensity = stream.ReadFloat(); return true;
    case kDrift: held.drift = stream.ReadFloat(); return true;
    case kAngularDamping: held.angularDamping = stream.ReadFloat(); return true;
    case kCycle: held.cycle = stream.ReadBool(); return true;
    case kRespawn: held.respawn = stream.ReadBool(); return true;
    default: return false;
    }
}

// Moves the held values into the system once the end keyword has been reached, then makes the
// particles.
bool CParticleFormat::Finish(CParticleSystem& s, const SHeldValues& held)
{
    // Tested before anything is stored, so a bad count leaves all held fields at their former
    // values. 0 and kMaxParticles itself are accepted.
    if (held.numParticles < 0 || held.numParticles > CParticleSystem::kMaxParticles) return false;
    // This name in EXT_NAMES works as a switch, compared exactly. It only turns extCollide on; a
    // definition without the name leaves the flag as it was.
    if (std::find(s.extNames.begin(), s.extNames.end(), "EXTCOL") != s.extNames.end()) s.extCollide = true;
    s.cycle = held.cycle;
    s.respawn = held.respawn;
    s.numParticles = held.numParticles;
    s.startCreation = held.startCreation;
    s.endCreation = held.endCreation;
    s.lifeTime = held.lifeTime;
    s.lifeSigma = held.lifeSigma;
    s.damping = held.damping;
    s.angularDamping = held.angularDamping;
    s.homeIntensity = held.homeIntensity;
    s.drift = held.drift;
    // Active attractors and the force sum belong to an Update under the former definition and must
    // not carry over into the new one.
    s.activeAttractors.clear();
    s.forceSum.Set(0, 0, 0);
    // Comes last, when the new particle count and the values around it are in place.
    s.AllocParticles();
    return true;
}

// Takes the keywords that write directly into the system. False means an unknown keyword or a
// block that broke off, and Read gives up in both cases.
bool CParticleFormat::ReadTopLevel(CParticleSystem& s, CLoadStream& stream, int keyword)
{
    switch (keyword) {
    case kPartModels: return ReadNames(s, stream, kEndOfPartModels, kPartModels);
    case kPartTextures: return ReadNames(s, stream, kEndOfPartTextures, kPartTextures);
    case kExtNames: return ReadNames(s, stream, kEndOfExtNames, kExtNames);
    case kGenModel: ReadGenModel(s, stream.ReadString()); return true;
    case kStartPosition: CParticleSystem::ReadGenerator(stream, s.startPosition); return true;
    case kStartVelocity: CParticleSystem::ReadGenerator(stream, s.startVelocity); return true;
    case kStartAngVelocity: CParticleSystem::ReadGenerator(stream, s.startAngVelocity); return true;
    case kASize: {
        // Zeroed before reading, so no value is undefined should the stream leave one unset.
        float size[3] = {};
        stream.ReadFloats(size, 3);
        s.boxSize.Set(size[0], size[1], size[2]);
        return true;
    }
    case kBoundBox: {
        float box[6] = {};
        stream.ReadFloats(box, 6);
        // The maximum comes first and the minimum second; Write keeps the same order.
        s.boxMax.Set(box[0], box[1], box[2]);
        s.boxMin.Set(box[3], box[4], box[5]);
        return true;
    }
    // When a list block fails midway, ReadScalar is tried with the same keyword. As no block
    // keyword has a row in kScalars, it consumes nothing and the failure stands.
    default: return ReadListBlock(s, stream, keyword) || ReadScalar(s, stream, keyword);
    }
}

bool CParticleFormat::ReadScalar(CParticleSystem& s, CLoadStream& stream, int keyword)
{
    for (const SScalar& scalar : kScalars) {
        if (scalar.keyword != keyword) continue;
        // The member access on `scalar` binds tighter than .*, so this picks the field of `s` that
        // the row points to. One pointer is set in each row, so one value is read.
        if (scalar.intField) s.*scalar.intField = stream.ReadInt();
        if (scalar.floatField) s.*scalar.floatField = stream.ReadFloat();
        if (scalar.boolField) s.*scalar.boolField = stream.ReadBool();
        return true;
    }
    return false;
}

// Reads PNAME lines up to `endKeyword`; `listKeyword` decides where they go. Names are added as
// they are read and append to what the list holds, so a second block extends the first.
bool CParticleFormat::ReadNames(CParticleSystem& s, CLoadStream& stream, int endKeyword, int listKeyword)
{
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == endKeyword) return true;
        if (keyword != kPName) return false;
        const char* read = stream.ReadString();
        // A null string becomes an empty name, since building a std::string from null is
        // undefined.
        const std::string name = read ? read : "";
        if (listKeyword == kPartModels) {
            // A single part model switches the whole system from sprites to models. Reading
            // textures does not switch it back.
            s.useTextures = false;
            s.AddPartModel(name.c_str());
        } else if (listKeyword == kPartTextures) {
            s.AddPartTexture(name.c_str());
        } else {
            // Cut so that it can match the names in external sources, whose char[8] has room for 7
            // characters and the terminator.
            s.extNames.push_back(name.substr(0, CParticleSystem::kMaxExtNameLength));
        }
    }
}

// Replaces the generator model, so with several GEN_MODEL lines the last one counts.
void CParticleFormat::ReadGenModel(CParticleSystem& s, const char* fileName)
{
    // Only a model this system loaded itself is released; one handed in from outside belongs to
    // its giver.
    if (s.genModel && s.genModelOwned && s.manager) s.manager->ReleaseModel(s.genModel, false);
    const std::string name = fileName ? fileName : "";
    s.genModel = s.manager ? s.manager->Load(name.c_str(), true, 0) : nullptr;
    // Marks the model for a later release and lets Write save its file name. After a failed load,
    // or without a manager, there is nothing to own.
    s.genModelOwned = s.genModel != nullptr;
}

// Reads one nested block into `values` by its layout. Lines may come in any order and a repeated
// line overwrites the earlier one; a keyword the layout lacks ends the read with false.
bool CParticleFormat::ReadBlock(CLoadStream& stream, const SBlockLayout& layout, SBlockValues& values, bool& range)
{
    // Starts from the defaults on every call, so what the caller had in `values` and `range` does
    // not matter.
    values = layout.defaults;
    range = false;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == layout.endKeyword) return true;
        const SBlockField* end = layout.fields + layout.fieldCount;
        const SBlockField* field =
            std::find_if(layout.fields, end, [&](const SBlockField& f) { return f.keyword == keyword; });
        if (field == end) return false;
        // The field says how many floats follow: MIN_START_COLORA fills slots 2 to 5, START_TIME
        // slot 0 only.
        for (int k = 0; k < field->count; ++k) values[size_t(field->first + k)] = stream.ReadFloat();
        // Once set it stays set for the block: MAX_START_SIZE alone gives a range whose maximum
        // end is the default 1.
        range = range || field->marksRange;
    }
}

// Handles the blocks that add an entry to a list. Attractors, forces and shapes are added with
// neutral values first and filled in after the block is read; colour and size keys are added only
// once their block is complete.
bool CParticleFormat::ReadListBlock(CParticleSystem& s, CLoadStream& stream, int keyword)
{
    SBlockValues v{};
    bool range = false;
    switch (keyword) {
    case kAttractor:
        s.AddAttractor(-1, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 1);
        if (!ReadBlock(stream, kAttractorBlock, v, range)) return false;
        // The second call addresses the entry just added by its index, so the rates are worked out
        // from the values read.
        s.AddAttractor(int(s.attractors.size()) - 1, Vec(v, 2), Vec(v, 5), v[8], v[9], v[0], v[1]);
        return true;
    case kForce:
        s.AddForce(-1, {0, 0, 0}, {0, 0, 0}, 0, 1);
        if (!ReadBlock(stream, kForceBlock, v, range)) return false;
        s.AddForce(int(s.forces.size()) - 1, Vec(v, 2), Vec(v, 5), v[0], v[1]);
        return true;
    case kColor:
        if (!ReadBlock(stream, kColorBlock, v, range)) return false;
        // Without a MAX line the key gets only the minimum colours and alphas; the maximum slots
        // then hold unread defaults and are left aside.
        if (range)
            s.AddColorKeyRange(-1, Vec(v, 2), Vec(v, 6), Vec(v, 10), Vec(v, 14), v[5], v[9], v[13], v[17], v[0], v[1]);
        else
            s.AddColorKey(Vec(v, 2), Vec(v, 6), v[5], v[9], v[0], v[1]);
        return true;
    case kSize:
        if (!ReadBlock(stream, kSizeBlock, v, range)) return false;
        // START 1 to 3 with no MAX line goes to AddSizeKey with 1 and 3; one MAX line sends all
        // four sizes to the range version.
        if (range)
            s.AddSizeKeyRange(-1, v[2], v[3], v[4], v[5], v[0], v[1]);
        else
            s.AddSizeKey(v[2], v[3], v[0], v[1]);
        return true;
    case kColPlane:
        // Adds the slot that the assignment to back() fills below, past the adder's own handling
        // of the normal.
        s.AddColPlane({0, 0, 0}, 0, 0, 1, 0);
        if (!ReadBlock(stream, kPlaneBlock, v, range)) return false;
        // The file's normal stands as written: only the adder normalises.
        s.colPlanes.back() = {Vec(v, 0), v[3], 1.0f - v[4], v[5], v[6] * v[6]};
        return true;
    case kColSphere:
        s.AddColSphere({0, 0, 0}, 0, 0, 1, 0);
        if (!ReadBlock(stream, kSphereBlock, v, range)) return false;
        // Converts to the form the record keeps: radius 3, friction 0.25 and cut-off 2 become 9,
        // 0.75 and 4. WriteBlocks reverses each of these.
        s.colSpheres.back() = {Vec(v, 0), v[3] * v[3], 1.0f - v[4], v[5], v[6] * v[6]};
        return true;
    default: return false;
    }
}

// Writes the definition between its two keywords. Nothing is reported back, and the system's
// fields are only read.
void CParticleFormat::Write(CParticleSystem& s, CSaveStream& stream)
{
    gParticleKeywords.Install(stream);
    stream.WriteKeyword(kParticle);
    stream.WriteString(tvk::CString());
    stream.EndLine();
    stream.IndentIn();
    // Part models precede the blocks that follow, while textures come near the end; the reader
    // does not depend on this order.
    WriteNames(stream, kPartModels, kEndOfPartModels, PartModelNames(s));
    WriteNames(stream, kExtNames, kEndOfExtNames, s.extNames);
    WriteScalars(s, stream);
    WriteShape(s, stream);
    // Left out when off. A reader then keeps the gravity flag its system already has.
    if (s.gravity) stream.WriteKeywordBoolLine(kGravity, true);
    const std::pair<int, const SParticleGenerator*> generators[] = {{kStartPosition, &s.startPosition},
                                                                    {kStartVelocity, &s.startVelocity},
                                                                    {kStartAngVelocity, &s.startAngVelocity}};
    // All three generators are written whatever their kind, each on the line of its keyword.
    for (const auto& [keyword, generator] : generators) {
        stream.WriteKeyword(keyword);
        CParticleSystem::WriteGenerator(stream, *generator);
        stream.EndLine();
    }
    // A model given from outside is not part of the definition, so only one loaded by this system
    // is named.
    if (s.genModel && s.genModelOwned) stream.WriteKeywordQuotedLine(kGenModel, s.genModel->GetFileName());
    stream.WriteKeyword(kBoundBox);
    // Maximum before minimum, as the reader expects.
    stream.WriteFloat3(s.boxMax.x, s.boxMax.y, s.boxMax.z);
    stream.WriteFloat3(s.boxMin.x, s.boxMin.y, s.boxMin.z);
    stream.EndLine();
    WriteNames(stream, kPartTextures, kEndOfPartTextures, PartTextureNames(s));
    WriteBlocks(s, stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfParticle);
}

void CParticleFormat::WriteScalars(const CParticleSystem& s, CSaveStream& stream)
{
    for (const SScalar& scalar : kScalars) {
        // The float copy serves only the test below. The line itself is written from the field, so
        // a large int such as 16777217, which a float cannot hold, keeps its last digit.
        const float value = scalar.intField     ? float(s.*scalar.intField)
                            : scalar.floatField ? s.*scalar.floatField
                                                : float(s.*scalar.boolField);
        // kNever matches no branch, so those rows are skipped here. For the int fields the test
        // value >= 1 means above zero: a maximalStep of 0 or -5 is left out.
        const bool written = scalar.write == EWrite::kAlways || (scalar.write == EWrite::kNonZero && value != 0) ||
                             (scalar.write == EWrite::kPositive && value >= 1) ||
                             (scalar.write == EWrite::kWhenSet && value != 0);
        if (!written) continue;
        if (scalar.intField) stream.WriteKeywordIntLine(scalar.keyword, s.*scalar.intField);
        if (scalar.floatField) stream.WriteKeywordFloatLine(scalar.keyword, s.*scalar.floatField);
        if (scalar.boolField) stream.WriteKeywordBoolLine(scalar.keyword, s.*scalar.boolField);
    }
}

// Writes only the sizes the shape uses: 1 has a radius, 2 the three box sizes, 3 a radius and a
// length. A shape outside 1 to 3 writes no line.
void CParticleFormat::WriteShape(const CParticleSystem& s, CSaveStream& stream)
{
    if (s.shape < 1 || s.shape > 3) return;
    stream.WriteKeywordIntLine(kShape, s.shape);
    if (s.shape == 2) stream.WriteKeywordFloat3Line(kASize, s.boxSize.x, s.boxSize.y, s.boxSize.z);
    if (s.shape != 2) stream.WriteKeywordFloatLine(kRadius, s.radius);
    if (s.shape == 3) stream.WriteKeywordFloatLine(kLength, s.length);
}

void CParticleFormat::WriteNames(CSaveStream& stream, int keyword, int endKeyword,
                                 const std::vector<std::string>& names)
{
    // An empty list leaves out the whole block, not just its lines.
    if (names.empty()) return;
    stream.WriteKeywordLine(keyword);
    stream.IndentIn();
    for (const std::string& name : names) stream.WriteKeywordQuotedLine(kPName, name.c_str());
    stream.IndentOut();
    stream.WriteKeywordLine(endKeyword);
}

// Keeps the order of partModels, because a particle's modelNum is a position in that list.
std::vector<std::string> CParticleFormat::PartModelNames(const CParticleSystem& s)
{
    std::vector<std::string> names;
    for (const CBasicModel* model : s.partModels) names.emplace_back(model->GetFileName());
    return names;
}

std::vector<std::string> CParticleFormat::PartTextureNames(const CParticleSystem& s)
{
    std::vector<std::string> names;
    for (const int32_t id : s.partTextures) {
        // Without a manager, a record or a first texture the entry gets an empty name instead of
        // being dropped. Later textures keep their positions, to which modelNum refers.
        const CMaterialManager::SMatRecord* record = s.materials ? s.materials->GetMaterialRecord(id) : nullptr;
        const bool hasTexture = record && !record->textures.empty() && record->textures.front();
        names.push_back(hasTexture ? record->textures.front()->GetDesc().fileName : std::string());
    }
    return names;
}

// The counterpart of ReadBlock: writes each line of the layout in table order, including those
// that equal the defaults.
void CParticleFormat::WriteBlock(CSaveStream& stream, const SBlockLayout& layout, const SBlockValues& values)
{
    stream.WriteKeywordLine(layout.keyword);
    stream.IndentIn();
    for (int i = 0; i < layout.fieldCount; ++i) {
        const SBlockField& field = layout.fields[i];
        stream.WriteKeyword(field.keyword);
        stream.WriteFloats(values.data() + field.first, field.count);
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(layout.endKeyword);
}

// Writes the lists one kind after another, each in its own order, filling the slots that the field
// tables describe. End values come from the records directly; a rate could not give them back for
// a window of zero length, where it is 0.
void CParticleFormat::WriteBlocks(const CParticleSystem& s, CSaveStream& stream)
{
    for (const SParticleAttractor& a : s.attractors) {
        SBlockValues v{a.startTime, a.endTime};
        PutVec(v, 2, a.startPos);
        PutVec(v, 5, a.endPos);
        v[8] = a.startIntensity;
        v[9] = a.endIntensity;
        WriteBlock(stream, kAttractorBlock, v);
    }
    for (const SParticleForce& f : s.forces) {
        SBlockValues v{f.startTime, f.endTime};
        PutVec(v, 2, f.startVector);
        PutVec(v, 5, f.endVector);
        WriteBlock(stream, kForceBlock, v);
    }
    for (const SParticleColorKey& k : s.colorKeys) {
        // Only the two times are listed; the other 16 slots start at 0 and are all filled below.
        SBlockValues v{k.startTime, k.endTime};
        PutVec(v, 2, k.minStart);
        PutVec(v, 6, k.minEnd);
        PutVec(v, 10, k.maxStart);
        PutVec(v, 14, k.maxEnd);
        // Alpha sits in the slot after its colour's three, so each PutVec leaves it free.
        v[5] = k.minStartAlpha;
        v[9] = k.minEndAlpha;
        v[13] = k.maxStartAlpha;
        v[17] = k.maxEndAlpha;
        // The maximum lines are written even for a key made without a range, so reading the file
        // back takes the range path.
        WriteBlock(stream, kColorBlock, v);
    }
    // The order here is that of kSizeFields, start and end in turn, not the member order of the
    // key.
    for (const SParticleSizeKey& k : s.sizeKeys)
        WriteBlock(stream, kSizeBlock, {k.startTime, k.endTime, k.minStart, k.minEnd, k.maxStart, k.maxEnd});
    for (const SParticleColPlane& p : s.colPlanes) {
        SBlockValues v{};
        PutVec(v, 0, p.normal);
        v[3] = p.distance;
        // Undoes the reader's 1 - friction: keep 0.75 is written as 0.25. Rounding can change the
        // last digits for other values.
        v[4] = 1.0f - p.keep;
        v[5] = p.resilience;
        // The square has lost the sign, so a cut-off read as -2 is written as 2.
        v[6] = std::sqrt(p.cutoffSq);
        WriteBlock(stream, kPlaneBlock, v);
    }
    for (const SParticleColSphere& c : s.colSpheres) {
        SBlockValues v{};
        PutVec(v, 0, c.position);
        // The record holds the squared radius, so 9 goes out as 3.
        v[3] = std::sqrt(c.radiusSq);
        v[4] = 1.0f - c.keep;
        v[5] = c.resilience;
        v[6] = std::sqrt(c.cutoffSq);
        WriteBlock(stream, kSphereBlock, v);
    }
}

// Passes on Read's result: 0 when the whole block was read, -1 otherwise.
int CParticleSystem::Load(CLoadStream& stream) { return CParticleFormat::Read(*this, stream); }

int CParticleSystem::Save(CSaveStream& stream)
{
    // Write has no result, so Save returns 0 whatever the stream did.
    CParticleFormat::Write(*this, stream);
    return 0;
}

void CParticleSystem::ReadGenerator(CLoadStream& stream, SParticleGenerator& generator)
{
    // Saturated so that the largest int the file can hold stays an unknown
    // kind instead of overflowing.
    generator.kind = int32_t(std::min<int64_t>(int64_t(stream.ReadInt()) + 1, INT32_MAX));
    // The base vector is present for every kind, known or not.
    stream.ReadFloats(generator.params, 3);
    // A stored 4 becomes kind 5, the sphere, with 2 parameters, so five floats are read in all. An
    // unknown kind has none, and the stream goes on after the base vector.
    const int count = SParticleGenerator::ParameterCount(generator.kind);
    // Parameters beyond the count are not touched and keep what the generator held before.
    for (int k = 0; k < count; ++k) generator.params[3 + k] = stream.ReadFloat();
}

void CParticleSystem::WriteGenerator(CSaveStream& stream, const SParticleGenerator& generator)
{
    // Back to the file's numbering from 0. The subtraction is done in 64 bits and held at
    // INT32_MIN, so the smallest kind does not overflow.
    stream.WriteInt(int32_t(std::max<int64_t>(int64_t(generator.kind) - 1, INT32_MIN)));
    // At most 3 + 6 = 9 floats, exactly the size of params. It must follow the same count as
    // ReadGenerator, or the next keyword would be read from the wrong place.
    stream.WriteFloats(generator.params, 3 + SParticleGenerator::ParameterCount(generator.kind));
}

}  // namespace jrx
