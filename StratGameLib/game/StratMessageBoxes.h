#pragma once
// Every message box the strategic game and its windows show, by name: the
// caption and text ids each one passes to the game's message dialog, which
// looks them up in the localisation pack under its own window name. Naming
// the boxes once keeps the list a player may meet in one place, where the
// content test reads it whole. Main thread only.
#include <span>

class CGUICmdTarget;

// The ids of one box; a null caption shows the dialog without one.
struct SMessageBoxIds {
    const char* captionId;
    const char* textId;
};

enum EStratBox : int {
    // The end of the game.
    sbWon,
    sbBaseLost,
    sbOutOfWater,
    sbOutOfTime,
    // A vehicle without its crew at the base.
    sbNoSoldiers,
    sbNoTechnicians,
    sbNoScientists,
    // The soldier transport's refusals.
    sbSquadNotReady,
    sbSquadNotReadyAlien,
    sbOutOfReach,
    sbOverloaded,
    sbCaptureSeat,
    sbNotHomeForMoon,
    sbNotEmpowered,
    // A station order that cannot be carried out, and why.
    sbSiteNotOurs,
    sbSiteBattle,
    sbOrderDroppedNotOurs,
    sbOrderDroppedBattle,
    // The windows' questions and refusals.
    sbLeaveToMainMenu,
    sbQuit,
    sbDisbandSquad,
    sbTrainingNoItem,
    sbTrainingFull,
    sbArmourNotUsable,
    sbCraftOverloaded,
    // What came of a war declared in the diplomacy window.
    sbWarDeclared,
    sbWarNoBorder,
    sbWarNoTarget,
    sbBoxCount
};

const SMessageBoxIds& StratBox(EStratBox box);
// Every box, in EStratBox order.
std::span<const SMessageBoxIds> AllStratBoxes();

// The caption of the question before a moon flight, whose body is the
// mission's description: a text the transport makes itself, from this
// section of the localisation pack.
constexpr const char* kObjectiveCaptionSection = "DialogWnd";
constexpr const char* kObjectiveCaptionId = "ID_OBJECTIVE_CAPTION";

// The box through the installed strategic shell (IStratShell::MessageBox)
// with the game's message dialog; the answer's flags.
int ShowStratBox(unsigned flags, EStratBox box);
// The same box owned by `window`, as the strategic windows show theirs.
int ShowStratBox(CGUICmdTarget& window, unsigned flags, EStratBox box);
