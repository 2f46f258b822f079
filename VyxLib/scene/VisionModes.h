#pragma once
// The switchable effects of the game's materials and the effect-switch
// lists built from them: a scene mode (a vision mode, the two halves of the
// shadowed frame) enables and disables these effects on every material
// instead of changing shaders.
//
// The table has 23 rows (effect name, a flag word, the effect id); the flag
// word holds two bits per mode column k (0 normal, 1 infra, 2 night, 3 psi,
// 4 EMP, 5 shadow render, 6 matrix, 7 cartoon): bit 2k asks to enable the
// effect in that column, bit 2k + 1 to disable it. The ids and the lists are
// program-wide: resolved and built by the first post-processing set-up and
// reused by every scene. Main thread only.
#include <cstdint>
#include <utility>
#include <vector>

// The gradient the psi vision colours its views with.
constexpr const char* kPsiGradientTexture = "Game/Textures/Effects/PsiGradient.dds";

namespace jrx {
class CProgramManager;
}

// (effect id, enabled) pairs for CMaterialManager::SetEffectsEnabled.
using EffectSwitchList = std::vector<std::pair<int, bool>>;

struct SSwitchableEffect {
    const char* name;
    uint16_t flags;
    int id;  // -1 until resolved, or when the program lists lack the effect
};

enum EEffectSwitchList {
    eslNormal,
    eslInfra,
    eslNight,
    eslPsi,
    eslEmp,
    eslMatrix,
    eslCartoon,
    eslShadowRender,   // disables all 23
    eslShadowRestore,  // enables the 16 normal effects, leaves the vision ones
    eslCount
};

constexpr int kSwitchableEffectCount = 23;

// The table in its order.
const SSwitchableEffect* GetSwitchableEffects();

// Appends, in table order, (id, enabled) for every row whose flag word has
// a bit of `enableMask` and none of `disableMask`, and (id, disabled) for
// every row with a bit of `disableMask` and none of `enableMask`; rows with
// both or neither are skipped.
void BuildEffectSwitchList(EffectSwitchList& list, uint16_t enableMask, uint16_t disableMask);

// Resolves every row's id through `programs` and builds the nine lists.
void ResolveEffectTable(const jrx::CProgramManager& programs);

// One of the nine lists (empty before ResolveEffectTable).
const EffectSwitchList& GetEffectSwitchList(EEffectSwitchList list);
