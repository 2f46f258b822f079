/*
 * Defines the tuning globals; every initializer is a constant, so the values are in place before
 * any static constructor in the program can read them.
 */
#include "anim/system/AnimTuning.h"

bool g_animDiffSmoothing = true;
uint32_t g_animMaxDiffLength = 200;
float g_animDiffLengthFactor = 0.25f;
bool g_animFastQuatInterpolation = true;
float g_animFastQuatTolerance = 0.1f;
bool g_animLiftEnabled = true;
bool g_animStepDirectionFromLine = true;
bool g_animPhysRequestsEnabled = true;
bool g_animFrontEndSwitch = true;
bool g_animSkeletonTypeBindFlag = true;
bool g_animPhysLodCopies = true;
int32_t g_animPhysRequestDefaultSpan = 10;
bool g_animSavePhysicsState = false;
const char* g_animPacksFolderName = "_AnimPacks/";
