#include "StratGameLib/geography/TerritorySetup.h"

#include <cmath>

#include "StratGameLib/geography/PlanetFile.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// Progress thresholds, in the order their triggers are tested.
struct SFloodTrigger {
    float progress;
    const char* trigger;
};
const SFloodTrigger kFloodTriggers[] = {
    {0.48f, "TerraformAdvMine"},     {0.8f, "TerraformFinalMission"}, {0.4f, "TerraformForWaterCondens"},
    {0.65f, "TerraformWarDeclared"}, {0.637f, "VeskaranTerraform"},   {0.7f, "OpenArmorTerraformation"},
};

}  // namespace

void CTerritorySetup::Load() { LoadPlanetFile(*this, kFile, kFileGroup); }

void CTerritorySetup::ResolveBeginTerritory()
{
    beginTerritoryResolved = true;
    const CTerritoryList* territories = GTerritoryList();
    const int index = territories ? territories->FindIndex(playerBeginTerritory) : -1;
    if (index >= 0)
        playerBeginTerritoryIndex = index;
    else
        tvk::LogPrintf("planet: \"%s\" names the begin territory \"%s\", which no territory has; index %d is used\n",
                       kFile, playerBeginTerritory.c_str(), playerBeginTerritoryIndex);
}

void CTerritorySetup::SetFlood(float level)
{
    // NaN would pass as the highest level and fire every trigger.
    if (std::isnan(level)) {
        tvk::LogPrintf("territory setup: a flood level that is no number is refused; %g is kept\n", flood);
        level = flood;
    }
    flood = level < kMaxFlood ? level : kMaxFlood;
    if (CGeosphereScene* scene = GGeosphereScene()) {
        scene->SetTerraformed(level >= kSecondTextureLevel);
        scene->SetTerraformLevel(flood);
        scene->SetTerraformPhase(flood);
    }
    if (CTerritoryList* territories = GTerritoryList()) {
        for (CTerritory& territory : territories->territories) {
            const SubTerritory* record = territory.GetTemplate();
            territory.SetFlooded(record && record->altitude <= level);
        }
    }
    const float progress = GetFloodLevel();
    CEntityManager* entities = GEntityManager();
    for (const auto& threshold : kFloodTriggers)
        if (progress > threshold.progress && entities) entities->ActivateTrigger(threshold.trigger);
}

int CTerritorySetup::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CTerritorySetup", fieldName, objFlags,
                            jrx::MDSField("playerBeginTerritory", playerBeginTerritory).InGroups(kFileGroup),
                            jrx::MDSField("flood", flood));
}
