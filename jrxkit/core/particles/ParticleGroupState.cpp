// The PARTICLEGR_CURRENT block: a group's clock around its members' states.
// The group writes its lines at the indentation it finds.
#include <iterator>

#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

enum EKeyword : int { kGroupCurrent = 1, kTime, kEndOfGroupCurrent };

constexpr const char* kNames[] = {"PARTICLEGR_CURRENT", "TIME", "END_OF_PARTICLEGR_CURRENT"};
static_assert(std::size(kNames) == kEndOfGroupCurrent, "one name per keyword");

SKeywordTable<int(std::size(kNames))> keywords(kNames);

}  // namespace

int CParticleGroup::SaveState(CSaveStream& stream)
{
    keywords.Install(stream);
    stream.WriteKeywordLine(kGroupCurrent);
    stream.WriteKeywordIntLine(kTime, elapsed);
    for (const SParticleGroupMember& member : members) {
        if (!member.system) continue;
        member.system->SaveState(stream);
        // The member installed its own table.
        keywords.Install(stream);
    }
    stream.WriteKeywordLine(kEndOfGroupCurrent);
    return 0;
}

int CParticleGroup::LoadState(CLoadStream& stream)
{
    keywords.Install(stream);
    if (stream.ReadKeyword() != kGroupCurrent || stream.ReadKeyword() != kTime) return -1;
    elapsed = stream.ReadInt();
    for (const SParticleGroupMember& member : members) {
        if (!member.system) continue;
        if (member.system->LoadState(stream) != 0) return -1;
        keywords.Install(stream);
    }
    return stream.ReadKeyword() == kEndOfGroupCurrent ? 0 : -1;
}

}  // namespace jrx
