#pragma once
// The scene node of the particle system pool's effects (kind 512, named
// "prtSys"). The effect pool gives it its particle system; until then it
// is an empty node of its own kind.
#include <cstdint>

#include "jrxkit/core/scene/SceneNode.h"

class CEffectSceneNode : public jrx::SceneNode {
public:
    static constexpr uint32_t kKind = 512;

    CEffectSceneNode()
    {
        SetKind(kKind);
        SetName("prtSys", false);
    }
};
