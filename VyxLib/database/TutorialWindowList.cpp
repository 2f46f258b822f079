#include "VyxLib/database/TutorialWindowList.h"

#include <cstring>

#include "VyxLib/database/RecordText.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

// Indexed by tutorial id; the data names them, so the spelling is the key.
const char* const kTutorialNames[kUnknownTutorialId] = {
    "welcome",       "t_intro",       "t_camera",      "t_speed",        "t_run",          "t_move",
    "t_add",         "t_plan",        "t_delete",      "t_item",         "t_equip",        "t_dragitem",
    "t_attack",      "t_damage",      "t_level",       "t_door",         "t_select",       "t_drag",
    "t_formation",   "t_pause",       "t_tactic",      "t_detect",       "t_detectvision", "t_vision",
    "t_altcamera",   "t_clickhere",   "t_stance",      "t_movement",     "t_attackmode",   "t_weaponmode",
    "t_panel",       "t_minimap",     "t_cameramove",  "t_elemental",    "s_intro",        "s_mine",
    "s_territory",   "s_geosonde",    "s_missionmark", "s_mission",      "s_speed",        "s_vehicle",
    "s_plan",        "s_other",       "s_building",    "s_crew",         "s_travel",       "s_newbuilding",
    "s_construct",   "s_injury",      "s_heal",        "s_level",        "s_levelup",      "s_training",
    "s_overview",    "s_resource",    "s_reslist",     "s_resorder",     "s_manlist",      "s_manorder",
    "s_storage",     "s_waste",       "s_compose",     "s_notethis",     "s_people",       "s_drone",
    "s_alien",       "s_attrlevelup", "s_attr",        "s_activessquad", "s_squad",        "s_suit",
    "s_resistance",  "s_equip",       "s_using",       "s_ammo",         "s_diplveskar",   "s_diplorin",
    "s_lost",        "s_urgent",      "s_night",       "s_bigmines",     "s_endtime",      "s_hostility",
    "s_vyxrange",    "s_doubleclick", "s_class",       "s_ammonew",      "t_damagetype",   "s_library",
    "s_breaktreaty", "t_formation2"};

constexpr int kItemDraggingId = 11;
constexpr int kConfigStorageMask = 192;
constexpr const char* kTutorialsStruct = "Tutorials";

ConfigFile* ApplicationConfig()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetConfig() : nullptr;
}

}  // namespace

int TutorialIdFromName(const char* name)
{
    for (int id = 0; id < kUnknownTutorialId; ++id)
        if (std::strcmp(kTutorialNames[id], name) == 0) return id;
    return kUnknownTutorialId;
}

int SubTutorialWindow::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    return db::DBRecord(this, flags, archive, "SubTutorialWindow", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("arrowdirectiontype", arrowdirectiontype),
                        MDSField("arrowx", arrowx), MDSField("arrowy", arrowy),
                        MDSField("isarrowvisible", isarrowvisible), MDSField("processed", processed));
}

void SubTutorialWindow::OnLoaded(int objectFlags)
{
    db::FillRecordText(text, "%03d::text", id, "TutorialWindow");
    db::FillRecordText(title, "%03d::title", id, "TutorialWindow");
    if (objectFlags == db::kDBObjectFlags) {
        // The file's flag is only a default: the player's history of shown
        // tutorials is the configuration's.
        ConfigFile* config = ApplicationConfig();
        processed = config ? config->GetBoolDefaultInStruct(kTutorialsStruct, name.CStr(), false) : false;
        tutorialId = TutorialIdFromName(name.CStr());
    }
    if (tutorialId == kItemDraggingId)
        layer = tlItemDragging;
    else
        layer = std::strncmp(name.CStr(), "t_", 2) == 0 ? tlTactical : tlStrategic;
}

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
    for (int id = 0; id < kTutorialIdCount; ++id) rowOfId[size_t(id)] = FindIndexBy<&SubTutorialWindow::tutorialId>(id);
}

int CTutorialWindowList::GetRowOfId(int tutorialId) const
{
    return tutorialId >= 0 && tutorialId < kTutorialIdCount ? rowOfId[size_t(tutorialId)] : -1;
}

bool CTutorialWindowList::IsProcessedById(int tutorialId) const
{
    const SubTutorialWindow* row = GetItem(GetRowOfId(tutorialId));
    return row && row->processed;
}

void CTutorialWindowList::ResetAllProcessed()
{
    for (SubTutorialWindow& row : list) row.SetProcessed(false);
}

void CTutorialWindowList::SetTutorialsEnabled(bool enabled)
{
    if (CGameOptions* options = GetGameOptions(); options && options->game) options->game->tutorial = enabled;
}

bool CTutorialWindowList::AreTutorialsEnabled()
{
    const CGameOptions* options = GetGameOptions();
    return options && options->game && options->game->tutorial;
}
