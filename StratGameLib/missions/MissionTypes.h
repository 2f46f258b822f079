#pragma once
// What each mission type brings when it is added to the mission list: its
// globe mark's named graphic, the subtype of its mission message and the
// named constant of its countdown (null: no countdown).
class CMission;
class CTerritory;

struct SMissionTypeInfo {
    const char* graphic;
    int messageSubtype;
    const float* lifetime;
};

// The entry of `type`; a type outside the table has no graphic, message
// subtype 0 and no countdown.
const SMissionTypeInfo& GetMissionTypeInfo(int type);

// Fires the story trigger in the entity manager, when one exists.
void ActivateStoryTrigger(const char* name);

// The territory of the mission, null when it has none or the index names none.
CTerritory* MissionTerritory(const CMission& mission);
