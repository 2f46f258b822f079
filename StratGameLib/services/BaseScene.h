#pragma once
// Stand-in for the base's 3D scene (subsystem "Base scene: platforms,
// buildings, cupolas, picking and placement preview"): destroying and
// rebuilding the content are noted (VyxLib/services/StandInCalls.h); the
// refreshes and highlights do nothing. Replace with the real scene; the
// callers do not change.
#include "VyxLib/services/StandInCalls.h"

class CBaseScene {
public:
    void Destroy() { NoteStandInCall("baseScene.Destroy"); }
    void Rebuild() { NoteStandInCall("baseScene.Rebuild"); }
    void RefreshAllPlatforms() {}
    void SetHighlight(int /*platIndex*/, int /*buildingOffs*/, bool /*on*/) {}
};
