// Names of archive entries: the paths that may create entries, and the check
// that every entry of a directory carries a name the archive's own lookups
// find again, once.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "tvk/vfs/FatFileInfo.h"

namespace tvk {

namespace {

bool IsRootDirectory(const char* directory)
{
    return !*directory || !std::strcmp(directory, "/") || !std::strcmp(directory, "./") ||
           !std::strcmp(directory, "!") || !std::strcmp(directory, "!/");
}

bool IsFree(const SFatDirEntry& entry)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&entry);
    for (size_t i = 0; i < sizeof entry; ++i)
        if (bytes[i]) return false;
    return true;
}

bool HasUpperCase(std::string_view name)
{
    for (const char c : name)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}

// The text as a message may show it: control bytes, quotes and backslashes
// written as \xNN.
std::string Printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool IsEntryName(std::string_view name)
{
    if (name.empty() || name.size() > static_cast<size_t>(kFatNameLength) || name == "." || name == "..") return false;
    // The path split reads a last "." as the start of an empty extension and
    // drops it, so such a name would be stored, and found, without it.
    if (name.back() == '.') return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

bool CFatVirtualFileSystem::IsArchivePath(const char* path)
{
    if (!path || !*path) return false;
    for (const char* start = path;;) {
        const size_t n = std::strcspn(start, "/\\");
        if (!IsEntryName(std::string_view(start, n))) return false;
        if (!start[n]) return true;
        start += n + 1;
    }
}

bool CFatVirtualFileSystem::ReadDirectoryEntries(const char* directory, std::vector<SFatDirEntry>& entries)
{
    entries.clear();
    if (IsRootDirectory(directory)) {
        entries = root;
        return true;
    }
    const int handle = openf(directory, fmRead, fkDirectory, 0);
    if (handle < 0) return false;
    SFatDirEntry entry;
    const auto collect = [&] {
        entries.push_back(entry);
        return false;
    };
    const bool whole = ScanDirectory(handle, entry, "\"%s\": error reading directory for file", collect) != dsDamaged;
    Close(handle);
    return whole;
}

int CFatVirtualFileSystem::CheckDirectory(const char* directory)
{
    std::vector<SFatDirEntry> entries;
    if (!directory || !isOpen || !ReadDirectoryEntries(directory, entries)) return -1;
    const std::string folder = IsRootDirectory(directory) ? std::string() : std::string(directory);
    std::unordered_set<std::string> names;
    for (const SFatDirEntry& entry : entries) {
        if (IsFree(entry)) continue;
        const size_t length = strnlen(entry.name, kFatNameLength);
        const std::string name(entry.name, length);
        const std::string path = Printable(JoinArchivePath(folder, name));
        // A name that fills its field ends at the reserved word after it.
        const bool terminated = length < static_cast<size_t>(kFatNameLength) || entry.reserved0 == 0;
        if (!terminated || !IsEntryName(name) || HasUpperCase(name)) {
            FAT_REPORT("\"%s\": bad entry name \"%s\"\n", path.c_str());
            return -1;
        }
        const int32_t kind = entry.flags & (efFile | efDirectory);
        if (kind != efFile && kind != efDirectory) {
            FAT_REPORT("\"%s\": entry \"%s\" is neither file nor directory\n", path.c_str());
            return -1;
        }
        if (!names.insert(name).second) {
            FAT_REPORT("\"%s\": entry \"%s\" is there twice\n", path.c_str());
            return -1;
        }
    }
    return 0;
}

}  // namespace tvk
