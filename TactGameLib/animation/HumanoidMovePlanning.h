#pragma once
// The rules of humanoid move planning that depend on nothing but numbers:
// the speed factor of a stride and the leg that leads a turn. Angles are
// degrees, lengths world units.

// What decides a stride's speed factor.
struct SStrideSpeed {
    int stepIndex = 0;        // steps already made in the segment
    bool running = false;     // a run of 145 or more with a run folder
    bool shortRun = false;    // the same shorter than 145
    bool fromStop = false;    // the move starts from a stop
    float segmentLength = 0;  // of the segment
    float turn = 0;           // absolute turn from the last direction
    float slope = 0;          // at the part the step heads for
    bool crawling = false;
};
// Segments at least this long may start or run at full pace.
constexpr float kFullPaceLength = 145.0f;

// 1, slowed for turns at the start of a run (first step 0.4 beyond 130
// degrees, 0.55 beyond 40, unless starting from a stop on a long segment;
// second step 1 - turn x 0.0055555557 x 0.3), 0.7 on a short run, x 0.7
// on slopes above 30 and x 0.6 from 60 (not crawling); at least 0.4.
float StrideSpeedFactor(const SStrideSpeed& s);

// The leg (0, 1) that leads a turn from direction index `previous` to
// `next` walking with move style `moveStyle`; `defaultLeg` when the turn
// decides nothing.
int LeadingLegForTurn(int previous, int next, int moveStyle, int defaultLeg);
