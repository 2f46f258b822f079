/*
 * Defines the shared globals with the values they hold before any other code sets them.
 */
#include "VyxLib/state/StartupState.h"

#include <cmath>

// Must keep the order of EAnimParam, which indexes it: entry 8 is "STANCE" for kAnimParamStance.
const std::array<const char*, kAnimParamCount> kAnimParamNames = {
    "WEAPON_TYPE", "WEAPON_MODE",      "WEAPON_DIRECTION", "WEAPON_HEIGHT", "DAMAGE",        "ARMOR",
    "IDLE_TYPE",   "LADDER_DIRECTION", "STANCE",           "LOCATION",      "TARGET_HEIGHT", "TYPE"};
// Each element needs its own -1, since one left out would become 0 and look like a found index.
std::array<int, kAnimParamCount> animParamIndex = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

std::array<float, 4> skyLightVector = {};
jrx::SceneNode* haloPassNode = nullptr;
float stereoEyeSeparation = 30.0f;

const std::array<std::string, 4> weaponAttachPointNames = {"parent_weapon1", "parent_weapon2", "parent_weapon3",
                                                           "parent_weapon4"};
const tvk::CMLString emptyItemName;
const tvk::CMLString emptyUnitName;

const std::array<int, 3> invalidFieldPosition = {-1, -1, -1};
// The half and diagonal steps below repeat this 50 as literals, so the three change together; the
// diagonal is about 70.71.
const float fieldStep = 50.0f;
const float fieldHalfStep = 25.0f;
// Written out from the step rather than read from fieldStep, so no start-up
// order between the two matters.
const float fieldDiagonalStep = static_cast<float>(std::sqrt(2.0 * 50.0 * 50.0));
SSerializerScratch serializerScratch;
