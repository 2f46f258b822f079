// Body files: the body block, the bone-type and joint-type lines, and the
// bone blocks with their dimension and collision blocks.
#include <memory>

#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/RefuseToken.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// The values are one-based positions in kBodyNames: DOF is the third name, so kBodyDof is 3. A
// keyword added or moved here needs the same change in the name list, and the table size 10 has to
// follow.
enum EBodyKeyword {
    kBeginBody = 1,
    kBodyName,
    kBodyDof,
    kSkeletonName,
    kBodyRadius,
    kBodyApplicableForces,
    kIsFree,
    kBeginBoneTree,
    kEndBoneTree,
    kEndBody
};
const char* const kBodyNames[] = {
    "BEGIN_BODY",      "NAME",          "DOF",     "SKELETON_NAME", "RADIUS", "APPLICABLE_FORCES", "IS_FREE",
    "BEGIN_BONE_TREE", "END_BONE_TREE", "END_BODY"};
// Ids overlap between the tables: 3 is DOF here but ANIM_BONE_NAME in the bone table. The matching
// table must therefore be on the stream before a keyword is read or written, and go back on after
// a nested block has installed its own.
jrx::SKeywordTable<10> gBodyKeywords(kBodyNames);

enum ETypeKeyword { kBoneType = 1, kRootBoneType, kCapsuleType, kJointType, kSixDofType, kBallType, kHingeType };
const char* const kTypeNames[] = {"BONE_TYPE", "ROOT_BONE", "CAPSULE", "JOINT_TYPE", "SIX_DOF", "BALL_SOCKET", "HINGE"};
jrx::SKeywordTable<7> gTypeKeywords(kTypeNames);

enum ERagdollBoneKeyword {
    kBeginBone = 1,
    kBoneName,
    kAnimBoneName,
    kDimensions,
    kCollisionInfo,
    kCollisionGroup,
    kIsOff,
    kMass,
    kCenterOfMass,
    kBeginChilds,
    kEndChilds,
    kEndBone
};
const char* const kRagdollBoneNames[] = {
    "BEGIN_BONE", "NAME", "ANIM_BONE_NAME", "DIMENSIONS",   "COLLISION_INFO", "COLLISION_GROUP",
    "IS_OFF",     "MASS", "CENTER_OF_MASS", "BEGIN_CHILDS", "END_CHILDS",     "END_BONE"};
jrx::SKeywordTable<12> gRagdollBoneKeywords(kRagdollBoneNames);

enum EDimensionKeyword { kBeginDimensions = 1, kDimensionAxis, kDimensionRadius, kEndDimensions };
const char* const kDimensionNames[] = {"BEGIN_DIMENSIONS", "AXIS", "RADIUS", "END_DIMENSIONS"};
jrx::SKeywordTable<4> gDimensionKeywords(kDimensionNames);

// The four ids from kCollisionK to kCollisionDamping must stay consecutive, since
// ReadCollisionInfo range-checks against the first and last and uses them as array indices.
enum ECollisionKeyword {
    kBeginCollision = 1,
    kSpring,
    kCollisionK,
    kCollisionC,
    kCollisionRigidity,
    kCollisionDamping,
    kEndCollision
};
const char* const kCollisionNames[] = {
    "BEGIN_COLLISION_INFO", "SPRING", "COLLISION_K", "COLLISION_C", "RIGIDITY", "DAMPING", "END_COLLISION_INFO"};
jrx::SKeywordTable<7> gCollisionKeywords(kCollisionNames);

// A string value into `target`; false at the end of the input.
bool ReadWord(jrx::CLoadStream& stream, tvk::CString& target)
{
    const char* text = stream.ReadString();
    if (!text) return false;
    target.Assign(text);
    return true;
}

bool ReadVector(jrx::CLoadStream& stream, jrx::SVec3& v)
{
    // Goes through a local array so that a vector with fewer than three numbers leaves `v` as it
    // was.
    float values[3];
    if (stream.ReadFloats(values, 3) != 3) return false;
    v.Set(values[0], values[1], values[2]);
    return true;
}

}  // namespace

// ---- body ----

int CRagdollBody::LoadFromFile(const char* fileName)
{
    // When the stream cannot be created, Read is not reached and the body keeps its present
    // contents.
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, fileName));
    if (!stream) return -1;
    return Read(*stream);
}

// The opening keyword is checked before Clear, so input that is not a body block leaves the body
// as it was. After that the old contents are gone, and an error clears the body again rather than
// leaving half a tree. The loop itself demands no order of the lines, but only END_BODY ends it
// with success.
int CRagdollBody::Read(jrx::CLoadStream& stream)
{
    gBodyKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginBody) return RefuseToken(stream);
    Clear();
    transformsValid = false;
    scale = 1.0f;
    const auto fail = [this]() {
        Clear();
        return -1;
    };
    for (;;) {
        gBodyKeywords.Install(stream);
        bool failed = false;
        switch (stream.ReadKeyword()) {
        case kBodyName:
            if (!ReadWord(stream, name)) return fail();
            break;
        case kBodyDof: {
            const int n = stream.ReadInt(&failed);
            if (failed || !SetDofCount(n)) return fail();
            break;
        }
        case kSkeletonName:
            if (!ReadWord(stream, skeletonName)) return fail();
            break;
        case kBodyRadius:
            radius = stream.ReadFloat(&failed);
            if (failed) return fail();
            break;
        case kBodyApplicableForces:
            // The value travels as a signed int both ways: 0xFFFFFFFF is saved as -1, and this
            // cast turns -1 back into 0xFFFFFFFF.
            applicableForces = static_cast<unsigned>(stream.ReadInt(&failed));
            if (failed) return fail();
            break;
        // Accepted without effect so that files holding the keyword load; without this case it
        // would reach the default and fail the read.
        case kIsFree: break;
        case kBeginBoneTree:
            if (rootBone.Read(stream) != 0) return fail();
            // rootBone.Read returns with another table on the stream, one that has no
            // END_BONE_TREE.
            gBodyKeywords.Install(stream);
            if (stream.ReadKeyword() != kEndBoneTree) return fail();
            break;
        case kEndBody:
            // These updates wait for END_BODY because only then is the whole tree in place.
            UpdateTotalMass();
            if (!transformsValid) UpdateTransforms();
            UpdateRadius();
            RebuildCollisionPairs();
            SetBaseJoint(0);
            lodLevel = 6;
            UpdateJointFixes();
            return 0;
        default: stream.UnreadToken(); return fail();
        }
    }
}

int CRagdollBody::Write(jrx::CSaveStream& stream) const
{
    gBodyKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginBody);
    stream.IndentIn();
    stream.WriteKeywordQuotedLine(kBodyName, name.CStr());
    stream.WriteKeywordIntLine(kBodyDof, dofCount);
    stream.WriteKeywordQuotedLine(kSkeletonName, skeletonName.CStr());
    stream.WriteKeywordFloatLine(kBodyRadius, radius);
    stream.WriteKeywordIntLine(kBodyApplicableForces, static_cast<int>(applicableForces));
    stream.WriteKeywordLine(kBeginBoneTree);
    stream.IndentIn();
    rootBone.Write(stream);
    gBodyKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndBoneTree);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndBody);
    return 0;
}

// Creates the joint from its type line alone; the caller then lets the joint read its own block. A
// wrong keyword, an unlisted type and a null from CreateJoint all come back as null, which the
// bone's Read turns into a failed load.
CRagdollJoint* CRagdollBody::ReadJointType(jrx::CLoadStream& stream, CRagdollBone* parent)
{
    gTypeKeywords.Install(stream);
    if (stream.ReadKeyword() != kJointType) return nullptr;
    switch (stream.ReadKeyword()) {
    case kSixDofType: return CreateJoint(parent, CRagdollJoint::kSixDof);
    case kBallType: return CreateJoint(parent, CRagdollJoint::kBallSocket);
    case kHingeType: return CreateJoint(parent, CRagdollJoint::kHinge);
    default: return nullptr;
    }
}

CCapsuleBone* CRagdollBody::ReadBoneType(jrx::CLoadStream& stream, CRagdollJoint* joint)
{
    gTypeKeywords.Install(stream);
    if (stream.ReadKeyword() != kBoneType) return nullptr;
    // Only the tree's root is a root bone; no line introduces one.
    if (stream.ReadKeyword() != kCapsuleType) return nullptr;
    return CreateBone(joint);
}

// ---- bones ----

int CRagdollBone::Read(jrx::CLoadStream& stream)
{
    // The dimension and collision readers are virtual, so this one loop serves both root and
    // capsule blocks, and BEGIN_CHILDS descends through the joints. An error returns with the
    // fields and children read so far still in place; CRagdollBody::Read then clears them.
    gRagdollBoneKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginBone) return RefuseToken(stream);
    bool massGiven = false;
    for (;;) {
        // Repeated on each pass because the capsule's block readers leave their own tables behind.
        // Otherwise a following MASS would be looked up among the dimension or collision names.
        gRagdollBoneKeywords.Install(stream);
        bool failed = false;
        switch (stream.ReadKeyword()) {
        case kBoneName:
            if (!ReadWord(stream, name)) return -1;
            break;
        case kAnimBoneName:
            if (!ReadWord(stream, animBoneName)) return -1;
            break;
        case kDimensions:
            // A root bone's reader consumes nothing, so its DIMENSIONS line has to be followed
            // directly by the next bone keyword, which is how Write leaves it.
            if (ReadDimensions(stream) != 0) return -1;
            break;
        case kCollisionInfo:
            if (ReadCollisionInfo(stream) != 0) return -1;
            break;
        case kCollisionGroup:
            collisionGroup = stream.ReadInt(&failed);
            if (failed) return -1;
            break;
        // Only the off state has a line. Without it isOn keeps its value, which Reset made true
        // for a new bone.
        case kIsOff: isOn = false; break;
        case kMass:
            mass = stream.ReadFloat(&failed);
            if (failed) return -1;
            massGiven = true;
            break;
        case kCenterOfMass: {
            jrx::SVec3 c;
            if (!ReadVector(stream, c)) return -1;
            SetCenterOfMass(c);
            break;
        }
        case kBeginChilds: {
            const int n = stream.ReadInt(&failed);
            // Checked before a joint is made: 8 children fill the arrays, 9 are refused outright,
            // and 0 goes straight on to END_CHILDS. The body creates the joints, so a bone without
            // one refuses the list.
            if (failed || n < 0 || n > kMaxChildren || !body) return -1;
            for (int i = 0; i < n; ++i) {
                CRagdollJoint* joint = body->ReadJointType(stream, this);
                if (!joint || joint->Read(stream) != 0) return -1;
            }
            gRagdollBoneKeywords.Install(stream);
            if (stream.ReadKeyword() != kEndChilds) return RefuseToken(stream);
            break;
        }
        case kEndBone:
            // Decided only here, because MASS may stand anywhere in the block and an overridden
            // SetMassFromDensity can depend on dimensions read after other lines. Finish has to
            // follow, as the inertia comes from the final mass.
            if (!massGiven) SetMassFromDensity(phys::kPhysBoneDensity);
            Finish();
            return 0;
        default: return RefuseToken(stream);
        }
    }
}

int CRagdollBone::Write(jrx::CSaveStream& stream) const
{
    gRagdollBoneKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginBone);
    stream.IndentIn();
    stream.WriteKeywordQuotedLine(kBoneName, name.CStr());
    stream.WriteKeywordQuotedLine(kAnimBoneName, animBoneName.CStr());
    stream.WriteKeywordLine(kDimensions);
    stream.IndentIn();
    WriteDimensions(stream);
    gRagdollBoneKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kCollisionInfo);
    stream.IndentIn();
    WriteCollisionInfo(stream);
    gRagdollBoneKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordIntLine(kCollisionGroup, collisionGroup);
    if (!isOn) stream.WriteKeywordLine(kIsOff);
    // Written unconditionally, so a reloaded bone takes this mass and not the one from the
    // density.
    stream.WriteKeywordFloatLine(kMass, mass);
    stream.WriteKeywordFloat3Line(kCenterOfMass, centerOfMass.x, centerOfMass.y, centerOfMass.z);
    // The count precedes the children because the reader loops on it and expects END_CHILDS only
    // afterwards.
    stream.WriteKeywordIntLine(kBeginChilds, childCount);
    stream.IndentIn();
    for (int i = 0; i < childCount; ++i) {
        childJoints[i]->WriteJointType(stream);
        childJoints[i]->Write(stream);
    }
    gRagdollBoneKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndChilds);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndBone);
    return 0;
}

void CRagdollBone::WriteBoneType(jrx::CSaveStream& stream) const
{
    gTypeKeywords.Install(stream);
    stream.WriteKeyword(kBoneType);
    stream.WriteKeyword(kRootBoneType);
    stream.EndLine();
}

int CCapsuleBone::Read(jrx::CLoadStream& stream)
{
    const int result = CRagdollBone::Read(stream);
    // Write puts the collision block ahead of MASS, so while the spring is being read the bone's
    // mass may still be the old one. The spring gets the final value here.
    collisionSpring.SetMass(mass);
    return result;
}

void CCapsuleBone::WriteBoneType(jrx::CSaveStream& stream) const
{
    gTypeKeywords.Install(stream);
    stream.WriteKeyword(kBoneType);
    stream.WriteKeyword(kCapsuleType);
    stream.EndLine();
}

int CCapsuleBone::ReadDimensions(jrx::CLoadStream& stream)
{
    // Installed once, as no nested block replaces the table in this loop. An absent AXIS or RADIUS
    // leaves the bone's present value.
    gDimensionKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginDimensions) return RefuseToken(stream);
    for (;;) {
        bool failed = false;
        switch (stream.ReadKeyword()) {
        case kDimensionAxis: {
            jrx::SVec3 a;
            if (!ReadVector(stream, a)) return -1;
            SetAxis(a);
            break;
        }
        case kDimensionRadius:
            radius = stream.ReadFloat(&failed);
            if (failed) return -1;
            break;
        case kEndDimensions: return 0;
        default: return RefuseToken(stream);
        }
    }
}

void CCapsuleBone::WriteDimensions(jrx::CSaveStream& stream) const
{
    gDimensionKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginDimensions);
    stream.IndentIn();
    stream.WriteKeywordFloat3Line(kDimensionAxis, axis.x, axis.y, axis.z);
    stream.WriteKeywordFloatLine(kDimensionRadius, radius);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndDimensions);
}

int CCapsuleBone::ReadCollisionInfo(jrx::CLoadStream& stream)
{
    // Settings come as a nested SPRING block or as up to four plain values. The loop only collects
    // the plain ones, because which setters run depends on which values turned up together.
    gCollisionKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginCollision) return RefuseToken(stream);
    bool springGiven = false;
    float values[kCollisionDamping + 1] = {};
    bool given[kCollisionDamping + 1] = {};
    for (;;) {
        gCollisionKeywords.Install(stream);
        const int id = stream.ReadKeyword();
        if (id == kEndCollision) break;
        if (id == kSpring) {
            if (collisionSpring.Read(stream) == 0) springGiven = true;
            continue;
        }
        if (id < kCollisionK || id > kCollisionDamping) return RefuseToken(stream);
        bool failed = false;
        values[id] = stream.ReadFloat(&failed);
        if (failed) return -1;
        given[id] = true;
    }
    // A spring block that was read successfully outranks the plain values, wherever they stood in
    // the block.
    if (springGiven) return 0;
    const float rigidity = given[kCollisionRigidity] ? values[kCollisionRigidity] : phys::kPhysCollisionRigidity;
    const float damping = given[kCollisionDamping] ? values[kCollisionDamping] : phys::kPhysCollisionDamping;
    const bool kc = given[kCollisionK] && given[kCollisionC];
    const bool rd = given[kCollisionRigidity] && given[kCollisionDamping];
    // A complete pair with nothing from the other pair also decides kcPrimary; the mixed branch
    // leaves that flag alone.
    if (kc && !given[kCollisionRigidity] && !given[kCollisionDamping]) {
        collisionSpring.kcPrimary = true;
        collisionSpring.SetK(values[kCollisionK]);
        collisionSpring.SetC(values[kCollisionC]);
    } else if (rd && !given[kCollisionK] && !given[kCollisionC]) {
        collisionSpring.kcPrimary = false;
        collisionSpring.SetRigidity(rigidity);
        collisionSpring.SetDamping(damping);
    } else {
        // Covers incomplete, mixed and empty blocks. With only COLLISION_K 200 given, rigidity and
        // damping take the phys defaults, then SetK(200) runs and SetC does not. K and C come last
        // so that they are applied on top of the defaults.
        collisionSpring.SetRigidity(rigidity);
        collisionSpring.SetDamping(damping);
        if (given[kCollisionK]) collisionSpring.SetK(values[kCollisionK]);
        if (given[kCollisionC]) collisionSpring.SetC(values[kCollisionC]);
    }
    return 0;
}

void CCapsuleBone::WriteCollisionInfo(jrx::CSaveStream& stream) const
{
    // Saves the SPRING form and no plain values, so a reloaded file normally takes the springGiven
    // path.
    gCollisionKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginCollision);
    stream.IndentIn();
    stream.WriteKeywordLine(kSpring);
    stream.IndentIn();
    collisionSpring.Write(stream);
    gCollisionKeywords.Install(stream);
    stream.IndentOut();
    stream.IndentOut();
    stream.WriteKeywordLine(kEndCollision);
}
