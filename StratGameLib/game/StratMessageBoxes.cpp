/*
 * Maps each named box to its caption and text ids through one constant table and shows it with the
 * game's message dialog. Both show functions fetch the ids with StratBox; they differ in who opens
 * the dialog, the installed shell or a given window. The answer of that call is handed back
 * unchanged.
 */
#include "StratGameLib/game/StratMessageBoxes.h"

#include <array>

#include "StratGameLib/game/StratShell.h"
#include "jrxkit/gui/base/GUICmdTarget.h"

namespace {

// The enum value is the row index, so rows must stand in EStratBox order: sbArmourNotUsable is 23
// and finds the row with the null caption. A new box needs its enum name and its row at the same
// position. A row too many does not compile, but a missing one does: the last entry would then
// hold null ids.
constexpr std::array<SMessageBoxIds, sbBoxCount> kBoxes = {{
    {"ID_GAME_WIN_FERALS_MAIN_BASE_DESTROYED_CAPTION", "ID_GAME_WIN_FERALS_MAIN_BASE_DESTROYED_BODY"},
    {"ID_GAME_LOST_HUMAN_MAIN_BASE_DESTROYED_CAPTION", "ID_GAME_LOST_HUMAN_MAIN_BASE_DESTROYED_BODY"},
    {"ID_GAME_LOST_HUMAN_OUT_OF_WATER_CAPTION", "ID_GAME_LOST_HUMAN_OUT_OF_WATER_BODY"},
    {"ID_GAME_LOST_HUMAN_OUT_OF_TIME_CAPTION", "ID_GAME_LOST_HUMAN_OUT_OF_TIME_BODY"},
    {"ID_NO_SOLDIERS_CAPTION", "ID_NO_SOLDIERS_IN_VEHICLE"},
    {"ID_NO_TECHS_CAPTION", "ID_NO_TECHS_IN_VEHICLE"},
    {"ID_NO_SCIENTIST_CAPTION", "ID_NO_SCIENTIST_IN_VEHICLE"},
    {"ID_SQUAD_NOT_READY_CAPTION", "ID_SQUAD_NOT_READY_BODY"},
    {"ID_SQUAD_NOT_READY_CAPTION", "ID_SQUAD_NOT_READY_ALIEN"},
    {"ID_VYX_REACH_CAPTION", "ID_VYX_REACH"},
    {"ID_VYX_OVERLOADED_CAPTION", "ID_VYX_OVERLOADED_BODY"},
    {"MSG_CAPTION_WARNING", "MSG_CAPTURE"},
    {"ID_VYX_MUST_BE_HOME_TO_TRAVEL_TO_MOON_CAPTION", "ID_VYX_MUST_BE_HOME_TO_TRAVEL_TO_MOON_BODY"},
    {"ID_VYX_NOT_EMPOWERED_CAPTION", "ID_VYX_NOT_EMPOWERED_BODY"},
    {"ID_SITE_REFUSED_CAPTION", "ID_SITE_NOT_OURS"},
    {"ID_SITE_REFUSED_CAPTION", "ID_SITE_BATTLE"},
    {"ID_ORDER_DROPPED_CAPTION", "ID_ORDER_DROPPED_NOT_OURS"},
    {"ID_ORDER_DROPPED_CAPTION", "ID_ORDER_DROPPED_BATTLE"},
    {"ID_EXIT_CONFIRM_CAPTION4", "ID_EXIT_CONFIRM_BODY"},
    {"ID_EXIT_CONFIRM_CAPTION3", "ID_EXIT_CONFIRM_BODY"},
    {"ID_EXIT_CONFIRM_CAPTION5", "ID_DISBAND_CONFIRM_BODY"},
    {"ID_TRAINING_NO_ITEM_CAPTION", "ID_TRAINING_NO_ITEM_TEXT"},
    {"ID_TRAINING_BUILDING_FULL_CAPTION", "ID_TRAINING_BUILDING_FULL_TEXT"},
    {nullptr, "SQD_ARMOUR_USE_ERROR"},
    {"MSG_CAPTION_VYX_OVER", "MSG_VYX_OVERLOAD"},
    {"ID_WAR_CAPTION", "ID_WAR_DECLARED"},
    {"ID_WAR_CAPTION", "ID_WAR_NO_BORDER"},
    {"ID_WAR_CAPTION", "ID_WAR_NO_TARGET"},
}};

}  // namespace

// There is no range check, and sbBoxCount itself is already one past the last row. The reference
// stays valid for the whole run, as the table is static.
const SMessageBoxIds& StratBox(EStratBox box) { return kBoxes[static_cast<size_t>(box)]; }

std::span<const SMessageBoxIds> AllStratBoxes() { return kBoxes; }

int ShowStratBox(unsigned flags, EStratBox box)
{
    const SMessageBoxIds& ids = StratBox(box);
    return GStratShell().MessageBox(flags, kGameMessageDialog, ids.captionId, ids.textId);
}

// Goes to the window directly, so an installed shell does not see this box.
int ShowStratBox(CGUICmdTarget& window, unsigned flags, EStratBox box)
{
    const SMessageBoxIds& ids = StratBox(box);
    return window.MessageBox(static_cast<int>(flags), kGameMessageDialog, ids.captionId, ids.textId, nullptr, true);
}
