// The material manager's side of the material interface: program, samplers,
// texture units and the light-map rule. Culling, colour, blending and alpha
// test are the shared fixed-function state of MaterialState.
#include "jrxkit/core/draw/MaterialState.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"

namespace jrx {

namespace {

// The vertex-array mask bit of texture-coordinate sets 0 to 3.
int SetBit(int set)
{
    // A set outside 0 to 3, -1 included, yields 0, which changes nothing when ORed into a mask and
    // which BindShaderTextures takes as no usable set.
    static const int bits[4] = {2, 0x10, 0x20, 0x40};
    return set >= 0 && set < 4 ? bits[set] : 0;
}

// Each distinct set once, in order of first occurrence, the rest -1: a
// program reads its coordinate sets from consecutive units.
void CompactUnitSets(int32_t (&unitSets)[16])
{
    // For example {2, -1, 0, 2, -1, ...} becomes {2, 0, -1, ...}.
    int32_t compact[16];
    int used = 0;
    for (int32_t set : unitSets) {
        if (set < 0) continue;
        bool seen = false;
        for (int i = 0; i < used; ++i) seen = seen || compact[i] == set;
        if (!seen) compact[used++] = set;
    }
    for (int i = 0; i < 16; ++i) unitSets[i] = i < used ? compact[i] : -1;
}

}  // namespace

// Blend modes 0 and 1, and mode 2 without parameters, keep the equation and factors that
// SMaterialState starts with.
SMaterialState CMaterialManager::StateOf(const SMatRecord& r) const
{
    SMaterialState s;
    s.twoSided = r.twoSided;
    s.blendMode = r.blendMode;
    if (r.blendMode == 2 && r.blendParams) {
        const SBlendParams& b = *r.blendParams;
        s.blendEquation = b.equation;
        s.sourceRGB = b.sourceRGB;
        s.destinationRGB = b.destinationRGB;
        s.sourceAlpha = b.sourceAlpha;
        s.destinationAlpha = b.destinationAlpha;
        for (int i = 0; i < 4; ++i) s.blendColour[i] = b.colour[i];
    } else if (r.blendMode == 3) {
        // Under an additive equation this gives source * (1 - destination) + destination: 0.5 over
        // 0.5 becomes 0.75.
        s.sourceRGB = s.sourceAlpha = GL_ONE_MINUS_DST_COLOR;
        s.destinationRGB = s.destinationAlpha = GL_ONE;
    } else if (r.blendMode == 4) {
        // Under an additive equation this gives source * destination: 0.5 over 0.5 becomes 0.25.
        s.sourceRGB = s.sourceAlpha = GL_DST_COLOR;
        s.destinationRGB = s.destinationAlpha = GL_ZERO;
    }
    s.alphaTest = r.alphaTest;
    s.alphaFunction = r.alphaFunction;
    s.alphaReference = r.alphaReference;
    for (int i = 0; i < 4; ++i) s.colour[i] = r.colour[i];
    s.textureCount = int32_t(r.textures.size());
    return s;
}

// A fallback program counts as no program for everything the apply does.
bool CMaterialManager::UsesShader(const SMatRecord& r) const
{
    return programs && programs->IsShaderProgram(r.programId) && !programs->IsFallbackProgram(r.programId);
}

// Refills the member samplerTextures, where the position of a texture is also its texture unit.
// Elements without a bound texture take no position, so later ones move up. Binding and unbinding
// both rely on the same walk over entries, values and elements giving the same units.
void CMaterialManager::CollectSamplers(const SMatRecord& r)
{
    samplerTextures.clear();
    if (programs && programs->IsFallbackProgram(r.programId)) return;
    for (const SEffectEntry& entry : r.entries) {
        if (!entry.enabled) continue;
        for (const SMaterialParam& value : entry.values) {
            if (!value.IsSampler()) continue;
            for (uint32_t element = 0; element < value.count; ++element)
                if (TexAnimBasic* t = value.GetBoundTexture(element)) samplerTextures.push_back(t);
        }
    }
}

// Callers combine this with flag 0x40: a material with a light-map set loses texturing under 0x40
// but keeps it under 0x44, because bit 4 suspends the rule.
bool CMaterialManager::LightMapRuleHolds(const SMatRecord& r, int drawFlags) const
{
    return r.lightMapSet != -1 && (drawFlags & 4) == 0;
}

// An unknown id gives 1, the same value as the default flags of a description.
int CMaterialManager::FirstMask(int id) const
{
    const SMatRecord* r = Record(id);
    return r ? int(r->flags) : 1;
}

int CMaterialManager::RecordArrayMask(int id) const { return FirstMask(id) | 8; }

void CMaterialManager::DrawWithMaterial(CDrawable& drawable, int drawFlags, int materialId, intptr_t extra)
{
    DrawDrawableFrom(FirstMask(materialId), drawable, drawFlags, materialId, extra);
}

// Returns 0 for an unknown id too, leaving mask, unitSets and attributes untouched.
// UnapplyMaterial works out from the id and drawFlags what to undo, so it needs the same pair that
// was passed here.
int CMaterialManager::ApplyMaterial(int id, int drawFlags, int& mask, int32_t (&unitSets)[16],
                                    AttributeBindingList& attributes)
{
    SMatRecord* r = Record(id);
    if (!r) return 0;
    // The error texture goes in before the state is taken, so the texturing
    // switch sees the texture count the binding will use.
    if (programs && programs->IsFallbackProgram(r->programId) && markMissingCombinations) MarkMissingCombination(id);
    const SMaterialState state = StateOf(*r);
    ApplyMaterialState(state, drawFlags, mask);
    // Has to run before ApplyProgram and BindTextures, which both read samplerTextures.
    CollectSamplers(*r);
    const bool shader = UsesShader(*r);
    // Flag 0x800 leaves out only the program; the textures are still bound to the units a shader
    // would use.
    if (!(drawFlags & 0x800) && shader) programs->ApplyProgram(r->programId, &attributes, r->entries, samplerTextures);
    BindTextures(*r, id, drawFlags, mask, unitSets);
    ApplyMaterialBlending(state, extensions);
    return 0;
}

void CMaterialManager::BindTextures(SMatRecord& r, int id, int drawFlags, int& mask, int32_t (&unitSets)[16])
{
    const bool lightMapRule = LightMapRuleHolds(r, drawFlags);
    // Must come before the binders, because a coordinate-set number can exceed the texture count:
    // one texture using set 3 makes the shader path write unitSets[3].
    for (size_t unit = r.textures.size(); unit < 16; ++unit) unitSets[unit] = -1;
    const bool shader = UsesShader(r);
    if (shader)
        BindShaderTextures(r, mask, unitSets);
    else if (r.textures.empty())
        glDisable(GL_TEXTURE_2D);
    else
        BindFixedTextures(r, id, mask, unitSets);
    if (lightMapRule && (drawFlags & 0x40)) glDisable(GL_TEXTURE_2D);
    // Only the shader path is compacted. On the fixed path entry n describes unit n, so closing
    // gaps there would give units the wrong coordinates.
    if (shader) CompactUnitSets(unitSets);
}

void CMaterialManager::BindShaderTextures(const SMatRecord& r, int& mask, int32_t (&unitSets)[16])
{
    // With more samplers than coordinate sets nothing is bound, for example three samplers against
    // two sets.
    if (samplerTextures.size() > r.texCoordSets.size() || !animations) return;
    for (size_t i = 0; i < samplerTextures.size(); ++i) {
        glActiveTextureARB(GLenum(GL_TEXTURE0 + i));
        animations->ApplyTextureState(samplerTextures[i]);
        // A sampler that is not one of the material's textures has no
        // coordinate set: it is bound but asks for no array.
        const int index = TextureIndex(r, samplerTextures[i]);
        if (index < 0 || size_t(index) >= r.texCoordSets.size()) continue;
        const int set = r.texCoordSets[index];
        if (SetBit(set) == 0) continue;
        mask |= SetBit(set);
        // Indexed by set, not by unit, so samplers sharing a set write the same entry. A lone set
        // 1 stored at index 1 is moved to index 0 by CompactUnitSets.
        unitSets[set] = set;
    }
}

// Stores coordinate set 0 for the unit; a caller needing another set overwrites the entry
// afterwards. Ends on unit 0, which the unqualified texture calls elsewhere count on. The caller
// must have checked animations and the index.
void CMaterialManager::BindOnUnit(const SMatRecord& r, int unit, int index, int32_t (&unitSets)[16])
{
    glActiveTextureARB(GLenum(GL_TEXTURE0 + unit));
    glEnable(GL_TEXTURE_2D);
    animations->ApplyTexture(r.textures[index]);
    glActiveTextureARB(GL_TEXTURE0);
    unitSets[unit] = 0;
}

// Needs at least one texture, which BindTextures has checked, and one coordinate set. The first
// texture goes to whichever unit is active.
void CMaterialManager::BindFixedTextures(const SMatRecord& r, int id, int& mask, int32_t (&unitSets)[16])
{
    if (!animations) return;
    animations->ApplyTexture(r.textures[0]);
    unitSets[0] = r.texCoordSets[0];
    mask |= SetBit(r.texCoordSets[0]);
    // An error texture in second place takes unit 1 and ends the binding, so neither ground
    // blending nor the light map is considered.
    if (r.textures.size() == 2 && errorTexture && r.textures[1] == errorTexture) {
        BindOnUnit(r, 1, 1, unitSets);
        return;
    }
    const bool ground = HasEffect(id, GetGroundBlendEffect(), true);
    if (ground && r.textures.size() > 1) BindOnUnit(r, 1, 1, unitSets);
    const int lightMap = HasEffect(id, GetLightMapEffect(), true) ? GetLightMapTextureIndex(id) : -1;
    if (lightMap < 0 || lightMap > 15) return;
    // Ground blending claims unit 1 for the second texture, which pushes the light map to unit 2.
    const int unit = ground ? 2 : 1;
    BindOnUnit(r, unit, lightMap, unitSets);
    unitSets[unit] = r.texCoordSets[lightMap];
    mask |= SetBit(r.texCoordSets[lightMap]);
}

void CMaterialManager::UnapplyMaterial(int id, int drawFlags)
{
    SMatRecord* r = Record(id);
    if (!r) return;
    // Same condition as in ApplyMaterial, so a program is unbound only where one would have been
    // applied.
    if (!(drawFlags & 0x800) && UsesShader(*r)) programs->UnbindProgram(r->programId);
    const SMaterialState state = StateOf(*r);
    // The shared state restore re-enables texturing under flag 2 or without
    // textures. Texturing switched off by the light-map rule has to come
    // back too, and units bound under flag 2 are released as well: either
    // would otherwise leak into the next draw.
    if (LightMapRuleHolds(*r, drawFlags) && (drawFlags & 0x40)) glEnable(GL_TEXTURE_2D);
    if (!r->textures.empty()) {
        // samplerTextures is shared by all materials and may hold another one's list by now, so it
        // is rebuilt for this record before unbinding.
        CollectSamplers(*r);
        UnbindTextures(*r, id);
    }
    // Leaves no texture pointers behind once the draw is over.
    samplerTextures.clear();
    UnapplyMaterialState(state, drawFlags, extensions);
}

// Counterpart of BindOnUnit: the texture is released while its unit is still active, then
// texturing is disabled there and unit 0 is selected again.
void CMaterialManager::UnbindOnUnit(const SMatRecord& r, int unit, int index)
{
    glActiveTextureARB(GLenum(GL_TEXTURE0 + unit));
    animations->UnapplyTexture(r.textures[index]);
    glDisable(GL_TEXTURE_2D);
    glActiveTextureARB(GL_TEXTURE0);
}

void CMaterialManager::UnbindTextures(const SMatRecord& r, int id)
{
    if (!animations) return;
    if (UsesShader(r)) {
        for (size_t i = 0; i < samplerTextures.size(); ++i) {
            glActiveTextureARB(GLenum(GL_TEXTURE0 + i));
            animations->UnapplyTexture(samplerTextures[i]);
        }
        glActiveTextureARB(GL_TEXTURE0);
        return;
    }
    animations->UnapplyTexture(r.textures[0]);
    // This branch and the unit choice below must mirror BindFixedTextures; a mismatch would leave
    // a texture enabled on a unit for later draws.
    if (r.textures.size() == 2 && errorTexture && r.textures[1] == errorTexture) {
        UnbindOnUnit(r, 1, 1);
        return;
    }
    const bool ground = HasEffect(id, GetGroundBlendEffect(), true);
    if (ground && r.textures.size() > 1) UnbindOnUnit(r, 1, 1);
    const int lightMap = HasEffect(id, GetLightMapEffect(), true) ? GetLightMapTextureIndex(id) : -1;
    if (lightMap >= 0 && lightMap <= 15) UnbindOnUnit(r, ground ? 2 : 1, lightMap);
}

}  // namespace jrx
