/*
 * Builds a material description, brings it into canonical form and hashes it. The adding calls
 * claim texture slots in order through the writable Texture accessor, which records how far slots
 * have been handed out so that Reset can skip the untouched ones. Parameter values and effect ids
 * collect in plain vectors, which callers can also fill directly, so duplicates are possible until
 * Normalize has run. ComputeHash reads the fields as they stand and is affected by repeated effect
 * ids, so Normalize belongs before it.
 */
#include "jrxkit/core/render/materials/MaterialDesc.h"

#include <algorithm>
#include <cmath>

#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"

namespace jrx {

namespace {

// The hash forms some of its sums in double precision; values that cannot
// be converted leave the key as it was.
uint32_t Truncate(double sum, uint32_t fallback)
{
    // Casting NaN, an infinity or a value outside int64_t is undefined behaviour; 9.2e18 lies just
    // below 2^63. Negative sums pass and wrap modulo 2^32, so -1.0 gives 0xFFFFFFFF.
    if (!std::isfinite(sum) || std::fabs(sum) >= 9.2e18) return fallback;
    return uint32_t(int64_t(sum));
}

void Remove(std::vector<int32_t>& list, int32_t id)
{
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

void SortUnique(std::vector<int32_t>& list)
{
    // std::unique drops only neighbouring equals, so the sort has to come first: {3, 1, 3} becomes
    // {1, 3}.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace

CMaterialDesc::CMaterialDesc(const CTextureManager* textureManager, CProgramManager* programManager)
    : programManager(programManager)
{
    // writtenSlots starts at kMaxTextures, so this first Reset visits all 16 slots whatever the
    // defaults are.
    Reset(textureManager);
}

CMaterialDesc::~CMaterialDesc() = default;

CMaterialDesc::SSlotDefaults CMaterialDesc::SlotDefaultsOf(const CTextureManager* textureManager)
{
    SSlotDefaults d;
    if (!textureManager) return d;
    d.params = textureManager->GetDefaultParams();
    d.mipmaps = textureManager->GetDefaultMipmaps();
    d.keepMode = textureManager->GetDefaultKeepMode();
    return d;
}

STexDesc& CMaterialDesc::Texture(int index)
{
    // Raised before the reference leaves, because writes made through it cannot be observed.
    // Texture(5) on a fresh description gives 6, so the next Reset restores slots 0 to 5.
    writtenSlots = std::max(writtenSlots, index + 1);
    return textures[index];
}

// programManager is left in place, so a reset description still resolves SetParameter.
void CMaterialDesc::Reset(const CTextureManager* textureManager)
{
    name.clear();
    // Resetting all 16 slots dominated a registration; slots never handed out
    // since the last Reset already hold the reset state, unless the defaults
    // have changed since.
    const SSlotDefaults defaults = SlotDefaultsOf(textureManager);
    // With three slots written and equal defaults only slots 0 to 2 are reset. Changed defaults
    // force all 16, since untouched slots still hold the old ones.
    const int dirty = defaults == slotDefaults ? std::min(writtenSlots, int32_t(kMaxTextures)) : kMaxTextures;
    for (int i = 0; i < dirty; ++i) textures[i].Reset(textureManager);
    writtenSlots = 0;
    slotDefaults = defaults;
    textureCount = 0;
    texCoordSets.clear();
    twoSided = 0;
    blendMode = 0;
    blendParams.reset();
    alphaTest = false;
    alphaFunction = 0x204;
    alphaReference = 0.5f;
    lightMapSet = -1;
    shadowTextureIndex = -1;
    colour = {1, 1, 1, 1};
    flags = 1;
    enabledEffects.clear();
    disabledEffects.clear();
    values.clear();
    unique = false;
}

int CMaterialDesc::AddTexture(const TexAnimBasic* animation)
{
    // Texture does not check its index, so the limit is tested first. With 15 slots used the call
    // fills slot 15 and returns 15; the next one returns -1.
    if (textureCount >= kMaxTextures || !animation) return -1;
    animation->CopyDesc(&Texture(textureCount));
    return textureCount++;
}

int CMaterialDesc::AddTextureFile(const char* fileName, int textureFormat, bool wrap, bool mipmap, bool dontScale,
                                  bool cubeMap)
{
    if (textureCount >= kMaxTextures) return -1;
    STexDesc& slot = Texture(textureCount);
    slot.fileName = fileName ? fileName : "";
    slot.textureFormat = textureFormat;
    slot.wrapS = slot.wrapT = slot.wrapR = wrap ? 1 : 0;
    slot.mipmaps = mipmap;
    // As a description read from a file: no mipmap filter without mipmaps, so
    // a written material reads back equal.
    if (!mipmap && slot.minFilter >= 2 && slot.minFilter <= 5) slot.minFilter = 1;
    slot.dontScale = dontScale;
    slot.cubeMap = cubeMap;
    slot.keepMode = kmImmutable;
    slot.envMode = 1;
    return textureCount++;
}

int CMaterialDesc::AddTextureWithParameter(int parameterIndex, const TexAnimBasic* animation)
{
    const int slot = AddTexture(animation);
    // A sampler's value is its slot number. When no slot was claimed, the parameter keeps whatever
    // value it had.
    if (slot >= 0) SetParameter(parameterIndex, &slot);
    return slot;
}

int CMaterialDesc::SetTextureParameter(TexAnimManager& animations, int parameterIndex, const char* fileName, bool wrapU,
                                       bool wrapV, bool wrapW, bool dontScale, bool mipmaps)
{
    TexAnimBasic* animation = animations.GetAnimation(fileName, wrapU, wrapV, wrapW, dontScale, mipmaps);
    if (!animation) return -1;
    const int slot = AddTextureWithParameter(parameterIndex, animation);
    // The reference is given back whether or not a slot was free; the slot holds a copied
    // description and does not need the animation.
    animations.ReleaseAnimation(&animation);
    return slot;
}

void CMaterialDesc::SetParameter(int parameterIndex, const void* source)
{
    const CProgramManager::SParameter* p = programManager ? programManager->GetParameter(parameterIndex) : nullptr;
    if (!p) return;
    // An existing value is updated in place, so repeated calls for one index do not add entries.
    for (SMaterialParam& v : values) {
        if (v.parameterIndex != parameterIndex) continue;
        v.SetIfChanged(parameterIndex, p->semantic, p->type, uint32_t(p->count), source);
        return;
    }
    values.emplace_back();
    values.back().Set(parameterIndex, p->semantic, p->type, uint32_t(p->count), source);
}

void CMaterialDesc::AddEffect(int effectId, bool disabled)
{
    // Adding to one list takes the id out of the other: enabling effect 7 and then disabling it
    // leaves 7 only in disabledEffects.
    std::vector<int32_t>& from = disabled ? enabledEffects : disabledEffects;
    std::vector<int32_t>& to = disabled ? disabledEffects : enabledEffects;
    Remove(from, effectId);
    if (std::find(to.begin(), to.end(), effectId) == to.end()) to.push_back(effectId);
}

void CMaterialDesc::RemoveEffect(int effectId, bool fromBothLists)
{
    Remove(enabledEffects, effectId);
    if (fromBothLists) Remove(disabledEffects, effectId);
}

void CMaterialDesc::Normalize()
{
    SortUnique(enabledEffects);
    SortUnique(disabledEffects);
    // binary_search needs enabledEffects sorted, so this must follow SortUnique. Enabled {2, 5}
    // and disabled {5, 9} leave disabled {9}.
    disabledEffects.erase(
        std::remove_if(
            disabledEffects.begin(), disabledEffects.end(),
            [this](int32_t id) { return std::binary_search(enabledEffects.begin(), enabledEffects.end(), id); }),
        disabledEffects.end());
    const auto byIndex = [](const SMaterialParam& a, const SMaterialParam& b) {
        return a.parameterIndex < b.parameterIndex;
    };
    // Mostly already in order; a stable sort would take its buffer anyway.
    if (!std::is_sorted(values.begin(), values.end(), byIndex)) std::stable_sort(values.begin(), values.end(), byIndex);
    // unique keeps the first of each run, and the stable sort keeps insertion order within a run,
    // so the earliest value of a duplicated index survives.
    values.erase(std::unique(values.begin(), values.end(),
                             [](const SMaterialParam& a, const SMaterialParam& b) {
                                 return a.parameterIndex == b.parameterIndex;
                             }),
                 values.end());
}

// Name, colour, flags, coordinate sets, light-map set and parameter values do not enter the sum.
// Equal hashes therefore narrow a search but do not prove two materials equal.
uint32_t CMaterialDesc::ComputeHash() const
{
    uint32_t h = 0;
    for (int i = 0; i < textureCount && i < kMaxTextures; ++i) h += textures[i].ComputeHash();
    h += uint32_t(twoSided) + 2u * uint32_t(blendMode);
    if (blendParams) {
        const SBlendParams& b = *blendParams;
        // The colour factors are 255 times 2^24, 2^16, 2^8 and 1, so a component of 1.0 adds a
        // full byte at its own position. The sum can exceed 32 bits, hence the double and
        // Truncate.
        const double s = double(uint32_t(b.destinationAlpha) << 16) + double(uint32_t(b.sourceAlpha) << 16) +
                         double(uint32_t(b.equation) * 32000u) + double(b.colour[3]) * 4278190080.0 +
                         double(b.colour[2]) * 16711680.0 + double(b.colour[1]) * 65280.0 +
                         double(b.colour[0]) * 255.0 + double(uint32_t(b.destinationRGB)) +
                         double(uint32_t(b.sourceRGB)) + double(h);
        h = Truncate(s, h);
    }
    h = h + 10u * uint32_t(alphaTest) + 20u * uint32_t(alphaFunction);
    h = Truncate(double(h) + double(alphaReference) * 163200000.0, h);
    // The separate weights and the shift tell enabled from disabled: id 3 adds 51 << 16 when
    // enabled but 21 when disabled.
    uint32_t e = 0, d = 0;
    for (int32_t id : enabledEffects) e += 17u * uint32_t(id);
    for (int32_t id : disabledEffects) d += 7u * uint32_t(id);
    return h + (e << 16) + d;
}

}  // namespace jrx
