/*
 * Turns the generated dome into a drawable scene leaf and draws it as a backdrop. The constructor
 * makes a root node and hangs the leaf from BuildDome under it, with the mesh from BuildDomeMesh
 * and the material from CreateStarSkyMaterial. Draw derives the light factor from the current
 * camera, passes it on through texture unit 3, places the dome with the modelview matrix and
 * visits the root. It changes OpenGL state directly, so its steps depend on their order.
 */
#include "VyxLib/scene/StarSkyBox.h"

#include <cmath>
#include <vector>

#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/StarDome.h"
#include "VyxLib/scene/VyxUScene.h"
#include "VyxLib/state/StartupState.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/math/VectorRoutines.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace {

constexpr const char* kNebulae = "Game/Textures/Effects/Nebulae.dds";
constexpr const char* kStars = "Game/Textures/Effects/Stars.dds";
constexpr uint32_t kRequiresColour = 8;
constexpr int kEnvAdd = 4;

jrx::MeshBase* BuildDomeMesh()
{
    std::vector<SStarSkyVertex> vertices;
    CStarDomeBuilder().Build(vertices);
    jrx::MeshManager* meshes = jrx::GetSceneServices().meshes;
    jrx::MeshBase* mesh = meshes ? meshes->CreateMesh(0, nullptr) : nullptr;
    if (!mesh) return nullptr;
    // Three position floats, four for the two texture sets and four for the colour: 11 in total,
    // the size of SStarSkyVertex. AddVertex is given the address of x, so the struct's field order
    // and this format must change together.
    const int32_t format[jrx::kVertexComponents] = {3, 4, 0, 4, 0, 0, 0};
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(int(vertices.size()));
    mesh->AllocPrimitiveGroups(1);
    for (const SStarSkyVertex& vertex : vertices) mesh->AddVertex(&vertex.x);
    // Triangles share no vertices, so the indices just count up. The 3840 vertices fit 16 bits;
    // with 60 * kCuts * kCuts vertices, a kCuts above 33 would wrap around.
    std::vector<uint16_t> indices(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint16_t(i);
    mesh->SetPrimitiveGroup16(0, jrx::gtList, indices.data(), int(indices.size()));
    mesh->ReleaseBuffers();
    return mesh;
}

}  // namespace

int CreateStarSkyMaterial()
{
    const jrx::SSceneServices services = jrx::GetSceneServices();
    jrx::CMaterialManager* materials = services.materials;
    if (!materials) return -1;
    jrx::CMaterialDesc desc(materials->GetTextureManager(), services.programs);
    if (services.programs) {
        const int effect = services.programs->GetEffectId("sfxSkybox");
        // Without the program manager or the effect, the material is still registered, just
        // without "sfxSkybox".
        if (effect >= 0) desc.AddEffect(effect, false);
    }
    desc.flags |= kRequiresColour;
    desc.blendMode = jrx::CMaterialDesc::kBlendDefault;
    desc.texCoordSets = {0, 1};
    // Added before the stars so that it takes the first slot; the returned index is used to adjust
    // its settings.
    const int nebulae = desc.AddTextureFile(kNebulae, 0, true, true, true, false);
    desc.Texture(nebulae).wrapT = 0;  // no wrapping over the poles
    desc.Texture(nebulae).envMode = kEnvAdd;
    desc.AddTextureFile(kStars, 0, true, true, true, false);
    return materials->AddMaterial(desc);
}

CStarSkyBox::CStarSkyBox(VyxUScene* scene) : scene(scene), root(CreateGameSceneNode(1))
{
    root->Hide();
    root->SetName("#SkyBoxRoot", true);
    root->SetScene(scene);
    root->SetFlags(jrx::SceneNode::kMainTree, false, true);
    root->SetShadowReceiver(false, true);
    // If no leaf could be made, the root stays empty and Draw still runs, visiting the root alone.
    if (jrx::SceneModelLeaf* dome = BuildDome()) root->AddChild(dome, nullptr, true);
    orientation.SetIdentity();
}

// Defined here because the header merely forward-declares jrx::SceneNode, and unique_ptr needs the
// complete type to delete the root.
CStarSkyBox::~CStarSkyBox() = default;

jrx::SceneModelLeaf* CStarSkyBox::BuildDome()
{
    jrx::MeshBase* mesh = BuildDomeMesh();
    const int material = CreateStarSkyMaterial();
    // Kind 10 is the full model leaf, which the cast to SceneModelLeaf relies on.
    auto* leaf = static_cast<jrx::SceneModelLeaf*>(CreateGameSceneNode(10));
    if (!leaf) return nullptr;
    leaf->SetFlag80(false, true);
    leaf->SetFlags(jrx::SceneNode::kMainTree, false, true);
    leaf->SetShadowReceiver(false, true);
    leaf->SetMaterial(material, false);
    leaf->SetMesh(mesh);
    return leaf;
}

// Works on normalized copies, so the caller's vectors stay unchanged and their lengths do not
// matter. light[3] is not read, which lets Draw store the result there. Cubing keeps the factor
// low until the directions are well apart: at a right angle it is 0.5 cubed, or 0.125.
float CStarSkyBox::LightFactor(const jrx::SVec3& axis, const float light[4])
{
    jrx::SVec3 a = axis, l{light[0], light[1], light[2]};
    jrx::NormalizeVec3(&a);
    jrx::NormalizeVec3(&l);
    const float half = (1.0f - a.Dot(l)) * 0.5f;
    return half * half * half;
}

void CStarSkyBox::Draw(BasicOglWnd* target, int layer, bool clear)
{
    const jrx::SceneCamera* camera = scene->GetCurrentCamera();
    // Checked before any OpenGL call, so this exit leaves no matrix pushed and no state changed.
    if (!camera || !camera->GetViewMatrix()) return;
    if (target) {
        jrx::SClearDesc colourAndDepth;
        colourAndDepth.flags = jrx::SClearDesc::kColour | jrx::SClearDesc::kDepth;
        jrx::UScene::ClearWindow(target, clear ? &colourAndDepth : nullptr, false);
        // Applied only for a given target; with a null target the matrices already loaded by the
        // caller are used.
        scene->ApplyCurrentCamera();
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    jrx::SMat4_4 inverse;
    camera->GetViewMatrix()->Inverse(inverse);
    // The view matrix leads from world to camera space, so its inverse turns the camera's own z
    // axis into world space.
    jrx::SVec3 axis{0.0f, 0.0f, 1.0f};
    inverse.RotateVector(axis);
    skyLightVector[3] = LightFactor(axis, skyLightVector.data());
    // Sent after w has been computed and before the visit, since the dome's vertices are drawn
    // with the unit's current coordinate.
    if (jrx::glMultiTexCoord4fvARB) jrx::glMultiTexCoord4fvARB(GL_TEXTURE3_ARB, skyLightVector.data());
    const jrx::SMat4_4 toCamera(-CStarDomeBuilder::kRadius * axis.x, -CStarDomeBuilder::kRadius * axis.y,
                                -CStarDomeBuilder::kRadius * axis.z);
    // OpenGL applies the last multiplied matrix first: vertices are turned by `orientation` about
    // the dome's own centre, then moved 2000 units against `axis`, then viewed.
    glMultMatrixf(toCamera.m);
    glMultMatrixf(orientation.m);
    // With depth writes off the dome leaves no depth behind, so whatever is drawn next covers it
    // regardless of distance.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    scene->ResetObjectConstants();
    jrx::SNodeDrawContext context;
    context.scene = scene;
    context.pass = layer;
    root->Visit(&context, [](void* data, jrx::SceneNode* node) {
        auto* c = static_cast<jrx::SNodeDrawContext*>(data);
        return c->scene->DrawNode(*c, node);
    });
    // A matrix recorded in the context is still on the stack after the visit. It has to go first,
    // or the pop below would remove it instead of the one pushed at the start.
    if (context.matrix) glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Switched on unconditionally rather than put back to earlier values, so a caller that had
    // them off must turn them off again.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
