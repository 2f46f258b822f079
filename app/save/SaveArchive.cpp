/*
 * Reads and writes the archive of one save through a file system object opened anew for each call.
 * ReadSaveArchive lists the root first and then loads each listed entry into the map.
 * WriteSaveArchiveFile runs that same reader on its own output and compares the result with its
 * input.
 */
#include "app/save/SaveArchive.h"

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

constexpr int kClusterSize = 4096;
constexpr int kRootEntries = 64;
constexpr int kReadFlags = tvk::afRead | tvk::afAnswerErrors;

int Fail(const char* path, const char* what)
{
    tvk::LogPrintf("\"%s\": %s\n", path, what);
    return -1;
}

// The entry read whole; false when it cannot be opened, is too large or
// reads short.
bool ReadEntry(tvk::CFatVirtualFileSystem& archive, const char* name, std::string& data)
{
    const int handle = archive.Open(name, tvk::fmRead);
    if (handle < 0) return false;
    const int length = archive.GetLength(handle);
    // The length is tested before the string is resized, so a damaged length can't drive the
    // allocation. Exactly 64 << 20 = 67108864 bytes still passes.
    bool whole = length >= 0 && length <= kMaxSaveEntryBytes;
    if (whole) {
        data.resize(static_cast<size_t>(length));
        whole = length == 0 || archive.Read(handle, data.data(), length) == length;
    }
    archive.Close(handle);
    return whole;
}

// The names of the root's files; false for a folder inside, too many files
// or a listing that cannot be made.
bool ListEntries(tvk::CFatVirtualFileSystem& archive, std::vector<std::string>& names)
{
    tvk::SFindData search;
    if (!archive.FindFirst("/", "*", &search)) return false;
    bool sound = true;
    while (const char* found = archive.FindNext(&search)) {
        // The count is tested before the name is added: 16 files pass, and a 17th ends the listing
        // as unsound. The loop breaks instead of returning so that FindClose still runs.
        if (!archive.IsFoundFile(found) || static_cast<int>(names.size()) == kMaxSaveEntries) {
            sound = false;
            break;
        }
        names.emplace_back(archive.GetFoundName(found));
    }
    archive.FindClose(&search);
    return sound;
}

}  // namespace

int ReadSaveArchive(const char* path, bool checkDigest, SaveEntries& entries)
{
    entries.clear();
    tvk::CFatVirtualFileSystem archive(path, kReadFlags | (checkDigest ? 0 : tvk::afNoDigest));
    if (!archive.IsOpen()) return Fail(path, "can't open save archive");
    std::vector<std::string> names;
    if (!ListEntries(archive, names)) return Fail(path, "save archive holds no plain list of entries");
    // entries[name] makes the map element before ReadEntry fills it, so a failure leaves the
    // earlier entries and perhaps an incomplete one behind. The map is complete only when the
    // result is 0.
    for (const std::string& name : names)
        if (!ReadEntry(archive, name.c_str(), entries[name])) return Fail(path, "can't read a save entry");
    return 0;
}

int ReadSaveArchiveEntry(const char* path, const char* name, std::string& data)
{
    tvk::CFatVirtualFileSystem archive(path, kReadFlags | tvk::afNoDigest);
    if (!archive.IsOpen()) return Fail(path, "can't open save archive");
    return ReadEntry(archive, name, data) ? 0 : Fail(path, "can't read save entry");
}

int WriteSaveArchiveFile(const char* path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    size_t total = 0;
    for (const auto& entry : entries) total += entry.second.size();
    // One cluster per entry covers its partly filled last cluster, and the division covers the
    // full ones. Entries of 5000 and 3000 bytes get 2 + 8000 / 4096 = 3 clusters, just what they
    // take uncompressed (2 and 1).
    const int clusters = static_cast<int>(entries.size() + total / kClusterSize);
    {
        // The block around this object ends its life before the file is opened again for the check
        // below.
        tvk::CFatVirtualFileSystem archive(path, tvk::afRead | tvk::afWritable | tvk::afCreate | tvk::afAnswerErrors,
                                           clusters, kClusterSize, kRootEntries);
        if (!archive.IsOpen()) return Fail(path, "can't create save filesystem");
        for (const auto& [name, data] : entries) {
            const int handle = archive.Open(name.c_str(), tvk::fmRead | tvk::fmWrite | tvk::fmCompressed);
            if (handle < 0) return Fail(path, "can't create save file");
            const int size = static_cast<int>(data.size());
            const bool written = archive.Write(handle, data.data(), size) == size;
            // Close stands first in the test so that it also runs after a short write.
            if (archive.Close(handle) != 0 || !written) return Fail(path, "error during writing data to savefile");
        }
    }
    // The archive writes its tables as it closes, where no failure can be
    // answered: reading it back is the test that it holds the save.
    SaveEntries check;
    // The reader's limits apply here too: input with more than 16 entries, or with one that is too
    // large, fails at this point. So does a name given twice, since the map holds it once and the
    // sizes differ.
    if (ReadSaveArchive(path, true, check) != 0 || check.size() != entries.size())
        return Fail(path, "save archive reads back wrong");
    for (const auto& [name, data] : entries) {
        const auto found = check.find(name);
        if (found == check.end() || found->second != data) return Fail(path, "save archive reads back wrong");
    }
    return 0;
}
