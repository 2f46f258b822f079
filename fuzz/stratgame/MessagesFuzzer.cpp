// Turns arbitrary bytes into a sequence of what scripts and the game do to
// the messages on the small planet of the tests: messages of every kind
// with arbitrary fields, advisor speeches under arbitrary options, meetings
// started and skipped, the Show button, panel frames and globe picks. No
// sequence may crash, hang or read outside the eleven dialog slots.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/messages/AdvisorSpeech.h"
#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "fuzz/stratgame/PlanetFuzzSupport.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "lua_utils/sleep_manager.h"

namespace {

// SetUp makes records for the first four names only, so "Nobody" stays an item that no table
// holds. The order matters: SetUp pairs each name with windowTypes by position, and Briefing plays
// the names at positions 0 and 1.
const char* const kItems[] = {"Scholar", "Report", "Envoy", "Stray", "Nobody"};

// The items' and the meeting's coroutines: each waits once before it ends.
const char* const kScripts = R"(
function PlayCharacterMeetingItem(slot, stopIdle)
  local dialog = Strat.GMsgList():GetDialog(slot)
  dialog:OnScriptStart()
  dialog:PlayTalkVideo()
  coroutine.yield("sleep", 0.001)
  dialog:PlayIdleVideo()
  dialog:OnScriptEnd()
end
function PlayNonCharacterMeetingItem(slot)
  local dialog = Strat.GMsgList():GetDialog(slot)
  dialog:OnScriptStart()
  coroutine.yield("sleep", 0.001)
  dialog:StopVideo()
  dialog:OnScriptEnd()
end
function PlayIdle(slot) end
function Briefing()
  Strat.GMsgList():PlayMeetingItem("Scholar", true, true)
  coroutine.yield("sleep", 0.001)
  Strat.GMsgList():PlayMeetingItem("Report", true, false)
  coroutine.yield("sleep", 0.001)
end
)";

// Sounds of a fixed length; no models.
class CQuietMedia : public IDialogMedia {
public:
    int LoadSound(const char*) override { return ++last; }
    int GetSoundLength(int) override { return 500; }
    bool IsValidSound(int sound) override { return sound > 0 && sound <= last; }
    // Handles count up from 1, and the even ones play for ever while the odd ones never do. The
    // second sound loaded still reports itself playing after StopSound, so both answers occur
    // without a clock.
    bool IsSoundPlaying(int sound) override { return sound % 2 == 0; }
    void StopSound(int) override {}
    void ReleaseSound(int) override {}
    jrx::CBasicModel* LoadModel(const char*) override { return nullptr; }
    void ReleaseModel(jrx::CBasicModel*) override {}

private:
    int last = 0;
};

// Reads past the end give 0, so a step begun on the last byte still completes. The bytes are
// borrowed and must outlive the reader.
class CReader {
public:
    CReader(const uint8_t* bytes, size_t count) : data(bytes), size(count) {}
    bool More() const { return at < size; }
    int Byte() { return at < size ? data[at++] : 0; }
    // One byte gives -128 to 127 and another multiplies it by 1000 when divisible by 4: -2 with a
    // scale byte of 8 becomes -2000.
    int Int() { return static_cast<int8_t>(Byte()) * (Byte() % 4 == 0 ? 1000 : 1); }
    float Float() { return static_cast<float>(static_cast<int8_t>(Byte())) * 1.5f; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

CGameOptions& Options()
{
    static ConfigFile* tree = new ConfigFile();
    static CGameOptions* options = new CGameOptions(nullptr, tree);
    return *options;
}

CStratGame& SetUp()
{
    // Runs once per process, so all inputs share this game. PlanetFiles comes first because it
    // creates the shared data filled below; Game comes last, so its constructor finds the script,
    // tables and media in place.
    static CStratGame* game = [] {
        vfstest::CMemoryFileSystem& files = planet_fuzz::PlanetFiles();
        const std::string scripts = kScripts;
        files.files[kStratIncludeScript].assign(scripts.begin(), scripts.end());
        static CQuietMedia media;
        // The media object is static because its address is handed over here and must stay valid
        // for later inputs.
        SetDialogMedia(&media);
        const int windowTypes[] = {1, 3, 11, 13};
        for (int i = 0; i < 4; ++i) {
            SubMeetingitem& item = GSharedData()->meetingitem.list.emplace_back();
            item.name = kItems[i];
            item.ischaracter = i != 1;
            item.s_soundid = i == 0 ? "speech.wav" : "";
            item.v_videoid = "report.txt";
            item.windowtype = windowTypes[i];
            // Only type 11 differs from its kind: the four items get the kinds 1, 3, 6 and 13.
            item.windowKind = item.windowtype == 11 ? 6 : item.windowtype;
        }
        SubMeeting& meeting = GSharedData()->meeting.list.emplace_back();
        meeting.name = "Briefing";
        meeting.ListOfMeetingItem = {0, 1};
        Options();
        // The player looks at the globe, where meetings may start.
        static CGUIWnd globe(nullptr);
        CStratWindowSwitch::Get().SetCurrentWindow(&globe);
        return &planet_fuzz::Game();
    }();
    return *game;
}

CMsg* MakeMessage(CReader& in)
{
    const int kind = in.Byte() % 11;
    // All four numbers are drawn whatever the kind, so each message takes nine bytes: one for the
    // kind and two for each number.
    const int a = in.Int(), b = in.Int(), c = in.Int(), d = in.Int();
    switch (kind) {
    case 0: return new CMsgVehicle(a);
    case 1: return new CMsgWater(a, b);
    case 2: return new CMsgBuilding(SBasePlatBuildingId{a, b, c});
    case 3: return new CMsgResource(a, b);
    case 4: return new CMsgDevice(a, b, c);
    case 5: return new CMsgTerritory(a, b, c, d);
    case 6: return new CMsgPeople(a, b, c);
    case 7: return new CMsgDiplomacy(a, b);
    case 8: return new CMsgManufacture(a, b);
    case 9: return new CMsgResearch(a, b);
    default: return new CMsgMission(a, b);
    }
}

void Frame(CStratGame& game)
{
    game.GetMeetingManager().Update();
    game.GetMsgList().ProcessDialogs();
    // Both names are made due before the tick, so the scripts' short sleeps need not wait for real
    // time.
    lua_utils::g_sleep_manager()->make_due("MeetingItem");
    lua_utils::g_sleep_manager()->make_due("Meeting");
    lua_utils::g_sleep_manager()->tick();
    for (int slot = 0; slot < mdtLast; ++slot) {
        CMsgDialog& dialog = game.GetMsgList().GetDialog(slot);
        // Stands in for the panel: it reports the state the dialog asks for as reached, then
        // clears the changes as seen.
        dialog.ReportState(dialog.GetState());
        dialog.ClearChanges();
    }
}

void Step(CStratGame& game, CReader& in)
{
    CMsgList& list = game.GetMsgList();
    CMeetingManager& meetings = game.GetMeetingManager();
    const char* item = kItems[in.Byte() % 5];
    switch (in.Byte() % 12) {
    case 0: list.PushBack(MakeMessage(in)); break;
    case 1: list.ProcessList(); break;
    case 2: {
        // Bits 0 and 1 are the speech's two switches and bit 2 decides whether the point is
        // passed. Flags of 5 set the first switch, leave the second off and pass the point.
        const int flags = in.Byte();
        const CGeoPoint point(in.Float(), in.Float());
        PlayAdvisorSpeech(flags & 1, flags & 2, item, static_cast<EGoToButton>(in.Byte() % 8),
                          flags & 4 ? &point : nullptr);
        break;
    }
    case 3: meetings.SkipMeetingItem(); break;
    case 4: meetings.SkipMeeting(); break;
    case 5: Frame(game); break;
    case 6: meetings.PlayMeeting(in.Byte() % 2 ? "Briefing" : item, in.Byte() % 2); break;
    case 7: lua_utils::g_sleep_manager()->resume_now("MeetingItem"); break;
    case 8:
        // Each event is reset first, so after this step only the chosen one has its third switch
        // on.
        for (SStratEventSwitches& switches : Options().game->strat->events) switches = {true, false, false};
        Options().game->strat->events[in.Byte() % kStratEventCount] = {true, (in.Byte() & 1) != 0, true};
        break;
    // The slot is not reduced to the valid range as in Frame, so GetDialog also gets negative and
    // very large numbers.
    case 9: list.GetDialog(in.Int()).PlayDelayed(); break;
    case 10: {
        const int which = in.Byte() % 4;
        if (which == 0) list.Open(item);
        if (which == 1) list.Close(item);
        if (which == 2) list.PartialOpen(item);
        if (which == 3) list.Center(item);
        break;
    }
    default: {
        // The coordinates reach from -384 to 381 and from -96 to 95.25, past a full turn and just
        // past the poles.
        const CGeoPoint point(in.Float() * 2.0f, in.Float() / 2.0f);
        if (in.Byte() % 2)
            game.GetGeoSelection().Click(in.Byte() % 4 ? &point : nullptr);
        else
            game.GetGeoSelection().Hover(&point);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStratGame& game = SetUp();
    game.UnPause();
    CReader in(data, size);
    // The limit of 256 steps bounds the time of a long input; bytes left after it are ignored.
    for (int steps = 0; in.More() && steps < 256; ++steps) Step(game, in);
    // Leave nothing for the next input.
    game.GetMsgList().Clear();
    game.GetMeetingManager().StopMeeting();
    // Item coroutines still asleep would otherwise wake during the next input. They are resumed
    // before the meeting's own coroutine.
    for (int round = 0; round < 4; ++round) lua_utils::g_sleep_manager()->resume_now("MeetingItem");
    lua_utils::g_sleep_manager()->resume_now("Meeting");
    return 0;
}
