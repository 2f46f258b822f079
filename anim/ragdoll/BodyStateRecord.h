#pragma once
// The "BEGIN_BODY_STATE" record: the four state vectors of a ragdoll body
// (current, previous step, archive, goal), each as a "BEGIN_STATE" record.
#include "anim/ragdoll/BodyState.h"

// The four states of one body, borrowed.
struct SBodyStates {
    CBodyState& state;
    CBodyState& oldState;
    CBodyState& archiveState;
    CBodyState& goalState;
};

// Reads "STATE", "OLD_STATE", "GOAL_STATE" and "ARCHIVE_STATE", each followed
// by a state record, in any order until "END_BODY_STATE": 0, or -1 at the
// first keyword that is none of them or the first state record that fails.
// A state whose record failed is unchanged; those read before keep what they
// read.
int ReadBodyStates(jrx::CLoadStream& stream, const SBodyStates& states);
// Writes the current, old, archive and goal states in that order; 0.
int WriteBodyStates(jrx::CSaveStream& stream, const SBodyStates& states);
