#pragma once
// Stand-in for the models' dummy material manager until the models exist:
// the material interface for models loaded without full materials. A
// material here is one optional texture; ids are negative (slot = -id - 2).
// Apply binds the texture through the texture manager on the current unit
// and asks for normals and texture-coordinate set 0; unapply unbinds it.
// Every other operation does nothing. Main thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/core/draw/BasicMaterialManager.h"

namespace jrx {

class CDummyMaterialManager : public CBasicMaterialManager {
public:
    // `textures` is borrowed and may be null (nothing is bound then).
    explicit CDummyMaterialManager(CTextureManager* textures) : textures(textures) {}

    // Registers a material showing texture handle `texture` (-1 none); its id.
    int AddMaterial(int texture);

    int ApplyMaterial(int id, int drawFlags, int& mask, int32_t (&unitSets)[16],
                      AttributeBindingList& attributes) override;
    void UnapplyMaterial(int id, int drawFlags) override;

    // The material list format of the models is not read here: -1.
    int ReadMaterialList(CLoadStream&) override { return -1; }
    int WriteMaterialList(CSaveStream&, std::vector<int32_t>&) override { return -1; }
    const void* GetMaterialRecordData(int id) const override;
    bool ReleaseMaterial(int) override { return false; }
    bool AddRefMaterial(int) override { return false; }
    const std::vector<int32_t>& GetLoadedList() const override { return loaded; }
    bool PurgeLoadedMaterials() override { return false; }
    CTextureManager* GetTextureManager() const override { return textures; }
    void ResumeAnimations(int) override {}
    void StopAnimations(int) override {}
    void PauseAnimations(int) override {}
    bool IsAnimating(int) const override { return false; }
    bool SetAnimationPosition(int, int, float) override { return false; }
    bool SetAnimationLength(int, int, float) override { return false; }
    bool SetAnimationLoop(int, int, bool) override { return false; }
    int GetTextureCount(int id) const override;
    int GetTextureName(int id, int index) const override;
    int GetTransparency(int) const override { return 0; }
    int GetTextureWrap(int, int) const override { return 0; }
    int GetBlendMode(int) const override { return 0; }
    bool GetAlphaTest(int) const override { return false; }
    void SetColor(int, float, float, float, float) override {}
    const float* GetColorAddress(int) const override { return nullptr; }
    void GetColor(int, float*) const override {}
    void RemoveUnusedMaterials() override {}

private:
    // The texture handle of material `id`, -1 for none or an unknown id.
    int TextureOf(int id) const;

    CTextureManager* textures;
    std::vector<int32_t> materials;  // texture handle per slot
    std::vector<int32_t> loaded;
};

}  // namespace jrx
