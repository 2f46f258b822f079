// The PARTICLEGR reader and writer.
#include <cstring>

#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/strings/String.h"

namespace jrx {
namespace {

// Values run from 1 in the order of the table below, so the fifth word, "NAME", is kGroupName, 5.
// A new keyword needs the same position in both, and the table size raised.
enum {
    kGroup = 1,
    kMember,
    kEndOfMember,
    kGroupParticle,
    kGroupName,
    kGroupMaximalStep,
    kGroupStartTime,
    kTransform,
    kEndOfGroup,
};
SKeywordTable<9> gGroupKeywords({"PARTICLEGR", "PARTICLE_GROUP", "END_OF_PARTICLE_GROUP", "PARTICLE", "NAME",
                                 "MAXIMAL_STEP", "START_TIME", "TRANSF_MATRIX", "END_OF_PARTICLEGR"});

// Groups being read. Members must be particle systems: a group read while
// another one is being read is refused at once, so a file that names itself
// (or any group) cannot recurse.
int gReading = 0;

// Counts down again on every return from Load, failures included, so one bad file does not block
// later reads.
struct SReading {
    SReading() { ++gReading; }
    ~SReading() { --gReading; }
    SReading(const SReading&) = delete;
    SReading& operator=(const SReading&) = delete;
};

// Compares bytes, not values: a matrix off by rounding, or holding -0 for 0, does not count as
// identity and is written out.
bool IsIdentity(const SMat4_4& matrix)
{
    SMat4_4 identity;
    identity.SetIdentity();
    return std::memcmp(identity.m, matrix.m, sizeof(identity.m)) == 0;
}

}  // namespace

int CParticleGroup::Load(CLoadStream& stream)
{
    if (gReading > 0) return -1;
    const SReading reading;
    gGroupKeywords.Install(stream);
    if (stream.ReadKeyword() != kGroup) return -1;
    // The string after PARTICLEGR is read only to step past it; Save writes one in the same place.
    stream.ReadString();
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kGroupMaximalStep: maximalStep = stream.ReadInt(); break;
        case kMember:
            if (!ReadMember(stream)) return -1;
            break;
        case kEndOfGroup: return 0;
        default: return -1;
        }
    }
}

bool CParticleGroup::ReadMember(CLoadStream& stream)
{
    SParticleGroupMember member;
    // The member's system until it is listed.
    struct SHeld {
        // Releases the system on each early return. It refers to member.system itself, so it
        // follows later assignments, and being declared after `member` it is destroyed first.
        CParticleGroup& group;
        CParticleSystem*& system;
        ~SHeld() { group.ReleaseSystem(system); }
    } held{*this, member.system};
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kGroupParticle: {
            // The keyword is put back because the system's own Load reads the block from its
            // start.
            stream.UnreadToken();
            ReleaseSystem(member.system);
            auto* system = new CParticleSystem(manager);
            if (particles) particles->RegisterPrivate(system);
            // Stored before Load runs, so a failed read still releases the system.
            member.system = system;
            system->SetEmbedded(true);
            if (system->Load(stream) != 0) return false;
            // The group's words must be in force again before the next ReadKeyword here.
            gGroupKeywords.Install(stream);
            break;
        }
        case kGroupName: {
            ReleaseSystem(member.system);
            CBasicParticle* effect = particles ? particles->GetParticle(stream.ReadString(), true, false) : nullptr;
            if (!effect) return false;
            if (effect->GetKind() != kParticleSystem) {
                // This effect never reached member.system, so the guard above would not release
                // it.
                particles->Release(effect);
                return false;
            }
            member.system = static_cast<CParticleSystem*>(effect);
            break;
        }
        case kGroupStartTime: member.startTime = stream.ReadInt(); break;
        case kTransform:
            member.hasTransform = true;
            member.transform = std::make_unique<SMat4_4>();
            if (!stream.ReadMatrix(member.transform->m)) return false;
            break;
        case kEndOfMember:
            if (!member.system) return false;
            // Waits for the end of the block, so TRANSF_MATRIX may stand before or after the
            // system. It must precede AddMember, since the move empties member.transform.
            GrowByMember(member);
            AddMember(std::move(member));
            // Moving copies a raw pointer; left set, it would make the guard release a system the
            // group now lists.
            member.system = nullptr;
            return true;
        default: return false;
        }
    }
}

int CParticleGroup::Save(CSaveStream& stream)
{
    stream.WriteHeader("PARTICLEGR");
    gGroupKeywords.Install(stream);
    stream.WriteKeyword(kGroup);
    stream.WriteString(tvk::CString());
    stream.EndLine();
    if (maximalStep > 0) stream.WriteKeywordIntLine(kGroupMaximalStep, maximalStep);
    for (const SParticleGroupMember& member : members) {
        if (!member.system) continue;
        stream.WriteKeywordLine(kMember);
        stream.IndentIn();
        // A system read inline was marked embedded, so it is written inline again even if it has a
        // file name.
        if (member.system->HasFileName() && !member.system->IsEmbedded()) {
            stream.WriteKeywordQuotedLine(kGroupName, member.system->GetFileName());
        } else {
            member.system->Save(stream);
            gGroupKeywords.Install(stream);
        }
        if (member.hasTransform && member.transform && !IsIdentity(*member.transform)) {
            stream.WriteKeywordLine(kTransform);
            stream.WriteMatrixLine(member.transform->m);
        }
        // Zero is what a member starts with when read, so it can be left out.
        if (member.startTime > 0) stream.WriteKeywordIntLine(kGroupStartTime, member.startTime);
        stream.IndentOut();
        stream.WriteKeywordLine(kEndOfMember);
    }
    stream.WriteKeywordLine(kEndOfGroup);
    return 0;
}

}  // namespace jrx
