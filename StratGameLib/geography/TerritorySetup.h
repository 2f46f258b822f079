#pragma once
// The territory setup: the player's begin territory and the flood level,
// the measure of terraforming. Raising the level floods every territory at
// or below it (flooded territories fall to nobody) and fires story triggers
// at fixed stages of progress. The strategic game owns one (GTerritorySetup).
#include <string>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CTerritorySetup {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/TerritorySetup.txt";
    static constexpr float kMaxFlood = 3.5f;
    // The level at which the globe shows its second surface texture set.
    static constexpr float kSecondTextureLevel = 1.75f;

    // Reads the setup file (root record "CTerritorySetup"); a missing file
    // keeps the defaults, a damaged one what was read and is reported.
    void Load();
    const std::string& GetPlayerBeginTerritory() const { return playerBeginTerritory; }
    int GetPlayerBeginTerritoryIndex() const { return playerBeginTerritoryIndex; }
    // The first territory with the begin territory's id gives the index;
    // without one the index stays (0) and that is reported once.
    void ResolveBeginTerritory();
    // Terraforming progress, 0 to 1.
    float GetFloodLevel() const { return flood * 0.2857143f; }
    // Stores the level (at most 3.5), shows it on the globe (the second
    // texture set from 1.75 up), floods the territories at or below the
    // unlimited level, dries the others, then fires the trigger of each
    // progress threshold passed (strictly). A level that is no number is
    // reported and the stored one is applied instead.
    // The design calls this SetFloodLevel.
    void SetFlood(float level);
    void ApplyFlood() { SetFlood(flood); }
    float GetFlood() const { return flood; }

    // The setup file is read with objFlags kFileGroup and takes only
    // "playerBeginTerritory"; the save game (objFlags 2) holds only "flood".
    // Either load ends with ApplyFlood (OnAfterLoad).
    static constexpr int kFileGroup = 1;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    void OnAfterLoad(int /*objFlags*/) { ApplyFlood(); }

    bool beginTerritoryResolved = false;
    std::string playerBeginTerritory;
    int playerBeginTerritoryIndex = 0;
    float flood = 0.0f;
};
