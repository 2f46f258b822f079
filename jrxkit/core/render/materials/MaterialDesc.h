#pragma once
// The value type of a material: what a caller fills and hands to the
// material manager, which registers an equal material once and shares it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/render/materials/MaterialParam.h"
#include "jrxkit/core/render/textures/TexDesc.h"
#include "jrxkit/core/render/textures/TextureKeepMode.h"

namespace jrx {

class CProgramManager;
class TexAnimManager;

class CMaterialDesc {
public:
    static constexpr int kMaxTextures = 16;

    // Texture slots take the defaults of `textureManager` (built-in ones when
    // null); `programManager` resolves SetParameter (may be null: such calls
    // are ignored).
    explicit CMaterialDesc(const CTextureManager* textureManager = nullptr, CProgramManager* programManager = nullptr);
    CMaterialDesc(const CMaterialDesc&) = delete;
    CMaterialDesc& operator=(const CMaterialDesc&) = delete;
    ~CMaterialDesc();

    // Back to the default state with the slots reset to `textureManager`.
    void Reset(const CTextureManager* textureManager);

    // Copies the animation's description into the next slot; its index, or
    // -1 when 16 slots are in use. No reference is kept.
    int AddTexture(const TexAnimBasic* animation);
    // Fills the next slot from a file (wrap: U, V and W repeat; immutable,
    // modulate); its index, or -1 when full.
    int AddTextureFile(const char* fileName, int textureFormat, bool wrap, bool mipmap, bool dontScale, bool cubeMap);
    // AddTexture, then the sampler parameter `parameterIndex` = that slot.
    int AddTextureWithParameter(int parameterIndex, const TexAnimBasic* animation);
    // A file texture for sampler `parameterIndex`, through `animations`.
    int SetTextureParameter(TexAnimManager& animations, int parameterIndex, const char* fileName, bool wrapU,
                            bool wrapV, bool wrapW, bool dontScale, bool mipmaps);
    // Sets the value of global parameter `parameterIndex` (its semantic, type
    // and count from the program manager); unknown indices are ignored.
    void SetParameter(int parameterIndex, const void* source);

    void AddEffect(int effectId, bool disabled);
    void RemoveEffect(int effectId, bool fromBothLists);
    // Sorts and de-duplicates the effect lists (enabled wins) and keeps one
    // value per parameter index, sorted.
    void Normalize();
    uint32_t ComputeHash() const;

    void SetProgramManager(CProgramManager* manager) { programManager = manager; }
    CProgramManager* GetProgramManager() const { return programManager; }

    // Texture slot `index` (0..15, unchecked) for writing; the next Reset
    // restores it. Only slots below textureCount are part of the material.
    STexDesc& Texture(int index);
    const STexDesc& Texture(int index) const { return textures[index]; }

    std::string name;
    std::vector<int32_t> texCoordSets;
    int32_t textureCount = 0;
    int32_t twoSided = 0;
    // The blend modes.
    static constexpr int32_t kBlendNone = 0;
    static constexpr int32_t kBlendDefault = 1;
    static constexpr int32_t kBlendCustom = 2;
    static constexpr int32_t kBlendScreen = 3;
    static constexpr int32_t kBlendMultiply = 4;
    int32_t blendMode = kBlendNone;
    std::unique_ptr<SBlendParams> blendParams;
    bool alphaTest = false;
    int32_t alphaFunction = 0x204;  // GL_GREATER
    float alphaReference = 0.5f;
    int32_t lightMapSet = -1;
    int32_t shadowTextureIndex = -1;
    std::array<float, 4> colour{1, 1, 1, 1};
    uint32_t flags = 1;  // bit 3 (8): vertex colours wanted
    std::vector<int32_t> enabledEffects;
    std::vector<int32_t> disabledEffects;
    std::vector<SMaterialParam> values;
    bool unique = false;

private:
    // What STexDesc::Reset fills a slot with, for one texture manager.
    struct SSlotDefaults {
        STexParams params;
        bool mipmaps = true;
        int32_t keepMode = kmImmutable;  // ETextureKeepMode
        bool operator==(const SSlotDefaults&) const = default;
    };
    static SSlotDefaults SlotDefaultsOf(const CTextureManager* textureManager);

    std::array<STexDesc, kMaxTextures> textures;
    // Slots at or above writtenSlots have not been handed out for writing
    // since the last Reset, so they still hold slotDefaults' reset state.
    int32_t writtenSlots = kMaxTextures;
    SSlotDefaults slotDefaults;
    CProgramManager* programManager;
};

}  // namespace jrx
