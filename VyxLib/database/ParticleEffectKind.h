#pragma once
// The particle-effect codes of a weapon's attack records: the game particle
// manager starts effects by these numbers, the records name them.

// The code of the effect `name`, compared as a whole without regard to ASCII
// letter case; 0 (no effect) for null, an empty name, the "empty" effects
// ("none", "fxEmpty", "fxEmptyCloseCombat", "fxEmptyRanged", "fxEmptySmoke")
// and every name not listed.
int GetEffectKindByName(const char* name);
