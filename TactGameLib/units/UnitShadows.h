#pragma once
// Blob shadows: under each body part of a unit's model a flat round shadow
// fitted to the ground below the part, fading as the part rises and gone
// from 180 units up. Every unit owns one CUnitShadows with one CUnitShadow
// per body-part helper of its model ("S_" ... "0", such as "S_BODY_0"); all
// shadows share the battle's shadow model and 100 materials that differ only
// in opacity (InitShadowResources). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/core/math/Vector.h"

class TactUnit;
namespace jrx {
class CBasicModel;
class SceneNode;
}  // namespace jrx

// The battle's shadow model and materials: made once for the battle from
// "units/models/shadow1x1.txt" (material i is the model's first material
// with "mixColor" (0, 0, 0, i x 0.01)), released with it. The battle owns
// one (TactGame::GetShadowResources); without the model or a material
// manager nothing is made.
inline constexpr const char* kShadowModelFile = "units/models/shadow1x1.txt";
inline constexpr int kShadowMaterialCount = 100;

class CShadowResources {
public:
    CShadowResources();
    CShadowResources(const CShadowResources&) = delete;
    CShadowResources& operator=(const CShadowResources&) = delete;

    // Releases what an earlier Init made, then makes the model and holds a
    // reference on each material until Release.
    void Init();
    // Gives back the materials and the model; nothing made is a no-op. The
    // battle calls it when it ends: the materials need the main window.
    void Release();

    jrx::CBasicModel* GetModel() const { return model; }
    // Material i, -1 when it is missing.
    int GetMaterial(int index) const;

private:
    jrx::CBasicModel* model = nullptr;
    int materials[kShadowMaterialCount];
};

// The opacity of the shadow of a part `height` units above the fitted
// ground: 1 at or below it, fading to 0 at 180; -1 (no shadow) from 180 up.
float ShadowAlpha(float height);
// The shadow material a part `height` units above the fitted ground uses:
// 99 at or below the ground, fading to 0; -1 (no shadow) from 180 up.
int ShadowMaterialIndex(float height);

class CUnitShadow {
public:
    static constexpr float kDefaultSize = 45.0f;

    explicit CUnitShadow(TactUnit& owner) : unit(owner) {}
    // Deletes the node.
    ~CUnitShadow();
    CUnitShadow(const CUnitShadow&) = delete;
    CUnitShadow& operator=(const CUnitShadow&) = delete;

    // Follows helper `helper` of the unit's body model (`byHelper`; otherwise the
    // skeleton node of that index) with a shadow `size` wide: a new node of
    // the shadow model under the model's root node.
    void Attach(int32_t helper, float size, bool byHelper);
    // The per-frame fit: nothing for moves under 0.1 in every coordinate.
    void Update();

    jrx::SceneNode* GetNode() const { return node; }
    int32_t GetHelper() const { return helperIndex; }
    bool IsHidden() const { return hidden; }
    float GetAlpha() const { return alpha; }

private:
    void HideNode();
    bool PartPosition(jrx::SVec3& position) const;

    TactUnit& unit;
    jrx::SceneNode* node = nullptr;
    int32_t helperIndex = -1;
    float size = kDefaultSize;
    bool byHelper = true;
    jrx::SVec3 lastPosition{0.0f, 0.0f, 0.0f};
    float alpha = -1.0f;
    bool hidden = false;
};

class CUnitShadows {
public:
    explicit CUnitShadows(TactUnit& owner) : unit(owner) {}

    // One shadow per body-part helper of the model node of the unit's body
    // (the unit model's root is an empty node above it), in helper order;
    // none when the unit has no body model yet.
    void Create();
    void HideSet();
    void ShowSet();
    // Each shadow's Update, unless the set is hidden.
    void Update();

    const std::vector<std::unique_ptr<CUnitShadow>>& GetShadows() const { return shadows; }
    bool IsHidden() const { return hidden; }

    // A helper name that carries a shadow: longer than 3, "S_" ... "0".
    static bool IsShadowHelper(const char* name);

private:
    TactUnit& unit;
    std::vector<std::unique_ptr<CUnitShadow>> shadows;
    bool hidden = false;
};
