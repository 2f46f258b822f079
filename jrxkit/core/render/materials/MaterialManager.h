#pragma once
// The material manager owns every material of the program. A material is
// registered from a CMaterialDesc and from then on known by a small integer
// id (0 is the built-in "empty material", -1 none). Registration shares: a
// description equal to a registered material returns that material's id.
// Materials keep their textures as texture animations and their shader
// program as a program id; references are counted by the callers through
// AddRefMaterial and ReleaseMaterial. Draws through the material interface
// (see BasicMaterialManager.h for the defaults every unapply restores).
// Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

class CMemoryStats;
class ConfigFile;

namespace jrx {

class CGLExtensions;
class CLoadStream;
class CSaveStream;
class TexAnimManager;
struct SMaterialState;

class CMaterialManager : public CBasicMaterialManager {
public:
    static constexpr int kInitialCapacity = 500;
    static constexpr int kCapacityStep = 100;
    static constexpr int kMaxMaterials = 10000;
    static constexpr int kBuckets = 1597;

    struct SMatRecord {
        std::string name;
        std::vector<TexAnimBasic*> textures;  // one reference each
        std::vector<int32_t> texCoordSets;    // parallel to textures
        int32_t twoSided = 0;
        int32_t blendMode = 0;
        std::unique_ptr<SBlendParams> blendParams;
        bool alphaTest = false;
        int32_t alphaFunction = 0x204;
        float alphaReference = 0.5f;
        int32_t lightMapSet = -1;
        int32_t shadowTextureIndex = -1;
        std::array<float, 4> colour{1, 1, 1, 1};
        uint32_t flags = 1;
        int32_t programId = -1;
        std::vector<SEffectEntry> entries;  // sorted by effect id
        int32_t refCount = 0;
        bool unique = false;
        TexAnimManager* animations = nullptr;
        uint32_t hash = 0;
    };

    CMaterialManager(TexAnimManager* animations, CProgramManager* programs);
    ~CMaterialManager() override;
    CMaterialManager(const CMaterialManager&) = delete;
    CMaterialManager& operator=(const CMaterialManager&) = delete;

    // Normalizes and hashes the description and returns the id of an equal
    // registered material, or registers a new one (reference count 0). -1
    // when all 10,000 ids are in use.
    int AddMaterial(CMaterialDesc& desc);
    // Fills a freshly constructed description from material `id`; false for
    // an id that is not registered.
    bool GetMaterialDesc(CMaterialDesc& desc, int id) const;
    // The material without `effectId` (and without the values only it used).
    int RemoveEffectVariant(int id, int effectId);

    bool AddRefMaterial(int id) override;
    // At 0 references the material is removed (never id 0).
    // Removes a material left without references whatever the flag says.
    bool ReleaseMaterial(int id, bool deleteWhenUnused) override;
    void ReleaseMaterialById(int id) { ReleaseMaterial(id, false); }
    void RemoveUnusedMaterials() override;
    bool PurgeLoadedMaterials() override;
    const std::vector<int32_t>& GetLoadedList() const override { return loadedList; }

    bool IsValidMaterial(int id) const { return Record(id) != nullptr; }
    const SMatRecord* GetMaterialRecord(int id) const { return Record(id); }
    const void* GetMaterialRecordData(int id) const override { return Record(id); }
    int GetRefCount(int id) const;
    int GetMaterialProgram(int id) const;
    uint32_t* GetMaterialFlags(int id);
    int GetTextureCount(int id) const override;
    // The texture handle of texture `index`, -1 when missing.
    int GetTextureName(int id, int index) const override;
    // 2 blended, 1 alpha-tested, 0 opaque.
    int GetTransparency(int id) const override;
    int GetTextureWrap(int id, int index) const override;
    int GetBlendMode(int id) const override;
    bool GetAlphaTest(int id) const override;
    int GetAlphaFunc(int id) const;
    float GetAlphaRef(int id) const;
    void SetColor(int id, float r, float g, float b, float a) override;
    void GetColor(int id, float* colour) const override;
    const float* GetColorAddress(int id) const override;
    void SetMaterialName(int id, const char* name);
    CTextureManager* GetTextureManager() const override;
    TexAnimManager* GetTexAnimManager() const { return animations; }
    CProgramManager* GetProgramManager() const { return programs; }
    // Appends a texture (no reference taken: the caller adds one).
    bool AddTextureToMaterial(int id, TexAnimBasic* animation, int texCoordSet);
    // Draw order: 1 when a sorts first, -1 when b does, 0 when equal.
    int CompareMaterials(int a, int b) const;

    void ResumeAnimations(int id) override;
    void StopAnimations(int id) override;
    void PauseAnimations(int id) override;
    bool IsAnimating(int id) const override;
    bool SetAnimationPosition(int id, int index, float value) override;
    bool SetAnimationLength(int id, int index, float value) override;
    bool SetAnimationLoop(int id, int index, bool value) override;

    bool HasEffect(int id, int effectId, bool enabledOnly) const;
    // Switches effects on or off and relinks; false when one of them is not
    // carried by the material (the others still change).
    bool SetEffectsEnabled(int id, const std::vector<std::pair<int, bool>>& effects);
    bool SetAllEffectsEnabled(int id, bool enabled);
    int FindEffectParameter(int id, int effectId, int parameterIndex) const;
    void SetEffectParameter(int id, int effectId, int position, uint32_t count, uint32_t first, const void* source);
    const void* GetEffectParameterValue(int id, int effectId, int position) const;

    // Light maps, the error texture, shadow variants and quality defines.
    int GetLightMapTextureIndex(int id);
    void MarkMissingCombination(int id);
    TexAnimBasic* GetErrorTexture() const { return errorTexture; }
    int GetShadowMaterial(int id, TexAnimBasic* shadowTexture);
    // Reads "system/shaders" and "system/dyn_lights" (creating them with
    // their defaults), sets the defines and reloads the programs.
    void ApplyShaderQuality(ConfigFile& config);
    void ReloadPrograms();
    void MarkAllValuesDirty();
    void SetMarkMissingCombinations(bool value) { markMissingCombinations = value; }
    bool GetMarkMissingCombinations() const { return markMissingCombinations; }
    int GetLightMapEffect();
    int GetGroundBlendEffect();

    // The MATERIAL list format.
    int ReadMaterialList(CLoadStream& stream) override;
    int WriteMaterialList(CSaveStream& stream, std::vector<int32_t>& ids) override;

    // The material interface. The draws start the vertex-array mask at the
    // material's flags (RecordArrayMask adds 8 for optimized meshes). Apply and unapply of
    // (`id`, `drawFlags`) come in pairs; an unknown id sets nothing.
    int RecordArrayMask(int id) const override;
    void DrawWithMaterial(CDrawable& drawable, int drawFlags, int materialId, intptr_t extra) override;
    int ApplyMaterial(int id, int drawFlags, int& mask, int32_t (&unitSets)[16],
                      AttributeBindingList& attributes) override;
    void UnapplyMaterial(int id, int drawFlags) override;
    // The blend extensions the applies may use (null: none). Not owned.
    void SetExtensions(const CGLExtensions* value) { extensions = value; }

    // Adds "MaterialManager".
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    int GetCapacity() const { return int(table.size()); }
    const std::deque<int32_t>& GetFreeIds() const { return freeIds; }

private:
    SMatRecord* Record(int id) const;
    // Where the draws start the vertex-array mask: the material's flags, 1
    // for an unknown id.
    int FirstMask(int id) const;
    bool IsEqual(const SMatRecord& record, const CMaterialDesc& desc) const;
    int FindShared(const CMaterialDesc& desc, uint32_t hash) const;
    // Adds the stored material `id` to the share index or takes it out;
    // unique materials are never in it.
    void IndexShared(int id, bool add);
    void UnindexShared(const SMatRecord& record, int id);
    std::unique_ptr<SMatRecord> Build(CMaterialDesc& desc, uint32_t hash);
    int Store(std::unique_ptr<SMatRecord> record);
    void Remove(int id);
    SEffectEntry* FindEntry(SMatRecord& record, int effectId) const;
    const SEffectEntry* FindEntry(const SMatRecord& record, int effectId) const;
    int TextureIndex(const SMatRecord& record, const TexAnimBasic* animation) const;
    void Relink(SMatRecord& record);
    // Binds the textures of the entry's sampler values to the material's
    // (enabled) or gives them back (disabled).
    void SwitchSamplers(SMatRecord& record, SEffectEntry& entry, bool enabled) const;
    void MarkEntriesDirty(SMatRecord& record, bool enabledOnly);
    TexAnimBasic* AnimationOf(int id, int index) const;
    int ReadMaterial(CLoadStream& stream, CMaterialDesc& desc);
    SMaterialState StateOf(const SMatRecord& record) const;
    bool UsesShader(const SMatRecord& record) const;
    void CollectSamplers(const SMatRecord& record);
    void BindTextures(SMatRecord& record, int id, int drawFlags, int& mask, int32_t (&unitSets)[16]);
    void BindShaderTextures(const SMatRecord& record, int& mask, int32_t (&unitSets)[16]);
    void BindFixedTextures(const SMatRecord& record, int id, int& mask, int32_t (&unitSets)[16]);
    void BindOnUnit(const SMatRecord& record, int unit, int index, int32_t (&unitSets)[16]);
    void UnbindTextures(const SMatRecord& record, int id);
    void UnbindOnUnit(const SMatRecord& record, int unit, int index);
    bool LightMapRuleHolds(const SMatRecord& record, int drawFlags) const;
    void WriteMaterial(CSaveStream& stream, const SMatRecord& record, int number);

    TexAnimManager* animations;
    CProgramManager* programs;
    std::vector<std::unique_ptr<SMatRecord>> table;
    std::array<std::unique_ptr<std::vector<int32_t>>, kBuckets> buckets;
    // The shared materials again, keyed by their bucket and the fields that
    // equal materials share exactly (colour, flags, sides, blending, alpha
    // test), so a request looks at its few candidates instead of a whole
    // bucket. Kept in step with the buckets and with SetColor.
    std::unordered_multimap<uint64_t, int32_t> shareIndex;
    std::deque<int32_t> freeIds;
    std::vector<int32_t> loadedList;
    std::vector<TexAnimBasic*> samplerTextures;
    int32_t lightMapEffect = -1;
    int32_t groundBlendEffect = -1;
    TexAnimBasic* errorTexture = nullptr;
    bool markMissingCombinations = true;
    const CGLExtensions* extensions = nullptr;
};

}  // namespace jrx
