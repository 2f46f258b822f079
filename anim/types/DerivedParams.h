#pragma once
// Parameters derived from the animations themselves, stored with mark 2:
// the hit timing of attacks (HIT_TIME0, HIT_TIME40, HIT_TIME80: the phase at
// which points 0, 40 and 80 along the right finger's z axis come closest to
// the hit line) and the step geometry of humanoid walks, runs and stances
// (STEP_ and NEXT_STEP_ LENGTH, WIDTH, HEIGHT from the feet). Missing
// parameter definitions, bones or sources skip the computation.
class CAnimInfo;

enum class EStepKind { kWalk, kRun, kStance };

void ComputeHitTiming(CAnimInfo& info);
void ComputeSteps(CAnimInfo& info, EStepKind kind);
