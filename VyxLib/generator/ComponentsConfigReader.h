#pragma once
// The reader of components configurations: keyword text files (versions 0
// to 16) declaring reusable components, trees assembling them, the primary
// trees and, in the top-level file, the camera limits and light profiles.
//
// Layout of a version-16 file (line layout has no meaning to the reader):
//   CONFIG_VERSION 16
//   COMPONENTS_CONFIG
//     INCLUDE file ...                 other components configurations
//     SKYBOX file
//     COMPONENTS
//       COMPONENT
//         NAME n  XSIZE x  YSIZE y  ZSIZE z  LEVELS l
//         MODELS
//           MDL_VARIANT
//             MODEL_ROT a  MODEL_MIRROR m  MODEL_PARTICLE b  MODEL file
//             LMAP_MDL f  DUMMY_MDL f  MINIMAP_MDL f  BSP_MDL f  LIGHTS f
//             [LIGHTS_DAY f] [LIGHTS_NGHT f] [LIGHTS_TWL f]
//           END_OF_MDL_VARIANT
//         END_OF_MODELS
//         SUBCOMPONENTS  SUBCOMPONENT name posx posy posz xs ys zs start levels ...  END_OF_SUBCOMPONENTS
//         PROPERTIES  PROPERTY name CPT_INT|CPT_FLOAT|CPT_STRING|CPT_FILE count values ...  END_OF_PROPERTIES
//         SOUNDS  SOUND FILE_NAME f POS x y z VOLUME v END_OF_SOUND ...  END_OF_SOUNDS
//         EFFECTS  EFFECT NAME f POS x y z END_OF_EFFECT ...  END_OF_EFFECTS
//       END_OF_COMPONENT
//     END_OF_COMPONENTS
//     TREES
//       TREE name b1 b2 b3 LOGICAL_TYPE type
//         NODE NAME component [SCENE_SAVES ... END_OF_SCENE_SAVES]
//           SUBCOMPONENTS
//             SUBCOMPONENT n option ...    per slot; an option is
//                 COMP component | TREE tree, angle, mirror, b1 b2 b3,
//                 LOGICAL_TYPE type, [ROT_X a] [ROT_Y a] [SCALE s]
//           END_OF_SUBCOMPONENTS
//         END_OF_NODE ...                  plain nodes in post-order, root last
//       END_OF_TREE
//     END_OF_TREES
//     PRIMARY_TREES  TREE name ...  END_OF_PRIMARY_TREES
//   END_OF_COMPONENTS_CONFIG
//   CAMERA_LIMITS ... (CameraLimits.h)      version 10 and later
//   LIGHT_PROFILES ... (LightProfile.h)     optional
// Older versions differ as the version checks in the reader say.
//
// Faults do not undo what was read; they make the result -1. A component
// with a fault is dropped and the components list goes on; a tree with a
// fault is abandoned with its nodes. A faulty option keyword, and the end
// of input inside any block, end the read at once (no camera limits or
// light profiles are read then). Every count is checked against what is
// left of the input before anything is sized, and every node made or
// copied is taken from the generator's budget for the map
// (MapReadBudget.h): a tree deeper than its levels or a map over its nodes
// ends the read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jrx {
class CLoadStream;
}

class Generator;
class GeneratorNode;
struct Component;
struct ModelVariant;

class ComponentsConfigReader {
public:
    // Reads `stream`, a stream over `bytes`, the bytes of the file
    // `fileName`, into `generator`; `included` marks an included file, whose
    // components and trees are marked as such and which reads no camera
    // limits or light profiles. The stream is closed while an include is
    // read (few streams can be open at once) and made again over the same
    // bytes after it, so the file is not read again.
    ComponentsConfigReader(Generator& generator, std::unique_ptr<jrx::CLoadStream> stream,
                           std::shared_ptr<const std::string> bytes, std::string fileName, bool included);
    ~ComponentsConfigReader();

    // 0 on success, -1 after any fault.
    int Read();

private:
    // A node of the tree being read that no option has taken yet, with the
    // levels of the tree below it (itself included).
    struct SPendingNode {
        std::unique_ptr<GeneratorNode> node;
        int levels;
    };

    // The next keyword; 0 at the end of input, which stops the read.
    int Next();
    std::string Token();
    void Fail() { result = -1; }
    void Stop();
    // Takes `count` nodes from the budget; false (and stopped) when it is spent.
    bool TakeNodes(int64_t count);

    void ReadBody();
    void ReadInclude();
    bool ReadComponents();
    bool ReadComponent(Component& component);
    bool ReadModels(Component& component);
    int ReadOldModelLine(int keyword, Component& component);
    bool ReadVariantBlock(Component& component);
    bool ReadVariantLine(int keyword, ModelVariant* variant);
    void SkipToEndOfModels();
    bool ReadSubSlots(Component& component);
    bool ReadProperties(Component& component);
    bool ReadSounds(Component& component);
    bool ReadEffects(Component& component);
    bool ReadTrees();
    void ReadTree();
    void ReadTreeHeader();
    bool ReadNode(GeneratorNode& node, int& levels);
    bool ReadOptionLines(GeneratorNode& node, int& levels);
    std::unique_ptr<GeneratorNode> ReadOption(int& levels);
    void ReadPlacement(GeneratorNode& option, bool fromTree);
    void ReadOptionSavedScenes(GeneratorNode& option);
    void ReadNodeSavedScenes(GeneratorNode& node);
    void ReadPrimaryTrees();
    void ReadMainLights();
    void ReadLimitsAndProfiles();

    Generator& generator;
    std::unique_ptr<jrx::CLoadStream> stream;
    // The file's bytes, which the stream reads and goes on from after an include.
    const std::shared_ptr<const std::string> bytes;
    const std::string fileName;
    const bool included;
    int version = 0;
    int result = 0;
    bool stopped = false;
    // The tree being read: its header values and its pending nodes.
    bool treeFlags[3] = {false, false, false};
    int treeLogicalType = 0;
    std::vector<SPendingNode> pending;
};
