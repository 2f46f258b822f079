/*
 * Publishes the managers it owns as the global scene and particle services, and withdraws them on
 * destruction.
 */
#include "ContentManagers.h"

#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace contentgen {

CContentManagers::CContentManagers()
{
    textures.Init(nullptr, 4);
    jrx::SetSceneServices({&materials, &lists, &meshes, models.get(), &programs, nullptr});
    jrx::SetParticleServices({&textures, &animations, &materials, nullptr, particles.get()});
}

CContentManagers::~CContentManagers()
{
    // The services go first, so they never point at managers already destroyed.
    jrx::SetParticleServices({});
    jrx::SetSceneServices({});
    // Effects hold models, and models hold materials.
    particles.reset();
    models.reset();
}

}  // namespace contentgen
