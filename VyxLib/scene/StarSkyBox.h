#pragma once
// The procedural sky of stars and nebulae behind the globe view and the
// game scene's frames: the dome of StarDome.h as one mesh leaf under a
// hidden root "#SkyBoxRoot", drawn through the effect "sfxSkybox" with the
// nebula texture in slot 0 and the stars in slot 1. Made by its game scene
// on the first request and deleted with it. Main thread only.
#include <memory>

#include "jrxkit/core/math/Matrix4.h"

class BasicOglWnd;
class VyxUScene;

namespace jrx {
class SceneNode;
class SceneModelLeaf;
}  // namespace jrx

// The program-wide skyLightVector (VyxLib/state/StartupState.h): the globe
// view writes x, y, z (the direction of its light) before its frame;
// CStarSkyBox::Draw sets w and hands all four to the shader as texture unit
// 3's coordinate.

class CStarSkyBox {
public:
    // Builds the dome; `scene` is not owned and outlives the sky box.
    explicit CStarSkyBox(VyxUScene* scene);
    ~CStarSkyBox();
    CStarSkyBox(const CStarSkyBox&) = delete;
    CStarSkyBox& operator=(const CStarSkyBox&) = delete;

    // Draws the dome around the current camera into `target` (null: the
    // current drawable, neither switched nor cleared), at render pass
    // `layer` (0-31), clearing colour and depth first when `clear` is set
    // and a target is given. Depth test and writes are off while the dome
    // is drawn and on afterwards. Nothing is drawn when the scene has no
    // current camera or the camera no view matrix.
    void Draw(BasicOglWnd* target, int layer, bool clear);

    // ((1 - c) / 2)^3, c the cosine between the camera axis and the light's
    // direction: 1 looking away from the light, 0 looking into it.
    static float LightFactor(const jrx::SVec3& axis, const float light[4]);

    VyxUScene* GetScene() const { return scene; }
    jrx::SceneNode* GetRoot() const { return root.get(); }
    // Applied to the dome after the move to the camera; identity at first.
    jrx::SMat4_4& Orientation() { return orientation; }

private:
    jrx::SceneModelLeaf* BuildDome();

    VyxUScene* scene;
    std::unique_ptr<jrx::SceneNode> root;
    jrx::SMat4_4 orientation;
};

// The sky's material: "sfxSkybox", vertex colours, default blending,
// texture coordinate sets 0 and 1, "Game/Textures/Effects/Nebulae.dds"
// (added, U wrapping) and ".../Stars.dds"; an equal registered material is
// shared. -1 without a material manager.
int CreateStarSkyMaterial();
