/*
 * Reads a scene file, completes it with what the file does not hold, and moves and draws it frame
 * by frame. Load does the setup in a fixed order, and the steps after the read all work on the
 * scene member. Advance then moves nodes, skeleton and camera by the elapsed time, and Draw culls,
 * queues and renders from whichever camera is current. Both cameras live in the scene and are
 * chosen by index, so SetFlying only switches between two stored numbers.
 */
#include "tools/window/DemoSceneView.h"

#include <cstdio>
#include <cstring>

#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/scene/ControllableCamera.h"
#include "jrxkit/core/scene/SceneAnimatedNode.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "tools/contentgen/DemoScene.h"
#include "tools/contentgen/SceneModels.h"

namespace {

// One sway of the stalk, there and back.
constexpr int kSwayPeriodMs = 4000;
// The turntable's round.
constexpr uint32_t kTurnPeriodMs = 12000;
// The bit of pass 0, the pass number Draw gives to Cull and DrawPassList; mask and number must
// change together.
constexpr uint32_t kPassMask = 1;

// Handed to Cull as its callback. It changes the bit of one pass and keeps the others: hiding a
// node of mask 5 in pass 0 leaves 4.
void SetVisible(jrx::SceneNode* node, int pass, bool visible)
{
    const uint32_t bit = 1u << pass;
    node->SetVisiblePassMask(visible ? node->GetVisiblePassMask() | bit : node->GetVisiblePassMask() & ~bit);
}

}  // namespace

CDemoSceneView::CDemoSceneView(jrx::SkeletonManager* skeletonManager) : skeletons(skeletonManager) {}

CDemoSceneView::~CDemoSceneView()
{
    // The stalk node lives in the scene and uses the skeleton, so it is unbound while the node
    // still exists, then the scene goes, and the skeleton returns to its manager last.
    if (stalk) stalk->UnbindSkeleton();
    scene.reset();
    if (skeleton && skeletons) skeletons->ReleaseSkeleton(skeleton);
}

bool CDemoSceneView::Load(const char* file)
{
    // Read into a local object, so a failed read drops it and leaves the members untouched.
    auto loaded = std::make_unique<jrx::UScene>();
    if (loaded->Load(file, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "vyx_window: the scene \"%s\" does not read\n", file);
        return false;
    }
    scene = std::move(loaded);
    // The light data read from the scene's light parameters lights it.
    scene->SetLightData(nullptr);
    ChooseLeafLayers();
    // Must be noted before AddPlayerCamera and SetFlying change the cameras. SetFlying takes a
    // negative index to mean that there is no flight.
    flightCamera = scene->GetCurrentCameraIndex();
    BindStalk();
    StartTurntable();
    AddPlayerCamera();
    SetFlying(false);
    return true;
}

// Reading leaves the render layers unchosen; lighting chose those of the lit
// leaves. The others: solid, or transparent for a blending material.
void CDemoSceneView::ChooseLeafLayers() const
{
    scene->GetRoot()->Visit(nullptr, [](void*, jrx::SceneNode* node) {
        if (!(node->GetKind() & jrx::SceneNode::kMeshLeaf)) return true;
        auto* leaf = static_cast<jrx::SceneDummyModelLeaf*>(node);
        const jrx::CBasicMaterialManager* materials = leaf->GetMaterialManager();
        if (leaf->GetRenderLayer() != 0) return true;
        // A leaf without a manager, or with a material number of 0 or less, counts as solid and
        // the manager is not asked.
        const bool blended = materials && leaf->GetMaterial() > 0 && materials->GetBlendMode(leaf->GetMaterial()) != 0;
        leaf->SetRenderLayer(blended ? jrx::UScene::kTransparentLayer : jrx::UScene::kSolidLayer);
        return true;
    });
}

jrx::SceneNode* CDemoSceneView::FindTopNode(const char* name) const
{
    const jrx::SceneNode& root = *scene->GetRoot();
    for (int i = 0; i < root.GetChildCount(); ++i)
        if (root.GetChild(i)->GetName() == name) return root.GetChild(i);
    return nullptr;
}

// A scene keeps no skeleton binding: the stalk takes its skeleton here.
void CDemoSceneView::BindStalk()
{
    jrx::SceneNode* node = FindTopNode(contentgen::kStalkNode);
    // The kind is compared with the whole of kModelNode, since a non-zero test would also accept a
    // node having only some of its bits. The cast below relies on this. On an early return stalk
    // stays null, which Advance and the destructor test for.
    if (!node || (node->GetKind() & jrx::SceneNode::kModelNode) != jrx::SceneNode::kModelNode || !skeletons) return;
    skeleton = skeletons->GetSkeleton(contentgen::kStalkSkeleton, true);
    if (!skeleton) {
        std::fprintf(stderr, "vyx_window: the skeleton \"%s\" does not read\n", contentgen::kStalkSkeleton);
        return;
    }
    stalk = static_cast<jrx::SceneModelNode*>(node);
    stalk->BindSkeleton(skeleton);
}

// A scene keeps no motion either.
void CDemoSceneView::StartTurntable() const
{
    jrx::SceneNode* node = FindTopNode(contentgen::kTurntableNode);
    if (!node || !(node->GetKind() & jrx::SceneNode::kAnimated)) return;
    auto* turntable = static_cast<jrx::SceneAnimatedNode*>(node);
    turntable->SetPeriod(kTurnPeriodMs);
    // 360 / 12000 = 0.03 degrees for each millisecond, so one period adds up to a full turn about
    // the z axis.
    turntable->SetRotation({0, 0, 1}, 360.0f / float(kTurnPeriodMs));
}

// The player starts south of the stalk, a little above the crates, looking
// at its middle.
void CDemoSceneView::AddPlayerCamera()
{
    playerCamera = new jrx::ControllableCamera;
    playerCamera->LookAt({0.0f, -1000.0f, 380.0f}, {0.0f, 0.0f, 150.0f}, {0.0f, 0.0f, 1.0f});
    playerCamera->SetSlowMode(true);
    // The scene owns the camera from here on. The pointer is kept for steering, the index for
    // SetFlying.
    playerCameraIndex = scene->AddCamera(playerCamera, nullptr);
}

void CDemoSceneView::SetFlying(bool on)
{
    if (!scene) return;
    // Without a flight camera the request falls back to the player's camera, so IsFlying can still
    // be false after SetFlying(true).
    flying = on && flightCamera >= 0;
    scene->SetCurrentCamera(flying ? flightCamera : playerCameraIndex);
    if (flying) scene->GetCamera(flightCamera)->SetPlaying(true);
}

void CDemoSceneView::Advance(int milliseconds)
{
    if (!scene || milliseconds <= 0) return;
    scene->Update(milliseconds, 0);
    // The time wraps to keep the phase from 0 up to but not including 1: 3900 + 200 becomes 100, a
    // phase of 0.025.
    swayTime = (swayTime + milliseconds) % kSwayPeriodMs;
    if (stalk) jrx::UpdateSkinningTree(stalk, float(swayTime) / float(kSwayPeriodMs), false);
    if (flying) {
        // The flight runs to its end and back again.
        jrx::SceneCamera* flight = scene->GetCamera(flightCamera);
        // The direction is set before the camera is advanced below, so the step made at either end
        // already leads back into the flight.
        if (flight->GetCurrentTick() >= flight->GetPlayTime()) flight->SetForward(false);
        if (flight->GetCurrentTick() <= 0) flight->SetForward(true);
    }
    scene->AdvanceCurrentCamera(milliseconds);
}

void CDemoSceneView::Draw()
{
    if (!scene || !scene->GetCurrentCamera()) return;
    // The GL attributes and the view state are saved here and restored in reverse order at the
    // end, so that the windows drawn after the scene do not inherit its settings.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    float viewport[4];
    jrx::UScene::SaveViewState(viewport);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    jrx::SClearDesc clear;
    clear.flags = jrx::SClearDesc::kColour | jrx::SClearDesc::kDepth;
    const float sky[4] = {0.45f, 0.62f, 0.85f, 1.0f};
    std::memcpy(clear.colour, sky, sizeof sky);
    scene->ApplyCurrentCamera();
    scene->UpdateCamera(scene->GetCurrentCameraIndex(), kPassMask);
    scene->Cull(0, jrx::UScene::SceneVisibilityTest, SetVisible);
    scene->BuildRenderQueue(kPassMask);
    scene->RenderLayers(nullptr, 0, &clear, 0, 255);
    scene->DrawPassList(0);
    scene->EndFrame();
    jrx::UScene::RestoreViewState(viewport);
    glPopAttrib();
}
