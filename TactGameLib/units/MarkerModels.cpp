/*
 * Loads and releases display models, changes their materials and computes their placement. Model
 * loading and release go through Models(), so without a main window loads give null and a release
 * only clears the pointer. A named graphic is first turned into a file name and then loaded like
 * any other file.
 */
#include "TactGameLib/units/MarkerModels.h"

#include <cmath>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace markers {
namespace {

constexpr float kMinMove = 0.1f;

}  // namespace

TactScene* BattleScene() { return TactGame::Exists() ? TactGame::GetTactScene() : nullptr; }

bool MovedEnough(const jrx::SVec3& a, const jrx::SVec3& b)
{
    // Compares each axis by itself, not the distance: a move of 0.09 on all three axes is about
    // 0.156 long and still does not count.
    return std::fabs(a.x - b.x) >= kMinMove || std::fabs(a.y - b.y) >= kMinMove || std::fabs(a.z - b.z) >= kMinMove;
}

jrx::ModelManager* Models()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetModelManager() : nullptr;
}

jrx::CBasicModel* LoadModelFile(const char* file, bool shared)
{
    jrx::ModelManager* models = Models();
    if (!models || !file || !*file) return nullptr;
    return models->LoadModel(file, shared);
}

jrx::CBasicModel* LoadGraphicModel(const char* name, bool shared)
{
    const CPGraphicList* graphics = GetPGraphicList();
    if (!graphics) return nullptr;
    return LoadModelFile(graphics->GetFile(name).c_str(), shared);
}

void ReleaseModel(jrx::CBasicModel*& model)
{
    jrx::ModelManager* models = Models();
    if (model && models) models->ReleaseModel(model, false);
    // Cleared even when no manager was there to take the model, so the caller cannot use or
    // release it again.
    model = nullptr;
}

void SetModelMaterial(jrx::CBasicModel* model, int material)
{
    if (!model || material == -1) return;
    for (int mesh = 0; mesh < model->GetMeshCount(); ++mesh) model->SetMaterialId(mesh, material);
}

void SetSubtreeMaterial(jrx::SceneNode* node, int material)
{
    if (!node) return;
    // The kind bit is what makes the cast below valid. Unlike SetModelMaterial, -1 is not filtered
    // here and reaches the leaves.
    if ((node->GetKind() & jrx::SceneNode::kMeshLeaf) != 0)
        static_cast<jrx::SceneDummyModelLeaf*>(node)->SetMaterial(material, false);
    for (int i = 0; i < node->GetChildCount(); ++i) SetSubtreeMaterial(node->GetChild(i), material);
}

jrx::SMat4_4 RelativeTo(const jrx::SceneNode* parent, const jrx::SMat4_4& world)
{
    const jrx::SMat4_4* parentWorld = parent ? parent->GetWorldMatrix() : nullptr;
    if (!parentWorld) return world;
    jrx::SMat4_4 inverse;
    parentWorld->InverseAffine(inverse);
    jrx::SMat4_4 local;
    // Gives the matrix that, combined with the parent's, yields the world matrix again. An
    // unturned parent at (10,0,0) and a world position of (12,0,5) give (2,0,5).
    world.Multiply(inverse, local);
    return local;
}

void TurnAlong(jrx::SMat4_4& m, const jrx::SVec3& d)
{
    const float ground = std::sqrt(d.x * d.x + d.y * d.y);
    // atan2 of two zeros is 0, the turn of a zero vector.
    const float heading = std::atan2(d.y, d.x) * jrx::kRoundPiDegreesPerRadian;
    // The ground length is never negative, so the climb stays within -90 to 90. For (0,3,3) the
    // heading is 90 and the climb 45; straight up gives heading 0 and climb 90.
    const float climb = std::atan2(d.z, ground) * jrx::kRoundPiDegreesPerRadian;
    m.RotateDeg(heading, {0.0f, 0.0f, 1.0f});
    // Follows the heading turn because it needs the y axis already turned; the sign is reversed
    // since a positive turn about y would tip x downwards.
    m.RotateDeg(-climb, {0.0f, 1.0f, 0.0f});
}

}  // namespace markers
