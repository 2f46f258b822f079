/*
 * Merges the file lists of several archives into one map from path to patch index, so a single
 * search of the map tells which archive holds a path. Init opens the archives one after another
 * through OpenPatch, whose Scan walks an archive's folders and hands the files to Enter. A path
 * entered again moves to the newer patch, so the order of opening decides which one wins. Lookup
 * has to build its key the way Enter does, or entered paths would not be found.
 */
#include "tvk/vfs/VFSPatchManager.h"

#include <cstring>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/PathUtils.h"

namespace tvk {

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

}  // namespace

CVFSPatchManager::CVFSPatchManager(const char* patchMask, bool map) : mask(patchMask ? patchMask : ""), mapPatches(map)
{}

// Defined here because the unique_ptr deleter needs the complete CFatVirtualFileSystem, which the
// header only declares.
CVFSPatchManager::~CVFSPatchManager() = default;

int CVFSPatchManager::Init(CFatVirtualFileSystem& owner, bool includeSelf)
{
    int result = 0;
    if (includeSelf) {
        const int r = OpenPatch(owner.GetName());
        if (r != 0) result = r;
    }
    CVirtualFileSystem plain;
    SFindData search;
    if (!plain.FindFirst(".", mask.c_str(), &search)) {
        SetAssertLocation("VFSPatchManager", __LINE__);
        AssertReport("can't open actual directory for reading");
        return -1;
    }
    while (const char* found = plain.FindNext(&search)) {
        // FindNext passes folders whatever their name and gives the first entry without testing
        // it, so kind and mask are both checked here.
        if (!plain.IsFoundFile(found) || !search.masks.Matches(found)) continue;
        const int r = OpenPatch(found);
        if (r != 0) result = r;
    }
    plain.FindClose(&search);
    // The counts are final only after the last patch is scanned. An emptied element stays in the
    // vector, since the map refers to patches by index.
    for (SPatch& patch : patches)
        if (patch.fileCount == 0) patch.archive.reset();
    return result;
}

int CVFSPatchManager::OpenPatch(const char* path)
{
    auto archive = std::make_unique<CFatVirtualFileSystem>(path, afRead | afNoDigest);
    if (!archive->IsOpen()) {
        TVK_REPORT("\"%s\": can't open patch filesystem\n", path);
        return -1;
    }
    if (mapPatches) archive->MapFile();
    // Stored before the scan, because Scan and Enter reach the patch through its index.
    patches.push_back(SPatch{std::move(archive), 0});
    return Scan(static_cast<int>(patches.size()) - 1, "");
}

// Every file of the directory, and below it, is entered. The walk holds one
// open directory per level, so the open-file limit bounds a cyclic tree.
int CVFSPatchManager::Scan(int index, const std::string& directory)
{
    CFatVirtualFileSystem& archive = *patches[static_cast<size_t>(index)].archive;
    SFindData search;
    // "*" rather than "*.*": the expression form of "*.*" would demand a dot
    // and silently leave patch files without an extension out.
    if (!archive.FindFirst(directory.empty() ? "/" : directory.c_str(), "*", &search)) return -1;
    int result = 0;
    while (const char* found = archive.FindNext(&search)) {
        if (!*found || !std::strcmp(found, ".") || !std::strcmp(found, "..")) continue;
        if (archive.IsFoundDirectory(found)) {
            const bool slash = !directory.empty() && (directory.back() == '/' || directory.back() == '\\');
            const std::string inner = directory.empty() || slash ? directory + found : directory + "/" + found;
            const int r = Scan(index, inner);
            if (r != 0) result = r;
        } else if (archive.IsFoundFile(found)) {
            Enter(index, directory, found);
        }
    }
    archive.FindClose(&search);
    return result;
}

void CVFSPatchManager::Enter(int index, const std::string& directory, const char* name)
{
    std::string start = directory;
    if (!start.empty() && start[0] == '/') start.erase(0, 1);
    const std::string key = Lower(start.empty() ? std::string(name) : start + "/" + name);
    auto [it, added] = paths.emplace(key, index);
    // The earlier holder loses the path: if patch 0 had 3 files and patch 1 brings just one of the
    // same, the counts become 2 and 1. Two names in one archive that differ only in case count
    // once.
    if (!added) {
        --patches[static_cast<size_t>(it->second)].fileCount;
        it->second = index;
    }
    ++patches[static_cast<size_t>(index)].fileCount;
}

CFatVirtualFileSystem* CVFSPatchManager::Lookup(const char* path) const
{
    if (!path || paths.empty()) return nullptr;
    if (*path == '/') ++path;
    char normal[261];
    NormalizeSlashes(path, normal, '/', sizeof normal);
    const auto it = paths.find(Lower(normal));
    // A path in the map keeps its patch's count above zero, so Init has not dropped that archive.
    return it == paths.end() ? nullptr : patches[static_cast<size_t>(it->second)].archive.get();
}

std::string CVFSPatchManager::GetPatchList() const
{
    std::string list = "VFS patches:\n";
    for (const SPatch& patch : patches) {
        if (!patch.archive) continue;
        char line[512];
        std::snprintf(line, sizeof line, "%s (%d)\n", patch.archive->GetName(), patch.fileCount);
        list += line;
    }
    return list;
}

}  // namespace tvk
