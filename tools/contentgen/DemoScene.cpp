#include "DemoScene.h"

#include <cstdio>
#include <memory>

#include "ContentManagers.h"
#include "SceneModels.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace contentgen {

namespace {

const char kFountainEffect[] = "Scenes/Demo/Fountain.prt";
const char kFlight[] = "Scenes/Demo/Flight.cam";

// A new node of `kind` named `name`, showing `file` (a model or an effect),
// under `parent` at (x, y, z) turned by `degrees` about z; null, with a
// message, when the file cannot be shown.
jrx::SceneNode* Place(jrx::SceneNode& parent, uint32_t kind, const char* name, const char* file, float x, float y,
                      float z, float degrees)
{
    std::unique_ptr<jrx::SceneNode> node(jrx::UScene::CreateNode(kind));
    if (!node || (file && node->SetModelFile(file, true, false) != 0)) {
        std::fprintf(stderr, "contentgen: \"%s\": can't place it in the demo scene\n", file ? file : name);
        return nullptr;
    }
    node->SetName(name, false);
    // The scene's light data lights the models' leaves.
    if ((kind & jrx::SceneNode::kModelNode) == jrx::SceneNode::kModelNode)
        node->SetFlags(jrx::SceneNode::kAdvancedLighting, true, true);
    jrx::SMat4_4 matrix(x, y, z);
    matrix.RotateDeg(degrees, {0, 0, 1});
    return parent.AddChild(node.release(), &matrix, true);
}

// The crates stand around the stalk; two ride on a turntable, which the
// window program turns (a file keeps no motion).
bool PlaceCrates(jrx::SceneNode& root)
{
    struct SCrate {
        float x, y, degrees;
    };
    static const SCrate kCrates[] = {{-420, 260, 15}, {380, -320, -30}, {-150, -520, 50}};
    for (const SCrate& c : kCrates) {
        if (!Place(root, jrx::SceneNode::kModelNode, "Crate", kCrateModel, c.x, c.y, 0, c.degrees)) return false;
    }
    jrx::SceneNode* turntable = Place(root, jrx::SceneNode::kAnimated, kTurntableNode, nullptr, 450, 350, 0, 0);
    return turntable && Place(*turntable, jrx::SceneNode::kModelNode, "Crate", kCrateModel, 150, 0, 0, 0) &&
           Place(*turntable, jrx::SceneNode::kModelNode, "Crate", kCrateModel, -150, 0, 0, 45);
}

// The scene draws effects in its pass-list drawing, which takes the nodes
// with this FLAGS bit.
constexpr uint32_t kDrawnInPassList = 0x8;

// The fountain is drawn by the pass-list drawing, and runs in cycles; should
// it ever finish, it stays in the scene.
jrx::SceneNode* ShowEffect(jrx::SceneNode* node)
{
    if (node) node->SetFlags(kDrawnInPassList | jrx::SceneParticleNode::kKeepFinished, true, false);
    return node;
}

bool PlaceNodes(jrx::UScene& scene)
{
    jrx::SceneNode& root = *scene.GetRoot();
    return Place(root, jrx::SceneNode::kModelNode, "Ground", kGroundModel, 0, 0, 0, 0) && PlaceCrates(root) &&
           Place(root, jrx::SceneNode::kModelNode, kStalkNode, kStalkModel, 0, 0, 0, 0) &&
           ShowEffect(Place(root, jrx::SceneNode::kParticle, "Fountain", kFountainEffect, -250, 200, 0, 0));
}

// The flight is the scene's camera; the file names it, so the scene keeps
// only its name.
bool AddFlightCamera(jrx::UScene& scene)
{
    auto camera = std::make_unique<jrx::SceneCamera>();
    if (camera->LoadAnimation(kFlight) != 0) {
        std::fprintf(stderr, "contentgen: \"%s\": can't read the camera flight\n", kFlight);
        return false;
    }
    scene.SetCurrentCamera(scene.AddCamera(camera.release(), nullptr));
    return true;
}

}  // namespace

int WriteDemoScene(CContentManagers& managers)
{
    jrx::UScene scene;
    scene.SetModelManager(managers.models.get());
    scene.SetRenderModeCount(1);
    if (!PlaceNodes(scene) || !AddFlightCamera(scene)) return -1;
    scene.ComputeSceneBounds();
    if (scene.Save(kDemoScene, false, nullptr) != 0) {
        std::fprintf(stderr, "contentgen: \"%s\": can't write the scene\n", kDemoScene);
        return -1;
    }
    return 0;
}

}  // namespace contentgen
