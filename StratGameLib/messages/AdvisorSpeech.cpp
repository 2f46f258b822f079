/*
 * Turns a strategic event into a meeting item's speech: the item picks its dialog slot, and the
 * two switches decide whether the game pauses and whether the slot offers, queues or plays it.
 */
#include "StratGameLib/messages/AdvisorSpeech.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/options/GameOptions.h"

SStratEventSwitches GetStratEventSwitches(EStratEvent topic)
{
    const CGameOptions* options = GetGameOptions();
    // The range check comes before the array access, so a topic of -1 or kStratEventCount gives
    // cleared switches.
    if (!options || !options->game || !options->game->strat || topic < 0 || topic >= kStratEventCount) return {};
    return options->game->strat->events[topic];
}

void PlayAdvisorSpeech(bool pause, bool speech, const char* itemName, EGoToButton goTo, const CGeoPoint* point)
{
    if (goTo == gbEvent && !point) return;
    const CMeetingItemList* items = GetMeetingItemList();
    const SubMeetingitem* item = items ? items->Find(itemName) : nullptr;
    CStratGame* game = GStratGame();
    if (!item || !game) return;
    CMsgDialog* dialog = game->GetMsgList().GetItemDialog(*item);
    if (!dialog) return;
    CMeetingManager& meetings = game->GetMeetingManager();
    if (pause) {
        // Tested before Pause, so a pause that was already in force is never marked as the
        // speech's own and lifted with it.
        if (!game->IsPaused()) meetings.pausedByItem = true;
        game->Pause();
    }
    const CGeoPoint at = point ? *point : CGeoPoint();
    if (!speech)
        dialog->SetDelayedPlay(*item, goTo, true, true, point);
    else if (meetings.IsMeetingRunning())
        dialog->QueuePlay(CMsgDialogPlay{item->name.CStr(), goTo, at, true, true});
    else
        dialog->Play(*item, goTo, true, true, point);
}
