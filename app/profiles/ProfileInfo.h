#pragma once
// One player profile as the profile manager keeps it and as its folder's
// "ProfileInfo.txt" stores it:
//
//   PROFILE_INFO
//     NAME "<base64 of the lower-cased UTF-16 name>"
//     DIR_NAME "<folder name>"
//     DIR_NAME_NUMBER <n>
//     STRAT_DIFFICULTY <n>
//     TACT_DIFFICULTY <n>
//     SYSTEM_TIME <seconds since 1970, UTC>
//     LAST_MODIFIED <seconds since 1970, UTC>
//   END_OF_PROFILE_INFO
//
// (CR LF line ends, no header line). The reader takes the keywords in any
// order, skips "PROFILE_INFO" wherever it stands and keeps the default of a
// field that does not occur. The profile's folder is "Profiles/" followed by
// its folder name: `dirName`, or `dirName` "#" `dirNameNumber` when the
// number is not 0.
#include <cstdint>

#include "tvk/strings/MLString.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx
namespace tvk {
class CContainedFileSystem;
}

constexpr const char* kProfilesFolder = "Profiles";
constexpr const char* kProfileInfoFile = "ProfileInfo.txt";

struct SProfileInfo {
    // The wide form is the name shown; the encoded form (base64 of the
    // UTF-16 text with A to Z lower-cased) is what the file stores and what
    // the name test of a new profile compares. A profile read from disk has
    // the decoded, lower-case name and an empty plain form.
    tvk::CMLString name;
    int32_t systemTime = 0;    // creation
    int32_t lastModified = 0;  // last save made under it; also its identity
    int32_t stratDifficulty = 1;
    int32_t tactDifficulty = 1;
    tvk::CString dirName;
    int32_t dirNameNumber = 0;
    bool present = true;   // mark of the folder scan
    int32_t sortMode = 2;  // the manager's sort mode (SProfileInfo::Less)

    // Reads one block after installing the keywords: 0, or -1 at a token
    // that is no keyword or at the end before "END_OF_PROFILE_INFO" (the
    // stream's current token is the offending one). Fields read before a
    // failure stay.
    int Read(jrx::CLoadStream& stream);
    void Write(jrx::CSaveStream& stream) const;
    // Writes "ProfileInfo.txt" in the profile's folder, whole or not at all:
    // 0 or -1.
    int WriteFile(tvk::CContainedFileSystem& fileSystem) const;

    // `dirName`, or `dirName` "#" `dirNameNumber` when the number is not 0.
    tvk::CString GetFolderName() const;
    // "Profiles/" + GetFolderName() + "/".
    tvk::CString GetDir() const;
    // True when `dirName` is not empty and holds only ASCII letters, digits
    // and '_', so that the profile's folder lies directly in "Profiles".
    bool HasPlainDirName() const;
    // HasPlainDirName, and GetFolderName() is exactly `folder`: only such a
    // profile may be read from, written to or deleted with that folder.
    bool NamesFolder(const char* folder) const;

    // The sort order, by a's `sortMode`: 0 strategic difficulty, 1 name,
    // 2 `lastModified` newest first, 3 `systemTime` newest first; ties of
    // 0, 2 and 3 go by name (UTF-16 units, a proper prefix first); any other
    // mode orders nothing.
    static bool Less(const SProfileInfo& a, const SProfileInfo& b);
};
