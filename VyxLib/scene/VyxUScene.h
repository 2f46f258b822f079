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
// - the post-processed frames of the battle scene: the choice by
//   post-processing mode here, the smart-gamma and stereo chains
//   (PostProcessing.cpp, with the materials of PostProcessMaterials.cpp);
// - the nine vision modes: the effect switches and material functions
//   (VisionModes.h) and their frames (VisionFrames.cpp);
// - the frame with screen-space shadows (ScreenShadows.cpp);
// - the tactical sky-box lighting and the per-map tuning of the smart-gamma
//   composition (SkyBoxLighting.cpp, MapLightTweaks.h);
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
#include "tvk/strings/String.h"

class BasicOglWnd;
class CGameParticleManager;
class CStarSkyBox;

namespace jrx {
class CMaterialManager;
struct SClearDesc;
class CProgramManager;
class CTextureManager;
class SceneNode;
class TexAnimManager;
}  // namespace jrx

// Old material id -> the id to draw instead (equal: keep). The node is the
// model leaf that draws the material, null for optimized meshes and static
// surfaces.
using MaterialFunction = std::function<int(int material, jrx::SceneNode* node)>;

class VyxUScene : public PhysicsScene {
public:
    static constexpr int kDebugSwitchSize = 16;
    static constexpr int kGui3dSlots = 10;
    // Colour masks of the scene and quad passes (clear descriptors).
    enum EChannelMask : uint8_t { kRed = 1, kGreen = 2, kBlue = 4, kAlpha = 8, kRgb = 7, kRgba = 15 };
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

    // --- post-processing (PostProcessing.cpp) ---------------------------------------
    // The materials of the post-processing chains and the vision frames,
    // in the order the set-up makes them.
    enum EPostMaterial {
        pmCopy,
        pmStereoARight,
        pmStereoALeft,
        pmStereoBRight,
        pmStereoBLeft,
        pmHaloBlend,
        pmHaloBlurA,
        pmHaloBlurB,
        pmInfra,
        pmInfraBlurH,
        pmInfraBlurV,
        pmNight,
        pmNightSeparation,
        pmNightBlurH,
        pmNightBlurV,
        pmPsi,
        pmPsiBlur,
        pmPsiBlur2,
        pmPsiStore,
        pmEmp,
        pmEmpSeparation,
        pmEmpBlur1,
        pmEmpBlur2,
        pmComposeA,
        pmComposeB,
        pmSeparation,
        pmF3,
        pmF2,
        pmFLocal,
        pmF1,
        pmF0,
        pmF0A,
        pmF0B,
        pmBlurH,
        pmBlurV,
        pmCount
    };
    // Makes the post-processing materials once (each unique, with one
    // reference of the scene), resolves the switchable effects and builds
    // their switch lists (VisionModes.h).
    void CreatePostProcessing();
    // Drops the scene's reference to each of them when made.
    void ReleasePostProcessing();
    bool IsPostProcessingCreated() const { return postProcessingCreated; }
    // -1 until the set-up made it.
    int GetPostMaterial(EPostMaterial which) const { return postMaterials[which]; }
    // Once per post-processed frame: every eleventh call, and the call after
    // ApplyMapLightTweaks, follows "image_post_processing" (on: smart gamma,
    // with Par0 and Par1 pushed into both compose materials, Par1's fourth
    // value 2 x "smart_gamma"; off: smart gamma falls back to none).
    void RefreshSmartGamma();
    // Glow and brightness adaptation through the ladder of small targets;
    // two frames in a row alternate between the two adapted-value targets.
    void RenderSmartGammaFrame();
    // Stereo A (mode 3) or B (any other mode): blue from the first eye,
    // red and green from the second, 30 units apart.
    void RenderStereoFrame();
    // The halo of the globe view's frame: its colour, its blend effect and
    // the position of "ipHaloBlendColor" in the blend material.
    jrx::SVec4& GetHaloColour() { return haloColour; }
    int GetHaloBlendEffect() const { return haloBlendEffect; }
    int GetHaloColourPosition() const { return haloColourPosition; }
    const jrx::SVec4& GetSmartGammaPar0() const { return smartGamma.par0; }
    const jrx::SVec4& GetSmartGammaPar1() const { return smartGamma.par1; }

    // --- vision modes (VisionModes.cpp, VisionFrames.cpp) ---------------------------------
    // The material functions: each returns the material to draw from now
    // on, a registered copy with the mode's own effect when `material`
    // lacks it, with the mode's switch list applied. -1 stays -1.
    int NormalVisionMaterial(int material);
    int InfraVisionMaterial(int material);
    int NightVisionMaterial(int material);
    // psiActive for a node of vision class 2, psiPassive otherwise (and
    // for a null node).
    int PsiVisionMaterial(int material, jrx::SceneNode* node);
    int EmpVisionMaterial(int material);
    int MatrixVisionMaterial(int material);
    int CartoonVisionMaterial(int material);
    // The material function of tactical vision mode 0-8 (0-2 normal, 3
    // infra, 4 night, 5 psi, 6 EMP, 7 matrix, 8 cartoon); the normal one
    // outside that range.
    MaterialFunction GetVisionMaterialFunction(int mode);
    // The frames of the vision modes; the post-processing materials must
    // exist (CreatePostProcessing).
    void RenderInfraFrame();
    void RenderNightFrame();
    void RenderPsiFrame();
    void RenderEmpFrame();
    // Matrix and cartoon: the scene straight into the main window.
    void RenderDirectFrame();

    // --- screen-space shadows (ScreenShadows.cpp) ------------------------------------------
    // Draws the shadow term of every material into `target` (one pass for
    // quality 1, four sub-pixel passes of one channel each otherwise), then
    // leaves every material receiving it.
    void RenderShadowMask(BasicOglWnd* target, int pass, int quality);
    int ShadowRenderMaterial(int material);
    int ShadowReceiveMaterial(int material);

    // --- tactical sky box and map tuning (SkyBoxLighting.cpp) ------------------------------
    // Keeps the surround colour and hands the scene's first light, ambient
    // and fog to the "tacticalSkyBox" effect of every sky-box leaf.
    void ApplySkyBoxLight(const float surround[3]);
    // `which` 0, 1, 2: the alpha of the light, ambient or fog colour; other
    // values change nothing.
    void SetSkyBoxColourAlpha(int which, float value);
    // 3: the sky colour (kept); 4: the kept surround colour; others nothing.
    void ApplySkyBoxColour(int which, const float colour[3]);
    void SetSurroundColour(const float colour[3]);
    // Sets "mixColorConstColor" on every optimized and static-surface
    // material carrying "mixColorConst", then the sky box's surround.
    void ApplyMixColour(const float colour[3]);
    // The smart-gamma composition's Par0 and Par1 of the map whose scene
    // file's title is `name` (byte for byte; unknown names: the defaults of
    // the variant); the next refresh pushes them.
    void ApplyMapLightTweaks(const tvk::CString& name, bool variant);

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
    int MakePostMaterial(int which);
    void PushSmartGammaParameters();
    // Draws a screen quad with the post-processing material into the
    // target (kMainWindow: the main window, filling `viewport`), clearing
    // and masking as `clear` says (null: neither).
    static constexpr int kMainWindow = -1;
    void DrawPostQuad(int target, EPostMaterial material, const float viewport[4],
                      const jrx::SClearDesc* clear = nullptr);
    struct SVisionFrame;
    void RenderVisionFrame(const SVisionFrame& frame);
    void CullForFrame();
    void SetSkyBoxParameter(int parameter, const float value[4]);
    int ShadowVariant(int material, bool receive);
    template <class Fill>
    int VisionCopy(int material, int effect, int list, bool normalise, Fill fill);

    struct SSmartGamma {
        bool refreshDone = false;
        int countdown = 1;
        int lightTweakVariant = 1;
        int composeEffect = -1;
        int par0Parameter = -1, par1Parameter = -1;
        // Par0 in compose A, in B; Par1 in A, in B.
        int positions[4] = {-1, -1, -1, -1};
        jrx::SVec4 par0{0.05f, 0.9f, 1.0f, 1.0f};
        jrx::SVec4 par1{0.0f, 1.0f, 0.35f, 1.0f};
    };

    int postProcessingMode = kNoPostProcessing;
    int postMaterials[pmCount];
    int haloBlendEffect = -1;
    int haloColourPosition = -1;
    jrx::SVec4 haloColour{1.0f, 0.0f, 0.0f, 1.0f};
    SSmartGamma smartGamma;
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
    int skyBoxEffect = -1;
    // "tsbColorL0", "tsbColorAmbient", "tsbColorFog", "tsbColorSky",
    // "tsbColorSurround".
    int skyBoxParameters[5] = {-1, -1, -1, -1, -1};
    jrx::SVec4 lightColour{}, ambientColour{}, fogColour{};
    float skyColour[3] = {0.0f, 0.0f, 0.0f};
    float surroundColour[3] = {0.0f, 0.0f, 0.0f};
};
