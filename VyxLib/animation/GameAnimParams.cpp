/*
 * Translates parameter enums into indices of the animation system's parameter table, looked up
 * once by name and kept in global arrays. The setters and getters share small helpers that check
 * the index, so callers need not know whether a name was found.
 */
#include "VyxLib/animation/GameAnimParams.h"

#include "anim/system/AnimParams.h"

// Must keep the order of EStepParam, whose values index this table and stepParamIndex alike.
const std::array<const char*, kStepParamCount> kStepParamNames = {
    "LEG",        "STEP_DIRECTION",  "NEXT_STEP_DIRECTION", "STEP_LENGTH",     "NEXT_STEP_LENGTH",
    "STEP_WIDTH", "NEXT_STEP_WIDTH", "STEP_HEIGHT",         "NEXT_STEP_HEIGHT"};
std::array<int, kStepParamCount> stepParamIndex = {-1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

// The mark the game's writes carry (the step code's).
constexpr int32_t kGameMark = 8;

// N is deduced from both arrays, so an index table and a name table of different lengths do not
// compile.
template <size_t N>
void ResolveAnimParams(std::array<int, N>& indices, const std::array<const char*, N>& names)
{
    for (size_t i = 0; i < N; ++i) indices[i] = FindAnimParam(names[i]);
}

void WriteInt(AnimParams& params, int index, int32_t value)
{
    if (index >= 0) params.SetInt(index, value, kGameMark, false);
}

void WriteFloat(AnimParams& params, int index, float value)
{
    if (index >= 0) params.SetFloat(index, value, kGameMark, false);
}

}  // namespace

void ResolveGameAnimParams()
{
    ResolveAnimParams(animParamIndex, kAnimParamNames);
    ResolveAnimParams(stepParamIndex, kStepParamNames);
}

void SetParamInt(AnimParams& params, EAnimParam which, int32_t value)
{
    // The enum value is used as an unchecked subscript, so a count value must not be passed.
    WriteInt(params, animParamIndex[static_cast<size_t>(which)], value);
}

void SetParamFloat(AnimParams& params, EAnimParam which, float value)
{
    WriteFloat(params, animParamIndex[static_cast<size_t>(which)], value);
}

void SetParamInt(AnimParams& params, EStepParam which, int32_t value)
{
    WriteInt(params, stepParamIndex[static_cast<size_t>(which)], value);
}

void SetParamFloat(AnimParams& params, EStepParam which, float value)
{
    WriteFloat(params, stepParamIndex[static_cast<size_t>(which)], value);
}

namespace {

int32_t SetIntOr(const AnimParams& params, int index, int32_t fallback)
{
    // The index test comes first, so GetMark is not called with -1. A parameter set to 0 with a
    // nonzero mark returns 0, not the fallback.
    return index >= 0 && params.GetMark(index) != 0 ? params.GetInt(index) : fallback;
}

}  // namespace

int32_t GetParamInt(const AnimParams& params, EStepParam which, int32_t fallback)
{
    return SetIntOr(params, stepParamIndex[static_cast<size_t>(which)], fallback);
}

int32_t GetParamInt(const AnimParams& params, EAnimParam which, int32_t fallback)
{
    return SetIntOr(params, animParamIndex[static_cast<size_t>(which)], fallback);
}
