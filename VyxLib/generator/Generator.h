#pragma once
// The map generator: turns a mission's map configuration into the battle
// map. The mission load creates one generator, reads the configuration with
// LoadConfig, fixes the variants (ChooseVariants, ApplyVariantString), takes
// the light profile and camera limits and has the map built; then it deletes
// the generator. Nothing of the battle refers to it afterwards.
//
// A map configuration is either a components configuration (components,
// trees assembling them, variants chosen at random; ComponentsConfigReader.h
// gives the format) or a scene configuration naming the files of a prebuilt
// map (SceneConfig.h). The generator owns the components and trees it read
// and the references they hold on models and particle systems.
//
// Trees hold at most MapReadBudget::kMaxTreeDepth levels: the reader builds
// none deeper, so the walks over them (variant choice, building, collision,
// map objects) recurse by level within a small stack.
//
// Random source: one generator state shared by all generators, created on
// first need from the main window's GUI window manager, or from the map
// seed when one was given; Clear, Reset and destruction delete it. Draws are
// NRand on it. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VyxLib/generator/CameraLimits.h"
#include "VyxLib/generator/Component.h"
#include "VyxLib/generator/GeneratorNode.h"
#include "VyxLib/generator/LightProfile.h"
#include "VyxLib/generator/MapReadBudget.h"
#include "VyxLib/generator/SceneConfig.h"
#include "tvk/object/RandomLcg.h"
#include "tvk/object/RandomR250.h"

#include "jrxkit/core/math/AABox.h"

class SceneObject;
class VyxUScene;

namespace jrx {
class BSPTree;
class CLoadStream;
class LightMap3D;
class SceneNode;
class UScene;
struct SMat4_4;
struct STreeConvEntry;
}  // namespace jrx

// A tree of placed components; its root names itself as its parent.
struct ComponentTree {
    std::string name;
    std::unique_ptr<GeneratorNode> root;
    bool fromInclude = false;
};

class Generator {
public:
    Generator();
    // Clear, and the light profiles and scene configuration go too.
    virtual ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    // Deletes the trees with their nodes and the components (giving their
    // models back), empties the tree, primary-tree and included-file lists
    // and the sky-box name, and deletes the shared random generator and the
    // light map.
    virtual void Clear();
    // Reads a components configuration (ComponentsConfigReader.h). An empty
    // name means the remembered configuration name; `includeFlag` 0 marks
    // the top-level file, which resets the generator and its budget for the
    // map (MapReadBudget.h) once it is open, 1 an included one. 0 on
    // success; -1 when the file cannot be opened (nothing changed), is
    // faulty (what was read stays), is open further up the include chain,
    // or when the budget is spent: a top-level file over its budget is
    // refused whole (the generator is emptied, and a log line names the file
    // and what ran out).
    virtual int LoadComponentsConfig(const std::string& fileName, int includeFlag);
    // Clear, then the shared random generator: seeded with the map seed when
    // one was set, else a new one from the main window's GUI window manager.
    // That generator, or null when none could be had; valid until the next
    // Reset, Clear or generator destruction.
    virtual tvk::CRandomLcg* Reset();

    // Reads the mission's map file, told apart by its first keyword:
    // "CONFIG_VERSION" or "COMPONENTS_CONFIG" a components configuration
    // (its faults forgiven as its reader says), "SCENE_CONFIG_FILE" a scene
    // configuration with its light data file (its own result unchecked;
    // with `missionKind` 2 its kind-2 scene file replaces the scene file).
    // False when the map is refused (GetRefusal says why, a log line too):
    // the file cannot be opened, is over its budget, starts with any other
    // keyword, or is a components configuration without a tree to build.
    bool LoadConfig(const std::string& fileName, int missionKind);
    // Reads a light data file's stream: camera limits (defaults kept and the
    // first keyword consumed when it is not "CAMERA_LIMITS"), the optional
    // light profiles (the list emptied first) and the 3D light map (none when
    // its read fails).
    void LoadLightData(jrx::CLoadStream& stream);

    // The tree to build: the first primary tree, else the last tree read;
    // -1 without trees (LoadConfig refuses such a map).
    int GetTreeIndex() const;
    // The light profile `index` (0 or 1), after appending default profiles
    // until there are two. An index beyond the list gives the first default.
    const LightProfile& GetLightProfile(int index);

    // Draws the variants of the tree to build and returns them as a variant
    // string ("" for a scene configuration or without trees).
    std::string ChooseVariants();
    // Applies a variant string to the tree to build: 1 for a scene
    // configuration, else 0.
    int ApplyVariantString(const std::string& variants);
    // Draws the choices of `node` and its chosen descendants: one character
    // 48 + i per choice with more than one possibility, the variant first,
    // then each slot followed by the walk of its chosen option. Slot choices
    // are stored; the variant drawn is not. "" for a null node.
    std::string ChooseNode(GeneratorNode* node);
    // Sets the choices of `node` and its chosen descendants from `variants`
    // from `position` on (advanced over what it uses; `length` bounds it) in
    // the order of ChooseNode. A string starting with "*", a null node or
    // the string's end keep the rest as it is (true); a character out of
    // range stops with the choices made so far (false).
    bool ApplyNode(GeneratorNode* node, size_t& position, size_t length, const std::string& variants);

    // The 32-bit seed of the mission's map: later random generators of the
    // generator start from it, so the same seed gives the same variants.
    void SetMapSeed(uint32_t seed) { mapSeed = seed; }

    // --- scene building (SceneBuild.cpp) ---------------------------------------------------
    // Builds the chosen tree of a components configuration into `scene`
    // under its root: the models of the chosen variants, then one node per
    // placed component ("level_<n>" by storey), the sky box when named. The
    // map's root node; null without a chosen root or without a scene.
    // A scene configuration's map is read from its files instead
    // (LoadSceneConfigScene). The destroyed-state models ("Destruct") are
    // drawn from a generator seeded with the map seed (the clock without
    // one) at each build, so one map seed rebuilds the same wrecks.
    jrx::SceneNode* BuildScene(SceneObject& scene);
    // A scene configuration's prebuilt map read into `engine`
    // (PrebuiltScene.h): its binary scene file (not for mission kind 2,
    // whose scene file differs from the one the binary file copies) or its
    // scene file, with the shader-light parameters "<folder>/<name>.shl"
    // named after the scene file. The last child of the scene's root, null
    // when it has none; when neither file can be read, the refusal names
    // the scene file.
    jrx::SceneNode* LoadSceneConfigScene(jrx::UScene& engine);
    // LoadVariantModels for every chosen node of the chosen tree; true.
    bool LoadChosenModels();
    // The models of variant `index` (0 when out of range) of `component`:
    // "Blended_grounds" replaces the model; a missing model is loaded with
    // its vertices rounded to whole units, a particle variant's system is
    // loaded; the dummy model unless the configuration's "no_dummy" is set.
    // Always true.
    bool LoadVariantModels(const Component& component, int index);
    // The node's scene node (and its chosen options', when the component's
    // sub-slots match the node's slots) under `parent`.
    void BuildNode(GeneratorNode& node, SceneObject& scene, jrx::SceneNode* parent, const jrx::SMat4_4* parentMatrix,
                   int level);
    // The node's outer node (and inner one for a destructible component)
    // with the variant's model leaf, dummy leaf and destroyed-state leaves.
    // The model leaf; null when the variant has no model.
    jrx::SceneNode* CreateSceneNode(GeneratorNode& node, SceneObject& scene, jrx::SceneNode* parent,
                                    const jrx::SMat4_4& matrix, const char* name);
    // The particle systems of the chosen particle variants under their
    // nodes, FLAGS 0x80 on each. Components configurations only.
    void AddParticleVariants(SceneObject& scene);
    // --- collision (CollisionBuild.cpp) -----------------------------------------------------
    // After BuildScene: every placed model with a collision text file gives
    // a BSP tree, merged (in world space) into the tree of the scene's root,
    // or of the nearest own-collision node above it; with the configuration's
    // "no_merge" each model node keeps its own tree. Models wholly outside
    // the camera-limits box (in x and y; z has 10000 to spare) are left out;
    // Ground parts and what lies below them take no part. Then each Ground
    // part gets its ground geometry (an octree of its model leaves and of the
    // Trample parts below Ground parts), entered in the scene's ground index.
    // With a scene configuration only the ground index is made, over the
    // plain nodes' octrees. 0; 1 without a chosen root or a scene.
    int BuildCollision(SceneObject& scene);
    // The "MATS" block after a BSP tree: "MATS", a count, that many
    // integers, "END_OF_MATS"; one entry {owner, integer} each. -1 for
    // another keyword or a count larger than what is left of the stream.
    static int ReadMaterialTable(jrx::CLoadStream& stream, jrx::SceneNode* owner,
                                 std::vector<jrx::STreeConvEntry>& table);
    // A collision text stream: the BSP tree (BSPTREE text form) and its
    // material table for `owner`; null when either is damaged.
    static std::unique_ptr<jrx::BSPTree> ReadCollisionStream(jrx::CLoadStream& stream, jrx::SceneNode* owner,
                                                             std::vector<jrx::STreeConvEntry>& table);
    // Whether the node's geometry belongs to the map inside `clip`: its
    // world box's corners and centre all inside (bounds included), or, when
    // some but not all of them are, a vertex of one of its model leaves.
    static bool ClipTest(const jrx::SceneNode& node, const jrx::SAABox3& clip);
    // The camera-limits box with 10000 more below and above.
    jrx::SAABox3 CollisionClipBox() const;
    // The scene nodes of the chosen nodes with their own collision, each
    // node before its slots, slots from the last to the first.
    std::vector<jrx::SceneNode*> OwnCollisionNodes() const;

    // The root of the tree GetTreeIndex names; null without trees.
    GeneratorNode* ChosenRoot() const;
    // The component's property of that name and type with a value; null.
    static const ComponentProperty* FindProperty(const Component& component, const char* name, int type);
    // The node's chosen variant (the first for an index out of range); null
    // without a component or variants.
    static const ModelVariant* ChosenVariant(const GeneratorNode& node);
    // Each node from `node` on, then the chosen option of each of its slots.
    template <typename Fn>
    static void ForEachChosenNode(GeneratorNode* node, Fn fn)
    {
        if (!node) return;
        fn(*node);
        for (size_t slot = 0; slot < node->slots.size(); ++slot) ForEachChosenNode(node->ChosenOption(slot), fn);
    }

    // The random generator shared by all generators; null while none.
    static tvk::CRandomLcg* GetSharedRandom() { return sharedRandom.get(); }

    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components; }
    const std::vector<ComponentTree>& GetTrees() const { return trees; }
    std::vector<ComponentTree>& GetTrees() { return trees; }
    const std::string& GetConfigName() const { return configName; }
    const std::vector<std::string>& GetIncludedFiles() const { return includedFiles; }
    const std::vector<int>& GetPrimaryTrees() const { return primaryTrees; }
    const CameraLimits& GetCameraLimits() const { return cameraLimits; }
    CameraLimits& GetCameraLimits() { return cameraLimits; }
    const std::string& GetSkyBoxName() const { return skyBoxName; }
    bool IsSceneConfig() const { return isSceneConfig; }
    int GetMissionKind() const { return missionKind; }
    const SceneConfig* GetSceneConfig() const { return sceneConfig.get(); }
    const std::vector<LightProfile>& GetLightProfiles() const { return lightProfiles; }
    const jrx::LightMap3D* GetLightMap() const { return lightMap.get(); }
    // What the last map read took; spent when it was refused.
    const MapReadBudget& GetReadBudget() const { return readBudget; }
    // Why LoadConfig refused the last map, or BuildScene the prebuilt
    // scene it could not read: the file in double quotes and the rule it
    // broke; "" when it was not refused.
    const std::string& GetRefusal() const { return refusal; }

private:
    friend class ComponentsConfigReader;

    struct SCollisionAccumulator;
    struct SCollisionPass {
        VyxUScene* engine;
        std::vector<jrx::SceneNode*> ownList;
        jrx::SAABox3 clip;
        bool noMerge;
    };
    static void CollectOwnCollision(const GeneratorNode* node, std::vector<jrx::SceneNode*>& list);
    // The tree and table of a collision text file; null when it cannot be
    // opened or read (no error: the model has no collision).
    static std::unique_ptr<jrx::BSPTree> ReadCollisionFile(const std::string& file, jrx::SceneNode* owner,
                                                           std::vector<jrx::STreeConvEntry>& table);
    void AddOwnModel(GeneratorNode& node, SCollisionAccumulator* accumulator, const SCollisionPass& pass);
    void VisitCollision(GeneratorNode& node, SCollisionAccumulator* accumulator, const SCollisionPass& pass);
    void BuildGroundGeometry(VyxUScene& engine);

    // Scale, parent matrix, rotations and mirror of a placed node.
    static jrx::SMat4_4 PlacementMatrix(const GeneratorNode& node, const jrx::SMat4_4* parentMatrix);
    void AddDestructibleLeaves(const Component& component, SceneObject& scene, jrx::SceneNode* outer,
                               jrx::SceneNode* self, const jrx::SMat4_4& leafMatrix);

    // Empties the generator of the map `file`, keeps `reason` as the
    // refusal and says so in the log: -1.
    int RefuseMap(const std::string& file, const std::string& reason);

    // The shared random generator, created when none exists.
    tvk::CRandomLcg& Random();
    // Replaces the shared random generator as Reset describes.
    void CreateRandom();
    // ChooseNode, appending to `variants`.
    void AppendChoices(GeneratorNode* node, std::string& variants);

    std::vector<std::unique_ptr<Component>> components;
    std::vector<ComponentTree> trees;
    std::string configName;
    std::vector<std::string> includedFiles;  // lower-cased
    std::vector<int> primaryTrees;
    CameraLimits cameraLimits;
    std::string skyBoxName;
    bool isSceneConfig = false;
    int missionKind = 1;
    std::unique_ptr<SceneConfig> sceneConfig;
    std::vector<LightProfile> lightProfiles;
    std::unique_ptr<jrx::LightMap3D> lightMap;
    // Lower-cased names of the components configurations being read, the
    // outermost first.
    std::vector<std::string> openConfigs;
    MapReadBudget readBudget;
    std::string refusal;
    std::optional<uint32_t> mapSeed;
    std::unique_ptr<tvk::CRandomR250> destructRandom;

    static std::unique_ptr<tvk::CRandomLcg> sharedRandom;
};
