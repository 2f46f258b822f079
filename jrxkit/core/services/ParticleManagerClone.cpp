// Kept apart from the rest of the stand-in so that only programs that copy
// effects link the particle system.
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/services/ParticleManager.h"

namespace jrx {

CBasicParticle* ParticleManager::Clone(CBasicParticle* effect, bool)
{
    if (!effect || effect->GetKind() != CBasicModel::kParticleSystem) return nullptr;
    auto copy = std::make_unique<CParticleSystem>(models);
    copy->SetName(effect->GetName());
    copy->CopyFrom(static_cast<const CParticleSystem&>(*effect));
    copy->SetRefCount(1);
    copies.push_back(std::move(copy));
    return copies.back().get();
}

}  // namespace jrx
