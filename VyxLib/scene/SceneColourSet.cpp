/*
 * Builds the one colour set during static initialisation, so other files' static initialisers
 * cannot count on it being filled.
 */
#include "VyxLib/scene/SceneColourSet.h"

namespace {

jrx::SVec4 FromBytes(float r, float g, float b, float a)
{
    constexpr float kScale = 1.0f / 255.0f;
    return {r * kScale, g * kScale, b * kScale, a * kScale};
}

const CSceneColourSet gColourSet;

}  // namespace

CSceneColourSet::CSceneColourSet() : red(FromBytes(255, 0, 0, 255)), grey(FromBytes(224, 224, 224, 255)) {}

const CSceneColourSet& GetSceneColourSet() { return gColourSet; }
