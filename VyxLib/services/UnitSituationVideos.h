#pragma once
// Stand-ins of the unit's situation videos until the situation media are
// built: no video is loaded.
class CVYXUnit;

// Loads (or releases) the unit's situation videos; `all` loads every situation.
inline void LoadUnitSituationVideos(CVYXUnit&, bool) {}
inline void ReleaseUnitSituationVideos(CVYXUnit&) {}
