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

// The main menu's command that starts a new campaign.
constexpr int kNewCampaignCommand = 20;

}  // namespace gametest
