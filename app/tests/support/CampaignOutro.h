#pragma once
// The end of a campaign as a player meets it: the globe left to run at its
// fastest speed until the game stops for its end, the end's box drawn with
// its texts inside the screen, the box answered by the button it offers,
// the outro drawn over the screen with no text over it, and Escape skipping
// it to the main menu with the campaign gone.
#include <functional>
#include <string>

#include "app/tests/support/CampaignPlayer.h"

class CGUIWnd;

namespace gametest {

// The game's message dialog, which shows the end.
CGUIWnd* EndBox(CGameWndManager& manager);

// Steps: the globe looked at every few frames as a player who sends no
// squad looks at it (KeepTheGlobeAtTheFastestSpeed) for at most `frames`
// frames, until the end's box is up with `ended` holding.
void ScriptTheGlobeLeftUntilTheEnd(CPlayer& player, const std::string& step, int frames, std::function<bool()> ended);

// Steps: the end's box kept as `shot`, its caption and its body drawn with
// the texts `caption` and `body`, the box inside the screen.
void ScriptTheEndBoxDrawn(CPlayer& player, const std::string& shot, const char* caption, const char* body);

// Steps: the box `dialog` gives answered, the outro of the state `outro`
// reached and kept as `shot` after the screen audit, then skipped.
void ScriptTheEndAnsweredAndItsOutroSkipped(CPlayer& player, std::function<CGUIWnd*()> dialog, int outro,
                                            const std::string& shot);

}  // namespace gametest
