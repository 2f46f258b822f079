/*
 * Keeps a table of the files in an archive's subdirectories, keyed by a hash of their path, and
 * stores it in a side file next to the archive. WriteSideFile collects the files, enters them into
 * a fresh table and packs it to disk; Load reads such a file back, and Find then gives an index
 * for GetRecord. Entering and finding share one hash and one bisection, so both depend on the
 * records staying sorted by hash. A record holds no name, so a match is a match of hashes, and two
 * paths that collide while the table is built make their record invalid.
 */
#include "tvk/vfs/FatNameHash.h"

#include <cstring>
#include <map>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/PathUtils.h"

namespace tvk {

namespace {

// Five 32-bit words and one byte for valid, 5 x 4 + 1 = 21. The records are packed by hand because
// a struct of these fields would normally be padded to 24 bytes.
constexpr int kRecordSize = 21;

// The order of the words is the layout of the side file and must stay the same as in Unpack.
void Pack(const SFatHashRecord& record, uint8_t* out)
{
    const int32_t words[5] = {static_cast<int32_t>(record.hash), record.flags, record.storedLength,
                              record.uncompressedLength, record.firstCluster};
    std::memcpy(out, words, sizeof words);
    out[20] = record.valid;
}

SFatHashRecord Unpack(const uint8_t* in)
{
    int32_t words[5];
    std::memcpy(words, in, sizeof words);
    SFatHashRecord record;
    record.hash = static_cast<uint32_t>(words[0]);
    record.flags = words[1];
    record.storedLength = words[2];
    record.uncompressedLength = words[3];
    record.firstCluster = words[4];
    record.valid = in[20];
    return record;
}

// Collects every file below the subdirectories of `directory` ("" for the
// root, whose own files have no key). Depth is bounded by the open-file limit.
void CollectFiles(CFatVirtualFileSystem& archive, const std::string& directory,
                  std::map<std::string, SFatEntryInfo>& out)
{
    SFindData search;
    if (!archive.FindFirst(directory.empty() ? "/" : directory.c_str(), "*", &search)) return;
    while (const char* found = archive.FindNext(&search)) {
        if (!*found || !std::strcmp(found, ".") || !std::strcmp(found, "..")) continue;
        const std::string path = directory.empty() ? std::string(found) : directory + "/" + found;
        if (archive.IsFoundDirectory(found)) {
            CollectFiles(archive, path, out);
        } else if (archive.IsFoundFile(found) && !directory.empty()) {
            SFatEntryInfo info;
            if (archive.GetEntryInfo(path.c_str(), &info)) out[path] = info;
        }
    }
    archive.FindClose(&search);
}

}  // namespace

// Each step multiplies by 65599 and adds the next character, wrapping at 32 bits: "ab" gives 97 x
// 65599 + 98 = 6363201. Characters are widened as signed, whatever plain char is on the platform,
// so byte 0xE9 adds -23. Case is not folded, and any change here would make existing side files
// useless.
uint32_t CFatNameHash::Hash(const char* path)
{
    uint32_t hash = 0;
    for (const char* p = path; p && *p; ++p)
        hash = hash * 65599u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    return hash;
}

std::string CFatNameHash::SideFilePath(const char* archivePath)
{
    std::string path(archivePath ? archivePath : "");
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // Only a dot in the last path component starts an extension: "data/pack.dat" becomes
    // "data/pack.ht", while "v1.2/pack" keeps its dot and becomes "v1.2/pack.ht".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    return path + ".ht";
}

void CFatNameHash::DiscardSideFile(const char* archivePath)
{
    CVirtualFileSystem plain;
    const std::string side = SideFilePath(archivePath);
    if (plain.FileExists(side.c_str())) plain.Remove(side.c_str());
}

// Any failure leaves the table empty and loaded false, so a missing or damaged side file looks the
// same to the caller as none at all.
void CFatNameHash::Load(CFatVirtualFileSystem& archive)
{
    loaded = false;
    records.clear();
    CVirtualFileSystem plain;
    const std::string side = SideFilePath(archive.GetName());
    const int handle = plain.Open(side.c_str(), fmRead, 1);
    if (handle < 0) return;
    int32_t count = 0;
    const int length = plain.GetLength(handle);
    // The count is checked against the file length before memory is sized from it: 3 records need
    // 63 bytes after the 4 of the count, so at least 67 in all. The product is formed in 64 bits
    // so that a huge count cannot wrap to a small one.
    const bool sized = plain.Read(handle, &count, 4) == 4 && count >= 0 &&
                       static_cast<int64_t>(count) * kRecordSize <= static_cast<int64_t>(length) - 4;
    std::vector<uint8_t> bytes(sized ? static_cast<size_t>(count) * kRecordSize : 0);
    const bool read =
        sized && plain.Read(handle, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    plain.Close(handle);
    if (!read) return;
    records.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        records.push_back(Unpack(bytes.data() + static_cast<size_t>(i) * kRecordSize));
        // Bisection needs the order; a side file without it is not used.
        if (i > 0 && records[i].hash < records[i - 1].hash) {
            records.clear();
            return;
        }
    }
    loaded = true;
}

// Gives the index of the matching record, or else the place where the hash has to be inserted to
// keep the order: among 10, 20 and 30, the value 25 is not found and gives 2.
size_t CFatNameHash::Bisect(uint32_t hash, bool& found) const
{
    size_t low = 0, high = records.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (records[middle].hash == hash) {
            found = true;
            return middle;
        }
        if (hash < records[middle].hash)
            high = middle;
        else
            low = middle + 1;
    }
    found = false;
    return low;
}

int CFatNameHash::Find(const char* path) const
{
    if (!path) return -1;
    // Keys are entered without a leading slash, so one is dropped here. The form with directory
    // and name relies on this when the directory is empty.
    if (*path == '/') ++path;
    bool found;
    const size_t index = Bisect(Hash(path), found);
    return found && records[index].valid ? static_cast<int>(index) : -1;
}

int CFatNameHash::Find(const char* directory, const char* name) const
{
    return Find((std::string(directory ? directory : "") + "/" + (name ? name : "")).c_str());
}

const SFatHashRecord& CFatNameHash::GetRecord(int index) const
{
    static const SFatHashRecord invalid;
    if (index < 0 || static_cast<size_t>(index) >= records.size()) {
        TVK_REPORT("%i: invalid index into filesystem hash table\n", index);
        return invalid;
    }
    // The reference points into the vector, so it must not be kept across a Load or Enter, which
    // may move or drop the records.
    return records[static_cast<size_t>(index)];
}

void CFatNameHash::Enter(const char* directory, const char* name, int32_t flags, int32_t storedLength,
                         int32_t uncompressedLength, int32_t firstCluster)
{
    const uint32_t hash = Hash((std::string(directory ? directory : "") + "/" + (name ? name : "")).c_str());
    bool found;
    const size_t index = Bisect(hash, found);
    if (found) {
        // The colliding record stays in place as a marker and the new one is not added. Find then
        // gives -1 for both paths, and a third path with the same hash meets the marker as well.
        records[index].valid = 0;
        return;
    }
    SFatHashRecord record;
    record.hash = hash;
    record.flags = flags;
    record.storedLength = storedLength;
    record.uncompressedLength = uncompressedLength;
    record.firstCluster = firstCluster;
    record.valid = 1;
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(index), record);
}

int CFatNameHash::WriteSideFile(CFatVirtualFileSystem& archive)
{
    std::map<std::string, SFatEntryInfo> files;
    CollectFiles(archive, "", files);
    // The table is built in a separate object, so the records this object may have loaded are not
    // touched.
    CFatNameHash hash;
    for (const auto& [path, info] : files) {
        // CollectFiles leaves out files of the root, so each path has a slash to split at.
        const size_t slash = path.rfind('/');
        hash.Enter(path.substr(0, slash).c_str(), path.substr(slash + 1).c_str(), info.flags, info.storedLength,
                   info.uncompressedLength, info.firstCluster);
    }
    std::vector<uint8_t> bytes(4 + hash.records.size() * kRecordSize);
    const int32_t count = static_cast<int32_t>(hash.records.size());
    std::memcpy(bytes.data(), &count, 4);
    for (size_t i = 0; i < hash.records.size(); ++i) Pack(hash.records[i], bytes.data() + 4 + i * kRecordSize);
    CVirtualFileSystem plain;
    const std::string side = SideFilePath(archive.GetName());
    const int handle = plain.Open(side.c_str(), fmWrite | fmCreate | fmTruncate, 1);
    if (handle < 0) return -1;
    const bool written =
        plain.Write(handle, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    // Close stands first so that the handle is closed even when the write has failed.
    return plain.Close(handle) == 0 && written ? 0 : -1;
}

}  // namespace tvk
