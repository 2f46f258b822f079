/*
 * Builds the world in which the message tests run and reads back what the messages did there.
 * SetUp puts event types and Lua scripts among the planet's files, installs fake media and then
 * rebuilds the game. From then on the messages leave traces in three places: the game's logger, a
 * Lua table and the media's call journal. TakeLog and TakePlayed each return what is new since
 * their last call, and EndItems lets the waiting item scripts run to their end.
 */
#include "StratGameLib/tests/messages/MessagesFixture.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/log/Logger.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/sleep_manager.h"

namespace strat_test {
namespace {

// Every event the messages log, with its parameter kinds.
const char* const kEventTypes[][3] = {
    {"E_VEHICLE_RETURN", "STRING", nullptr},      {"E_WATER_SUSPEND", "INT", nullptr},
    {"E_WATER_RENEWAL", nullptr, nullptr},        {"E_UPGRADE_BUILDING", "STRING", nullptr},
    {"E_FINISH_BUILDING", "STRING", nullptr},     {"E_MATERIAL_INCREASE", "STRING", "STRING"},
    {"E_MATERIAL_DECREASE", "STRING", "STRING"},  {"E_MATERIAL_STOPPED", "STRING", nullptr},
    {"E_FINISH_STATION", "STRING", "STRING"},     {"E_UPGRADE_STATION", "STRING", nullptr},
    {"E_TERRITORY_EXPLORED", "STRING", "STRING"}, {"E_TERRITORY_FLOODED", "STRING", nullptr},
    {"E_TERRITORY_FRACTION", "STRING", "STRING"}, {"E_TERRITORY_LOST", "STRING", nullptr},
    {"E_TERRITORY_OCCUPIED", "STRING", nullptr},  {"E_TERRITORY_OPEN", "STRING", nullptr},
    {"E_WARD_FORCED", "STRING", nullptr},         {"E_TEAMMEMBER_NEW", "STRING", nullptr},
    {"E_TEAMMEMBER_REMOVE", "STRING", nullptr},   {"E_FINISH_HEAL", "STRING", nullptr},
    {"E_FINISH_TRAIN", "STRING", "STRING"},       {"E_LEVEL_MILITARY", "STRING", "INT"},
    {"E_LEVEL_SCIENCE", "STRING", "INT"},         {"E_LEVEL_TECHNICAL", "STRING", "INT"},
    {"E_DIPLOMACY_APPROACH", "STRING", nullptr},  {"E_POSSIBLE_REQUEST", nullptr, nullptr},
    {"E_FINISH_PROD", "STRING", nullptr},         {"E_AVAIL_PROD", "STRING", nullptr},
    {"E_FINISH_TECH", "STRING", nullptr},         {"E_MISSION_ATTACK_NEW", "STRING", nullptr},
    {"E_MISSION_DEFEND_NEW", "STRING", nullptr},  {"E_MISSION_SPECIAL_NEW", "STRING", nullptr},
    {"E_MISSION_SPECIAL_END", "STRING", nullptr},
};

// Writes the table as an event type file, with Root first because the other types name it as their
// parent. The row E_LEVEL_MILITARY, for example, becomes one type with PARAM "STRING" followed by
// PARAM "INT".
std::string EventTypes()
{
    std::string text = "LOG_EVENT_TYPES\n EVENT_TYPE NAME \"Root\" PARENT \"NULL\" END_OF_EVENT_TYPE\n";
    for (const auto& type : kEventTypes) {
        text += std::string(" EVENT_TYPE NAME \"") + type[0] + "\" PARENT \"Root\" MESSAGE \"x\"";
        for (int i = 1; i < 3; ++i)
            if (type[i]) text += std::string(" PARAM \"") + type[i] + "\"";
        text += " END_OF_EVENT_TYPE\n";
    }
    return text + "END_OF_LOG_EVENT_TYPES\n";
}

// The items' coroutines: a character's item starts, shows its talk video,
// waits once and ends; the others likewise without the video.
const char* const kScripts = R"(
played = {}
local function note(text) played[#played + 1] = text end
function PlayCharacterMeetingItem(slot, stopIdle)
  local dialog = Strat.GMsgList():GetDialog(slot)
  dialog:OnScriptStart()
  dialog:PlayTalkVideo()
  note("start " .. slot .. " " .. dialog:GetSoundLenghtInMs())
  coroutine.yield("sleep", 1)
  dialog:OnScriptEnd()
  note("end " .. slot)
end
function PlayNonCharacterMeetingItem(slot)
  local dialog = Strat.GMsgList():GetDialog(slot)
  dialog:OnScriptStart()
  note("start " .. slot .. " " .. dialog:GetSoundLenghtInMs())
  coroutine.yield("sleep", 1)
  dialog:OnScriptEnd()
  note("end " .. slot)
end
function PlayIdle(slot)
  note("idle " .. slot)
end
)";

// Converts unit by unit, which holds for ASCII texts such as 001::name but not for wider
// characters.
std::string NarrowMessages(const std::u16string& text) { return std::string(text.begin(), text.end()); }

}  // namespace

int FakeMedia::LoadSound(const char* file)
{
    // A file without a length fails to load with handle 0 and leaves no trace in calls; live
    // handles start at 1, so the two cannot be confused.
    if (!lengths.count(file)) return 0;
    const Logger* logger = GLogger();
    // Taken at load time so that a test can compare it with an earlier count and tell whether the
    // log entry was made before the speech began; without a logger it is 0.
    eventsAtLoad = logger ? logger->GetEvents().size() : 0;
    calls.push_back(std::string("load sound ") + file);
    sounds[nextSound] = file;
    return nextSound++;
}

int FakeMedia::GetSoundLength(int sound) { return sounds.count(sound) ? lengths[sounds[sound]] : 0; }

void FakeMedia::StopSound(int sound)
{
    calls.push_back("stop sound " + sounds[sound]);
    playing.erase(sound);
}

void FakeMedia::ReleaseSound(int sound)
{
    calls.push_back("release sound " + sounds[sound]);
    sounds.erase(sound);
    playing.erase(sound);
}

jrx::CBasicModel* FakeMedia::LoadModel(const char* file)
{
    if (!*file) return nullptr;
    calls.push_back(std::string("load model ") + file);
    // Tokens only: the dialogs store and hand on the pointer, nothing draws it.
    auto* model = reinterpret_cast<jrx::CBasicModel*>(&modelTokens[models.size() % sizeof(modelTokens)]);
    // Entries outlive ReleaseModel, so the map's size picks the next token: the first load gets
    // token 0, the second token 1, and a ninth wraps to 0 and replaces that name.
    models[model] = file;
    return model;
}

void FakeMedia::ReleaseModel(jrx::CBasicModel* model) { calls.push_back("release model " + models[model]); }

void MessagesTest::SetUp()
{
    PlanetTest::SetUp();
    options = std::make_unique<CGameOptions>(nullptr, &tree);
    barracks = std::make_unique<CBarracks>();
    SetDialogMedia(&media);
    const std::string types = EventTypes();
    planetFiles.files[CStratGame::kEventTypesFile].assign(types.begin(), types.end());
    const std::string scripts = kScripts;
    planetFiles.files[kStratIncludeScript].assign(scripts.begin(), scripts.end());
    // Options, barracks, media and both files have to be in place before the game is built again.
    Rebuild();
    game->UnPause();
    TakeLog();
}

void MessagesTest::TearDown()
{
    // The game goes first, while the media, barracks and options still exist; the media pointer is
    // then cleared before the member it points to dies with the fixture.
    game.reset();
    SetDialogMedia(nullptr);
    barracks.reset();
    options.reset();
    PlanetTest::TearDown();
}

void MessagesTest::AddItem(const std::string& name, int windowtype, bool character, const std::string& sound)
{
    SubMeetingitem& item = GSharedData()->meetingitem.list.emplace_back();
    item.id = static_cast<int>(GSharedData()->meetingitem.list.size());
    item.name = name.c_str();
    item.ischaracter = character;
    item.s_soundid = sound.c_str();
    item.v_videoid = character ? "" : (name + ".model").c_str();
    item.windowtype = windowtype;
    // Types 11 and 12 map to slots 6 and 7 and other values pass through, so 13 stays 13 and fits
    // none of the slots 0 to 10.
    item.windowKind = windowtype == 11 ? 6 : windowtype == 12 ? 7 : windowtype;
}

void MessagesTest::AddSpeakers()
{
    AddItem("Scholar", 1, true, "scholar.wav");
    AddItem("Doctor", 2, true);
    AddItem("Report", 3, false, "report.wav");
    media.lengths["scholar.wav"] = 1200;
    media.lengths["report.wav"] = 2000;
}

void MessagesTest::SetAllSwitches(bool log, bool pause, bool speech)
{
    for (SStratEventSwitches& switches : options->game->strat->events) switches = {log, pause, speech};
}

std::vector<std::string> MessagesTest::TakeLog()
{
    std::vector<std::string> lines;
    const auto& events = game->GetLogger().GetEvents();
    for (size_t i = seenEvents; i < events.size(); ++i) {
        const LogEvent& event = *events[i];
        std::string line = event.type ? event.type->GetName().GetText() : "?";
        // A parameter whose string is empty is printed as its integer, so a level of 3 appears as
        // 3.
        for (const SLogEventParam& param : event.params)
            line +=
                " " + (param.stringValue.empty() ? std::to_string(param.intValue) : NarrowMessages(param.stringValue));
        lines.push_back(line);
    }
    seenEvents = events.size();
    return lines;
}

// Resumes the coroutines at their yield without waiting for the time to pass; each then calls
// OnScriptEnd and notes its end.
void MessagesTest::EndItems() { lua_utils::g_sleep_manager()->resume_now("MeetingItem"); }

std::string MessagesTest::TakePlayed()
{
    lua_State* L = lua_utils::get_state();
    lua_getglobal(L, "played");
    std::string line;
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
        lua_rawgeti(L, -1, i);
        // Copied before the pop, since Lua guarantees the string's pointer only while the value is
        // on the stack.
        line += (line.empty() ? "" : ", ") + std::string(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_setglobal(L, "played");
    return line;
}

}  // namespace strat_test
