/*
 * Turns one profile into its text block and back, and derives from its fields the folder it lives
 * in and its place in a sorted list. Read and Write share the keyword table and the table of
 * number fields, so a new number needs an enumerator, a spelling and a row. GetFolderName is the
 * base of the paths: GetDir wraps it, WriteFile goes through GetDir, and NamesFolder compares it
 * with a folder found on disk.
 */
#include "app/profiles/ProfileInfo.h"

#include <cstring>

#include "VyxLib/options/WholeFileWriter.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace {

// The ids start at 1 and run in the order of kProfileKeywordNames; change both together.
enum EProfileKeyword {
    kwProfileInfo = 1,
    kwEndOfProfileInfo,
    kwName,
    kwDirName,
    kwDirNameNumber,
    kwStratDifficulty,
    kwTactDifficulty,
    kwSystemTime,
    kwLastModified,
};

const char* const kProfileKeywordNames[] = {"PROFILE_INFO",    "END_OF_PROFILE_INFO", "NAME",
                                            "DIR_NAME",        "DIR_NAME_NUMBER",     "STRAT_DIFFICULTY",
                                            "TACT_DIFFICULTY", "SYSTEM_TIME",         "LAST_MODIFIED"};
jrx::SKeywordTable<9> profileKeywords(kProfileKeywordNames);

bool IsFolderNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The number fields in file order, for reading and writing alike.
struct SProfileNumberField {
    EProfileKeyword keyword;
    int32_t SProfileInfo::*field;
};

constexpr SProfileNumberField kProfileNumberFields[] = {
    {kwDirNameNumber, &SProfileInfo::dirNameNumber},   {kwStratDifficulty, &SProfileInfo::stratDifficulty},
    {kwTactDifficulty, &SProfileInfo::tactDifficulty}, {kwSystemTime, &SProfileInfo::systemTime},
    {kwLastModified, &SProfileInfo::lastModified},
};

}  // namespace

int SProfileInfo::Read(jrx::CLoadStream& stream)
{
    // This replaces the keywords the caller had installed, so a caller that reads on must install
    // its own again.
    profileKeywords.Install(stream);
    for (;;) {
        const int id = stream.ReadKeyword();
        switch (id) {
        case kwProfileInfo: continue;
        // The file holds the encoded name only. The wide form is made here, so a block that breaks
        // off earlier leaves it undecoded.
        case kwEndOfProfileInfo: name.DecodeWide(); return 0;
        case kwName: name.GetEncoded().Assign(stream.ReadString()); continue;
        case kwDirName: dirName.Assign(stream.ReadString()); continue;
        default: break;
        }
        // Number keywords have no case above and are looked up here; an id without a row, such as
        // that of an unknown token, ends the read.
        const SProfileNumberField* number = nullptr;
        for (const SProfileNumberField& field : kProfileNumberFields)
            if (field.keyword == id) number = &field;
        if (!number) return -1;
        this->*number->field = stream.ReadInt();
    }
}

void SProfileInfo::Write(jrx::CSaveStream& stream) const
{
    profileKeywords.Install(stream);
    stream.WriteKeywordLine(kwProfileInfo);
    stream.IndentIn();
    stream.WriteKeywordStringLine(kwName, name.GetEncoded());
    stream.WriteKeywordStringLine(kwDirName, dirName);
    for (const SProfileNumberField& field : kProfileNumberFields)
        stream.WriteKeywordIntLine(field.keyword, this->*field.field);
    stream.IndentOut();
    stream.WriteKeywordLine(kwEndOfProfileInfo);
}

int SProfileInfo::WriteFile(tvk::CContainedFileSystem& fileSystem) const
{
    tvk::CString path = GetDir();
    path.AppendCStr(kProfileInfoFile);
    return WriteWholeFile(fileSystem, path.CStr(), [this](jrx::CSaveStream& stream) {
        Write(stream);
        return 0;
    });
}

tvk::CString SProfileInfo::GetFolderName() const
{
    // "Anna" with number 2 gives "Anna#2", with number 0 plain "Anna". The two parts stay
    // separable because a plain `dirName` holds no "#".
    tvk::CString folder;
    if (dirNameNumber != 0)
        folder.Format("%s#%d", dirName.CStr(), dirNameNumber);
    else
        folder.AssignString(dirName);
    return folder;
}

tvk::CString SProfileInfo::GetDir() const
{
    tvk::CString dir;
    dir.Format("%s/%s/", kProfilesFolder, GetFolderName().CStr());
    return dir;
}

bool SProfileInfo::HasPlainDirName() const
{
    // An empty name with number 0 would make GetDir "Profiles//", the folder that holds all
    // profiles.
    if (dirName.GetLength() == 0) return false;
    for (const char* c = dirName.CStr(); *c; ++c)
        if (!IsFolderNameCharacter(*c)) return false;
    return true;
}

bool SProfileInfo::NamesFolder(const char* folder) const
{
    // The plain test must pass as well as the comparison: "../x" is refused even when `folder` is
    // the same text.
    return folder && HasPlainDirName() && std::strcmp(GetFolderName().CStr(), folder) == 0;
}

bool SProfileInfo::Less(const SProfileInfo& a, const SProfileInfo& b)
{
    // Only a's mode is read, so all the profiles of one sort must carry the same mode for a
    // consistent order. In mode 2 a time of 200 comes before 100; equal times fall back to this
    // name comparison.
    const bool nameLess = a.name.GetWide().Compare(b.name.GetWide().CStr()) < 0;
    switch (a.sortMode) {
    case 0: return a.stratDifficulty != b.stratDifficulty ? a.stratDifficulty < b.stratDifficulty : nameLess;
    case 1: return nameLess;
    case 2: return a.lastModified != b.lastModified ? a.lastModified > b.lastModified : nameLess;
    case 3: return a.systemTime != b.systemTime ? a.systemTime > b.systemTime : nameLess;
    default: return false;
    }
}
