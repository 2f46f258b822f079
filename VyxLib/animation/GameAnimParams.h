#pragma once
// Writing the game's animation parameters by their resolved indices: the
// twelve of animParamIndex (StartupState.h) and the nine step parameters of
// the humanoid skeleton type, both resolved when the animation system front
// end is made. A parameter whose index is -1 (the parameter file does not
// define it) is not written.
#include <array>
#include <cstdint>

#include "VyxLib/state/StartupState.h"

class AnimParams;

// The step parameters, in this order.
enum EStepParam : int {
    kStepLeg,            // "LEG"
    kStepDirection,      // "STEP_DIRECTION"
    kStepNextDirection,  // "NEXT_STEP_DIRECTION"
    kStepLength,         // "STEP_LENGTH"
    kStepNextLength,     // "NEXT_STEP_LENGTH"
    kStepWidth,          // "STEP_WIDTH"
    kStepNextWidth,      // "NEXT_STEP_WIDTH"
    kStepHeight,         // "STEP_HEIGHT"
    kStepNextHeight,     // "NEXT_STEP_HEIGHT"
    kStepParamCount
};
extern const std::array<const char*, kStepParamCount> kStepParamNames;
// -1 until the front end exists, and for names the file lacks.
extern std::array<int, kStepParamCount> stepParamIndex;

// Both index tables from the current parameter definitions.
void ResolveGameAnimParams();

void SetParamInt(AnimParams& params, EAnimParam which, int32_t value);
void SetParamFloat(AnimParams& params, EAnimParam which, float value);
void SetParamInt(AnimParams& params, EStepParam which, int32_t value);
void SetParamFloat(AnimParams& params, EStepParam which, float value);
// The value of a set integer parameter, `fallback` when unset or unknown.
int32_t GetParamInt(const AnimParams& params, EStepParam which, int32_t fallback);
int32_t GetParamInt(const AnimParams& params, EAnimParam which, int32_t fallback);
