#pragma once
// The story entities of "Game/Configs/Strategic/Entity/Entity.txt": what the
// story activates (technologies, buildings, events), each named once;
// technologies, buildings and item templates take their displayed names
// from the entity of the same name.
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/StrategicRecords.h"

class CEntityList : public db::CDatabaseTable<SubEntity, "Entity", CEntityList> {
public:
    // Fills each entity's name text; an entity whose key the localisation
    // pack lacks shows the key with its name, "012::name (Gate)".
    void OnLoaded(int objectFlags);
    // The entity at `index`; outside the table the miss is logged and null
    // returned.
    const SubEntity* At(int index) const;
    // Copies the name text of the entity named `name` into `out`; without
    // such an entity `out` stays as it was.
    void CopyNameText(tvk::CMLString& out, const char* name) const;
};
