// The "BEGIN_BONE_CONTACTS" record of a registered body: for each capsule
// bone, where its ends were swept from and where its contact lists were
// gathered. The lists themselves are not written: they are gathered again
// from the scene at the same place, so a loaded fall meets the same faces
// and edges as the saved one.
#include <cmath>

#include "anim/collision/BoneContacts.h"
#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/RagdollBody.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

enum EContactStateKeyword { kBeginContacts = 1, kContactBone, kEndContacts };
const char* const kContactStateNames[] = {"BEGIN_BONE_CONTACTS", "CONTACT_BONE", "END_BONE_CONTACTS"};
jrx::SKeywordTable<3> gContactStateKeywords(kContactStateNames);

// Per end: two valid flags, then the tentative and committed points and
// the face query's centre (nine floats) and reach; then the edge query's
// centre and reach.
constexpr int kContactFlags = 4;
constexpr int kContactFloats = 2 * 10 + 4;
// Farther than any level reaches: a saved point beyond it is damage.
constexpr float kLargestContactCoordinate = 1.0e7f;

bool IsContactCoordinate(float value) { return std::isfinite(value) && std::fabs(value) <= kLargestContactCoordinate; }

void PutPoint(float*& out, const jrx::SVec3& p)
{
    *out++ = p.x;
    *out++ = p.y;
    *out++ = p.z;
}

jrx::SVec3 TakePoint(const float*& in)
{
    const jrx::SVec3 p{in[0], in[1], in[2]};
    in += 3;
    return p;
}

void PutQuery(float*& out, const ContactQuery& query)
{
    PutPoint(out, query.center);
    *out++ = query.maxDistance;
}

void TakeQuery(const float*& in, ContactQuery& query)
{
    const jrx::SVec3 center = TakePoint(in);
    const float reach = *in++;
    query.Restart(center, 0.0f);
    query.maxDistance = reach;
    query.refillPending = reach > 0.0f;
}

// The contact state the physics system gave bone `i` of `body`; null for a
// bone without one.
BoneContactState* ContactStateOfBone(const CRagdollBody& body, int i)
{
    CRagdollBone* bone = i >= 0 && i < body.BoneCount() ? body.GetBone(i) : nullptr;
    if (!bone || bone->kind != CRagdollBone::kCapsuleBone) return nullptr;
    return static_cast<BoneContactState*>(static_cast<CCapsuleBone*>(bone)->contactRecord);
}

}  // namespace

int CPhysSystem::SaveContactStates(int index, jrx::CSaveStream& stream) const
{
    const CRagdollBody* body = RecordOf(index) ? GetBody(index) : nullptr;
    if (!body) return 0;
    gContactStateKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginContacts);
    stream.IndentIn();
    for (int i = 0; i < body->BoneCount(); ++i) {
        const BoneContactState* state = ContactStateOfBone(*body, i);
        if (!state) continue;
        int flags[kContactFlags];
        float values[kContactFloats];
        float* out = values;
        for (int end = 0; end < 2; ++end) {
            const ContactSet& set = state->ends[end];
            flags[2 * end] = set.tentativeValid ? 1 : 0;
            flags[2 * end + 1] = set.committedValid ? 1 : 0;
            PutPoint(out, set.tentativePoint);
            PutPoint(out, set.committedPoint);
            PutQuery(out, set.query);
        }
        PutQuery(out, state->edgeQuery);
        stream.WriteKeyword(kContactBone);
        stream.WriteInt(i);
        stream.WriteInts(flags, kContactFlags);
        stream.WriteFloats(values, kContactFloats);
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndContacts);
    return 0;
}

int CPhysSystem::LoadContactStates(int index, jrx::CLoadStream& stream)
{
    CRagdollBody* body = RecordOf(index) ? GetBody(index) : nullptr;
    gContactStateKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginContacts) {
        // An older save: the body starts with no contacts.
        stream.UnreadToken();
        return 1;
    }
    auto fail = [&] {
        if (body) ResetContactStates(*body);
        return -1;
    };
    if (!body) return -1;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndContacts) return 0;
        if (keyword != kContactBone) {
            stream.UnreadToken();
            return fail();
        }
        bool failed = false;
        const int bone = stream.ReadInt(&failed);
        int flags[kContactFlags];
        float values[kContactFloats];
        if (failed || stream.ReadInts(flags, kContactFlags) != kContactFlags ||
            stream.ReadFloats(values, kContactFloats) != kContactFloats)
            return fail();
        BoneContactState* state = ContactStateOfBone(*body, bone);
        if (!state) return fail();
        for (int flag : flags)
            if (flag != 0 && flag != 1) return fail();
        for (float value : values)
            if (!IsContactCoordinate(value)) return fail();
        // A reach is a distance: a negative one is damage.
        if (values[9] < 0.0f || values[19] < 0.0f || values[23] < 0.0f) return fail();
        const float* in = values;
        for (int end = 0; end < 2; ++end) {
            ContactSet& set = state->ends[end];
            set.tentativeValid = static_cast<unsigned char>(flags[2 * end]);
            set.committedValid = static_cast<unsigned char>(flags[2 * end + 1]);
            set.tentativePoint = TakePoint(in);
            set.committedPoint = TakePoint(in);
            TakeQuery(in, set.query);
        }
        TakeQuery(in, state->edgeQuery);
    }
}
