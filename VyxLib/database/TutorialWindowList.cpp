/*
 * Derives what the program needs to know about each tutorial window from its name, and keeps its
 * processed flag in step with the configuration. A row's OnLoaded fills the texts, flag, id and
 * layer; the table's OnLoaded then maps ids to rows, so it needs the rows' ids to be set already.
 * GetRowOfId answers from that map without searching. Flag changes have to go through
 * SetProcessed, since the next database load takes the flag from the configuration and not from
 * the row.
 */
#include "VyxLib/database/TutorialWindowList.h"

#include <cstring>
#include <iterator>

#include "VyxLib/database/RecordText.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

// Each id with the name that gives it; the data names the pages, so the
// spelling is the key.
struct STutorialName {
    ETutorialId id;
    const char* name;
};
// Position equals id: "welcome" is 0 and "t_dragitem" is 11. A new name needs its enumerator at
// the same place, and the two assertions below stop the build otherwise. Prefixes are not grouped,
// as "t_damagetype" follows "s_" names, so the layer can't be told from an id range.
constexpr STutorialName kTutorialNames[] = {
    {tiWelcome, "welcome"},
    {tiTIntro, "t_intro"},
    {tiTCamera, "t_camera"},
    {tiTSpeed, "t_speed"},
    {tiTRun, "t_run"},
    {tiTMove, "t_move"},
    {tiTAdd, "t_add"},
    {tiTPlan, "t_plan"},
    {tiTDelete, "t_delete"},
    {tiTItem, "t_item"},
    {tiTEquip, "t_equip"},
    {tiTDragItem, "t_dragitem"},
    {tiTAttack, "t_attack"},
    {tiTDamage, "t_damage"},
    {tiTLevel, "t_level"},
    {tiTDoor, "t_door"},
    {tiTSelect, "t_select"},
    {tiTDrag, "t_drag"},
    {tiTFormation, "t_formation"},
    {tiTPause, "t_pause"},
    {tiTTactic, "t_tactic"},
    {tiTDetect, "t_detect"},
    {tiTDetectVision, "t_detectvision"},
    {tiTVision, "t_vision"},
    {tiTAltCamera, "t_altcamera"},
    {tiTClickHere, "t_clickhere"},
    {tiTStance, "t_stance"},
    {tiTMovement, "t_movement"},
    {tiTAttackMode, "t_attackmode"},
    {tiTWeaponMode, "t_weaponmode"},
    {tiTPanel, "t_panel"},
    {tiTMinimap, "t_minimap"},
    {tiTCameraMove, "t_cameramove"},
    {tiTElemental, "t_elemental"},
    {tiSIntro, "s_intro"},
    {tiSMine, "s_mine"},
    {tiSTerritory, "s_territory"},
    {tiSGeosonde, "s_geosonde"},
    {tiSMissionMark, "s_missionmark"},
    {tiSMission, "s_mission"},
    {tiSSpeed, "s_speed"},
    {tiSVehicle, "s_vehicle"},
    {tiSPlan, "s_plan"},
    {tiSOther, "s_other"},
    {tiSBuilding, "s_building"},
    {tiSCrew, "s_crew"},
    {tiSTravel, "s_travel"},
    {tiSNewBuilding, "s_newbuilding"},
    {tiSConstruct, "s_construct"},
    {tiSInjury, "s_injury"},
    {tiSHeal, "s_heal"},
    {tiSLevel, "s_level"},
    {tiSLevelUp, "s_levelup"},
    {tiSTraining, "s_training"},
    {tiSOverview, "s_overview"},
    {tiSResource, "s_resource"},
    {tiSResList, "s_reslist"},
    {tiSResOrder, "s_resorder"},
    {tiSManList, "s_manlist"},
    {tiSManOrder, "s_manorder"},
    {tiSStorage, "s_storage"},
    {tiSWaste, "s_waste"},
    {tiSCompose, "s_compose"},
    {tiSNoteThis, "s_notethis"},
    {tiSPeople, "s_people"},
    {tiSDrone, "s_drone"},
    {tiSAlien, "s_alien"},
    {tiSAttrLevelUp, "s_attrlevelup"},
    {tiSAttr, "s_attr"},
    {tiSActivesSquad, "s_activessquad"},
    {tiSSquad, "s_squad"},
    {tiSSuit, "s_suit"},
    {tiSResistance, "s_resistance"},
    {tiSEquip, "s_equip"},
    {tiSUsing, "s_using"},
    {tiSAmmo, "s_ammo"},
    {tiSDiplVeskar, "s_diplveskar"},
    {tiSDiplOrin, "s_diplorin"},
    {tiSLost, "s_lost"},
    {tiSUrgent, "s_urgent"},
    {tiSNight, "s_night"},
    {tiSBigMines, "s_bigmines"},
    {tiSEndTime, "s_endtime"},
    {tiSHostility, "s_hostility"},
    {tiSVyxRange, "s_vyxrange"},
    {tiSDoubleClick, "s_doubleclick"},
    {tiSClass, "s_class"},
    {tiSAmmoNew, "s_ammonew"},
    {tiTDamageType, "t_damagetype"},
    {tiSLibrary, "s_library"},
    {tiSBreakTreaty, "s_breaktreaty"},
    {tiTFormation2, "t_formation2"},
};
// The 92 names make kUnknownTutorialId 92, one past the last real id. This also keeps the loop in
// IdsInOrder within the table.
static_assert(std::size(kTutorialNames) == kUnknownTutorialId);

constexpr bool IdsInOrder()
{
    for (int id = 0; id < kUnknownTutorialId; ++id)
        if (kTutorialNames[id].id != id) return false;
    return true;
}
static_assert(IdsInOrder(), "a name's place in the table is its id");

constexpr int kConfigStorageMask = 192;
constexpr const char* kTutorialsStruct = "Tutorials";

// Looked up at each use, never kept. Null without an application, and callers must allow for it.
ConfigFile* ApplicationConfig()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetConfig() : nullptr;
}

}  // namespace

// Case counts: "T_Move" gives kUnknownTutorialId. `name` must not be null, as strcmp reads it at
// once.
int TutorialIdFromName(const char* name)
{
    for (const STutorialName& entry : kTutorialNames)
        if (std::strcmp(entry.name, name) == 0) return entry.id;
    return kUnknownTutorialId;
}

int SubTutorialWindow::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    // The title, text, rowIndex, tutorialId and layer are left out of the record, so they have to
    // be set again after a load.
    return db::DBRecord(this, flags, archive, "SubTutorialWindow", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("arrowdirectiontype", arrowdirectiontype),
                        MDSField("arrowx", arrowx), MDSField("arrowy", arrowy),
                        MDSField("isarrowvisible", isarrowvisible), MDSField("processed", processed));
}

void SubTutorialWindow::OnLoaded(int objectFlags)
{
    // Both keys are built from the row's number, not its name.
    db::FillRecordText(text, "%03d::text", id, "TutorialWindow");
    db::FillRecordText(title, "%03d::title", id, "TutorialWindow");
    if (objectFlags == db::kDBObjectFlags) {
        // The file's flag is only a default: the player's history of shown
        // tutorials is the configuration's.
        ConfigFile* config = ApplicationConfig();
        // Without a configuration the flag becomes false, whatever the file said.
        processed = config ? config->GetBoolDefaultInStruct(kTutorialsStruct, name.CStr(), false) : false;
        tutorialId = TutorialIdFromName(name.CStr());
    }
    // Runs for any object flags and so relies on the tutorialId set above or kept from before. It
    // has to precede the prefix test, because "t_dragitem" also begins with "t_" and would
    // otherwise land in tlTactical.
    if (tutorialId == tiTDragItem)
        layer = tlItemDragging;
    else
        layer = std::strncmp(name.CStr(), "t_", 2) == 0 ? tlTactical : tlStrategic;
}

// The name is the configuration key, so rows that share a name share one stored flag, though each
// row keeps its own copy until the next database load.
void SubTutorialWindow::SetProcessed(bool value)
{
    processed = value;
    if (ConfigFile* config = ApplicationConfig())
        config->AddOrSetBoolInStruct(kTutorialsStruct, name.CStr(), value, kConfigStorageMask);
}

void CTutorialWindowList::OnLoaded(int)
{
    db::NumberRecords(list, &SubTutorialWindow::rowIndex);
    rowOfId.fill(-1);
    // The loop runs over kTutorialIdCount, which takes in kUnknownTutorialId too: that slot is for
    // rows whose name is not in kTutorialNames.
    for (int id = 0; id < kTutorialIdCount; ++id) rowOfId[size_t(id)] = FindIndexBy<&SubTutorialWindow::tutorialId>(id);
}

int CTutorialWindowList::GetRowOfId(int tutorialId) const
{
    // The range test comes first because callers pass ids unchecked, and a negative one would turn
    // into a huge index.
    return tutorialId >= 0 && tutorialId < kTutorialIdCount ? rowOfId[size_t(tutorialId)] : -1;
}

bool CTutorialWindowList::IsProcessedById(int tutorialId) const
{
    // An id without a row arrives here as -1, and the null test below turns that into false.
    const SubTutorialWindow* row = GetItem(GetRowOfId(tutorialId));
    return row && row->processed;
}

void CTutorialWindowList::ResetAllProcessed()
{
    // Goes through SetProcessed so that the configuration is reset as well; clearing only the
    // fields would bring the old flags back at the next database load.
    for (SubTutorialWindow& row : list) row.SetProcessed(false);
}

void CTutorialWindowList::SetTutorialsEnabled(bool enabled)
{
    // The options can exist while their `game` part does not, so both are tested, here and in
    // AreTutorialsEnabled.
    if (CGameOptions* options = GetGameOptions(); options && options->game) options->game->tutorial = enabled;
}

bool CTutorialWindowList::AreTutorialsEnabled()
{
    const CGameOptions* options = GetGameOptions();
    return options && options->game && options->game->tutorial;
}
