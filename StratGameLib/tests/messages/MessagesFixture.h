#pragma once
// A strategic game on the small planet with what the messages reach: game
// options with the message switches, a strategic event log whose types
// take the messages' parameters, meeting items for the advisor speeches,
// a shared barracks, and test scripts for the meeting items' coroutines.
// The scripts note what they do in the Lua table `played` and wait with
// coroutine.yield("sleep", 1); a test ends the items with EndItems.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/squads/Barracks.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace strat_test {

// Sounds of the lengths a test chooses (by file name) and model tokens
// that are never drawn. It notes loads and releases in `calls`.
class FakeMedia : public IDialogMedia {
public:
    int LoadSound(const char* file) override;
    int GetSoundLength(int sound) override;
    bool IsValidSound(int sound) override { return sounds.count(sound) != 0; }
    bool IsSoundPlaying(int sound) override { return playing.count(sound) != 0; }
    void StopSound(int sound) override;
    void ReleaseSound(int sound) override;
    jrx::CBasicModel* LoadModel(const char* file) override;
    void ReleaseModel(jrx::CBasicModel* model) override;

    std::map<std::string, int> lengths;  // milliseconds by file; other files do not load
    std::map<int, std::string> sounds;   // live instances
    std::set<int> playing;
    std::vector<std::string> calls;
    // The log's event count when the last sound loaded (the speech started).
    size_t eventsAtLoad = 0;

private:
    int nextSound = 1;
    char modelTokens[8] = {};
    std::map<jrx::CBasicModel*, std::string> models;
};

class MessagesTest : public PlanetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a meeting item; slot is the derived window kind.
    void AddItem(const std::string& name, int windowtype, bool character, const std::string& sound = "");
    // The speakers of the dialog tests: "Scholar" (a character's line in
    // slot 1, 1,200 ms), "Doctor" (a character's line in slot 2, no sound)
    // and "Report" (slot 3, 2,000 ms, its own model).
    void AddSpeakers();
    // Sets every Log, Pause and Speech switch.
    void SetAllSwitches(bool log, bool pause, bool speech);
    // The log's events since the last call, as "<type> <param> ...".
    std::vector<std::string> TakeLog();
    // Resumes every meeting item's coroutine: each ends its item.
    void EndItems();
    // The Lua table `played` as one line, then emptied.
    std::string TakePlayed();
    CMsgList& List() { return game->GetMsgList(); }

    ConfigFile tree;
    std::unique_ptr<CGameOptions> options;
    std::unique_ptr<CBarracks> barracks;
    FakeMedia media;
    size_t seenEvents = 0;
};

}  // namespace strat_test
