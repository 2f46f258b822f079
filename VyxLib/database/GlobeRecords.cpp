/*
 * Reads and writes the territory, objective type and technology origin records and derives from
 * them what the files do not hold. Serialize passes the stored fields to DBRecord; OnLoaded then
 * fills display texts, source positions, name flags and the origin kind. The getters choose among
 * those values by side, by objective kind or by the entity manager's current state.
 */
#include "VyxLib/database/GlobeRecords.h"

#include "VyxLib/database/RecordText.h"
#include "VyxLib/database/TerritorySlots.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/state/GameSides.h"

using db::DBRecord;
using jrx::MDSField;

int SubTerritory::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(
        this, flags, archive, "SubTerritory", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("altitude", altitude), MDSField("majorsource", majorsource), MDSField("minorsource", minorsource),
        MDSField("excavation", excavation), MDSField("gate", gate), MDSField("humanspreading", humanspreading),
        MDSField("vorekanrebelspreading", vorekanrebelspreading),
        MDSField("vorekanrevengespreading", vorekanrevengespreading), MDSField("veskaranspreading", veskaranspreading),
        MDSField("beastspreading", beastspreading), MDSField("terraintypeIndex", terraintypeIndex));
}

int SubObjectivetype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubObjectivetype", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("defense", defense), MDSField("attack", attack),
                    MDSField("helpdefense", helpdefense), MDSField("helpattack", helpattack),
                    MDSField("milexp", milexp));
}

void SubObjectivetype::OnLoaded(int)
{
    db::FillRecordText(descriptionText, "%03d::description", id, "ObjectiveType");
    db::FillRecordText(nameText, "%03d::name", id, "ObjectiveType");
}

// Maps the objective kind to its column of the table; any other kind weighs 0.
float SubObjectivetype::GetWeight(int metatype) const
{
    switch (metatype) {
    case omtAttack: return attack;
    case omtDefense: return defense;
    case omtAttackHelp: return helpattack;
    case omtDefenseHelp: return helpdefense;
    default: return 0.0f;
    }
}

int SubTechnologyorigin::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubTechnologyorigin", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("g_originiconid", g_originiconid));
}

// The derived members are not in Serialize's field list, so this step has to run again whenever
// `majorsource`, `minorsource`, `name` or `id` changes. The two flags test the record's own
// `name`, not the display text.
void SubTerritory::OnLoaded(int)
{
    majorSourceValid = SourcePositionFromName(majorsource.CStr(), majorSourcePosition);
    minorSourceValid = SourcePositionFromName(minorsource.CStr(), minorSourcePosition);
    db::FillRecordText(nameText, "%03d::name", id, "Territory");
    isDunmoor = name == "Dunmoor";
    isSolmerePeak = name == "Solmere Peak";
}

// The entity manager's names take precedence over the record's text, and the dead territory is
// tested before the fame territory, so it wins if both ids are the same. Without a manager the
// loaded text is used. The result is a reference into the manager or this record, not a copy.
const tvk::CMLString& SubTerritory::GetName() const
{
    const CEntityManager* manager = GEntityManager();
    if (manager && id == manager->regionDeadTerritoryId) return manager->regionDeadTerritoryName;
    if (manager && id == manager->regionFameTerritoryId) return manager->regionFameTerritoryName;
    return nameText;
}

// A side without a column of its own has a spreading of 0.
int SubTerritory::GetSpreading(int side) const
{
    switch (side) {
    case gsHuman: return humanspreading;
    case gsVeskaran: return veskaranspreading;
    case gsRetRebel: return vorekanrebelspreading;
    case gsRetExpedition: return vorekanrevengespreading;
    case gsFerals: return beastspreading;
    default: return 0;
    }
}

void SubTechnologyorigin::OnLoaded(int objectFlags)
{
    // Indexed by origin kind; the data names them.
    static const char* const kOriginNames[] = {"None",  "Medicine", "Planetology", "Human",        "Vorekan",
                                               "Feral", "Veskaran", "Autopsy",     "Interrogation"};
    // One past the last listed position (8), so it cannot be mistaken for a real origin.
    constexpr int kUnknownOrigin = 9;
    // Under other object flags the kind keeps its earlier value, while the text below is filled
    // either way.
    if (objectFlags == db::kDBObjectFlags) {
        originKind = kUnknownOrigin;
        // The search ends once the kind differs from the unknown value: "Autopsy" stops it with 7,
        // and an unlisted name leaves 9.
        for (int kind = 0; kind < kUnknownOrigin && originKind == kUnknownOrigin; ++kind)
            if (name == kOriginNames[kind]) originKind = kind;
    }
    db::FillRecordText(nameText, "%03d::name", id, "TechnologyOrigin");
}
