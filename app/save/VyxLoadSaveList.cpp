// The save list of CVyxLoadSave: reading, reconciling, writing, sorting and
// searching "savenfo.txt" and the folder's archives.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>

#include "app/profiles/ProfileManager.h"
#include "app/save/SaveArchive.h"
#include "app/save/VyxLoadSave.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace {

enum ESaveListKeyword { kwSaveInfos = 1, kwEndOfSaveInfos };
const char* const kSaveListKeywordNames[] = {"SAVE_INFOS", "END_OF_SAVE_INFOS"};
jrx::SKeywordTable<2> saveListKeywords(kSaveListKeywordNames);
// A count read from the file sizes the list up to this many entries; more
// grow it as they are read.
constexpr int kReservedEntries = 1000;

// The groups of a list file into `saves`: 0, or -1 at the first damage.
// A field a block lacks keeps the previous block's value of its group (the
// new-entry value in the first): each block reads as if over the one
// before, and only what it lacks is copied.
int ReadList(jrx::CLoadStream& stream, std::vector<SSaveInfo>& saves)
{
    for (;;) {
        saveListKeywords.Install(stream);
        switch (stream.ReadKeyword()) {
        case kwEndOfSaveInfos: return 0;
        case kwSaveInfos: break;
        default: return -1;
        }
        bool failed = false;
        const int count = stream.ReadInt(&failed);
        if (failed || count < 0) return -1;
        saves.reserve(saves.size() + size_t(std::min(count, kReservedEntries)));
        const SSaveInfo fresh;
        SSaveInfo dropped;
        const SSaveInfo* previous = &fresh;
        for (int i = 0; i < count; ++i) {
            SSaveInfo entry;
            uint32_t met = 0;
            if (entry.Read(stream, &met) != 0) return -1;
            entry.TakeMissing(*previous, met);
            if (entry.HasUsableFileName()) {
                saves.push_back(std::move(entry));
                previous = &saves.back();
                continue;
            }
            tvk::LogPrintf("\"%s\": save \"%s\" #%d names no file of its folder; dropped\n", stream.GetFileName(),
                           entry.fileName.CStr(), entry.fileNameNumber);
            dropped = std::move(entry);
            previous = &dropped;
        }
    }
}

}  // namespace

tvk::CString CVyxLoadSave::GetSavesFolder() const { return owner ? owner->GetSavesDir() : tvk::CString(); }

int CVyxLoadSave::ReadInfoEntry(SSaveInfo& entry, const std::string& info)
{
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(info.c_str(), 0));
    return stream && entry.Read(*stream) == 0 ? 0 : -1;
}

void CVyxLoadSave::ReadSaveInfos()
{
    saves.clear();
    const tvk::CString folder = GetSavesFolder();
    if (folder.GetLength() == 0) return;
    tvk::CString path(folder);
    path.AppendCStr(kSaveInfoFile);
    tvk::CContainedFileSystem fileSystem;
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(&fileSystem, path));
    if (stream && ReadList(*stream, saves) != 0) {
        const char* token = stream->GetToken();
        tvk::LogPrintf("\"%s\": parse error (%s); the list is made from the archives\n", path.CStr(),
                       token && *token ? token : "end of file");
        saves.clear();
    }
    ScanSaveArchives();
    SetSortKind(sskByRealTime);
}

void CVyxLoadSave::ScanSaveArchives()
{
    for (SSaveInfo& entry : saves) entry.archiveFound = false;
    const tvk::CString folder = GetSavesFolder();
    tvk::CContainedFileSystem fileSystem;
    tvk::SFindData search;
    if (folder.GetLength() > 0 && fileSystem.FindFirst(folder.CStr(), "*.vfs", &search)) {
        // The archives are matched to the list through its names once
        // indexed, not by a search of the whole list per archive.
        SArchiveIndex index;
        index.reserve(saves.size());
        std::string key;
        const auto enter = [&](size_t i) {
            ArchiveKey(saves[i].fileName.CStr(), saves[i].fileNameNumber, key);
            index.emplace(key, i);
        };
        for (size_t i = 0; i < saves.size(); ++i) enter(i);
        while (const char* found = fileSystem.FindNext(&search)) {
            if (!fileSystem.IsFoundFile(found)) continue;
            std::string_view name;
            int32_t number = 0;
            SplitArchiveName(found, name, number);
            ArchiveKey(name, number, key);
            const auto known = index.find(key);
            if (known != index.end()) {
                saves[known->second].archiveFound = saves[known->second].HasKnownType();
                continue;
            }
            tvk::CString path(folder);
            path.AppendCStr(found);
            if (AddSaveFromArchive(path)) enter(saves.size() - 1);
        }
        fileSystem.FindClose(&search);
    }
    std::erase_if(saves, [](const SSaveInfo& entry) { return !entry.archiveFound; });
}

bool CVyxLoadSave::AddSaveFromArchive(const tvk::CString& path)
{
    std::string info;
    SSaveInfo entry;
    if (ReadSaveArchiveEntry(path.CStr(), "info", info) != 0 || ReadInfoEntry(entry, info) != 0) {
        tvk::LogPrintf("\"%s\": can't open save info file; the save is listed as unreadable\n", path.CStr());
        saves.push_back(MakeUnreadableEntry(path));
        return true;
    }
    // A save is listed only under the archive it came from.
    if (!entry.HasKnownType() || !entry.HasUsableFileName() ||
        !entry.GetArchivePath(GetSavesFolder()).EqualsString(path))
        return false;
    entry.archiveFound = true;
    saves.push_back(entry);
    return true;
}

SSaveInfo CVyxLoadSave::MakeUnreadableEntry(const tvk::CString& path)
{
    SSaveInfo entry;
    const char* slash = std::strrchr(path.CStr(), '/');
    entry.unreadableArchive = slash ? slash + 1 : path.CStr();
    entry.name = tvk::CMLString(entry.unreadableArchive.CStr());
    entry.name.WidenPlain();
    // Its base name and number keep a new save of a like name off its archive.
    SplitArchiveName(entry.unreadableArchive.CStr(), entry.fileName, entry.fileNameNumber);
    entry.archiveFound = true;
    return entry;
}

int CVyxLoadSave::WriteSaveInfos()
{
    tvk::CContainedFileSystem fileSystem;
    jrx::SaveFileSet files(&fileSystem);
    return WriteSaveList(files, saves) == 0 && files.Commit() == 0 ? 0 : ReportListNotSaved();
}

int CVyxLoadSave::WriteSaveList(jrx::SaveFileSet& files, std::vector<SSaveInfo>& list) const
{
    const tvk::CString folder = GetSavesFolder();
    if (folder.GetLength() == 0) return -1;
    std::string path(folder.CStr());
    path += kSaveInfoFile;
    // What an unreadable archive would say is not known: the next reading
    // meets it in the folder again.
    const auto stored = [](const SSaveInfo& entry) { return !entry.IsUnreadable(); };
    return files.Write(path, false, [&list, &stored](jrx::CSaveStream& stream) {
        saveListKeywords.Install(stream);
        stream.WriteKeywordIntLine(kwSaveInfos, static_cast<int>(std::count_if(list.begin(), list.end(), stored)));
        stream.IndentIn();
        for (SSaveInfo& entry : list)
            if (stored(entry)) entry.Write(stream);
        stream.IndentOut();
        saveListKeywords.Install(stream);
        stream.WriteKeywordLine(kwEndOfSaveInfos);
        return 0;
    });
}

int CVyxLoadSave::ReportListNotSaved() const
{
    tvk::LogPrintf("\"%s%s\": can't save info\n", GetSavesFolder().CStr(), kSaveInfoFile);
    return -1;
}

void CVyxLoadSave::SetSortKind(int32_t kind)
{
    sortKind = kind;
    SortSaves();
}

void CVyxLoadSave::SortSaves()
{
    const auto less = [this](const SSaveInfo& a, const SSaveInfo& b) { return SSaveInfo::Less(a, b, sortKind); };
    // The list file keeps the order it was written in, which is mostly the
    // order asked for: a list in order is left as it is. Otherwise the
    // order is found on the indices and each entry moved once.
    if (std::is_sorted(saves.begin(), saves.end(), less)) return;
    std::vector<size_t> order(saves.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(saves[a], saves[b]); });
    std::vector<SSaveInfo> sorted;
    sorted.reserve(saves.size());
    for (const size_t index : order) sorted.push_back(std::move(saves[index]));
    saves = std::move(sorted);
}

void CVyxLoadSave::SelectSave(int index)
{
    if (index >= 0 && index < static_cast<int>(saves.size())) selected = index;
}

int32_t CVyxLoadSave::GetSelectedSaveType() const
{
    return selected >= 0 && selected < static_cast<int>(saves.size()) ? saves[static_cast<size_t>(selected)].saveType
                                                                      : stStrategic;
}

int CVyxLoadSave::FindSaveByRealTime(int32_t time) const
{
    for (size_t i = 0; i < saves.size(); ++i)
        if (saves[i].realTime == time) return static_cast<int>(i);
    return -1;
}

int CVyxLoadSave::FindSaveByName(const SSaveInfo& entry, const tvk::CString& fileName) const
{
    int32_t highest = -1;
    for (size_t i = 0; i < saves.size(); ++i) {
        // An unreadable archive is never overwritten by name.
        if (!saves[i].IsUnreadable() && saves[i].SameName(entry)) return static_cast<int>(i) + 1;
        // The plain-folder file system finds names without regard to case,
        // so names differing in case alone would share one archive.
        if (saves[i].fileName.EqualsNoCase(fileName)) highest = std::max(highest, saves[i].fileNameNumber);
    }
    return highest >= 0 ? -(highest + 1) : 0;
}

void CVyxLoadSave::SplitArchiveName(std::string_view path, std::string_view& fileName, int32_t& number)
{
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    number = 0;
    const size_t hash = name.rfind('#');
    if (hash != std::string_view::npos) {
        const std::string digits(name.substr(hash + 1));
        const long value = std::strtol(digits.c_str(), nullptr, 10);
        number = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
        name = name.substr(0, hash);
    }
    fileName = name;
}

void CVyxLoadSave::SplitArchiveName(const char* path, tvk::CString& fileName, int32_t& number)
{
    std::string_view name;
    SplitArchiveName(std::string_view(path ? path : ""), name, number);
    fileName = std::string(name).c_str();
}

void CVyxLoadSave::ArchiveKey(std::string_view fileName, int32_t number, std::string& key)
{
    key.assign(fileName);
    key.push_back('\x01');
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    key.append(digits, written.ptr);
}

int CVyxLoadSave::FindSaveByArchiveName(const char* path) const
{
    tvk::CString name;
    int32_t number = 0;
    SplitArchiveName(path, name, number);
    for (size_t i = 0; i < saves.size(); ++i)
        if (saves[i].fileName.Equals(name.CStr()) && saves[i].fileNameNumber == number) return static_cast<int>(i);
    return -1;
}
