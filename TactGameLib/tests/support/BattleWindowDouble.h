#pragma once
// What the battle window tests add to the panels' battle double: a
// recording battle input (every dispatch, release, point and modifier call
// the window sends, as "dispatch 88 10 20", "release 88 10 20", "point 96
// 5 6", "modifier 109 1", and every numbered action the unit panels start,
// "start 125"), installed for its lifetime, and helpers that
// give the battle a mission with a scene file, a camera kind, building
// levels and vision modes. Main thread only.
#include <string>
#include <vector>

#include "TactGameLib/Gui/BattleInput.h"
#include "TactGameLib/tests/support/PanelBattle.h"

namespace paneltest {

class CRecordingInput : public CBattleInput {
public:
    CRecordingInput() { CBattleInput::Install(this); }
    ~CRecordingInput() override { CBattleInput::Install(nullptr); }
    CRecordingInput(const CRecordingInput&) = delete;
    CRecordingInput& operator=(const CRecordingInput&) = delete;

    void Dispatch(int32_t action, int32_t x, int32_t y) override { Add("dispatch", action, x, y); }
    void Release(int32_t action, int32_t x, int32_t y) override { Add("release", action, x, y); }
    void Point(int32_t action, int32_t a, int32_t b) override { Add("point", action, a, b); }
    void Modifier(int32_t action, int32_t value) override;
    // Recorded and run: the panels read the battle's answer back.
    void Start(int32_t action) override
    {
        calls.push_back("start " + std::to_string(action));
        CBattleInput::Start(action);
    }

    // The calls since the last Take, oldest first; the list is emptied.
    std::vector<std::string> Take();
    // Only the action numbers of the calls of `kind` ("dispatch" ...).
    std::vector<int32_t> TakeActions(const std::string& kind);

private:
    void Add(const char* kind, int32_t action, int32_t a, int32_t b);

    std::vector<std::string> calls;
};

// The battle's mission names its scene directly, so the window syncs.
void GiveMissionScene(CPanelBattle& battle, const char* sceneFile = "Game/Maps/Test/Scene.cfg");
// The battle offers these vision modes (current: the first).
void OfferVisionModes(CPanelBattle& battle, const std::vector<int32_t>& modes, bool flagChange);
// The building level the battle shows.
void ShowBuildingLevel(CPanelBattle& battle, int32_t level);

}  // namespace paneltest
