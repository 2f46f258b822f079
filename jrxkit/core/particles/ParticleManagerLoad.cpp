// Reading and copying effects: what makes the manager link the particle
// system and group classes.
#include <cstring>
#include <memory>
#include <string>

#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/report/LogFacility.h"

namespace jrx {
namespace {

enum EEffectKind { kUnknown = 0, kSystemWord = 1, kGroupWord = 2 };
// Runs parallel to kKindIds: the same index must mean the same kind in both.
const char* const kKindNames[2] = {"PARTICLE", "PARTICLEGR"};
const int kKindIds[2] = {kSystemWord, kGroupWord};
int gKindCounters[2];

// The type word of a header "#!BIN#type#", or empty.
std::string HeaderKind(const CLoadStream& stream)
{
    const char* header = stream.GetTypeName();
    const size_t length = header ? std::strlen(header) : 0;
    // Six characters stand before the word and one after it: "#!BIN#PARTICLE#" has 15, which
    // leaves 8 from offset 6. The test also keeps the unsigned subtraction from wrapping on short
    // headers.
    if (length <= 7) return {};
    return std::string(header + 6, length - 7);
}

EEffectKind KindOf(CLoadStream& stream)
{
    const std::string header = HeaderKind(stream);
    if (header == kKindNames[0]) return kSystemWord;
    if (header == kKindNames[1]) return kGroupWord;
    stream.SetKeywords(kKindNames, kKindIds, nullptr, gKindCounters, 2);
    const int keyword = stream.ReadKeyword();
    // Puts the keyword back so that the effect's Load starts at the beginning of its definition.
    stream.UnreadToken();
    // Any other keyword value becomes kUnknown instead of being cast to a kind that does not
    // exist.
    return keyword == kSystemWord || keyword == kGroupWord ? EEffectKind(keyword) : kUnknown;
}

void Name(CBasicParticle& effect, const char* name)
{
    effect.SetName(name);
    effect.SetFileName(name);
}

}  // namespace

CBasicParticle* ParticleManager::GetParticle(const char* name, bool isPrivate, bool clone)
{
    if (!name) return nullptr;
    // A private request skips the search and reads the file each time, so it never gets an object
    // others hold.
    if (!isPrivate) {
        if (CBasicParticle* found = FindShared(name)) {
            // The copy is registered with a reference of its own; the count of the found effect
            // does not change.
            if (clone) return Clone(found, false);
            found->AddRef();
            return found;
        }
    }
    const std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(nullptr, name));
    return stream ? CreateFromStream(*stream, name, isPrivate) : nullptr;
}

CBasicParticle* ParticleManager::CreateFromStream(CLoadStream& stream, const char* name, bool isPrivate)
{
    // Owns the effect until it is registered, so the early returns below delete it.
    std::unique_ptr<CBasicParticle> effect;
    switch (KindOf(stream)) {
    case kSystemWord: effect = std::make_unique<CParticleSystem>(models); break;
    case kGroupWord: effect = std::make_unique<CParticleGroup>(models, this); break;
    case kUnknown: return nullptr;
    }
    // The effect carries its name before Load runs. It cannot be null here, as the unknown kind
    // has already returned.
    Name(*effect, name);
    // A damaged definition is no effect: registering it would report success
    // for a file nothing can play.
    if (effect->Load(stream) != 0) {
        tvk::LogPrintf("Particle file %s is damaged and was not loaded\n", name ? name : "");
        return nullptr;
    }
    Register(effect.get(), isPrivate);
    // Ownership passes to the list; the returned pointer stands for the single reference that
    // Register set.
    return effect.release();
}

CBasicParticle* ParticleManager::Clone(CBasicParticle* effect, bool isPrivate)
{
    if (!effect) return nullptr;
    std::unique_ptr<CBasicParticle> copy;
    // The kind must be checked before the static_cast, which does no check of its own.
    if (effect->GetKind() == CBasicModel::kParticleSystem) {
        auto system = std::make_unique<CParticleSystem>(models);
        Name(*system, effect->GetName());
        system->CopyFrom(static_cast<const CParticleSystem&>(*effect));
        copy = std::move(system);
    } else if (effect->GetKind() == CBasicModel::kParticleGroup) {
        auto group = std::make_unique<CParticleGroup>(models, this);
        Name(*group, effect->GetName());
        group->CopyFrom(static_cast<const CParticleGroup&>(*effect));
        copy = std::move(group);
    } else {
        return nullptr;
    }
    // The copy goes into the list the caller chose, whichever one holds the source.
    Register(copy.get(), isPrivate);
    return copy.release();
}

}  // namespace jrx
