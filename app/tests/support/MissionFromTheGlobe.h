#pragma once
// A mission of the campaign flown from the globe as a player flies it,
// through the running program's input: the mission's mark found where the
// globe draws it and clicked, the squad sent by the mission panel's button
// and the battle reached with its objective closed; after the battle the
// debriefing confirmed and the globe reached again. The missions stand on
// the player's first territory, whose mark the globe shows close up.
#include <memory>
#include <string>

#include "app/tests/support/CampaignPlayer.h"

class CMissionListItem;

namespace gametest {

// The offset of the player's first territory; -1 without a campaign.
int HomeTerritory();
// The index of the newest active mission on the player's first territory,
// -1 when none.
int MissionAtHome();
// The mission at `index` of the list.
CMissionListItem& MissionAt(int index);

// Steps: the mission at `*mission` sent from the globe and its battle
// reached with its objective closed; the panel's frame is kept as
// "e2e_<name>_panel", the battle's as "e2e_<name>_battle". With `place`, the
// panel's drawn description names that place; with `kind`, the panel draws
// that kind of mission.
void ScriptTheMissionSent(CPlayer& player, const std::string& name, std::shared_ptr<int> mission,
                          const char* place = nullptr, const char* kind = nullptr);
// Steps: a battle's objective dialog, which opens as it starts, closed and
// the pointer rested over the view.
void ScriptTheObjectiveClosed(CPlayer& player);
// Steps: the debriefing confirmed (its frame kept as
// "e2e_<name>_debriefing") and, unless another battle of the mission
// follows, the globe reached, the loot of a won battle taken on the way.
void ScriptTheDebriefingConfirmed(CPlayer& player, const std::string& name, bool toTheGlobe = true);

}  // namespace gametest
