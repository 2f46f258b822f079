// The system-wide colour and size of one Update, taken by the particles
// whose age fraction is the system's own.
#include "jrxkit/core/particles/ParticleStepMath.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

using namespace particle_math;

CParticleSystem::SSharedLooks CParticleSystem::SharedLooks(float lifeFraction) const
{
    SSharedLooks looks;
    if (colorAnimated && !colorRandom)
        if (const SParticleColorKey* key = FindKey(colorKeys, lifeFraction)) {
            SParticleColorRamp ramp;
            MakeColorRamp(*key, ramp);
            Store4(looks.color, RampColor(ramp, lifeFraction, false, 0.0f));
            looks.colorKnown = true;
        }
    if (sizeAnimated && !sizeRandom)
        if (const SParticleSizeKey* key = FindKey(sizeKeys, lifeFraction))
            looks.size = KeySize(*key, lifeFraction, false, 0.0f);
    return looks;
}

}  // namespace jrx
