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
#include "VyxLib/generator/SceneConfig.h"
#include "tvk/object/RandomLcg.h"

namespace jrx {
class CLoadStream;
class LightMap3D;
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
    // the top-level file, which resets the generator once it is open, 1 an
    // included one. 0 on success; -1 when the file cannot be opened (nothing
    // changed), is faulty (what was read stays), is open further up the
    // include chain or would nest too deep.
    virtual int LoadComponentsConfig(const std::string& fileName, int includeFlag);
    // Clear, then the shared random generator: seeded with the map seed when
    // one was set, else a new one from the main window's GUI window manager.
    // That generator, or null when none could be had; valid until the next
    // Reset, Clear or generator destruction.
    virtual tvk::CRandomLcg* Reset();

    // Reads the mission's map file, told apart by its first keyword:
    // "CONFIG_VERSION" or "COMPONENTS_CONFIG" a components configuration
    // (its result unchecked), "SCENE_CONFIG_FILE" a scene configuration with
    // its light data file (its own result unchecked; with `missionKind` 2
    // its kind-2 scene file replaces the scene file). False when the file
    // cannot be opened; any other first keyword is the fatal report "Unknown
    // key %d at the begining of config file" (false when it returns).
    bool LoadConfig(const std::string& fileName, int missionKind);
    // Reads a light data file's stream: camera limits (defaults kept and the
    // first keyword consumed when it is not "CAMERA_LIMITS"), the optional
    // light profiles (the list emptied first) and the 3D light map (none when
    // its read fails).
    void LoadLightData(jrx::CLoadStream& stream);

    // The tree to build: the first primary tree, else the last tree read.
    // Without trees the fatal report "There are not trees in scene config
    // file"; -1 when it returns.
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

    // The random generator shared by all generators; null while none.
    static tvk::CRandomLcg* GetSharedRandom() { return sharedRandom.get(); }

    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components; }
    const std::vector<ComponentTree>& GetTrees() const { return trees; }
    std::vector<ComponentTree>& GetTrees() { return trees; }
    const std::string& GetConfigName() const { return configName; }
    const std::vector<std::string>& GetIncludedFiles() const { return includedFiles; }
    const std::vector<int>& GetPrimaryTrees() const { return primaryTrees; }
    const CameraLimits& GetCameraLimits() const { return cameraLimits; }
    const std::string& GetSkyBoxName() const { return skyBoxName; }
    bool IsSceneConfig() const { return isSceneConfig; }
    int GetMissionKind() const { return missionKind; }
    const SceneConfig* GetSceneConfig() const { return sceneConfig.get(); }
    const std::vector<LightProfile>& GetLightProfiles() const { return lightProfiles; }
    const jrx::LightMap3D* GetLightMap() const { return lightMap.get(); }

private:
    friend class ComponentsConfigReader;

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
    std::optional<uint32_t> mapSeed;

    static std::unique_ptr<tvk::CRandomLcg> sharedRandom;
};
