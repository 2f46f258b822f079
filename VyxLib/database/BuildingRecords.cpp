/*
 * Maps the building, technology and meeting records to their named file fields and completes them
 * after reading. Each Serialize passes its fields to DBRecord, and the OnLoaded methods then
 * derive values that depend on what was read, such as texts keyed by id. A building's work sound
 * is loaded in OnLoaded and given back by ReleaseWorkSound, both going through the same check for
 * a started engine. The GetName methods ask the entity manager on each call, so a name changed
 * there shows without touching the record.
 */
#include "VyxLib/database/BuildingRecords.h"

#include "VyxLib/database/RecordText.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/desktop/MainSoundEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

using db::DBRecord;
using jrx::MDSField;

namespace {

// The engine that plays work sounds: the main window's, when it has been started.
CNewSoundEngine* StartedSoundEngine()
{
    CNewSoundEngine* const engine = jrx::services::MainSoundEngine();
    // An engine that exists but is not started counts as none, so callers need a single null test.
    return engine && engine->IsStarted() ? engine : nullptr;
}

}  // namespace

int SubBuilding::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The arguments stand in file order, so size comes third here although the struct declares it
    // near the end. Sorting them to match the members would change the file layout.
    return DBRecord(
        this, flags, archive, "SubBuilding", fieldName, objectFlags, MDSField("id", id), MDSField("isinner", isinner),
        MDSField("size", size), MDSField("maxbuilds", maxbuilds), MDSField("humanallow", humanallow),
        MDSField("isallowedforsoldier", isallowedforsoldier), MDSField("isallowedforscientist", isallowedforscientist),
        MDSField("isallowedfortechnician", isallowedfortechnician), MDSField("startquantity", startquantity),
        MDSField("g_modelid", g_modelid), MDSField("s_workid", s_workid), MDSField("isdestroyable", isdestroyable),
        MDSField("buildingtime", buildingtime), MDSField("g_iconid", g_iconid),
        MDSField("g_modelbusyid", g_modelbusyid), MDSField("g_peoplemarkid", g_peoplemarkid),
        MDSField("displaymask", displaymask), MDSField("name", name), MDSField("type", type),
        MDSField("upgradebuilding", upgradebuilding), MDSField("ListOfPrerequisity", ListOfPrerequisity, true));
}

void SubBuilding::OnLoaded(int)
{
    static const char* const kDefaultModels[] = {
        "Game/Models/Strategic/building_1x1_built.txt", "Game/Models/Strategic/building_2x2_built.txt",
        "Game/Models/Strategic/building_3x3_built.txt", "Game/Models/Strategic/building_4x4_built.txt"};
    // The range test guards the array index: size 3 takes entry 2, the 3x3 model, while size 0 or
    // 5 leaves the model id empty.
    if (g_modelid.GetLength() == 0 && size >= 1 && size <= 4) g_modelid = kDefaultModels[size - 1];
    CNewSoundEngine* const engine = StartedSoundEngine();
    // Assigned in every case, so a number from an earlier load does not remain when there is no
    // engine or no sound id.
    workSoundId = engine && s_workid.GetLength() != 0 ? engine->LoadSound(s_workid.CStr(), false) : 0;
}

void SubBuilding::ReleaseWorkSound() const
{
    CNewSoundEngine* const engine = StartedSoundEngine();
    if (engine && s_workid.GetLength() != 0) engine->ReleaseSound(workSoundId);
}

const tvk::CMLString& SubBuilding::GetName() const
{
    // The result refers into the manager or into this record, so it is valid only as long as its
    // owner.
    const CEntityManager* manager = GEntityManager();
    if (!manager) return localizedName;
    if (id == manager->alienPowerUpgradeId) return manager->alienPowerUpgradeName;
    if (id == manager->directGainAquaUpgradeId) return manager->directGainAquaUpgradeName;
    return localizedName;
}

void SubBuilding::SetDescriptionText(tvk::CMLString& text, int id)
{
    // The parameter hides the member id, so the text is that of the id passed in: 7 gives the key
    // "007::description".
    db::FillRecordText(text, "%03d::description", id, "Building");
}

int SubPrerequisity::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubPrerequisity", fieldName, objectFlags,
                    MDSField("entityStringId", entityStringId), MDSField("isvisible", isvisible));
}

int SubTechnology::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubTechnology", fieldName, objectFlags, MDSField("id", id),
                    MDSField("isonstart", isonstart), MDSField("timetodevelop", timetodevelop), MDSField("name", name),
                    MDSField("originIndex", originIndex), MDSField("ListOfPrerequisity", ListOfPrerequisity, true));
}

void SubTechnology::OnLoaded(int)
{
    // Needs the id already read, since both keys are formed from it: id 12 looks up
    // "012::description_unknown".
    db::FillRecordText(descriptionUnknown, "%03d::description_unknown", id, "Technology");
    db::FillRecordText(descriptionFinished, "%03d::description_finished", id, "Technology");
}

const tvk::CMLString& SubTechnology::GetName() const
{
    const CEntityManager* manager = GEntityManager();
    // The null test must come first, as the id comparison reads through the manager.
    return manager && id == manager->technologyEMPrinipesId ? manager->technologyEMPrinipesName : localizedName;
}

int SubMeeting::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubMeeting", fieldName, objectFlags, MDSField("id", id),
                    MDSField("script", script), MDSField("name", name),
                    MDSField("ListOfPrerequisity", ListOfPrerequisity, true),
                    MDSField("ListOfMeetingItem", ListOfMeetingItem, true));
}
