/*
 * Reads a scene configuration record and, recursively, the configurations its slots name. Load
 * reads the fields in file order while the archive is open and only notes the nested entries;
 * after the archive is closed it loads them one by one into their slots. One chain object is
 * handed down through the recursion, carrying the read budget and the names of the files currently
 * being worked on.
 */
#include "VyxLib/generator/SceneConfig.h"

#include <algorithm>

#include "VyxLib/generator/GeneratorResources.h"
#include "VyxLib/generator/MapReadBudget.h"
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
    // The limit is what remains after the count itself has been read: a count of 5 with 3 bytes
    // left fails.
    return ReaderLimits::Fits(*archive.GetLoadStream(), count) ? 0 : -1;
}

}  // namespace

int SceneConfig::LoadSceneConfig(const std::string& file, MapReadBudget& budget)
{
    SChain chain{budget, {}};
    return Load(file, chain);
}

int SceneConfig::LoadSceneConfig(const std::string& file)
{
    MapReadBudget budget;
    return LoadSceneConfig(file, budget);
}

// Nested entries are loaded even when a later field or the record end was bad, but not when the
// budget refused the file or the header failed. Their own results are ignored; only a spent budget
// turns this result into -1.
int SceneConfig::Load(const std::string& file, SChain& chain)
{
    fileName = file;
    std::vector<SNested> nested;
    int result = 0;
    {
        jrx::CMDSArchive archive(nullptr, file.c_str(), 0);
        jrx::CLoadStream* stream = archive.GetLoadStream();
        if (stream && !chain.budget.TakeFile(stream->BytesLeft())) return -1;
        result = jrx::_MDSLoad_RecordHeader(archive, kRecordName, jrx::mds::NoName());
        if (result) return result;
        result = ReadFields(archive, nested);
        if (!result) result = jrx::_MDSLoad_RecordEnd(archive, kRecordName);
    }
    // The name is on the list only while its nested files load. This breaks cycles (A names B, B
    // names A: the second A is skipped) yet lets two slots name the same file.
    chain.openFiles.push_back(ReaderLimits::LowerCase(file));
    for (const SNested& entry : nested) LoadNested(entry, chain);
    chain.openFiles.pop_back();
    return chain.budget.IsSpent() ? -1 : result;
}

int SceneConfig::ReadFields(jrx::CMDSArchive& archive, std::vector<SNested>& nested)
{
    std::string* const files[] = {&folder,    &binaryFile,     &fieldGridFile,   &mapObjectFile,   &lightDataFile,
                                  &sceneFile, &sceneFileKind2, &furtherFiles[0], &furtherFiles[1], &furtherFiles[2]};
    const char* const names[] = {"PATH_ONLY", "BIN_FILE"};
    // The first two fields have names of their own; from index 2 on each is a "NORMAL_FILE", so
    // the order of `files` alone decides where a value goes.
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
        if (const int result = ReadSlot(archive, slots.size() - 1, nested)) return result;
    }
    return 0;
}

int SceneConfig::ReadSlot(jrx::CMDSArchive& archive, size_t slot, std::vector<SNested>& nested)
{
    int count = 0, nodeId = 0, minimapNodeId = 0;
    if (const int result = ReadCount(archive, "slotVariantsCount", count)) return result;
    if (const int result = ReadInt(archive, "sceneNodeId", nodeId)) return result;
    if (const int result = ReadInt(archive, "mmSceneNodeId", minimapNodeId)) return result;
    for (int i = 0; i < count; ++i) {
        std::string file;
        if (const int result = ReadString(archive, "SUB_CONFIG", file)) return result;
        // The slot is kept as an index because `slots` may still grow and move its elements.
        nested.push_back({slot, std::move(file), nodeId, minimapNodeId});
    }
    return 0;
}

void SceneConfig::LoadNested(const SNested& entry, SChain& chain)
{
    const std::vector<std::string>& open = chain.openFiles;
    if (chain.budget.IsSpent() ||
        std::find(open.begin(), open.end(), ReaderLimits::LowerCase(entry.file)) != open.end())
        return;
    // A sub-configuration that is not there still cost a look: it counts as a file.
    if (!GeneratorResources::FileExists(entry.file.c_str())) {
        chain.budget.TakeFile(0);
        return;
    }
    if (!chain.budget.AllowSubConfigDepth(static_cast<int>(open.size()))) return;
    // The configuration joins its slot even if its load failed, with whatever fields were read.
    auto config = std::make_unique<SceneConfig>();
    config->Load(entry.file, chain);
    config->sceneNodeId = entry.nodeId;
    config->mmSceneNodeId = entry.minimapNodeId;
    slots[entry.slot].push_back(std::move(config));
}
