#pragma once
// CBaseMode: what the base view has selected: nothing, a building, a
// platform, or a building template being placed (or shown as unavailable).
// The base management window and the base scene's mouse handling change it;
// the scene highlights the selected building. Not saved.
#include <cstdint>

class CBaseScene;

class CBaseMode {
public:
    enum EMode { kNothing = 0, kBuilding = 1, kPlatform = 2, kPlacing = 3, kUnavailable = 4 };

    explicit CBaseMode(CBaseScene& scene) : scene(scene) {}

    // Drops the selected building's highlight (and that of building 0 on the
    // five central platforms when the selection stands on one of them).
    void Leave();
    void Reset();
    void SelectBuilding(int platX, int platY, int buildingOffs);
    // The design calls this OpenNewBuilding.
    void SelectPlat(bool inner);
    // The design calls this BeginPlacing.
    void StartPlacing(bool inner, int templateIndex);
    // The design calls this BeginPlacingImpossible.
    void ShowUnavailable(bool inner, int templateIndex);

    int baseMode = kNothing;
    int selPlatX = 0;
    int selPlatY = 0;
    int selValue = 0;  // building offset (kBuilding) or building template index (kPlacing, kUnavailable)
    uint8_t selInner = 0;
    uint8_t changed = 1;

private:
    void Highlight(bool on);
    void Enter(int mode);

    CBaseScene& scene;
};
