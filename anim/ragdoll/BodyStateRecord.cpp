/*
 * Stores and restores the four states of one ragdoll body as a bracketed block of keyword lines,
 * each followed by a nested state record. Reading and writing share one keyword table and the
 * mapping in StateOf, so a new state has to be added to both. The nested records use the same
 * stream, so the table is installed again after each of them.
 */
#include "anim/ragdoll/BodyStateRecord.h"

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// Ids count from 1 in the order of the names below, so enum and names must change together.
enum EBodyStateKeyword { kBeginBodyState = 1, kState, kOldState, kGoalState, kArchiveState, kEndBodyState };
const char* const kBodyStateNames[] = {"BEGIN_BODY_STATE", "STATE",         "OLD_STATE",
                                       "GOAL_STATE",       "ARCHIVE_STATE", "END_BODY_STATE"};
jrx::SKeywordTable<6> gBodyStateKeywords(kBodyStateNames);

CBodyState* StateOf(int id, const SBodyStates& states)
{
    switch (id) {
    case kState: return &states.state;
    case kOldState: return &states.oldState;
    case kGoalState: return &states.goalState;
    case kArchiveState: return &states.archiveState;
    // Also catches a second begin keyword, which ReadBodyStates then turns into -1.
    default: return nullptr;
    }
}

}  // namespace

int ReadBodyStates(jrx::CLoadStream& stream, const SBodyStates& states)
{
    gBodyStateKeywords.Install(stream);
    if (stream.ReadKeyword() != kBeginBodyState) return -1;
    for (;;) {
        const int id = stream.ReadKeyword();
        if (id == kEndBodyState) return 0;
        CBodyState* const target = StateOf(id, states);
        if (!target) return -1;
        // A state record that fails ends the body record, also when it
        // failed only because its shape is not the body's and so consumed
        // all of itself.
        if (target->Read(stream) != 0) return -1;
        gBodyStateKeywords.Install(stream);
    }
}

int WriteBodyStates(jrx::CSaveStream& stream, const SBodyStates& states)
{
    const int order[] = {kState, kOldState, kArchiveState, kGoalState};
    gBodyStateKeywords.Install(stream);
    stream.WriteKeywordLine(kBeginBodyState);
    stream.IndentIn();
    for (const int id : order) {
        // The state written in the previous round may have left its own table installed.
        gBodyStateKeywords.Install(stream);
        stream.WriteKeywordLine(id);
        StateOf(id, states)->Write(stream);
    }
    stream.IndentOut();
    gBodyStateKeywords.Install(stream);
    stream.WriteKeywordLine(kEndBodyState);
    return 0;
}
