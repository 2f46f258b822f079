#pragma once
// The story tables of the strategic layer: the types of story entities
// ("Game/Configs/Strategic/Entity/EntityType.txt"), the triggers with their
// deliveries ("Game/Configs/Strategic/Events/Trigger.txt") and the trigger
// types ("Events/TriggerType.txt"). Firing a trigger activates the story
// entity of the same name.
//
// Members are declared in memory order with the value a fresh record holds,
// which a field missing from a file keeps; numbers the tables leave open
// start at 0. Serialize lists the fields in file order. None of these
// records has an after-read step.
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/database/TypeListRecords.h"
#include "tvk/strings/String.h"

using SubEntitytype = db::SIdNameRecord<"SubEntitytype">;
using SubTriggertype = db::SIdNameRecord<"SubTriggertype">;

// Items the base store receives when the trigger's entity becomes active.
struct SubDelivery {
    tvk::CString equipmentStringId;  // an item template by name, looked up when delivered
    int count = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

struct SubTrigger {
    int id = 0;
    tvk::CString name;  // also the name of the story entity it activates
    int typeIndex = 0;  // in the TriggerType table
    std::vector<SubDelivery> ListOfDelivery;
    float timedelay = 0.0f;  // minutes between firing and activating; 0 activates at once

    // The delay in whole seconds, truncated toward zero and held to the int range.
    int GetDelaySeconds() const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};
