/*
 * Tells a map file's kind from its first keyword, then passes the file by name to the matching
 * reader, with a fresh read budget that both kinds of read draw on. Refusals end in RefuseMap,
 * which empties the generator before it stores the reason. The tree index and light profile
 * lookups then fall back on defaults where the file gave nothing.
 */
#include "VyxLib/generator/Generator.h"

#include "jrxkit/core/scene/LightMap3D.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/report/LogFacility.h"

namespace {

// Values count from 1 in the order of the names in kindKeywords; change both together.
enum EConfigKind { kKindConfigVersion = 1, kKindComponentsConfig, kKindSceneConfigFile };

jrx::SKeywordTable<3> kindKeywords({"CONFIG_VERSION", "COMPONENTS_CONFIG", "SCENE_CONFIG_FILE"});

// The profile handed out for an index outside the list.
const LightProfile kDefaultProfile;

}  // namespace

Generator::Generator() = default;

Generator::~Generator() { Generator::Clear(); }

bool Generator::LoadConfig(const std::string& fileName, int kind)
{
    refusal.clear();
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, fileName.c_str()));
    if (!stream) {
        RefuseMap(fileName, "the file cannot be opened");
        return false;
    }
    kindKeywords.Install(*stream);
    const int first = stream->ReadKeyword();
    // Closed before the reader opens the same file again from its start, as few streams can be
    // open at once.
    stream.reset();
    readBudget = MapReadBudget();
    switch (first) {
    case kKindConfigVersion:
    case kKindComponentsConfig:
        LoadComponentsConfig(fileName, 0);
        // LoadComponentsConfig has already refused and logged a map over its budget, so RefuseMap
        // is not called again.
        if (readBudget.IsSpent()) return false;
        // The map is built from one tree: without it there is nothing to build.
        if (!ChosenRoot()) {
            RefuseMap(fileName, "it holds no tree to build");
            return false;
        }
        break;
    case kKindSceneConfigFile:
        isSceneConfig = true;
        missionKind = kind;
        sceneConfig = std::make_unique<SceneConfig>();
        sceneConfig->LoadSceneConfig(fileName, readBudget);
        if (readBudget.IsSpent()) {
            RefuseMap(fileName, readBudget.Describe());
            return false;
        }
        if (kind == 2) sceneConfig->sceneFile = sceneConfig->sceneFileKind2;
        break;
    default: RefuseMap(fileName, "it is neither a components nor a scene configuration"); return false;
    }
    if (isSceneConfig) {
        std::unique_ptr<jrx::CLoadStream> lightData(
            jrx::CLoadStream::CreateLoadStream(nullptr, sceneConfig->lightDataFile.c_str()));
        if (lightData) LoadLightData(*lightData);
    }
    return true;
}

void Generator::LoadLightData(jrx::CLoadStream& stream)
{
    // The three parts share one stream, each read starting where the last stopped, so their order
    // is fixed.
    cameraLimits.ReadCameraLimits(stream);
    ReadLightProfiles(stream, lightProfiles, true);
    lightMap = std::make_unique<jrx::LightMap3D>(0, 0, 0, jrx::SVec3{}, jrx::SVec3{});
    if (lightMap->Load(stream) != 0) lightMap.reset();
}

int Generator::RefuseMap(const std::string& file, const std::string& reason)
{
    Clear();
    isSceneConfig = false;
    sceneConfig.reset();
    refusal = "\"" + file + "\": " + reason;
    tvk::LogPrintf("\"%s\": the map is refused: %s\n", file.c_str(), reason.c_str());
    return -1;
}

int Generator::GetTreeIndex() const
{
    // Primary trees {2, 4} give 2; with none and five trees read, the result is 4.
    if (!primaryTrees.empty()) return primaryTrees.front();
    return trees.empty() ? -1 : static_cast<int>(trees.size()) - 1;
}

// With an empty list, index 1 gives the second appended profile, 2 or -1 kDefaultProfile. A
// reference into the list lasts only until the list grows or is read again.
const LightProfile& Generator::GetLightProfile(int index)
{
    while (lightProfiles.size() < 2) lightProfiles.emplace_back();
    if (index < 0 || static_cast<size_t>(index) >= lightProfiles.size()) return kDefaultProfile;
    return lightProfiles[static_cast<size_t>(index)];
}
