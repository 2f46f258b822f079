#pragma once
// jrx::CNullMaterialManager: a material interface that holds no materials.
// Every query answers "none" (false, 0, -1 for texture names, null), every
// action does nothing, lists read and write nothing (-1), and materials draw
// without any state. Managers that carry only part of the interface derive
// from it and override what they hold.
#include <vector>

#include "jrxkit/core/draw/BasicMaterialManager.h"

namespace jrx {

class CNullMaterialManager : public CBasicMaterialManager {
public:
    int ReadMaterialList(CLoadStream&) override { return -1; }
    int WriteMaterialList(CSaveStream&, std::vector<int32_t>&) override { return -1; }
    const void* GetMaterialRecordData(int) const override { return nullptr; }
    bool ReleaseMaterial(int, bool) override { return false; }
    bool AddRefMaterial(int) override { return false; }
    const std::vector<int32_t>& GetLoadedList() const override { return noMaterials; }
    bool PurgeLoadedMaterials() override { return false; }
    CTextureManager* GetTextureManager() const override { return nullptr; }

    int ApplyMaterial(int, int, int&, int32_t (&)[16], AttributeBindingList&) override { return 0; }
    void UnapplyMaterial(int, int) override {}

    void ResumeAnimations(int) override {}
    void StopAnimations(int) override {}
    void PauseAnimations(int) override {}
    bool IsAnimating(int) const override { return false; }
    bool SetAnimationPosition(int, int, float) override { return false; }
    bool SetAnimationLength(int, int, float) override { return false; }
    bool SetAnimationLoop(int, int, bool) override { return false; }
    int GetTextureCount(int) const override { return 0; }
    int GetTextureName(int, int) const override { return -1; }
    int GetTransparency(int) const override { return 0; }
    int GetTextureWrap(int, int) const override { return 0; }
    int GetBlendMode(int) const override { return 0; }
    bool GetAlphaTest(int) const override { return false; }
    void SetColor(int, float, float, float, float) override {}
    const float* GetColorAddress(int) const override { return nullptr; }
    void GetColor(int, float*) const override {}
    void RemoveUnusedMaterials() override {}

private:
    const std::vector<int32_t> noMaterials{};
};

}  // namespace jrx
