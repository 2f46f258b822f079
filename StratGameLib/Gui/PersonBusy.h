#pragma once
// Whether a person is at work, as the strategic windows' person rows show
// it: in a research or manufacture group with work queued, out with a
// vehicle from its bay, in a construction bay while something is built, or
// in training or in the ward. A person without a home building is never
// busy. Needs the strategic game (false without one). Main thread only.
class CStratUnit;

bool IsPersonBusy(const CStratUnit& person);
