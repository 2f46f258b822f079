// The save list of CVyxLoadSave: reading, reconciling, writing, sorting and
// searching "savenfo.txt" and the folder's archives.
#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/profiles/ProfileManager.h"
#include "app/save/SaveArchive.h"
#include "app/save/VyxLoadSave.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/ContainedFileSystem.h"
#include "tvk/vfs/PathUtils.h"

namespace {

enum ESaveListKeyword { kwSaveInfos = 1, kwEndOfSaveInfos };
const char* const kSaveListKeywordNames[] = {"SAVE_INFOS", "END_OF_SAVE_INFOS"};
jrx::SKeywordTable<2> saveListKeywords(kSaveListKeywordNames);

// The groups of a list file into `saves`: 0, or -1 at the first damage.
// Each group reads into one working entry, so a field a block lacks keeps
// the previous block's value.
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
        SSaveInfo working;
        for (int i = 0; i < count; ++i) {
            if (working.Read(stream) != 0) return -1;
            if (working.HasUsableFileName())
                saves.push_back(working);
            else
                tvk::LogPrintf("\"%s\": save \"%s\" #%d names no file of its folder; dropped\n", stream.GetFileName(),
                               working.fileName.CStr(), working.fileNameNumber);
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
        while (const char* found = fileSystem.FindNext(&search)) {
            if (!fileSystem.IsFoundFile(found)) continue;
            const int index = FindSaveByArchiveName(found);
            tvk::CString path(folder);
            path.AppendCStr(found);
            if (index >= 0)
                saves[static_cast<size_t>(index)].archiveFound = saves[static_cast<size_t>(index)].HasKnownType();
            else
                AddSaveFromArchive(path);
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
    std::stable_sort(saves.begin(), saves.end(),
                     [this](const SSaveInfo& a, const SSaveInfo& b) { return SSaveInfo::Less(a, b, sortKind); });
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

void CVyxLoadSave::SplitArchiveName(const char* path, tvk::CString& fileName, int32_t& number)
{
    std::string name = tvk::GetPathFileName(path).CStr();
    number = 0;
    const size_t hash = name.rfind('#');
    if (hash != std::string::npos) {
        const long value = std::strtol(name.c_str() + hash + 1, nullptr, 10);
        number = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
        name.resize(hash);
    }
    fileName = name.c_str();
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
