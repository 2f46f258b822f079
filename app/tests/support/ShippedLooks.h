#pragma once
// The colours of the shipped window files that the screen tests find in a
// frame read back, and the commands the tests post to set a game up.
#include "app/tests/support/GameScreen.h"

namespace gametest {

// The face of the buttons of the shipped window files.
constexpr SPixel kButtonFace = {96, 104, 120};
// The face of the strategic windows' list rows (people, research, storage).
constexpr SPixel kListRowFace = {48, 56, 72};
constexpr SPixel kBlack = {0, 0, 0};
// The face of the game's message dialog.
constexpr SPixel kDialogFace = {40, 44, 56};

// The main menu's command that starts a new campaign.
constexpr int kNewCampaignCommand = 20;
// The battle's commands that open its system menu and, from there, the save
// window.
constexpr int kSystemMenuCommand = 29;
constexpr int kOpenSaveCommand = 55;

}  // namespace gametest
