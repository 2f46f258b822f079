// The system-wide colour and size of one Update, taken by the particles
// whose age fraction is the system's own.
#include "jrxkit/core/particles/ParticleStepMath.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

CParticleSystem::SSharedLooks CParticleSystem::SharedLooks(float lifeFraction) const
{
    SSharedLooks looks;
    if (colorAnimated && !colorRandom)
        if (const SParticleColorKey* key = particle_math::FindKey(colorKeys, lifeFraction)) {
            SParticleColorRamp ramp;
            particle_math::MakeColorRamp(*key, ramp);
            particle_math::Store4(looks.color, particle_math::RampColor(ramp, lifeFraction, false, 0.0f));
            looks.colorKnown = true;
        }
    if (sizeAnimated && !sizeRandom)
        if (const SParticleSizeKey* key = particle_math::FindKey(sizeKeys, lifeFraction))
            looks.size = particle_math::KeySize(*key, lifeFraction, false, 0.0f);
    return looks;
}

}  // namespace jrx
