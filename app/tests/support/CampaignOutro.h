#pragma once
// The end of a campaign as a player meets it: the end's box answered by
// the button it offers, the outro drawn over the screen with no text over
// it, and Escape skipping it to the main menu with the campaign gone.
#include <functional>
#include <string>

#include "app/tests/support/CampaignPlayer.h"

class CGUIWnd;

namespace gametest {

// Steps: the box `dialog` gives answered, the outro of the state `outro`
// reached and kept as `shot` after the screen audit, then skipped.
void ScriptTheEndAnsweredAndItsOutroSkipped(CPlayer& player, std::function<CGUIWnd*()> dialog, int outro,
                                            const std::string& shot);

}  // namespace gametest
