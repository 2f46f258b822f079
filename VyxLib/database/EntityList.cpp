/*
 * Gives story entities their displayed names after loading, marking those without a text, and
 * serves lookups by position or name.
 */
#include "VyxLib/database/EntityList.h"

#include "VyxLib/database/RecordText.h"
#include "tvk/report/LogFacility.h"

void CEntityList::OnLoaded(int)
{
    for (SubEntity& entity : list) {
        if (db::FillRecordText(entity.localizedName, "%03d::name", entity.id, "Entity")) continue;
        // The bare key would not tell which entity lacks its text.
        entity.localizedName.AppendCStr(" (").AppendCStr(entity.name.CStr()).AppendCStr(")");
        // The appends change the plain part only, so widening must come last for the shown text to
        // include the name.
        entity.localizedName.WidenPlain();
        db::TouchLocalisationErrorSwitch();
    }
}

const SubEntity* CEntityList::At(int index) const
{
    const SubEntity* entity = GetItem(index);
    if (!entity) tvk::LogPrintf("game database: entity %d is outside the %zu entities\n", index, list.size());
    return entity;
}

void CEntityList::CopyNameText(tvk::CMLString& out, const char* name) const
{
    if (const SubEntity* entity = Find(name))
        out.Copy(entity->localizedName);
    else
        db::TouchLocalisationErrorSwitch();
}
