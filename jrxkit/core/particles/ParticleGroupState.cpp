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

// Starts at 1 and runs in the order of kGroupStateNames, so a new keyword goes in the same place
// in both.
enum EGroupStateKeyword : int { kGroupCurrent = 1, kGroupTime, kEndOfGroupCurrent };

constexpr const char* kGroupStateNames[] = {"PARTICLEGR_CURRENT", "TIME", "END_OF_PARTICLEGR_CURRENT"};
// Checks the number of names against the last keyword, 3 here, but not their order.
static_assert(std::size(kGroupStateNames) == kEndOfGroupCurrent, "one name per keyword");

SKeywordTable<int(std::size(kGroupStateNames))> gGroupStateKeywords(kGroupStateNames);

}  // namespace

int CParticleGroup::SaveState(CSaveStream& stream)
{
    gGroupStateKeywords.Install(stream);
    stream.WriteKeywordLine(kGroupCurrent);
    stream.WriteKeywordIntLine(kGroupTime, elapsed);
    for (const SParticleGroupMember& member : members) {
        // Leaves no trace in the stream; LoadState skips such members too, which keeps both sides
        // in step.
        if (!member.system) continue;
        member.system->SaveState(stream);
        // The member installed its own table.
        gGroupStateKeywords.Install(stream);
    }
    stream.WriteKeywordLine(kEndOfGroupCurrent);
    return 0;
}

// Reads back what SaveState wrote, so the group needs the same members in the same order. A
// failure returns -1 midway: the clock and the members read before it keep their new state.
int CParticleGroup::LoadState(CLoadStream& stream)
{
    gGroupStateKeywords.Install(stream);
    if (stream.ReadKeyword() != kGroupCurrent || stream.ReadKeyword() != kGroupTime) return -1;
    elapsed = stream.ReadInt();
    for (const SParticleGroupMember& member : members) {
        if (!member.system) continue;
        if (member.system->LoadState(stream) != 0) return -1;
        // Needed after each member, or the closing keyword would be looked up in the member's
        // table.
        gGroupStateKeywords.Install(stream);
    }
    return stream.ReadKeyword() == kEndOfGroupCurrent ? 0 : -1;
}

}  // namespace jrx
