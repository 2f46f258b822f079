#pragma once
// The material manager owns every material of the program. A material is
// registered from a CMaterialDesc and from then on known by a small integer
// id (0 is the built-in "empty material", -1 none). Registration shares: a
// description equal to a registered material returns that material's id.
// Materials keep their textures as texture animations and their shader
// program as a program id; references are counted by the callers through
// AddRefMaterial and ReleaseMaterial. Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

class CMemoryStats;
class ConfigFile;

namespace jrx {

class CLoadStream;
class CSaveStream;
class TexAnimManager;

class CMaterialManager {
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
    virtual ~CMaterialManager();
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

    bool AddRefMaterial(int id);
    // At 0 references the material is removed (never id 0).
    bool ReleaseMaterial(int id);
    void ReleaseMaterialById(int id) { ReleaseMaterial(id); }
    void RemoveUnusedMaterials();
    bool PurgeLoadedMaterials();
    const std::vector<int32_t>& GetLoadedList() const { return loadedList; }

    bool IsValidMaterial(int id) const { return Record(id) != nullptr; }
    const SMatRecord* GetMaterialRecord(int id) const { return Record(id); }
    int GetRefCount(int id) const;
    int GetMaterialProgram(int id) const;
    uint32_t* GetMaterialFlags(int id);
    int GetTextureCount(int id) const;
    // The texture handle of texture `index`, -1 when missing.
    int GetTextureName(int id, int index) const;
    // 2 blended, 1 alpha-tested, 0 opaque.
    int GetTransparency(int id) const;
    int GetTextureWrap(int id, int index) const;
    int GetBlendMode(int id) const;
    bool GetAlphaTest(int id) const;
    int GetAlphaFunc(int id) const;
    float GetAlphaRef(int id) const;
    void SetColor(int id, float r, float g, float b, float a);
    void GetColor(int id, float* colour) const;
    const float* GetColorAddress(int id) const;
    void SetMaterialName(int id, const char* name);
    CTextureManager* GetTextureManager() const;
    TexAnimManager* GetTexAnimManager() const { return animations; }
    CProgramManager* GetProgramManager() const { return programs; }
    // Appends a texture (no reference taken: the caller adds one).
    bool AddTextureToMaterial(int id, TexAnimBasic* animation, int texCoordSet);
    // Draw order: 1 when a sorts first, -1 when b does, 0 when equal.
    int CompareMaterials(int a, int b) const;

    void ResumeAnimations(int id);
    void StopAnimations(int id);
    void PauseAnimations(int id);
    bool IsAnimating(int id) const;
    bool SetAnimationPosition(int id, int index, float value);
    bool SetAnimationLength(int id, int index, float value);
    bool SetAnimationLoop(int id, int index, bool value);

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
    int ReadMaterialList(CLoadStream& stream);
    int WriteMaterialList(CSaveStream& stream, std::vector<int32_t>& ids);

    // Adds "MaterialManager".
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    int GetCapacity() const { return int(table.size()); }
    const std::deque<int32_t>& GetFreeIds() const { return freeIds; }

private:
    SMatRecord* Record(int id) const;
    bool IsEqual(const SMatRecord& record, const CMaterialDesc& desc) const;
    std::unique_ptr<SMatRecord> Build(CMaterialDesc& desc, uint32_t hash);
    int Store(std::unique_ptr<SMatRecord> record);
    void Remove(int id);
    SEffectEntry* FindEntry(SMatRecord& record, int effectId) const;
    const SEffectEntry* FindEntry(const SMatRecord& record, int effectId) const;
    int TextureIndex(const SMatRecord& record, const TexAnimBasic* animation) const;
    void Relink(SMatRecord& record);
    void MarkEntriesDirty(SMatRecord& record, bool enabledOnly);
    TexAnimBasic* AnimationOf(int id, int index) const;
    int ReadMaterial(CLoadStream& stream, CMaterialDesc& desc);
    void WriteMaterial(CSaveStream& stream, const SMatRecord& record, int number);

    TexAnimManager* animations;
    CProgramManager* programs;
    std::vector<std::unique_ptr<SMatRecord>> table;
    std::array<std::unique_ptr<std::vector<int32_t>>, kBuckets> buckets;
    std::deque<int32_t> freeIds;
    std::vector<int32_t> loadedList;
    std::vector<TexAnimBasic*> samplerTextures;
    int32_t lightMapEffect = -1;
    int32_t groundBlendEffect = -1;
    TexAnimBasic* errorTexture = nullptr;
    bool markMissingCombinations = true;
};

}  // namespace jrx
