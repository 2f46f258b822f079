#pragma once
// The advisor speech of an event: a meeting item named after the event,
// played in its dialog slot under the player's strategic message options
// (the Pause and Speech switches of the event's topic, VyxLib/options/
// LayerOptions.h).
#include "StratGameLib/messages/MsgTypes.h"
#include "VyxLib/options/LayerOptions.h"

class CGeoPoint;

// The switches of `topic` in the current game options; all clear without options.
SStratEventSwitches GetStratEventSwitches(EStratEvent topic);

// Asks for the speech `itemName` (a meeting item) with the go-to kind and
// point (null for none):
// - nothing for gbEvent without a point, or without the meeting item;
// - with `pause`, the game pauses (the meeting manager notes when the pause
//   is the speech's own);
// - without `speech`, the item is only offered: the slot's Show button lights;
// - with `speech`, it queues in its slot while a meeting runs, else plays.
void PlayAdvisorSpeech(bool pause, bool speech, const char* itemName, EGoToButton goTo, const CGeoPoint* point);
