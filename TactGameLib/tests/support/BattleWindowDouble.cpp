/*
 * Keeps each input call of the battle window as one line of text and sets battle state for the
 * window to read. The recorder's calls go into one list in order of arrival, and taking them
 * empties it. The free functions write into the game object of the given battle or, for the
 * building level, into the node manager reached through TactGame.
 */
#include "TactGameLib/tests/support/BattleWindowDouble.h"

#include <sstream>

#include "TactGameLib/nodes/NodesInfoMng.h"

namespace paneltest {

void CRecordingInput::Modifier(int32_t action, int32_t value)
{
    calls.push_back("modifier " + std::to_string(action) + " " + std::to_string(value));
}

void CRecordingInput::Add(const char* kind, int32_t action, int32_t a, int32_t b)
{
    std::ostringstream line;
    line << kind << " " << action << " " << a << " " << b;
    calls.push_back(line.str());
}

std::vector<std::string> CRecordingInput::Take()
{
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

std::vector<int32_t> CRecordingInput::TakeActions(const std::string& kind)
{
    std::vector<int32_t> actions;
    // Take empties the whole list, so calls of other kinds are gone afterwards too; asking for
    // "dispatch" and then "release" finds nothing the second time.
    for (const std::string& call : Take()) {
        std::istringstream line(call);
        std::string word;
        int32_t action = 0;
        if (line >> word >> action && word == kind) actions.push_back(action);
    }
    return actions;
}

void GiveMissionScene(CPanelBattle& battle, const char* sceneFile)
{
    CMission& mission = *battle.Game().mission;
    mission.useHackForTactApp = true;
    mission.tactAppPathToCfg = sceneFile;
}

void OfferVisionModes(CPanelBattle& battle, const std::vector<int32_t>& modes, bool flagChange)
{
    TactGame& game = battle.Game();
    game.availableShowModes = modes;
    game.currentShowMode = modes.empty() ? 0 : modes.front();
    game.showModesChanged = flagChange;
}

void ShowBuildingLevel(CPanelBattle&, int32_t level)
{
    if (NodesInfoMng* nodes = TactGame::GetNodesInfoMng()) nodes->actualMainLevel = level;
}

}  // namespace paneltest
