/*
 * Registers materials, lets equal descriptions share one, and edits registered materials by id.
 * AddMaterial puts a description into normal form, searches for a match with FindShared and
 * IsEqual and, if there is none, turns it into a record with Build and files it with Store. Store
 * and Remove keep the slot table, the queue of free ids, the hash buckets and the share index in
 * step. Lookups by id go through Record, which gives null for an id without a material. The
 * animation and program managers are borrowed and must outlive this object, because its destructor
 * hands textures and programs back to them.
 */
#include "jrxkit/core/render/materials/MaterialManager.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"

namespace jrx {

namespace {

const char* const kErrorTexture = "scenes/textures/error.dds";

// The multiply after each xor makes the key depend on the order of the mixed values; overflow
// simply wraps. Two different materials may still get the same key, which is harmless because
// IsEqual has the last word.
uint64_t Mix(uint64_t key, uint64_t value) { return (key ^ value) * 0x100000001B3ull; }

// The share index key: the bucket of the description hash and the fields
// that IsEqual compares exactly. -0 and +0 are equal colours, so both map to
// +0 before their bits are taken.
uint64_t ShareKey(uint32_t hash, const std::array<float, 4>& colour, uint32_t flags, int32_t twoSided,
                  int32_t blendMode, bool alphaTest)
{
    // Only the bucket number goes in, not the whole hash: hashes 6 and 1603 both give bucket 6 of
    // 1597. Alpha function and reference are left out on purpose of correctness: IsEqual ignores
    // them when the alpha test is off, so keying on them would separate equal materials.
    uint64_t key = Mix(0xCBF29CE484222325ull, hash % CMaterialManager::kBuckets);
    for (const float c : colour) key = Mix(key, std::bit_cast<uint32_t>(c + 0.0f));
    key = Mix(key, flags);
    key = Mix(key, uint32_t(twoSided));
    key = Mix(key, uint32_t(blendMode));
    return Mix(key, alphaTest ? 1u : 0u);
}

// Must yield the same key for a stored record as FindShared computes for an equal description, so
// both go through ShareKey with the same fields.
uint64_t RecordKey(const CMaterialManager::SMatRecord& r)
{
    return ShareKey(r.hash, r.colour, r.flags, r.twoSided, r.blendMode, r.alphaTest);
}

// Only mode 2 reads the custom parameters, and without them it falls back to the defaults of
// SBlendParams. For the other modes the result depends on the mode alone, which is why IsEqual
// compares parameters for mode 2 only.
SBlendParams BlendFor(int mode, const SBlendParams* custom)
{
    SBlendParams b;
    if (mode == 2 && custom) b = *custom;
    if (mode == 3) {
        // With an additive equation, a source of 0.5 over a destination of 0.5 gives 0.5 * (1 -
        // 0.5) + 0.5 = 0.75, so the result never gets darker than the destination.
        b.sourceRGB = b.sourceAlpha = GL_ONE_MINUS_DST_COLOR;
        b.destinationRGB = b.destinationAlpha = GL_ONE;
    }
    if (mode == 4) {
        // The destination is scaled by the source: with an additive equation, 0.5 over 0.5 gives
        // 0.5 * 0.5 + 0 = 0.25.
        b.sourceRGB = b.sourceAlpha = GL_DST_COLOR;
        b.destinationRGB = b.destinationAlpha = GL_ZERO;
    }
    return b;
}

bool SameBlend(const SBlendParams& a, const SBlendParams& b)
{
    // The blend colour is compared bit by bit, so here -0 and +0 count as different, unlike the
    // material colour in IsEqual.
    return a.equation == b.equation && std::memcmp(a.colour, b.colour, sizeof a.colour) == 0 &&
           a.sourceRGB == b.sourceRGB && a.sourceAlpha == b.sourceAlpha && a.destinationRGB == b.destinationRGB &&
           a.destinationAlpha == b.destinationAlpha;
}

// Screen and multiply blending need their first texture combined in a fixed
// way. Doing it before the key is computed lets equal descriptions share.
void PrepareBlendTextures(CMaterialDesc& desc)
{
    if (desc.textureCount < 1) return;
    STexDesc& first = desc.Texture(0);
    if (desc.blendMode == 3) first.envMode = 1;
    if (desc.blendMode == 4) {
        first.envMode = 3;
        first.envColour = {1, 1, 1, 1};
    }
}

}  // namespace

CMaterialManager::CMaterialManager(TexAnimManager* animations, CProgramManager* programs)
    : animations(animations), programs(programs)
{
    table.resize(kInitialCapacity);
    // Ids are queued in ascending order and Store takes from the front, so the material added
    // below gets id 0, the one that the release and cleanup methods refuse to remove.
    for (int i = 0; i < kInitialCapacity; ++i) freeIds.push_back(i);
    samplerTextures.reserve(16);
    CMaterialDesc empty(GetTextureManager(), programs);
    empty.name = "empty material";
    AddMaterial(empty);
}

CMaterialManager::~CMaterialManager()
{
    // This gives back the manager's own reference; materials that show the error texture hold
    // separate ones, which Remove returns.
    if (errorTexture && animations) animations->ReleaseAnimation(&errorTexture);
    RemoveUnusedMaterials();
    // The sweep before this skips id 0 and materials that still have references. Here everything
    // left goes, whatever its count, so that no texture or program stays held.
    for (size_t id = 0; id < table.size(); ++id)
        if (table[id]) Remove(int(id));
}

CMaterialManager::SMatRecord* CMaterialManager::Record(int id) const
{
    return id >= 0 && size_t(id) < table.size() ? table[id].get() : nullptr;
}

CTextureManager* CMaterialManager::GetTextureManager() const
{
    return animations ? animations->GetTextureManager() : nullptr;
}

// Changes the caller's description: it may gain a program manager, altered settings on its first
// texture and a normalized order. The hash has to come after these steps, or equal descriptions
// could hash differently. No reference is taken, so a new material stays at count 0 until the
// caller adds one.
int CMaterialManager::AddMaterial(CMaterialDesc& desc)
{
    if (!desc.GetProgramManager()) desc.SetProgramManager(programs);
    PrepareBlendTextures(desc);
    desc.Normalize();
    const uint32_t hash = desc.ComputeHash();
    if (!desc.unique) {
        const int shared = FindShared(desc, hash);
        if (shared >= 0) return shared;
    }
    return Store(Build(desc, hash));
}

// The first equal material in the bucket's order. Equal materials share the
// index key, so its candidates hold every answer; only when several of them
// are equal does the bucket decide which comes first.
int CMaterialManager::FindShared(const CMaterialDesc& desc, uint32_t hash) const
{
    // Only the candidates with this key are examined. The order within an equal range says nothing
    // about which material was stored first.
    const auto [begin, end] =
        shareIndex.equal_range(ShareKey(hash, desc.colour, desc.flags, desc.twoSided, desc.blendMode, desc.alphaTest));
    int found = -1;
    int matches = 0;
    for (auto it = begin; it != end; ++it) {
        if (IsEqual(*table[size_t(it->second)], desc)) {
            found = it->second;
            ++matches;
        }
    }
    if (matches <= 1) return found;
    // Store appends to the bucket, so the first match here is the material that was stored
    // earliest. The bucket exists because Store creates it before it indexes a material.
    for (int32_t id : *buckets[hash % kBuckets])
        if (IsEqual(*table[size_t(id)], desc)) return id;
    return found;
}

bool CMaterialManager::IsEqual(const SMatRecord& r, const CMaterialDesc& d) const
{
    // Build leaves out textures that cannot be made, so a description with 3 textures of which one
    // failed gave a record with 2, and the same description does not match it again. The equal
    // counts also keep the texture loop at the end within range.
    if (r.twoSided != d.twoSided || int(r.textures.size()) != d.textureCount) return false;
    if (r.alphaTest != d.alphaTest) return false;
    // With the alpha test off, function and reference have no say, so materials that differ only
    // there are shared and keep the values of the first one.
    if (r.alphaTest && (r.alphaFunction != d.alphaFunction || r.alphaReference != d.alphaReference)) return false;
    if (r.blendMode != d.blendMode || r.colour != d.colour || r.flags != d.flags) return false;
    if (r.blendMode == 2 && !SameBlend(BlendFor(2, r.blendParams.get()), BlendFor(2, d.blendParams.get())))
        return false;
    // A record has to have a program exactly when the description enables effects. A material
    // whose effects gave no program is therefore never shared with a description that enables
    // them.
    if ((r.programId >= 0) != !d.enabledEffects.empty()) return false;
    std::vector<SEffectEntry> entries;
    if (r.programId >= 0) {
        const std::vector<int32_t>* ids = programs ? programs->GetProgramEffects(r.programId) : nullptr;
        if (!ids || *ids != d.enabledEffects) return false;
        // The description's effects are expanded into entries as a new material would carry them,
        // so that both sides can be compared position by position.
        programs->BuildEffectEntries(d.enabledEffects, d.values, d.disabledEffects, entries);
    }
    if (entries.size() != r.entries.size()) return false;
    for (size_t e = 0; e < entries.size(); ++e) {
        const SEffectEntry& mine = r.entries[e];
        const SEffectEntry& theirs = entries[e];
        if (mine.effectId != theirs.effectId || mine.enabled != theirs.enabled ||
            mine.values.size() != theirs.values.size())
            return false;
        for (size_t v = 0; v < mine.values.size(); ++v) {
            const SMaterialParam& a = mine.values[v];
            const SMaterialParam& b = theirs.values[v];
            // An enabled sampler in the record is bound to a texture, while the description still
            // names its texture by index. The record's texture list is passed along to relate the
            // two. A result of 1 means equal.
            const int same = mine.enabled && a.IsSampler() ? a.CompareTexture(b, r.textures) : a.Compare(b);
            if (same != 1) return false;
        }
    }
    for (size_t i = 0; i < r.textures.size(); ++i)
        if (!r.textures[i]->IsEqual(d.Texture(int(i)))) return false;
    return true;
}

std::unique_ptr<CMaterialManager::SMatRecord> CMaterialManager::Build(CMaterialDesc& d, uint32_t hash)
{
    auto r = std::make_unique<SMatRecord>();
    r->name = d.name;
    r->twoSided = d.twoSided;
    r->blendMode = d.blendMode;
    // Mode 0 stores no parameters; any other mode stores the resolved ones, so a record in mode 3
    // or 4 carries its fixed factors too.
    if (d.blendMode != 0) r->blendParams = std::make_unique<SBlendParams>(BlendFor(d.blendMode, d.blendParams.get()));
    r->alphaTest = d.alphaTest;
    r->alphaFunction = d.alphaFunction;
    r->alphaReference = d.alphaReference;
    r->colour = d.colour;
    r->flags = d.flags;
    r->animations = animations;
    for (int i = 0; i < d.textureCount && i < CMaterialDesc::kMaxTextures && animations; ++i) {
        TexAnimBasic* animation = animations->GetAnimationForDesc(d.Texture(i), true);
        if (!animation) continue;  // a texture that cannot be made is left out
        r->textures.push_back(animation);
        // Pushed together with the texture, and read at the description's index i, to keep both
        // lists parallel. If texture 1 of 0, 1 and 2 cannot be made, the record keeps textures 0
        // and 2 with the sets of 0 and 2. A missing set counts as 0.
        r->texCoordSets.push_back(size_t(i) < d.texCoordSets.size() ? d.texCoordSets[i] : 0);
    }
    r->lightMapSet = d.lightMapSet;
    r->shadowTextureIndex = d.shadowTextureIndex;
    if (!d.enabledEffects.empty() && programs) {
        r->programId = programs->LinkEffects(d.enabledEffects, d.values, d.disabledEffects, r->entries);
        for (SEffectEntry& entry : r->entries) {
            // Samplers of disabled effects keep a texture index instead of a bound texture;
            // SwitchSamplers binds them once the effect is enabled. This must run after the
            // texture loop, since binding picks from the finished list.
            if (!entry.enabled) continue;
            for (SMaterialParam& v : entry.values) {
                if (!v.IsSampler()) continue;
                v.dirty = true;
                v.location = -1;
                v.BindTexture(r->textures);
            }
        }
    }
    r->unique = d.unique;
    // Kept for the lifetime of the record, because Remove finds the bucket from it.
    r->hash = hash;
    return r;
}

int CMaterialManager::Store(std::unique_ptr<SMatRecord> record)
{
    if (freeIds.empty()) {
        const int old = int(table.size());
        // Grows in steps of 100 from 500 up to 10000. At 10000 the minimum gives 10000 again, so
        // grown equals old and the table is full.
        const int grown = std::min(old + kCapacityStep, kMaxMaterials);
        if (grown == old) {
            // Every id is in use: the material cannot be registered. Give its
            // program and textures back as a removal would.
            table.push_back(std::move(record));
            // The record is in neither the bucket nor the share index yet; Remove copes with that,
            // since both of its searches may find nothing.
            Remove(old);
            table.pop_back();
            // Remove has just queued the temporary id, which has no slot once the table shrinks
            // back. The queue was empty before, so its last element is that id.
            freeIds.pop_back();
            return -1;
        }
        table.resize(grown);
        for (int i = old; i < grown; ++i) freeIds.push_back(i);
    }
    // Ids are taken from the front and freed ones go to the back, so a freed id is reused only
    // after all others that were already waiting.
    const int id = freeIds.front();
    freeIds.pop_front();
    const bool unique = record->unique;
    const uint32_t hash = record->hash;
    table[id] = std::move(record);
    if (!unique) {
        auto& bucket = buckets[hash % kBuckets];
        if (!bucket) bucket = std::make_unique<std::vector<int32_t>>();
        bucket->push_back(id);
        // Needs the record in its slot, because IndexShared reads it from the table.
        IndexShared(id, true);
    }
    return id;
}

// The key is computed from the record's present fields. Whoever changes a keyed field must take
// the material out before the change and add it again afterwards.
void CMaterialManager::IndexShared(int id, bool add)
{
    const SMatRecord& r = *table[size_t(id)];
    if (r.unique) return;
    if (add)
        shareIndex.emplace(RecordKey(r), id);
    else
        UnindexShared(r, id);
}

void CMaterialManager::UnindexShared(const SMatRecord& r, int id)
{
    const auto [begin, end] = shareIndex.equal_range(RecordKey(r));
    // Several materials can have the same key, so the entry is picked by id. An id that is not
    // there is ignored.
    for (auto it = begin; it != end; ++it) {
        if (it->second == id) {
            shareIndex.erase(it);
            return;
        }
    }
}

void CMaterialManager::Remove(int id)
{
    // Emptying the slot first makes the id invalid before anything is released. A slot that is
    // already empty ends here, which keeps an id from being queued twice.
    std::unique_ptr<SMatRecord> r = std::move(table[id]);
    if (!r) return;
    // Unique materials were never put in a bucket, so for them the erase finds nothing.
    if (auto& bucket = buckets[r->hash % kBuckets])
        bucket->erase(std::remove(bucket->begin(), bucket->end(), id), bucket->end());
    if (!r->unique) UnindexShared(*r, id);
    if (programs && r->programId >= 0) {
        programs->ForgetBoundEntries(r->programId);
        programs->ReleaseProgram(r->programId);
    }
    r->entries.clear();  // gives back the references of bound samplers
    // The material's own texture references go after those of its bound samplers.
    for (TexAnimBasic*& t : r->textures)
        if (animations) animations->ReleaseAnimation(&t);
    // From here on the id can be given to a new material, so an id kept past its removal may later
    // name a different one.
    freeIds.push_back(id);
}

// The reverse of Build. Effects and values are appended to what the description already holds, so
// one that has been used before would end up with both sets.
bool CMaterialManager::GetMaterialDesc(CMaterialDesc& d, int id) const
{
    const SMatRecord* r = Record(id);
    if (!r) return false;
    d.name = r->name;
    d.textureCount = 0;
    for (const TexAnimBasic* t : r->textures) {
        if (d.textureCount >= CMaterialDesc::kMaxTextures) break;
        t->CopyDesc(&d.Texture(d.textureCount++));
    }
    d.texCoordSets = r->texCoordSets;
    d.twoSided = r->twoSided;
    d.blendMode = r->blendMode;
    // A copy of its own, so changes to the description do not reach the registered material.
    d.blendParams = r->blendParams ? std::make_unique<SBlendParams>(*r->blendParams) : nullptr;
    d.alphaTest = r->alphaTest;
    d.alphaFunction = r->alphaFunction;
    d.alphaReference = r->alphaReference;
    d.lightMapSet = r->lightMapSet;
    d.shadowTextureIndex = r->shadowTextureIndex;
    d.colour = r->colour;
    d.flags = r->flags;
    d.unique = r->unique;
    if (!d.GetProgramManager()) d.SetProgramManager(programs);
    size_t valueCount = d.values.size();
    for (const SEffectEntry& entry : r->entries) valueCount += entry.values.size();
    d.values.reserve(valueCount);
    for (const SEffectEntry& entry : r->entries) {
        (entry.enabled ? d.enabledEffects : d.disabledEffects).push_back(entry.effectId);
        for (const SMaterialParam& v : entry.values) {
            d.values.push_back(v);
            if (entry.enabled && v.IsSampler()) {
                const bool wasDefault = v.isDefault;
                // The copy goes from a bound texture back to an index into the record's texture
                // list, which is the form Build expects. The default flag is saved around this so
                // that it matches the record's.
                d.values.back().UnbindTexture(TextureIndex(*r, v.GetBoundTexture()));
                d.values.back().isDefault = wasDefault;
            }
        }
    }
    std::sort(d.enabledEffects.begin(), d.enabledEffects.end());
    std::sort(d.disabledEffects.begin(), d.disabledEffects.end());
    // Two effects may carry the same parameter; the stable sort keeps such values in the order of
    // their effects.
    std::stable_sort(d.values.begin(), d.values.end(), [](const SMaterialParam& a, const SMaterialParam& b) {
        return a.parameterIndex < b.parameterIndex;
    });
    return true;
}

// Gives the number of textures when the animation is not in the list, so callers have to check the
// range. If an animation occurs twice, the first position is returned.
int CMaterialManager::TextureIndex(const SMatRecord& r, const TexAnimBasic* animation) const
{
    const auto it = std::find(r.textures.begin(), r.textures.end(), animation);
    return int(it - r.textures.begin());
}

// The source material is left alone. The result is registered through AddMaterial, so it may be an
// existing equal material, and a new one starts without references. An unknown id gives -1.
int CMaterialManager::RemoveEffectVariant(int id, int effectId)
{
    CMaterialDesc d(GetTextureManager(), programs);
    if (!GetMaterialDesc(d, id)) return -1;
    d.enabledEffects.erase(std::remove(d.enabledEffects.begin(), d.enabledEffects.end(), effectId),
                           d.enabledEffects.end());
    // Collects the parameters of the effects that stay enabled; values outside this list are
    // dropped. A parameter shared by the removed effect and a remaining one is therefore kept.
    std::vector<int32_t> kept;
    for (int32_t e : d.enabledEffects)
        if (const CProgramManager::SEffect* effect = programs ? programs->GetEffect(e) : nullptr)
            for (const SMaterialParam& v : effect->defaults) kept.push_back(v.parameterIndex);
    // The binary search below needs the list sorted.
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    d.values.erase(std::remove_if(d.values.begin(), d.values.end(),
                                  [&](const SMaterialParam& v) {
                                      return !std::binary_search(kept.begin(), kept.end(), v.parameterIndex);
                                  }),
                   d.values.end());
    return AddMaterial(d);
}

bool CMaterialManager::AddRefMaterial(int id)
{
    SMatRecord* r = Record(id);
    if (!r) return false;
    ++r->refCount;
    return true;
}

bool CMaterialManager::ReleaseMaterial(int id, bool)
{
    SMatRecord* r = Record(id);
    if (!r) return false;
    // A material that was never referenced goes from 0 to -1 and is removed as well. Id 0 is only
    // counted down.
    if (--r->refCount <= 0 && id != 0) Remove(id);
    return true;
}

void CMaterialManager::RemoveUnusedMaterials()
{
    for (size_t id = 1; id < table.size(); ++id)
        if (table[id] && table[id]->refCount <= 0) Remove(int(id));
}

bool CMaterialManager::PurgeLoadedMaterials()
{
    bool removed = false;
    // The list may hold ids that are already gone or appear twice: after the first removal Record
    // gives null and the id is passed over.
    for (int32_t id : loadedList) {
        const SMatRecord* r = Record(id);
        if (r && id != 0 && r->refCount <= 0) {
            Remove(id);
            removed = true;
        }
    }
    loadedList.clear();
    return removed;
}

int CMaterialManager::GetRefCount(int id) const
{
    const SMatRecord* r = Record(id);
    return r ? r->refCount : 0;
}

int CMaterialManager::GetMaterialProgram(int id) const
{
    const SMatRecord* r = Record(id);
    return r ? r->programId : -1;
}

uint32_t* CMaterialManager::GetMaterialFlags(int id)
{
    SMatRecord* r = Record(id);
    return r ? &r->flags : nullptr;
}

int CMaterialManager::GetTextureCount(int id) const
{
    const SMatRecord* r = Record(id);
    return r ? int(r->textures.size()) : 0;
}

TexAnimBasic* CMaterialManager::AnimationOf(int id, int index) const
{
    const SMatRecord* r = Record(id);
    return r && index >= 0 && size_t(index) < r->textures.size() ? r->textures[index] : nullptr;
}

int CMaterialManager::GetTextureName(int id, int index) const
{
    const TexAnimBasic* t = AnimationOf(id, index);
    return t ? t->GetTextureHandle() : -1;
}

int CMaterialManager::GetTransparency(int id) const
{
    const SMatRecord* r = Record(id);
    if (!r) return 0;
    // Blending takes precedence, so a material with both blending and an alpha test reports 2.
    return r->blendMode != 0 ? 2 : r->alphaTest ? 1 : 0;
}

int CMaterialManager::GetTextureWrap(int id, int index) const
{
    const TexAnimBasic* t = AnimationOf(id, index);
    return t ? t->GetDesc().wrapS : 0;
}

int CMaterialManager::GetBlendMode(int id) const
{
    const SMatRecord* r = Record(id);
    return r ? r->blendMode : 0;
}

bool CMaterialManager::GetAlphaTest(int id) const
{
    const SMatRecord* r = Record(id);
    return r && r->alphaTest;
}

int CMaterialManager::GetAlphaFunc(int id) const
{
    const SMatRecord* r = Record(id);
    // An unknown id gets the value a fresh record starts with, since GL_GREATER is 0x204; the same
    // holds for the 0.5 in GetAlphaRef.
    return r ? r->alphaFunction : GL_GREATER;
}

float CMaterialManager::GetAlphaRef(int id) const
{
    const SMatRecord* r = Record(id);
    return r ? r->alphaReference : 0.5f;
}

void CMaterialManager::SetColor(int id, float red, float green, float blue, float alpha)
{
    // The built-in material 0 is shared as a fallback by id and keeps its colour.
    SMatRecord* r = id != 0 ? Record(id) : nullptr;
    if (!r) return;
    // The colour is part of the share key: the material moves with it.
    IndexShared(id, false);
    // The entry has to be out of the index by now: UnindexShared recomputes the key from the
    // colour in the record and would not find the entry under the new one.
    r->colour = {red, green, blue, alpha};
    IndexShared(id, true);
}

void CMaterialManager::GetColor(int id, float* colour) const
{
    if (const SMatRecord* r = Record(id); r && colour) std::memcpy(colour, r->colour.data(), sizeof r->colour);
}

// Each record is allocated separately, so the address survives growth of the table and stays valid
// until the material is removed.
const float* CMaterialManager::GetColorAddress(int id) const
{
    const SMatRecord* r = Record(id);
    return r ? r->colour.data() : nullptr;
}

void CMaterialManager::SetMaterialName(int id, const char* name)
{
    if (SMatRecord* r = Record(id)) r->name = name ? name : "";
}

bool CMaterialManager::AddTextureToMaterial(int id, TexAnimBasic* animation, int texCoordSet)
{
    SMatRecord* r = Record(id);
    if (!r || r->textures.size() >= size_t(CMaterialDesc::kMaxTextures)) return false;
    r->textures.push_back(animation);
    r->texCoordSets.push_back(texCoordSet);
    return true;
}

int CMaterialManager::CompareMaterials(int a, int b) const
{
    const SMatRecord* ra = Record(a);
    const SMatRecord* rb = Record(b);
    if (!ra || !rb) return 0;
    // The program decides first: for programs 3 and 7 the material with 3 sorts first, which gives
    // 1 when it is a.
    if (ra->programId != rb->programId) return ra->programId < rb->programId ? 1 : -1;
    for (const SEffectEntry& ea : ra->entries) {
        if (!ea.enabled) continue;
        const SEffectEntry* eb = FindEntry(*rb, ea.effectId);
        if (!eb) continue;
        const size_t n = std::min(ea.values.size(), eb->values.size());
        for (size_t i = 0; i < n; ++i) {
            if (!ea.values[i].IsSampler()) continue;
            // Textures are ordered by address, which groups equal ones but gives an order that can
            // differ from run to run. The samplers of an effect are compared before its other
            // values.
            const auto x = reinterpret_cast<uintptr_t>(ea.values[i].GetBoundTexture());
            const auto y = reinterpret_cast<uintptr_t>(eb->values[i].GetBoundTexture());
            if (x != y) return x < y ? 1 : -1;
        }
        for (size_t i = 0; i < n; ++i) {
            if (ea.values[i].IsSampler()) continue;
            // Results 2 and 3 are the two unequal outcomes and decide the order; anything else
            // moves on to the next value.
            const int c = ea.values[i].Compare(eb->values[i]);
            if (c == 2) return -1;
            if (c == 3) return 1;
        }
    }
    return 0;
}

void CMaterialManager::ResumeAnimations(int id)
{
    if (const SMatRecord* r = Record(id))
        for (TexAnimBasic* t : r->textures) t->Resume();
}

void CMaterialManager::StopAnimations(int id)
{
    if (const SMatRecord* r = Record(id))
        for (TexAnimBasic* t : r->textures) t->Stop();
}

void CMaterialManager::PauseAnimations(int id)
{
    if (const SMatRecord* r = Record(id))
        for (TexAnimBasic* t : r->textures) t->Pause();
}

bool CMaterialManager::IsAnimating(int id) const
{
    const SMatRecord* r = Record(id);
    return r &&
           std::any_of(r->textures.begin(), r->textures.end(), [](const TexAnimBasic* t) { return t->IsPlaying(); });
}

bool CMaterialManager::SetAnimationPosition(int id, int index, float value)
{
    TexAnimBasic* t = AnimationOf(id, index);
    if (t) t->SetPosition(value);
    return t != nullptr;
}

bool CMaterialManager::SetAnimationLength(int id, int index, float value)
{
    TexAnimBasic* t = AnimationOf(id, index);
    if (t) t->SetLength(value);
    return t != nullptr;
}

bool CMaterialManager::SetAnimationLoop(int id, int index, bool value)
{
    TexAnimBasic* t = AnimationOf(id, index);
    if (t) t->SetLoop(value);
    return t != nullptr;
}

SEffectEntry* CMaterialManager::FindEntry(SMatRecord& r, int effectId) const
{
    // Relies on the entries being sorted by effect id; an entry out of order could be missed.
    const auto it = std::lower_bound(r.entries.begin(), r.entries.end(), effectId,
                                     [](const SEffectEntry& e, int id) { return e.effectId < id; });
    return it != r.entries.end() && it->effectId == effectId ? &*it : nullptr;
}

const SEffectEntry* CMaterialManager::FindEntry(const SMatRecord& r, int effectId) const
{
    // The cast only lets both overloads share one search; nothing is modified and the result is
    // const again.
    return FindEntry(const_cast<SMatRecord&>(r), effectId);
}

bool CMaterialManager::HasEffect(int id, int effectId, bool enabledOnly) const
{
    const SMatRecord* r = Record(id);
    const SEffectEntry* e = r ? FindEntry(*r, effectId) : nullptr;
    return e && (!enabledOnly || e->enabled);
}

void CMaterialManager::MarkEntriesDirty(SMatRecord& r, bool enabledOnly)
{
    for (SEffectEntry& entry : r.entries) {
        if (enabledOnly && !entry.enabled) continue;
        for (SMaterialParam& v : entry.values) {
            v.dirty = true;
            // A location belongs to one linked program, so it is dropped along with the value's
            // clean state when the program may have changed.
            v.location = -1;
        }
    }
}

void CMaterialManager::Relink(SMatRecord& r)
{
    // The new program is requested before the old one is given up. If both turn out to be the same
    // program, it is still held during the request. The entries must already have their new
    // enabled states.
    const int program = programs ? programs->GetProgramForEntries(r.entries) : -1;
    if (programs && r.programId >= 0) {
        programs->ForgetBoundEntries(r.programId);
        programs->ReleaseProgram(r.programId);
    }
    r.programId = program;
}

bool CMaterialManager::SetEffectsEnabled(int id, const std::vector<std::pair<int, bool>>& list)
{
    SMatRecord* r = Record(id);
    if (!r) return false;
    // These answer different questions: whether the material carries every listed effect, which is
    // the return value, and whether anything was switched. An effect already in the wanted state
    // affects neither.
    bool all = true, changed = false;
    for (const auto& [effectId, enabled] : list) {
        SEffectEntry* e = FindEntry(*r, effectId);
        if (!e) {
            all = false;
            continue;
        }
        if (e->enabled == enabled) continue;
        e->enabled = enabled;
        SwitchSamplers(*r, *e, enabled);
        changed = true;
    }
    if (changed) {
        // Relinking waits until the whole list is handled, so switching three effects looks up one
        // program and not three.
        Relink(*r);
        MarkEntriesDirty(*r, true);
    }
    return all;
}

// Keeps the rule that samplers of enabled effects are bound to a texture and those of disabled
// effects hold an index. Call it only on a real change of state.
void CMaterialManager::SwitchSamplers(SMatRecord& r, SEffectEntry& entry, bool enabled) const
{
    for (SMaterialParam& v : entry.values) {
        if (!v.IsSampler()) continue;
        if (enabled)
            v.BindTexture(r.textures);
        else
            v.UnbindTexture(TextureIndex(r, v.GetBoundTexture()));
    }
}

bool CMaterialManager::SetAllEffectsEnabled(int id, bool enabled)
{
    SMatRecord* r = Record(id);
    if (!r) return false;
    // Points into the record's entries, so these must not be added, removed or reordered before
    // the last loop.
    std::vector<SEffectEntry*> changed;
    for (SEffectEntry& e : r->entries) {
        if (e.enabled == enabled) continue;
        e.enabled = enabled;
        changed.push_back(&e);
    }
    // False also means that every effect was already in the wanted state, unlike in
    // SetEffectsEnabled.
    if (changed.empty()) return false;
    Relink(*r);
    if (enabled) MarkEntriesDirty(*r, false);
    for (SEffectEntry* e : changed) SwitchSamplers(*r, *e, enabled);
    return true;
}

// Returns a position within the effect's values, for use with SetEffectParameter and
// GetEffectParameterValue. Both check the range, so a -1 passed on from here does nothing or gives
// null.
int CMaterialManager::FindEffectParameter(int id, int effectId, int parameterIndex) const
{
    const SMatRecord* r = Record(id);
    const SEffectEntry* e = r ? FindEntry(*r, effectId) : nullptr;
    if (!e) return -1;
    for (size_t i = 0; i < e->values.size(); ++i)
        if (e->values[i].parameterIndex == parameterIndex) return int(i);
    return -1;
}

void CMaterialManager::SetEffectParameter(int id, int effectId, int position, uint32_t count, uint32_t first,
                                          const void* source)
{
    SMatRecord* r = Record(id);
    SEffectEntry* e = r ? FindEntry(*r, effectId) : nullptr;
    if (e && position >= 0 && size_t(position) < e->values.size()) e->values[position].SetRange(count, first, source);
}

const void* CMaterialManager::GetEffectParameterValue(int id, int effectId, int position) const
{
    const SMatRecord* r = Record(id);
    const SEffectEntry* e = r ? FindEntry(*r, effectId) : nullptr;
    return e && position >= 0 && size_t(position) < e->values.size() ? e->values[position].value.get() : nullptr;
}

int CMaterialManager::GetLightMapEffect()
{
    // The id is looked up once and remembered; as long as the lookup gives a negative id, each
    // call tries again.
    if (lightMapEffect < 0 && programs) lightMapEffect = programs->GetEffectId("lightMapRGB");
    return lightMapEffect;
}

int CMaterialManager::GetGroundBlendEffect()
{
    if (groundBlendEffect < 0 && programs) groundBlendEffect = programs->GetEffectId("groundBlend3");
    return groundBlendEffect;
}

int CMaterialManager::GetLightMapTextureIndex(int id)
{
    SMatRecord* r = Record(id);
    const int effect = GetLightMapEffect();
    const SEffectEntry* e = r && effect >= 0 ? FindEntry(*r, effect) : nullptr;
    const int parameter = programs ? programs->GetParameterIndex("lmTex") : -1;
    if (!e || parameter < 0) return -1;
    const int position = FindEffectParameter(id, effect, parameter);
    if (position < 0) return -1;
    const TexAnimBasic* t = e->values[position].GetBoundTexture();
    const int index = TextureIndex(*r, t);
    // TextureIndex gives the list size for a texture the material does not hold, which the range
    // check turns into -1.
    return t && size_t(index) < r->textures.size() ? index : -1;
}

void CMaterialManager::MarkMissingCombination(int id)
{
    SMatRecord* r = Record(id);
    if (!r || r->textures.empty() || !animations) return;
    // Already marked, so repeated calls do not release and add the same texture again.
    if (r->textures.size() == 2 && errorTexture && r->textures[1] == errorTexture) return;
    if (!errorTexture) {
        STexDesc desc(GetTextureManager());
        desc.fileName = kErrorTexture;
        desc.envMode = 4;
        desc.dontScale = true;
        desc.wrapS = desc.wrapT = 1;
        errorTexture = animations->GetAnimationForDesc(desc, true);
        if (!errorTexture) return;
    }
    // Only the first texture survives: a material with 3 loses textures 1 and 2 and ends up with
    // its first and the error texture. A material with just one gets the error texture added.
    for (size_t i = 1; i < r->textures.size(); ++i) animations->ReleaseAnimation(&r->textures[i]);
    r->textures.resize(1);
    r->texCoordSets.resize(1);
    r->textures.push_back(errorTexture);
    r->texCoordSets.push_back(0);
    // This reference belongs to the material and is given back by Remove; the one from creating
    // the texture stays with the manager.
    errorTexture->AddRef();
}

int CMaterialManager::GetShadowMaterial(int id, TexAnimBasic* shadowTexture)
{
    const SMatRecord* source = Record(id);
    // Returns the id unchanged when there is nothing to build: an unknown id, a material that
    // already has a shadow texture, a full texture list, or no shadow texture or program manager.
    if (!source || source->shadowTextureIndex != -1 || source->textures.size() >= size_t(CMaterialDesc::kMaxTextures) ||
        !shadowTexture || !programs)
        return id;
    CMaterialDesc d(GetTextureManager(), programs);
    GetMaterialDesc(d, id);
    const int shadowEffect = programs->GetEffectId("shadowmap");
    if (shadowEffect >= 0) d.enabledEffects.push_back(shadowEffect);
    // The index the shadow texture will get when it is appended: with 2 textures the slot is 2.
    const int32_t slot = d.textureCount;
    d.values.emplace_back();
    d.values.back().Set(programs->FindParameter("shadowMapTex", psValue, ptSampler2D, 1), psValue, ptSampler2DShadow, 1,
                        &slot);
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    d.values.emplace_back();
    d.values.back().Set(programs->FindParameter("shadowCam", psValue, ptFloatMat4, 1), psValue, ptFloatMat4, 1,
                        identity);
    d.Normalize();
    // A shadow variant is never looked up: every call makes a new material.
    const int shadowId = Store(Build(d, d.ComputeHash()));
    SMatRecord* r = Record(shadowId);
    // A full table ends up here too, and the caller goes on with the plain material.
    if (!r) return id;
    r->textures.push_back(shadowTexture);
    r->texCoordSets.push_back(-1);
    shadowTexture->AddRef();
    r->shadowTextureIndex = int32_t(r->textures.size() - 1);
    // Build ran before the shadow texture was in the list, so its sampler is bound again now that
    // the slot is filled.
    if (SEffectEntry* e = FindEntry(*r, shadowEffect)) {
        const int parameter = programs->GetParameterIndex("shadowMapTex");
        for (SMaterialParam& v : e->values)
            if (v.parameterIndex == parameter && v.IsSampler()) v.BindTexture(r->textures);
    }
    return shadowId;
}

void CMaterialManager::ApplyShaderQuality(ConfigFile& config)
{
    // Both settings are read before the check for a program manager, so they are created in the
    // configuration even when there is none.
    const std::string shaders = config.GetStringDefault("system/shaders", "very_high");
    const std::string lights = config.GetStringDefault("system/dyn_lights", "dynLight_high");
    if (!programs) return;
    programs->ClearDefines();
    programs->SetDefine("shaders", shaders.c_str());
    programs->SetDefine("dyn_lights", lights.c_str());
    programs->SetDefine("build_type", "milestone");
    // The defines have to be in place before ReloadAll, and the values are marked because
    // locations from the old programs no longer count.
    MarkAllValuesDirty();
    programs->ReloadAll();
}

void CMaterialManager::ReloadPrograms()
{
    MarkAllValuesDirty();
    if (programs) programs->ReloadAll();
}

void CMaterialManager::MarkAllValuesDirty()
{
    // Covers only materials with references, and of those only the enabled effects.
    for (auto& r : table)
        if (r && r->refCount > 0) MarkEntriesDirty(*r, true);
}

CMemoryStats& CMaterialManager::ReportMemory(CMemoryStats& stats) const
{
    // An estimate: every slot counts as a full record, so 500 slots count 500 records even when
    // few are filled. Names are added, while texture lists and effect values are not.
    size_t bytes = sizeof(*this) + table.size() * sizeof(SMatRecord);
    for (const auto& r : table)
        if (r) bytes += r->name.size();
    stats.Add(int32_t(bytes), "MaterialManager");
    return stats;
}

}  // namespace jrx
