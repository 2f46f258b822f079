#pragma once
// VyxUScene: the scene of every 3D view of the game (globe, base, battle and
// the model views of windows), each owned through a SceneObject. It is the
// physics scene with:
// - the eleven render targets shared by all game scenes
//   (SceneRenderTargets.h), made with the first scene, freed with the last;
// - the plain frame (RenderFrame) and the target clear of the strategic
//   windows (ClearSceneTarget);
// - material remapping: a material function (old id -> id to draw instead)
//   applied to the model leaves, the optimized meshes and the static
//   surfaces, with which vision modes, shadow passes and the debug switch
//   change a scene (SceneMaterialRemap.cpp);
// - the debug effect switch of the effect "debug" (DebugEffectSwitch.cpp);
// - the 3D interface materials: ten colour slots in two variants
//   (Gui3dMaterials.cpp);
// - the post-processed and shadowed frames of the battle scene: the choice
//   by post-processing mode is here, their passes are the post-processing
//   and shadow subsystem's (ScenePostProcessing.cpp of services/ stands in
//   for them with the plain frame);
// - the game particle manager and the star sky box, each made on first
//   request and deleted with the scene; the particle manager is stepped by
//   the per-frame update.
// The scene takes the texture, texture-animation, program and material
// managers of the application's main window when it is constructed; that
// window is the one its frames draw into and come back to. Main thread
// only, with the main window's context current.
#include <cstdint>
#include <functional>
#include <memory>

#include "anim/collision/PhysicsScene.h"
#include "jrxkit/core/math/Vector.h"

class BasicOglWnd;
class CGameParticleManager;
class CStarSkyBox;

namespace jrx {
class CMaterialManager;
class CProgramManager;
class CTextureManager;
class SceneNode;
class TexAnimManager;
}  // namespace jrx

// Old material id -> the id to draw instead (equal: keep).
using MaterialFunction = std::function<int(int)>;

class VyxUScene : public PhysicsScene {
public:
    static constexpr int kDebugSwitchSize = 16;
    static constexpr int kGui3dSlots = 10;
    // Post-processing modes.
    enum EPostProcessing { kNoPostProcessing = 0, kSmartGamma = 2, kStereoA = 3, kStereoB = 4 };

    // `screenWidth` (the options' screen width) chooses the targets' width
    // when this is the first living game scene.
    explicit VyxUScene(int screenWidth);
    // Deletes the particle manager and the star sky box, releases the 3D
    // interface and post-processing materials when made; the last living
    // game scene frees the render targets.
    ~VyxUScene() override;

    // The physics scene's rows, then the scene's own bytes as "VyxUScene".
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // The per-frame update: the engine's choice of the dynamic lights for
    // the current camera, then, when a particle manager exists, its step
    // with the program manager's time clock and game time.
    void UpdateDynamicLights() override;

    // --- helpers owned by the scene -----------------------------------------------------
    // Made for this scene on the first call; the same object afterwards.
    CGameParticleManager* GetParticleManager();
    CStarSkyBox* GetStarSkyBox();

    // --- frames ---------------------------------------------------------------------
    // The plain frame of pass 0 into the main window, without clearing:
    // camera, culling (SetNodePassBit), queues, the dynamic lights, layers
    // 0 to 255, the debug overlays and statistics, the end of the frame.
    // The viewport and both matrices are as before afterwards.
    void RenderFrame();
    // Clears "RT_A" (colour 0 on all four channels, depth 1, stencil 0) and
    // makes the main window current again.
    void ClearSceneTarget();
    // The battle scene's frame in the normal vision modes: with a mode
    // other than none the post-processing materials are made first; the
    // smart-gamma refresh may switch between none and smart gamma; then the
    // smart-gamma frame (mode 2), the stereo frame (3, 4) or the plain one.
    void RenderPostProcessedFrame();
    // The frame with screen-space shadows.
    void RenderShadowedFrame();
    int GetPostProcessingMode() const { return postProcessingMode; }
    void SetPostProcessingMode(int mode) { postProcessingMode = mode; }

    // --- post-processing (the post-processing subsystem) -----------------------------
    // Makes the post-processing materials once.
    void CreatePostProcessing();
    // Releases them when made.
    void ReleasePostProcessing();
    bool IsPostProcessingCreated() const { return postProcessingCreated; }
    // Follows the "smart_gamma" option: may switch the mode between none
    // and smart gamma.
    void RefreshSmartGamma();
    void RenderSmartGammaFrame();
    void RenderStereoFrame();

    // --- material remapping (SceneMaterialRemap.cpp) --------------------------------------
    // Applies `fn` to the full material (id >= 0) of a model leaf (kind 0xa)
    // without FLAGS 0x20; sets the result when it differs. Other nodes are
    // left alone.
    static void RemapNodeMaterial(jrx::SceneNode* node, const MaterialFunction& fn);
    // RemapNodeMaterial over the whole tree; then every optimized mesh
    // record with a material id of at least 1 (moved to the group of its new
    // material, the draw order rebuilt) and every static surface record with
    // one. `fn` is called once per leaf and record.
    void RemapMaterials(const MaterialFunction& fn);

    // --- debug effect switch (DebugEffectSwitch.cpp) ---------------------------------------
    // Index 0 to 15 shows debug view `index`, 16 switches them off; other
    // values change nothing. Every model leaf that is not excluded and every
    // optimized and static-surface material of id >= 1 gets the effect
    // "debug" (a registered variant where its material lacks it) with
    // "dbSwitch" set to 1 at `index`, 0 elsewhere. Nothing without the
    // effect in the program lists.
    void SetDebugEffectMode(int index);
    // A registered variant of `material` with "debug" enabled and the
    // texture "Scenes/Textures/debug.dds" bound to "dbTex"; -1 when the
    // material is unknown.
    int MakeDebugMaterial(int material);

    // --- 3D interface materials (Gui3dMaterials.cpp) ---------------------------------------
    // Makes the twenty materials once: index s (0-9) is colour slot s with
    // the over-effect, s + 10 its plain variant.
    void CreateGui3dMaterials();
    // The material of `slot` (-1 means 8) with or without the over-effect,
    // made on first use; -1 for a slot outside -1 to 9.
    int GetGui3dMaterial(int slot, bool withOver);
    // Switches "gui3dHilight" on both variants of `slot` (-1 means 8) and
    // "gui3dOver" on the over variant only (always off on the plain one);
    // keeps `highlight` as the slot's state. -1 and nothing for a slot
    // outside -1 to 9, else 0.
    int SetGui3dHighlight(int slot, bool highlight, bool over);
    bool GetGui3dHighlightState(int slot) const;
    // Drops the scene's reference to each of the twenty materials.
    void ReleaseGui3dMaterials();

    // --- fields -------------------------------------------------------------------------
    BasicOglWnd* GetMainWindow() const { return mainWindow; }
    jrx::CMaterialManager* GetMaterialManager() const { return materials; }
    jrx::CProgramManager* GetProgramManager() const { return programs; }
    int GetDebugEffectId() const { return debugEffect; }

private:
    struct SGui3dBlock {
        int materials[2 * kGui3dSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        jrx::SVec4 basicColours[kGui3dSlots] = {};
        jrx::SVec4 highlightColours[kGui3dSlots] = {};
        uint8_t highlightStates[kGui3dSlots] = {};
    };

    void FillGui3dColours();
    int MakeGui3dMaterial(int slot);
    int DebugVariant(int material);
    void SetDebugSwitch(int material, const float (&values)[kDebugSwitchSize]);
    void RemapRecords(const MaterialFunction& fn);

    int postProcessingMode = kNoPostProcessing;
    SGui3dBlock gui3d;
    bool gui3dCreated = false;
    BasicOglWnd* mainWindow = nullptr;
    jrx::CTextureManager* textures = nullptr;
    jrx::TexAnimManager* texAnims = nullptr;
    jrx::CProgramManager* programs = nullptr;
    jrx::CMaterialManager* materials = nullptr;
    bool postProcessingCreated = false;
    std::unique_ptr<CGameParticleManager> particleManager;
    std::unique_ptr<CStarSkyBox> starSkyBox;
    int debugEffect = -1;
    int debugSwitchParameter = -1;
    int debugTextureParameter = -1;
};
