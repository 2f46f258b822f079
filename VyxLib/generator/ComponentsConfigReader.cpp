/*
 * Reads a components configuration, a keyword text, into a Generator: components, trees of nodes,
 * primary trees, the sky box name and, for the outermost file, the camera limits and light
 * profiles. Generator::LoadComponentsConfig loads the bytes within the read budget and runs a
 * ComponentsConfigReader over them; an include calls LoadComponentsConfig again for the same
 * Generator. Names are looked up among what has been read so far, so components must come before
 * the nodes that name them and trees before their uses. The version number decides which values
 * are present, and once Stop is called the reading loops unwind.
 */
#include "VyxLib/generator/ComponentsConfigReader.h"

#include <algorithm>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/generator/GeneratorResources.h"
#include "VyxLib/generator/ReaderLimits.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Each value is the place of its name in gComponentsKeywords, counted from 1, so a keyword added
// to one list must go to the same place in the other. ReadProperties also needs the four type
// keywords to stay adjacent and in the order of ComponentProperty::EType.
enum EKeyword {
    kEndOfInput = 0,  // no keyword: what Next gives at the end of input
    kConfigVersion = 1,
    kComponentsConfig,
    kInclude,
    kSkyBox,
    kEndOfComponentsConfig,
    kComponents,
    kEndOfComponents,
    kComponent,
    kEndOfComponent,
    kName,
    kXSize,
    kYSize,
    kZSize,
    kLevels,
    kModels,
    kEndOfModels,
    kModelVariant,
    kEndOfModelVariant,
    kModelRot,
    kModelMirror,
    kModelParticle,
    kModel,
    kDummyModel,
    kMinimapModel,
    kPlatformBspModel,
    kBspModel,
    kLightMapModel,
    kLights,
    kLightsDay,
    kLightsNight,
    kLightsTwilight,
    kSubcomponents,
    kEndOfSubcomponents,
    kSubcomponent,
    kProperties,
    kEndOfProperties,
    kProperty,
    kTypeInt,
    kTypeFloat,
    kTypeString,
    kTypeFile,
    kSounds,
    kEndOfSounds,
    kSound,
    kEndOfSound,
    kFileName,
    kPos,
    kVolume,
    kEffects,
    kEndOfEffects,
    kEffect,
    kEndOfEffect,
    kTrees,
    kEndOfTrees,
    kTree,
    kEndOfTree,
    kNode,
    kEndOfNode,
    kLogicalType,
    kComp,
    kRotX,
    kRotY,
    kScale,
    kPrimaryTrees,
    kEndOfPrimaryTrees,
    kSceneSaves,
    kEndOfSceneSaves,
    kSavedScenePath,
    kSavedSceneVariantString,
    kSceneSaveBegin,
    kSceneSaveEnd,
    kSceneSaveDayTime,
    kMainLights,
    kEndOfMainLights,
    kLightsOffset,
};

jrx::SKeywordTable<75> gComponentsKeywords({
    "CONFIG_VERSION",
    "COMPONENTS_CONFIG",
    "INCLUDE",
    "SKYBOX",
    "END_OF_COMPONENTS_CONFIG",
    "COMPONENTS",
    "END_OF_COMPONENTS",
    "COMPONENT",
    "END_OF_COMPONENT",
    "NAME",
    "XSIZE",
    "YSIZE",
    "ZSIZE",
    "LEVELS",
    "MODELS",
    "END_OF_MODELS",
    "MDL_VARIANT",
    "END_OF_MDL_VARIANT",
    "MODEL_ROT",
    "MODEL_MIRROR",
    "MODEL_PARTICLE",
    "MODEL",
    "DUMMY_MDL",
    "MINIMAP_MDL",
    "PLTBSP_MDL",
    "BSP_MDL",
    "LMAP_MDL",
    "LIGHTS",
    "LIGHTS_DAY",
    "LIGHTS_NGHT",
    "LIGHTS_TWL",
    "SUBCOMPONENTS",
    "END_OF_SUBCOMPONENTS",
    "SUBCOMPONENT",
    "PROPERTIES",
    "END_OF_PROPERTIES",
    "PROPERTY",
    "CPT_INT",
    "CPT_FLOAT",
    "CPT_STRING",
    "CPT_FILE",
    "SOUNDS",
    "END_OF_SOUNDS",
    "SOUND",
    "END_OF_SOUND",
    "FILE_NAME",
    "POS",
    "VOLUME",
    "EFFECTS",
    "END_OF_EFFECTS",
    "EFFECT",
    "END_OF_EFFECT",
    "TREES",
    "END_OF_TREES",
    "TREE",
    "END_OF_TREE",
    "NODE",
    "END_OF_NODE",
    "LOGICAL_TYPE",
    "COMP",
    "ROT_X",
    "ROT_Y",
    "SCALE",
    "PRIMARY_TREES",
    "END_OF_PRIMARY_TREES",
    "SCENE_SAVES",
    "END_OF_SCENE_SAVES",
    "SAVED_SCENE_PATH",
    "SAVED_SCENE_VARIANT_STRING",
    "SCENE_SAVE_BEGIN",
    "SCENE_SAVE_END",
    "SCENE_SAVE_DAYTIME",
    "MAIN_LIGHTS",
    "END_OF_MAIN_LIGHTS",
    "LIGHTS_OFFSET",
});

// Version thresholds of the format.
constexpr int kUnreadModels = 1;  // the contents of "MODELS" are left unread
// From this version on, an option's angle is followed by its mirror value.
constexpr int kFirstMirroredOptions = 1;
// From this version on, models stand in variant blocks; version 0 has loose lines, which
// ReadOldModelLine takes.
constexpr int kFirstVariantBlocks = 2;
// First versions with an option's inner, building and own-collision flag, in this order. A version
// 5 option has only the first of them, a version 8 option the first two.
constexpr int kFirstOptionFlag[3] = {4, 6, 9};
constexpr int kFirstTreeFlags = 7;  // the first and second flag
constexpr int kFirstTreeThirdFlag = 9;
// Older files have no limits block; their box is worked out from the sizes of the trees' root
// components.
constexpr int kFirstLimitsBlock = 10;
constexpr int kFirstLogicalTypes = 11;
// Compared for equality, not as a threshold: this version alone has saved scenes after a tree's
// header and after each TREE option.
constexpr int kSavedScenesAfterHeaders = 12;
// From this version on, a node's saved scene stands between SCENE_SAVE_BEGIN and SCENE_SAVE_END;
// before it, the variant string ends the scene.
constexpr int kFirstFramedSavedScenes = 15;
constexpr int kFirstOptionTransforms = 16;

// The model names the derived names are made of.
constexpr size_t kDummySuffixLength = 9;     // replaced by "bsp.txt"
// Only the length is cut, the ending itself is not compared: "house.txt" gives
// "house_minimap.txt", and with the length above "house_dummy.txt" gives "house_bsp.txt".
constexpr size_t kModelExtensionLength = 4;  // replaced by "_minimap.txt"

// The nodes and levels of the tree below `root`, walked without recursion.
void MeasureTree(const GeneratorNode& root, int64_t& nodes, int& levels)
{
    // The root counts as level 1, and the options of all slots are counted, not just the chosen
    // ones. A root with one slot of two leaf options gives 3 nodes and 2 levels.
    std::vector<std::pair<const GeneratorNode*, int>> open{{&root, 1}};
    nodes = 0;
    levels = 0;
    while (!open.empty()) {
        const auto [node, level] = open.back();
        open.pop_back();
        ++nodes;
        levels = std::max(levels, level);
        for (const GeneratorNode::OptionList& options : node->slots)
            for (const auto& option : options) open.emplace_back(option.get(), level + 1);
    }
}

// The comparison is exact, so 360 and -90 are refused although they name the same directions.
bool IsRightAngle(float angle) { return angle == 0.0f || angle == 90.0f || angle == 180.0f || angle == 270.0f; }

// The first tree of a name wins and trees without a root are passed over. The result is a position
// in the list that treeIndex and primaryTrees keep, so the trees must not be reordered afterwards.
int FindTree(const std::vector<ComponentTree>& trees, const std::string& name)
{
    for (size_t i = 0; i < trees.size(); ++i)
        if (trees[i].name == name && trees[i].root) return static_cast<int>(i);
    return -1;
}

// Nodes keep the pointer returned here. It stays valid while the list grows because the list holds
// owning pointers, not the components themselves.
const Component* FindComponent(const std::vector<std::unique_ptr<Component>>& components, const std::string& name)
{
    for (const auto& component : components)
        if (component->name == name) return component.get();
    return nullptr;
}

// Also derives the collision file from the dummy's name, replacing one set earlier. A BSP_MDL line
// therefore has to follow the DUMMY_MDL line to win. When the dummy file does not exist, its name
// stays recorded but the model and the collision file are left as they were.
void LoadDummy(ModelVariant& variant)
{
    if (variant.dummyFile.empty() || !GeneratorResources::FileExists(variant.dummyFile.c_str())) return;
    // A second DUMMY_MDL line for the same variant would otherwise lose the reference to the first
    // dummy.
    GeneratorResources::ReleaseModel(variant.dummyModel);
    variant.dummyModel = GeneratorResources::LoadAnyModel(variant.dummyFile.c_str());
    // A name too short to hold the suffix gives no collision name.
    if (variant.dummyFile.size() >= kDummySuffixLength)
        variant.collisionFile = variant.dummyFile.substr(0, variant.dummyFile.size() - kDummySuffixLength) + "bsp.txt";
}

// The first minimap model that loads wins, unlike the dummy, where a later line replaces it. An
// empty name stands for the one derived from the model file.
void LoadMinimap(ModelVariant& variant, std::string name)
{
    if (variant.minimapModel) return;
    if (name.empty() && variant.modelFile.size() >= kModelExtensionLength)
        name = variant.modelFile.substr(0, variant.modelFile.size() - kModelExtensionLength) + "_minimap.txt";
    variant.minimapModel = GeneratorResources::LoadAnyModel(name.c_str());
    variant.minimapFile = std::move(name);
}

}  // namespace

// The bytes are kept beside the stream that reads them, so that ReadInclude can close the stream
// and later open a new one over the same data.
ComponentsConfigReader::ComponentsConfigReader(Generator& generator, std::unique_ptr<jrx::CLoadStream> stream,
                                               std::shared_ptr<const std::string> bytes, std::string fileName,
                                               bool included)
    : generator(generator),
      stream(std::move(stream)),
      bytes(std::move(bytes)),
      fileName(std::move(fileName)),
      included(included)
{}

ComponentsConfigReader::~ComponentsConfigReader() = default;

// Turns the end of input into Stop and a value that no keyword has. A loop that skips unknown
// keywords until an end keyword must therefore test `stopped` as well, or it would run forever on
// a text that is cut short.
int ComponentsConfigReader::Next()
{
    const int keyword = stream->ReadKeyword();
    if (!stream->EndOfInput(keyword)) return keyword;
    Stop();
    return kEndOfInput;
}

// A null token becomes an empty string, since building a std::string from null is undefined.
std::string ComponentsConfigReader::Token()
{
    const char* token = stream->ReadString();
    return token ? token : "";
}

// Ends the whole read, not just the current block: callers test `stopped` after each step and
// return, and Read hands back the -1.
void ComponentsConfigReader::Stop()
{
    result = -1;
    stopped = true;
}

// Called before the nodes are made, so a text asking for too many is stopped before their memory
// is taken. The budget belongs to the generator and is shared with the included files.
bool ComponentsConfigReader::TakeNodes(int64_t count)
{
    if (generator.readBudget.TakeNodes(count)) return true;
    Stop();
    return false;
}

int ComponentsConfigReader::Read()
{
    gComponentsKeywords.Install(*stream);
    int keyword = Next();
    // The version line is optional, but it has to be dealt with first, because the methods below
    // choose by version which values to read.
    if (keyword == kConfigVersion) {
        version = stream->ReadInt();
        keyword = Next();
    }
    if (keyword == kComponentsConfig)
        ReadBody();
    else
        Fail();
    // The limits and light profiles stand behind END_OF_COMPONENTS_CONFIG and are taken from the
    // outermost file only; in an included file reading ends at that keyword.
    if (!stopped && !included) ReadLimitsAndProfiles();
    return result;
}

void ComponentsConfigReader::ReadBody()
{
    for (;;) {
        switch (Next()) {
        case kInclude: ReadInclude(); break;
        case kSkyBox: generator.skyBoxName = Token(); break;
        case kComponents:
            if (!ReadComponents()) return;
            break;
        case kTrees:
            if (!ReadTrees()) return;
            break;
        case kPrimaryTrees: ReadPrimaryTrees(); break;
        case kMainLights: ReadMainLights(); break;
        case kEndOfComponentsConfig: return;
        default: Fail(); return;
        }
        if (stopped) return;
    }
}

void ComponentsConfigReader::ReadInclude()
{
    // The file is opened under the name as written; only the comparison
    // ignores letter case.
    const std::string name = Token();
    std::string lowered = ReaderLimits::LowerCase(name);
    const std::vector<std::string>& done = generator.includedFiles;
    // A name enters this list only after its include succeeded, so a failed include is tried again
    // when it is named again.
    if (std::find(done.begin(), done.end(), lowered) != done.end()) return;
    // The include is read while this file's stream is closed, since only a
    // few load streams can be open at once; this file then goes on at the
    // byte where it stopped.
    const int64_t left = stream->BytesLeft();
    stream.reset();
    if (generator.LoadComponentsConfig(name, 1) == 0) generator.includedFiles.push_back(std::move(lowered));
    // `left` was taken before the old stream was closed and counts from the end: with 400 of 1000
    // bytes left, the new stream starts at byte 600.
    stream.reset(jrx::CLoadStream::CreateLoadStream(bytes, fileName.c_str(), left));
    // The failure of an include alone does not stop this file. Only a stream that cannot be
    // reopened or a spent budget does.
    if (!stream || generator.readBudget.IsSpent()) {
        Stop();
        return;
    }
    // The keyword table was installed in the stream that has been closed, so the new one needs it
    // again before the next keyword.
    gComponentsKeywords.Install(*stream);
}

// Components read without a fault are kept even when the list as a whole fails. A dropped one is
// destroyed here, which gives its models back.
bool ComponentsConfigReader::ReadComponents()
{
    bool listOk = true;
    int keyword = Next();
    while (keyword == kComponent) {
        auto component = std::make_unique<Component>();
        component->fromInclude = included;
        if (ReadComponent(*component))
            generator.components.push_back(std::move(component));
        else
            listOk = false;
        if (stopped) return false;
        keyword = Next();
    }
    if (keyword != kEndOfComponents) listOk = false;
    if (!listOk) Fail();
    return listOk && !stopped;
}

// False when the component has a fault (it is then dropped).
bool ComponentsConfigReader::ReadComponent(Component& component)
{
    // Only faults in sounds and effects are remembered here, as those blocks are read to their end
    // and the component can go on. Other faults return at once.
    bool ok = true;
    for (;;) {
        switch (Next()) {
        case kName: component.name = Token(); break;
        case kXSize: component.xsize = stream->ReadInt(); break;
        case kYSize: component.ysize = stream->ReadInt(); break;
        case kZSize: component.zsize = stream->ReadInt(); break;
        case kLevels: component.levels = stream->ReadInt(); break;
        case kProperties:
            if (!ReadProperties(component)) return false;
            break;
        case kSubcomponents:
            if (!ReadSubSlots(component)) return false;
            break;
        case kModels:
            if (!ReadModels(component)) return false;
            break;
        // The reading call stands left of the &&, so a later block is still consumed after an
        // earlier one had a fault; the other way round its lines would be taken for component
        // keywords.
        case kSounds: ok = ReadSounds(component) && ok; break;
        case kEffects: ok = ReadEffects(component) && ok; break;
        case kEndOfComponent: return ok;
        default: return false;
        }
        if (stopped) return false;
    }
}

bool ComponentsConfigReader::ReadModels(Component& component)
{
    // Version 1 files keep the variants' lines unread: they are taken as
    // the component's own keywords.
    if (version == kUnreadModels) return true;
    for (;;) {
        const int keyword = Next();
        if (stopped) return false;
        if (keyword == kEndOfModels) return true;
        const bool ok = version < kFirstVariantBlocks ? ReadOldModelLine(keyword, component) == 0
                                                      : keyword == kModelVariant && ReadVariantBlock(component);
        if (stopped) return false;
        if (!ok) {
            SkipToEndOfModels();
            return false;
        }
    }
}

// A line of a version-0 "MODELS" block: 0, or -1 for a fault.
int ComponentsConfigReader::ReadOldModelLine(int keyword, Component& component)
{
    switch (keyword) {
    case kModel: {
        // Another angle leaves the file name to be read as a keyword.
        const float angle = stream->ReadFloat();
        if (!IsRightAngle(angle)) return -1;
        ModelVariant& variant = component.variants.emplace_back();
        variant.rotation = angle;
        variant.modelFile = Token();
        variant.model = GeneratorResources::LoadModel(variant.modelFile.c_str());
        return 0;
    }
    // These lines belong to the last MODEL line before them. Without one the pointer is null,
    // which ReadVariantLine reports as a fault.
    case kDummyModel:
    case kMinimapModel:
    case kPlatformBspModel:
    case kBspModel:
    case kLights:
        return ReadVariantLine(keyword, component.variants.empty() ? nullptr : &component.variants.back()) ? 0 : -1;
    default: return -1;
    }
}

// Rotation, mirror and particle flag are carried forward to each following MODEL line and do not
// change earlier ones. MODEL_ROT 90, MODEL a, MODEL_ROT 180, MODEL b gives a 90 degrees and b 180.
bool ComponentsConfigReader::ReadVariantBlock(Component& component)
{
    float rotation = 0.0f;
    int32_t mirror = 0;
    bool particle = false;
    ModelVariant* variant = nullptr;  // the last appended by this block
    for (;;) {
        const int keyword = Next();
        switch (keyword) {
        case kModelRot: rotation = stream->ReadFloat(); break;
        case kModelMirror:
            mirror = stream->ReadInt();
            if (mirror < 0) Fail();
            break;
        case kModelParticle: particle = stream->ReadBool(); break;
        case kModel:
            // Appending can move the variants in memory, so the pointer is taken anew with each
            // one; an older pointer must not be used after this line.
            variant = &component.variants.emplace_back();
            variant->rotation = rotation;
            variant->mirror = mirror;
            variant->isParticle = particle;
            variant->modelFile = Token();
            if (particle)
                variant->particle = GeneratorResources::LoadParticle(variant->modelFile.c_str());
            else
                variant->model = GeneratorResources::LoadModel(variant->modelFile.c_str());
            break;
        case kEndOfModelVariant: return true;
        default:
            // Lines before the block's first "MODEL" apply to the variant of
            // an earlier block.
            if (!variant && !component.variants.empty()) variant = &component.variants.back();
            if (stopped || !ReadVariantLine(keyword, variant)) return false;
        }
        if (stopped) return false;
    }
}

// A line that applies to `variant`; false when there is none or the keyword
// is no variant line. Particle variants take only "MODEL".
bool ComponentsConfigReader::ReadVariantLine(int keyword, ModelVariant* variant)
{
    // This first switch only settles whether a name follows the keyword. The twilight name is read
    // and dropped, and it is handled before the null test because it needs no variant.
    switch (keyword) {
    case kDummyModel:
    case kMinimapModel:
    case kPlatformBspModel:
    case kBspModel:
    case kLightMapModel:
    case kLights:
    case kLightsDay:
    case kLightsNight: break;
    case kLightsTwilight: Token(); return true;
    default: return false;
    }
    if (!variant) return false;
    // The name is consumed before the particle test, so that a line ignored for a particle variant
    // does not leave its name to be read as a keyword.
    std::string name = Token();
    if (variant->isParticle) return true;
    switch (keyword) {
    case kDummyModel:
        variant->dummyFile = std::move(name);
        LoadDummy(*variant);
        break;
    case kMinimapModel: LoadMinimap(*variant, std::move(name)); break;
    case kPlatformBspModel:
    case kBspModel:
        // A name of fewer than two characters leaves the collision file as it is, for example the
        // one LoadDummy derived.
        if (name.size() >= 2) variant->collisionFile = std::move(name);
        break;
    case kLightMapModel:
        variant->lightMapFile = std::move(name);
        GeneratorResources::ReleaseModel(variant->lightMapModel);
        break;
    case kLights: variant->lightFile = std::move(name); break;
    case kLightsDay: variant->dayLightFile = std::move(name); break;
    // Only LIGHTS_NGHT can get here, as the first switch let through no other keyword without a
    // case above.
    default: variant->nightLightFile = std::move(name); break;
    }
    return true;
}

void ComponentsConfigReader::SkipToEndOfModels()
{
    // A missing END_OF_MODELS ends the loop through `stopped`.
    while (!stopped && Next() != kEndOfModels) {
    }
}

bool ComponentsConfigReader::ReadSubSlots(Component& component)
{
    int keyword = Next();
    while (keyword == kSubcomponent) {
        SubcomponentDesc& slot = component.subSlots.emplace_back();
        slot.name = Token();
        // The order of this array is the order of the eight numbers in the file. The pointers lead
        // into the slot just appended and are used up before the next append could move it.
        int32_t* const values[] = {&slot.posx,  &slot.posy,  &slot.posz,       &slot.xsize,
                                   &slot.ysize, &slot.zsize, &slot.startlevel, &slot.levels};
        for (int32_t* value : values) *value = stream->ReadInt();
        keyword = Next();
    }
    return keyword == kEndOfSubcomponents;
}

bool ComponentsConfigReader::ReadProperties(Component& component)
{
    // No test of `stopped` is needed in the loop condition: at the end of input the keyword is not
    // PROPERTY and the method returns false.
    for (int keyword = Next(); keyword != kEndOfProperties; keyword = Next()) {
        if (keyword != kProperty) return false;
        ComponentProperty property;
        property.name = Token();
        const int type = Next();
        if (type < kTypeInt || type > kTypeFile) {
            Fail();
            return false;
        }
        // Works because both enums list the types in the same order: for CPT_STRING the difference
        // is 2, and 2 + 1 gives kString, which is 3.
        property.type = type - kTypeInt + ComponentProperty::kInt;
        property.count = stream->ReadInt();
        // The count comes from the text, so it is checked against the stream before the loop
        // stores that many values.
        if (!ReaderLimits::Fits(*stream, property.count)) return false;
        for (int i = 0; i < property.count; ++i) {
            // File names are stored with the strings, so `type` is what tells the two apart.
            if (property.type == ComponentProperty::kInt)
                property.ints.push_back(stream->ReadInt());
            else if (property.type == ComponentProperty::kFloat)
                property.floats.push_back(stream->ReadFloat());
            else
                property.strings.push_back(Token());
        }
        component.properties.push_back(std::move(property));
    }
    return true;
}

// Keywords outside a sound are skipped; a keyword inside one that is none
// of its lines is skipped too but makes the result false.
bool ComponentsConfigReader::ReadSounds(Component& component)
{
    // Once false it stays false, yet reading goes on to END_OF_SOUNDS so that the component's next
    // keyword is found.
    bool ok = true;
    for (int keyword = Next(); keyword != kEndOfSounds && !stopped; keyword = Next()) {
        if (keyword != kSound) continue;
        ComponentSound sound;
        for (int line = Next(); line != kEndOfSound && !stopped; line = Next()) {
            if (line == kFileName)
                sound.file = Token();
            else if (line == kPos)
                stream->ReadFloats(sound.pos, 3);
            else if (line == kVolume)
                sound.volume = stream->ReadFloat();
            else
                ok = false;
        }
        component.sounds.push_back(std::move(sound));
    }
    return ok;
}

bool ComponentsConfigReader::ReadEffects(Component& component)
{
    // Works like ReadSounds, except that an effect's file stands under NAME, not FILE_NAME.
    bool ok = true;
    for (int keyword = Next(); keyword != kEndOfEffects && !stopped; keyword = Next()) {
        if (keyword != kEffect) continue;
        ComponentEffect effect;
        for (int line = Next(); line != kEndOfEffect && !stopped; line = Next()) {
            if (line == kName)
                effect.file = Token();
            else if (line == kPos)
                stream->ReadFloats(effect.pos, 3);
            else
                ok = false;
        }
        component.effects.push_back(std::move(effect));
    }
    return ok;
}

bool ComponentsConfigReader::ReadTrees()
{
    int keyword = Next();
    while (keyword == kTree) {
        ReadTree();
        if (stopped) return false;
        keyword = Next();
    }
    if (keyword == kEndOfTrees) return true;
    Fail();
    return false;
}

// Nodes are listed from the bottom up. Each finished node waits in `pending` until a later node
// takes it as a COMP option, and the first one left at the end becomes the root. With roof, wall
// and then a house that takes both, only the house remains. Other nodes left over are discarded.
void ComponentsConfigReader::ReadTree()
{
    const std::string name = Token();
    pending.clear();
    ReadTreeHeader();
    for (;;) {
        const int keyword = Next();
        if (keyword == kEndOfTree) break;
        std::unique_ptr<GeneratorNode> node;
        if (keyword == kNode && TakeNodes(1)) {
            node = std::make_unique<GeneratorNode>();
            // The header's flags and logical type are the starting values of each node;
            // ReadPlacement can replace them when the node is taken as an option.
            node->inner = treeFlags[0];
            node->building = treeFlags[1];
            node->ownCollision = treeFlags[2];
            node->logicalType = treeLogicalType;
        }
        int levels = 1;
        // `node` is null for a keyword other than NODE and for a spent budget. Either way the
        // nodes gathered so far are freed and no tree is added.
        if (!node || !ReadNode(*node, levels)) {
            pending.clear();
            Fail();
            return;
        }
        pending.push_back({std::move(node), levels});
    }
    if (pending.empty()) return;
    ComponentTree tree{name, std::move(pending.front().node), included};
    // The root is its own parent, so a climb through the parents has to stop there and not wait
    // for null. Moving the tree into the list keeps the node's address, so the parent pointers
    // stay valid.
    tree.root->parent = tree.root.get();
    // The tree can be found by name only from here on, so it cannot contain itself as an option.
    generator.trees.push_back(std::move(tree));
    pending.clear();
}

void ComponentsConfigReader::ReadTreeHeader()
{
    // These members still hold the values of the tree before, and older versions read none of
    // them.
    treeFlags[0] = treeFlags[1] = treeFlags[2] = false;
    treeLogicalType = GeneratorNode::ltNone;
    if (version >= kFirstTreeFlags) {
        treeFlags[0] = stream->ReadInt() > 0;
        treeFlags[1] = stream->ReadInt() > 0;
    }
    if (version >= kFirstTreeThirdFlag) treeFlags[2] = stream->ReadInt() > 0;
    // The keyword is consumed even when it is not LOGICAL_TYPE; the type then stays ltNone.
    if (version >= kFirstLogicalTypes && Next() == kLogicalType)
        treeLogicalType = GeneratorNode::LogicalTypeOf(Token().c_str());
    if (version != kSavedScenesAfterHeaders) return;
    // Scenes in the header are read past and not kept. The strings must be consumed, or they would
    // be taken for keywords.
    for (int keyword = Next(); keyword != kEndOfSceneSaves && !stopped; keyword = Next())
        if (keyword == kSavedScenePath || keyword == kSavedSceneVariantString) Token();
}

// False when the node has a fault: the tree is then abandoned.
bool ComponentsConfigReader::ReadNode(GeneratorNode& node, int& levels)
{
    for (;;) {
        switch (Next()) {
        case kName:
            // An unknown name is a fault, since a node refers to its component and does not create
            // one.
            node.component = FindComponent(generator.components, Token());
            if (!node.component) return false;
            break;
        case kSubcomponents:
            if (!ReadOptionLines(node, levels)) return false;
            break;
        case kSceneSaves: ReadNodeSavedScenes(node); break;
        case kEndOfNode: return true;
        default: return false;
        }
        if (stopped) return false;
    }
}

// `levels` grows to one more than the deepest option's levels.
bool ComponentsConfigReader::ReadOptionLines(GeneratorNode& node, int& levels)
{
    int keyword = Next();
    while (keyword == kSubcomponent) {
        const int count = stream->ReadInt();
        if (!ReaderLimits::Fits(*stream, count)) return false;
        GeneratorNode::OptionList options;
        for (int i = 0; i < count; ++i) {
            int optionLevels = 0;
            std::unique_ptr<GeneratorNode> option = ReadOption(optionLevels);
            if (!option) return false;
            levels = std::max(levels, optionLevels + 1);
            // Copied trees and taken nodes both hang in here, so this one test bounds the depth of
            // what is built: an option of 3 levels makes this node 4 levels deep.
            if (!generator.readBudget.AllowTreeDepth(levels)) {
                Stop();
                return false;
            }
            option->parent = &node;
            options.push_back(std::move(option));
        }
        // Both lists grow together, so that a slot's number also finds its chosen option; the
        // first option, 0, is chosen to begin with.
        node.slots.push_back(std::move(options));
        node.chosenOptions.push_back(0);
        keyword = Next();
    }
    return keyword == kEndOfSubcomponents;
}

// The next option with its `levels`, or null for a fault (an option
// keyword other than "TREE" and "COMP", and a copy over the budget, also
// stop the whole read).
std::unique_ptr<GeneratorNode> ComponentsConfigReader::ReadOption(int& levels)
{
    const int keyword = Next();
    if (keyword != kTree && keyword != kComp) {
        Stop();
        return nullptr;
    }
    const std::string name = Token();
    std::unique_ptr<GeneratorNode> option;
    if (keyword == kTree) {
        const int tree = FindTree(generator.trees, name);
        if (tree < 0) return nullptr;
        const GeneratorNode& root = *generator.trees[static_cast<size_t>(tree)].root;
        int64_t nodes = 0;
        MeasureTree(root, nodes, levels);
        // The whole copy is charged before it is made, each time it is used: a tree of 10 nodes
        // named by three options costs 30 nodes. Without this, short texts that nest trees could
        // grow without bound.
        if (!TakeNodes(nodes)) return nullptr;
        option = root.Clone();
        option->treeIndex = tree;
    } else {
        // A COMP option moves a waiting node out of `pending`, so each node can be placed once,
        // while a TREE option leaves its original for further copies. A node without a component
        // has no name to match, hence the null test.
        const auto taken = std::find_if(pending.begin(), pending.end(), [&name](const SPendingNode& pendingNode) {
            return pendingNode.node->component && pendingNode.node->component->name == name;
        });
        if (taken == pending.end()) return nullptr;
        option = std::move(taken->node);
        // Read before the erase, which invalidates `taken`.
        levels = taken->levels;
        pending.erase(taken);
    }
    ReadPlacement(*option, keyword == kTree);
    if (keyword == kTree && version == kSavedScenesAfterHeaders) ReadOptionSavedScenes(*option);
    return stopped ? nullptr : std::move(option);
}

// The values after an option's name; flags are added to a tree's copy and
// replace those of a plain node.
void ComponentsConfigReader::ReadPlacement(GeneratorNode& option, bool fromTree)
{
    option.angle = stream->ReadFloat();
    if (version >= kFirstMirroredOptions) option.mirror = stream->ReadInt();
    bool* const flags[] = {&option.inner, &option.building, &option.ownCollision};
    for (int i = 0; i < 3; ++i) {
        // A flag the version does not have keeps the value from the copied tree or from the tree
        // header. A flag that is present as 0 leaves a copied tree's set flag on, but clears that
        // of a COMP node.
        if (version < kFirstOptionFlag[i]) continue;
        const bool set = stream->ReadInt() != 0;
        *flags[i] = fromTree ? (*flags[i] || set) : set;
    }
    if (version >= kFirstLogicalTypes && Next() == kLogicalType)
        option.logicalType = GeneratorNode::LogicalTypeOf(Token().c_str());
    if (version < kFirstOptionTransforms) return;
    const struct {
        int keyword;
        float& value;
    } transforms[] = {{kRotX, option.rotX}, {kRotY, option.rotY}, {kScale, option.scale}};
    // Each of the three may be missing, but their order is fixed. A keyword that does not match is
    // handed back for the next test, or for the caller after the last one. With only "SCALE 2"
    // present, SCALE is read and returned twice before the third test takes it.
    for (const auto& transform : transforms) {
        if (Next() == transform.keyword) {
            transform.value = stream->ReadFloat();
        } else if (!stopped) {
            stream->UnreadToken();
        }
    }
}

void ComponentsConfigReader::ReadOptionSavedScenes(GeneratorNode& option)
{
    for (int keyword = Next(); keyword != kEndOfSceneSaves && !stopped; keyword = Next()) {
        if (keyword == kSceneSaves) {
            // Drops the scenes that came with the copied tree; without this keyword the new ones
            // are added behind them.
            option.savedScenes.clear();
        } else if (keyword == kSavedScenePath) {
            SavedScene scene;
            scene.path = Token();
            // Steps over the keyword between path and variant string without checking it.
            Next();
            scene.variantString = Token();
            option.savedScenes.push_back(std::move(scene));
        }
    }
}

void ComponentsConfigReader::ReadNodeSavedScenes(GeneratorNode& node)
{
    SavedScene scene;
    for (int keyword = Next(); keyword != kEndOfSceneSaves && !stopped; keyword = Next()) {
        switch (keyword) {
        case kSavedScenePath: scene.path = Token(); break;
        case kSavedSceneVariantString:
            scene.variantString = Token();
            if (version < kFirstFramedSavedScenes) {
                node.savedScenes.push_back(std::move(scene));
                // A moved-from scene has unspecified strings, so a new one is started.
                scene = SavedScene();
            }
            break;
        case kSceneSaveBegin:
            if (version >= kFirstFramedSavedScenes) scene = SavedScene();
            break;
        case kSceneSaveDayTime:
            if (version >= kFirstFramedSavedScenes) scene.dayTime = stream->ReadInt();
            break;
        case kSceneSaveEnd:
            // The scene is copied and not reset here; the next SCENE_SAVE_BEGIN does that.
            if (version >= kFirstFramedSavedScenes) node.savedScenes.push_back(scene);
            break;
        default: break;
        }
    }
}

void ComponentsConfigReader::ReadPrimaryTrees()
{
    // The keyword before each name is not checked; files put "TREE" there.
    for (int keyword = Next(); keyword != kEndOfPrimaryTrees && !stopped; keyword = Next()) {
        // The name is consumed in included files too, although only the outermost file sets
        // primary trees. Names of unknown trees are passed over.
        const int tree = FindTree(generator.trees, Token());
        if (!included && tree >= 0) generator.primaryTrees.push_back(tree);
    }
}

void ComponentsConfigReader::ReadMainLights()
{
    for (int keyword = Next(); keyword != kEndOfMainLights && !stopped; keyword = Next()) {
        if (keyword == kLightsDay || keyword == kLightsNight || keyword == kLightsTwilight) {
            // The light values of this block are not kept; they are consumed only to reach the
            // next keyword.
            Token();
        } else if (keyword == kLightsOffset) {
            float offset[3];
            stream->ReadFloats(offset, 3);
        }
    }
}

void ComponentsConfigReader::ReadLimitsAndProfiles()
{
    if (version < kFirstLimitsBlock) {
        // The box starts at the origin and grows to each root's size: roots of 40 x 30 x 10 and 20
        // x 50 x 5 give a box from 0, 0, 0 to 40, 50, 10. Trees from included files count too, as
        // they share the list.
        for (const ComponentTree& tree : generator.trees) {
            const Component* root = tree.root ? tree.root->component : nullptr;
            if (root)
                ExtendBox(generator.cameraLimits.box, static_cast<float>(root->xsize), static_cast<float>(root->ysize),
                          static_cast<float>(root->zsize));
        }
    } else {
        generator.cameraLimits.ReadCameraLimits(*stream);
    }
    ReadLightProfiles(*stream, generator.lightProfiles, true);
}

int Generator::LoadComponentsConfig(const std::string& fileName, int includeFlag)
{
    // A copy, so that Reset cannot change the name when the current configuration is loaded again
    // through an empty `fileName`.
    const std::string name = fileName.empty() ? configName : fileName;
    const bool included = includeFlag != 0;
    std::string lowered = ReaderLimits::LowerCase(name);
    // A file still being read up the chain would include itself forever.
    if (std::find(openConfigs.begin(), openConfigs.end(), lowered) != openConfigs.end()) return -1;
    // The open files form the include chain, so their number is the depth: 1 for an include named
    // in the outermost file.
    if (included && !readBudget.AllowIncludeDepth(static_cast<int>(openConfigs.size()))) return -1;
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    const int handle = files ? files->Open(name.c_str(), 1, 1) : -1;
    // An include that is not there still cost a look: it counts as a file.
    if (handle < 0) {
        if (included) readBudget.TakeFile(0);
        return -1;
    }
    // Reached only once the file is open, so an outermost name that cannot be opened leaves the
    // generator's present content alone. An include must not reset anything, since it adds to what
    // its parent has read.
    if (!included) {
        Reset();
        configName = name;
        readBudget = MapReadBudget();
    }
    // The file is read once, within the budget, and its reader goes on from
    // these bytes after each include: a packed file is inflated only once.
    const int length = files->GetLength(handle);
    std::shared_ptr<std::string> bytes;
    // A length below zero, a spent budget or a short read leaves `bytes` empty; no stream is then
    // made and the result is -1.
    if (length >= 0 && readBudget.TakeFile(length)) {
        bytes = std::make_shared<std::string>(static_cast<size_t>(length), '\0');
        if (files->Read(handle, bytes->data(), length) != length) bytes.reset();
    }
    // Closed before parsing starts, so a chain of includes does not hold a file handle for each
    // level.
    files->Close(handle);
    std::unique_ptr<jrx::CLoadStream> stream(bytes ? jrx::CLoadStream::CreateLoadStream(bytes, name.c_str(), length)
                                                   : nullptr);
    int result = -1;
    if (stream) {
        // The name stays in the list only while its reader runs, which is what lets the test above
        // tell a circular include from a repeated one.
        openConfigs.push_back(std::move(lowered));
        result = ComponentsConfigReader(*this, std::move(stream), std::move(bytes), name, included).Read();
        openConfigs.pop_back();
    }
    // Only the outermost call refuses the map for a spent budget. An include returns its plain
    // result, and ReadInclude stops each file up the chain when it sees the budget spent.
    return !included && readBudget.IsSpent() ? RefuseMap(name, readBudget.Describe()) : result;
}
