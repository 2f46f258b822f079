#include "VyxLib/generator/SceneConfig.h"

#include <algorithm>

#include "VyxLib/generator/GeneratorResources.h"
#include "VyxLib/generator/ReaderLimits.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/MDSItems.h"

namespace {

constexpr const char* kRecordName = "SCENE_CONFIG_FILE";

int ReadString(jrx::CMDSArchive& archive, const char* name, std::string& value)
{
    return jrx::_MDSLoad_SimpleItem(jrx::kMDSLoad, archive, name, value);
}

int ReadInt(jrx::CMDSArchive& archive, const char* name, int& value)
{
    return jrx::_MDSLoad_SimpleItem(jrx::kMDSLoad, archive, name, value);
}

// A count field that must fit what is left of the input.
int ReadCount(jrx::CMDSArchive& archive, const char* name, int& count)
{
    if (const int result = ReadInt(archive, name, count)) return result;
    return ReaderLimits::Fits(*archive.GetLoadStream(), count) ? 0 : -1;
}

}  // namespace

int SceneConfig::LoadSceneConfig(const std::string& file)
{
    std::vector<std::string> openFiles;
    return Load(file, openFiles);
}

int SceneConfig::Load(const std::string& file, std::vector<std::string>& openFiles)
{
    fileName = file;
    jrx::CMDSArchive archive(nullptr, file.c_str(), 0);
    if (const int result = jrx::_MDSLoad_RecordHeader(archive, kRecordName, jrx::mds::NoName())) return result;
    openFiles.push_back(ReaderLimits::LowerCase(file));
    const int result = ReadFields(archive, openFiles);
    openFiles.pop_back();
    return result ? result : jrx::_MDSLoad_RecordEnd(archive, kRecordName);
}

int SceneConfig::ReadFields(jrx::CMDSArchive& archive, std::vector<std::string>& openFiles)
{
    std::string* const files[] = {&folder,    &binaryFile,     &fieldGridFile,   &mapObjectFile,   &lightDataFile,
                                  &sceneFile, &sceneFileKind2, &furtherFiles[0], &furtherFiles[1], &furtherFiles[2]};
    const char* const names[] = {"PATH_ONLY", "BIN_FILE"};
    for (size_t i = 0; i < std::size(files); ++i)
        if (const int result = ReadString(archive, i < std::size(names) ? names[i] : "NORMAL_FILE", *files[i]))
            return result;
    int count = 0;
    if (const int result = ReadCount(archive, "bspOptCount", count)) return result;
    for (int i = 0; i < count; ++i) {
        std::string file;
        if (const int result = ReadString(archive, "BIN_FILE", file)) return result;
        optimisationFiles.push_back(std::move(file));
    }
    if (const int result = ReadCount(archive, "slotCount", count)) return result;
    for (int i = 0; i < count; ++i) {
        slots.emplace_back();
        if (const int result = ReadSlot(archive, slots.back(), openFiles)) return result;
    }
    return 0;
}

int SceneConfig::ReadSlot(jrx::CMDSArchive& archive, VariantList& variants, std::vector<std::string>& openFiles)
{
    int count = 0, nodeId = 0, minimapNodeId = 0;
    if (const int result = ReadCount(archive, "slotVariantsCount", count)) return result;
    if (const int result = ReadInt(archive, "sceneNodeId", nodeId)) return result;
    if (const int result = ReadInt(archive, "mmSceneNodeId", minimapNodeId)) return result;
    for (int i = 0; i < count; ++i) {
        std::string file;
        if (const int result = ReadString(archive, "SUB_CONFIG", file)) return result;
        const bool open =
            std::find(openFiles.begin(), openFiles.end(), ReaderLimits::LowerCase(file)) != openFiles.end();
        if (open || openFiles.size() > ReaderLimits::kMaxSubConfigDepth ||
            !GeneratorResources::FileExists(file.c_str()))
            continue;
        auto nested = std::make_unique<SceneConfig>();
        nested->Load(file, openFiles);
        nested->sceneNodeId = nodeId;
        nested->mmSceneNodeId = minimapNodeId;
        variants.push_back(std::move(nested));
    }
    return 0;
}
