// The map generator's scene building: the models of the chosen variants and
// one scene node per placed component of the chosen tree, positioned,
// rotated, mirrored and named by level, with the destructible parts' extra
// leaves and, at the end of the mission load, the particle variants.
#include <bit>
#include <cstdio>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/generator/GeneratorResources.h"
#include "VyxLib/generator/PrebuiltScene.h"
#include "VyxLib/scene/SceneObject.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/ScenePaths.h"

namespace {

// Engine FLAGS the build sets.
constexpr uint32_t kMirroredFlag = 0x10;
constexpr uint32_t kDummyFlag = jrx::SceneNode::kTransparentSelect;  // 0x20
constexpr uint32_t kParticleFlag = jrx::SceneNode::kLightMap;        // 0x80
constexpr uint32_t kBuiltFlag = 0x100;
// Unlike the flags above, this one is only cleared by the build: on the node itself and on the
// child subtrees it has at that moment.
constexpr uint32_t kMainTreeFlag = jrx::SceneNode::kMainTree;  // 0x200

constexpr uint32_t kMirrorBits = GeneratorNode::kMirrorX | GeneratorNode::kMirrorY | GeneratorNode::kMirrorZ;

const jrx::SVec3 kAxisX{1.0f, 0.0f, 0.0f};
const jrx::SVec3 kAxisY{0.0f, 1.0f, 0.0f};
const jrx::SVec3 kAxisZ{0.0f, 0.0f, 1.0f};

// Without an application or a configuration the switch reads as off, so "no_dummy" has to be set
// explicitly to keep the dummy models out.
bool ConfigSwitch(const char* name)
{
    BasicApp* app = BasicApp::GetApp();
    ConfigFile* config = app ? app->GetConfig() : nullptr;
    return config && config->GetBoolDefault(name, false);
}

// The node itself is left alone; callers change its own flag in a separate call.
void ClearOnChildSubtrees(jrx::SceneNode* node, uint32_t flag)
{
    for (int i = 0; i < node->GetChildCount(); ++i) node->GetChild(i)->SetFlags(flag, false, true);
}

void SetOnChildSubtrees(jrx::SceneNode* node, uint32_t flag)
{
    for (int i = 0; i < node->GetChildCount(); ++i) node->GetChild(i)->SetFlags(flag, true, true);
}

// Map models are placed on whole units, so that parts built side by side
// meet without cracks.
void RoundVertexPositions(jrx::CBasicModel& model)
{
    for (int i = 0; i < model.GetMeshCount(); ++i)
        if (jrx::MeshBase* mesh = model.GetMesh(i)) mesh->SnapPositions();
}

jrx::SceneNode* AddEmptyNode(SceneObject& scene, jrx::SceneNode* parent, const jrx::SMat4_4* matrix)
{
    return scene.GetScene()->AddModelNode(parent, nullptr, matrix, -1, false, false, true);
}

// The model of `file` as a leaf under `node`; the leaf keeps its own
// reference, the load's is given back.
void AddModelFileLeaf(SceneObject& scene, jrx::SceneNode* node, const std::string& file, const jrx::SMat4_4& matrix)
{
    // A file that is missing or does not load adds no leaf, and the caller is not told.
    if (!GeneratorResources::FileExists(file.c_str())) return;
    jrx::CBasicModel* model = GeneratorResources::LoadModel(file.c_str());
    if (!model) return;
    scene.GetScene()->AddModelNode(node, model, &matrix, -1, false, false, true);
    GeneratorResources::ReleaseModel(model);
}

}  // namespace

// Name, type and a positive count must all match, so a property that is present but empty counts
// as absent. With duplicates the first one wins.
const ComponentProperty* Generator::FindProperty(const Component& component, const char* name, int type)
{
    for (const ComponentProperty& property : component.properties)
        if (property.name == name && property.type == type && property.count > 0) return &property;
    return nullptr;
}

GeneratorNode* Generator::ChosenRoot() const
{
    if (trees.empty()) return nullptr;
    const int index = GetTreeIndex();
    return index < 0 || size_t(index) >= trees.size() ? nullptr : trees[size_t(index)].root.get();
}

// Either loads the prebuilt scene or builds the chosen component tree below the scene's root. The
// order matters for the tree: the random generator must exist before destructible parts draw from
// it, and the models must be loaded before BuildNode, because CreateSceneNode only uses what the
// variant already holds.
jrx::SceneNode* Generator::BuildScene(SceneObject& scene)
{
    if (!scene.GetScene()) return nullptr;
    if (isSceneConfig) return LoadSceneConfigScene(*scene.GetScene());
    GeneratorNode* root = ChosenRoot();
    if (!root) return nullptr;
    // With a map seed the picks of "Destruct" files repeat from build to build. They are drawn in
    // the order BuildNode visits the nodes, so a change to that order changes which file each part
    // gets.
    destructRandom = mapSeed ? std::make_unique<tvk::CRandomR250>(*mapSeed) : std::make_unique<tvk::CRandomR250>();
    LoadChosenModels();
    BuildNode(*root, scene, scene.GetScene()->GetRoot(), nullptr, 0);
    // Only the root node's own flag is cleared; the nodes below keep theirs.
    root->sceneNode->SetFlags(kBuiltFlag, false, false);
    if (!skyBoxName.empty()) scene.GetScene()->LoadSkyBox(skyBoxName.c_str());
    return root->sceneNode;
}

jrx::SceneNode* Generator::LoadSceneConfigScene(jrx::UScene& engine)
{
    if (!sceneConfig) return nullptr;
    const std::string& sceneFile = sceneConfig->sceneFile;
    const std::string lightFile = jrx::JoinPath(jrx::FolderOf(sceneFile), jrx::BaseNameOf(sceneFile) + ".shl");
    // The binary copy is made from the ordinary scene file; a mission of
    // kind 2 reads another scene file, of which it is no copy.
    const bool binaryMatches = missionKind != 2;
    // A damaged scene is left out whole; the battle tells the player so.
    if (LoadPrebuiltScene(engine, sceneConfig->binaryFile, sceneFile, lightFile, binaryMatches) != 0)
        refusal = "\"" + sceneFile + "\": its scene cannot be read";
    // The read appends below the root, so the map is taken to be the root's last child.
    jrx::SceneNode* root = engine.GetRoot();
    return root->GetChildCount() > 0 ? root->GetChild(root->GetChildCount() - 1) : nullptr;
}

bool Generator::LoadChosenModels()
{
    bool loaded = true;
    ForEachChosenNode(ChosenRoot(), [&](GeneratorNode& node) {
        // The call stands to the left of `&&` so that the remaining nodes are still loaded after
        // one has returned false.
        if (node.component) loaded = LoadVariantModels(*node.component, node.chosenVariant) && loaded;
    });
    return loaded;
}

// The generator owns every component it read; the tree nodes only borrow
// them, which is why they hold them const.
bool Generator::LoadVariantModels(const Component& borrowed, int index)
{
    Component& component = const_cast<Component&>(borrowed);
    if (component.variants.empty()) return true;
    // The fallback to the first variant must stay the same as in ChosenVariant, or the scene would
    // use a variant whose model was not loaded here. With three variants, index 5 or -1 gives
    // variant 0 in both.
    if (index < 0 || size_t(index) >= component.variants.size()) index = 0;
    ModelVariant& variant = component.variants[size_t(index)];
    // A blended ground takes the place of the variant's own model, on each call. Once it has
    // loaded, the block below is skipped, so its vertices are not snapped here; if it fails to
    // load, the variant's own file is tried instead.
    if (const ComponentProperty* blended = FindProperty(component, "Blended_grounds", ComponentProperty::kFile)) {
        GeneratorResources::ReleaseModel(variant.model);
        variant.model = GeneratorResources::LoadModel(blended->strings.front().c_str());
    }
    // A variant that already holds its model or particle is left as it is, so nodes sharing a
    // component load it once and its vertices are snapped once.
    if (!variant.model && !variant.particle) {
        if (variant.isParticle) {
            variant.particle = GeneratorResources::LoadParticle(variant.modelFile.c_str());
        } else {
            variant.model = GeneratorResources::LoadModel(variant.modelFile.c_str());
            if (variant.model) RoundVertexPositions(*variant.model);
        }
    }
    if (!ConfigSwitch("no_dummy") && !variant.isParticle && !variant.dummyModel && !variant.dummyFile.empty())
        variant.dummyModel = GeneratorResources::LoadAnyModel(variant.dummyFile.c_str());
    // A failed load is not reported through the result: the pointer stays null, and the code that
    // adds the leaves checks for that.
    return true;
}

// The node's transform relative to its parent scene node: slot position and scale first, then the
// rotations, then the mirroring. A node with mirror bits must have a component, because the mirror
// offset comes from the component's size.
jrx::SMat4_4 Generator::PlacementMatrix(const GeneratorNode& node, const jrx::SMat4_4* parentMatrix)
{
    jrx::SMat4_4 m(1.0f);
    if (node.scale != 1.0f) {
        m = jrx::SMat4_4(node.scale);
        if (parentMatrix) m *= *parentMatrix;
    } else if (parentMatrix) {
        m = *parentMatrix;
    }
    // This helper matrix finds the axes to turn about: Y as the Z rotation leaves it, and X as the
    // Z and Y rotations leave it. That lets the rotations be applied to `m` below in the order X,
    // Y, Z and still act as turns about the part's own axes. With `angle` and `rotY` at 0 the axes
    // are plain X and Y.
    jrx::SMat4_4 axes(1.0f);
    axes.RotateDeg(node.angle, kAxisZ);
    jrx::SVec3 yAxis;
    axes.RotateVectorTo(kAxisY, yAxis);
    axes.RotateDeg(node.rotY, kAxisY);
    jrx::SVec3 xAxis;
    axes.RotateVectorTo(kAxisX, xAxis);
    m.RotateDeg(node.rotX, xAxis);
    m.RotateDeg(node.rotY, yAxis);
    m.RotateDeg(node.angle, kAxisZ);
    if (node.mirror & kMirrorBits) {
        const Component& c = *node.component;
        const bool x = node.mirror & GeneratorNode::kMirrorX;
        const bool y = node.mirror & GeneratorNode::kMirrorY;
        const bool z = node.mirror & GeneratorNode::kMirrorZ;
        // Negating an axis alone would flip the part out of its place, so it is also moved by its
        // size along that axis. With an xsize of 10, a vertex at x = 3 lands at -3 + 10 = 7, still
        // within 0 to 10.
        m.Translate(x ? float(c.xsize) : 0.0f, y ? float(c.ysize) : 0.0f, z ? float(c.zsize) : 0.0f);
        m.Scale({x ? -1.0f : 1.0f, y ? -1.0f : 1.0f, z ? -1.0f : 1.0f});
    }
    return m;
}

// Creates the scene node of one placed component, then recurses into the chosen option of each
// slot. The mirrored flag is set last because it is applied to the whole subtree and has to reach
// the children. Mirroring X and Z together gives two axes, so the flag stays unset; X alone sets
// it.
void Generator::BuildNode(GeneratorNode& node, SceneObject& scene, jrx::SceneNode* parent,
                          const jrx::SMat4_4* parentMatrix, int level)
{
    if (!node.component) return;
    const Component& component = *node.component;
    const jrx::SMat4_4 m = PlacementMatrix(node, parentMatrix);
    char name[32];
    std::snprintf(name, sizeof(name), "level_%d", level);
    const ModelVariant* variant = ChosenVariant(node);
    // CreateSceneNode stores its result in `node.sceneNode`. A component with no variant, or with
    // a particle variant, gets an empty node instead, which still carries the children and later
    // receives the particle.
    if (variant && !variant->isParticle) {
        CreateSceneNode(node, scene, parent, m, name);
    } else if (!node.sceneNode) {
        node.sceneNode = AddEmptyNode(scene, parent, &m);
        node.sceneNode->SetFlags(kBuiltFlag, true, false);
    }
    // For a destructible part this is the inner node, so the children hang below it and not beside
    // the "Destruct" leaf.
    jrx::SceneNode* self = node.sceneNode;
    self->SetName(name, false);
    self->SetShadowReceiver(true, true);
    self->SetFlags(kMainTreeFlag, false, false);
    ClearOnChildSubtrees(self, kMainTreeFlag);
    // The slots, their descriptions and the chosen options are matched by index. If the three
    // lists differ in length, no child is built.
    if (component.subSlots.size() == node.slots.size() && node.slots.size() == node.chosenOptions.size()) {
        for (size_t j = 0; j < node.slots.size(); ++j) {
            GeneratorNode* child = node.ChosenOption(j);
            if (!child) continue;
            const SubcomponentDesc& slot = component.subSlots[j];
            const jrx::SMat4_4 childMatrix(float(slot.posx), float(slot.posy), float(slot.posz));
            // The child's matrix holds only the slot position, as the parent node already carries
            // its own transform. Levels add up: a child in a slot with startlevel 2 under level 1
            // is named "level_3".
            BuildNode(*child, scene, self, &childMatrix, level + slot.startlevel);
            // This has to follow the recursion, which sets the flag on the child's node. Only that
            // node is cleared, not what lies below it.
            if (component.levels > 1 && child->component && child->component->levels == 1 && child->sceneNode)
                child->sceneNode->SetFlags(kBuiltFlag, false, false);
        }
    }
    // An odd number of mirrored axes turns the geometry inside out.
    if (std::popcount(uint32_t(node.mirror) & kMirrorBits) % 2 == 1) self->SetFlags(kMirroredFlag, true, true);
}

const ModelVariant* Generator::ChosenVariant(const GeneratorNode& node)
{
    if (!node.component || node.component->variants.empty()) return nullptr;
    const int32_t index = node.chosenVariant;
    const auto& variants = node.component->variants;
    return &variants[index < 0 || size_t(index) >= variants.size() ? 0 : size_t(index)];
}

// Makes the component's node and hangs the model, dummy and destructible leaves below it. A
// destructible part gets two nested nodes: the outer one carries the placement, and the inner one,
// without a matrix, holds the intact model and the children. The result is the model leaf, but
// BuildNode relies on `node.sceneNode` instead.
jrx::SceneNode* Generator::CreateSceneNode(GeneratorNode& node, SceneObject& scene, jrx::SceneNode* parent,
                                           const jrx::SMat4_4& matrix, const char* name)
{
    const Component& component = *node.component;
    jrx::SceneNode* outer = AddEmptyNode(scene, parent, &matrix);
    outer->SetName(name, false);
    node.sceneNode = outer;
    const bool destructible = FindProperty(component, "Sturdiness", ComponentProperty::kInt) != nullptr;
    if (destructible) {
        node.sceneNode = AddEmptyNode(scene, outer, nullptr);
        node.sceneNode->SetName(name, false);
    }
    jrx::SceneNode* self = node.sceneNode;
    const ModelVariant& variant = *ChosenVariant(node);
    jrx::SMat4_4 leafMatrix(1.0f);
    // The variant's rotation turns only the leaves; child components hang from the node and are
    // not affected.
    leafMatrix.RotateDeg(variant.rotation, kAxisZ);
    jrx::CBasicModel* resource = variant.model;
    // `node.sceneNode` is already set here, so a part whose model did not load still has a named
    // node for its children.
    if (!resource) return nullptr;
    jrx::SceneNode* leaf = scene.GetScene()->AddModelNode(self, resource, &leafMatrix, -1, false, false, true);
    if (!variant.isParticle && !ConfigSwitch("no_dummy") && variant.dummyModel) {
        jrx::SceneNode* dummy =
            scene.GetScene()->AddModelNode(self, variant.dummyModel, &leafMatrix, -1, false, false, true);
        if (dummy) {
            dummy->SetFlags(kDummyFlag, true, false);
            SetOnChildSubtrees(dummy, kDummyFlag);
        }
    }
    if (leaf) leaf->SetAdvancedLighting(true, true);
    // The leaves are added before the flag pass below so that the "Damaged" ones under `self` are
    // flagged too. The "Destruct" leaf hangs under `outer` and is not reached.
    if (destructible) AddDestructibleLeaves(component, scene, outer, self, leafMatrix);
    self->SetFlags(kBuiltFlag, true, false);
    SetOnChildSubtrees(self, kBuiltFlag);
    self->SetName(name, false);
    return leaf;
}

// All "Damaged" files become leaves beside the intact model, while just one of the "Destruct"
// files is picked, as a leaf of the outer node.
void Generator::AddDestructibleLeaves(const Component& component, SceneObject& scene, jrx::SceneNode* outer,
                                      jrx::SceneNode* self, const jrx::SMat4_4& leafMatrix)
{
    if (const ComponentProperty* damaged = FindProperty(component, "Damaged", ComponentProperty::kFile))
        for (const std::string& file : damaged->strings) AddModelFileLeaf(scene, self, file, leafMatrix);
    const ComponentProperty* destruct = FindProperty(component, "Destruct", ComponentProperty::kFile);
    if (!destruct || destruct->strings.empty()) return;
    if (!destructRandom) destructRandom = std::make_unique<tvk::CRandomR250>();
    const uint32_t choice = destructRandom->Random(uint32_t(destruct->strings.size()));
    AddModelFileLeaf(scene, outer, destruct->strings[choice], leafMatrix);
}

// Must run after BuildScene, since nodes without a scene node are passed over. Nothing marks a
// node as done, so a second call would add the particles again.
void Generator::AddParticleVariants(SceneObject& scene)
{
    if (isSceneConfig || !scene.GetScene()) return;
    ForEachChosenNode(ChosenRoot(), [&](GeneratorNode& node) {
        const ModelVariant* variant = ChosenVariant(node);
        if (!node.sceneNode || !variant || !variant->isParticle || !variant->particle) return;
        jrx::SceneNode* added =
            scene.GetScene()->AddModelNode(node.sceneNode, variant->particle, nullptr, -1, false, false, true);
        if (added) added->SetFlags(kParticleFlag, true, true);
    });
}
