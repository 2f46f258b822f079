#pragma once
// SSaveInfo: one save of a profile's "Saves" folder as the list file
// "savenfo.txt" and every archive's entry "info" hold it (one SAVE_INFO
// block each), the rule that turns a display name into an archive name,
// and the archive name of an entry.
//
// Block layout (keyword text, no header line, CR LF, two columns deeper per
// level): "SAVE_INFO", then NAME (the quoted encoded name), REAL_TIME,
// GAME_TIME, FILENAME (quoted), FILENAME_NUMBER and SAVE_TYPE one line
// each, then "END_OF_SAVE_INFO". Reading takes the six fields in any order,
// missing or repeated (the last value wins): fields a block lacks keep what
// the entry held before.
#include <cstdint>

#include "tvk/strings/MLString.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

// Where a save was made.
enum ESaveType : int32_t { stStrategic = 0, stTactical = 1 };

// The order of the save list; true in the table means A comes first.
enum ESaveSortKind : int32_t {
    sskByType = 0,      // lower type, then by name
    sskByName = 1,      // wide texts unit by unit, unsigned, a prefix first
    sskByGameTime = 2,  // later game time, then by name
    sskByRealTime = 3,  // newer, then by name
};

struct SSaveInfo {
    tvk::CMLString name;         // display name; files hold its encoded form
    int32_t realTime = 0;        // seconds since 1970-01-01 UTC when saved
    int32_t gameTime = 0;        // the strategic clock, game seconds
    tvk::CString fileName;       // archive base name: no folder, no extension
    int32_t fileNameNumber = 0;  // 0, or the "#n" that tells equal base names apart
    int32_t saveType = stStrategic;
    bool archiveFound = true;  // used while the list meets the folder; never stored
    // For an archive of the folder whose "info" cannot be read: its file
    // name as found, which the entry is listed, deleted and refused under.
    // Such an entry is never stored in the list file: each reading of the
    // folder meets the archive again.
    tvk::CString unreadableArchive;

    // The block from the stream's next token on. 0, or -1 for a block that
    // does not begin with "SAVE_INFO", holds another keyword, or ends before
    // "END_OF_SAVE_INFO" (what was read before stays). `met` (may be null)
    // gains a bit for each field the block holds.
    int Read(jrx::CLoadStream& stream, uint32_t* met = nullptr);
    // The fields a block read by Read did not hold (not in `met`) taken
    // from `previous`: the block then reads as if read over `previous`.
    void TakeMissing(const SSaveInfo& previous, uint32_t met);
    // The block, the encoded name rebuilt from the wide text first.
    void Write(jrx::CSaveStream& stream);

    // True when `fileName` can be one path component and the number is not
    // negative: not empty, ".", ".." and without "/", "\" or ":". Entries
    // that fail it never reach a path.
    bool HasUsableFileName() const;
    bool IsUnreadable() const { return unreadableArchive.GetLength() > 0; }
    // True for stStrategic and stTactical.
    bool HasKnownType() const { return saveType == stStrategic || saveType == stTactical; }
    // "<folder><fileName>.vfs", or "<folder><fileName>#<number>.vfs";
    // "<folder><unreadableArchive>" for an unreadable archive; `folder`
    // ends with "/".
    tvk::CString GetArchivePath(const tvk::CString& folder) const;

    // The order of `kind`; any other kind compares nothing as less.
    static bool Less(const SSaveInfo& a, const SSaveInfo& b, int32_t kind);
    // Same length and equal unit by unit with 'A'..'Z' taken as 'a'..'z'.
    bool SameName(const SSaveInfo& other) const;
};

// Appends one byte per UTF-16 unit of the wide text of `name` to `out`:
// '0'..'9', 'A'..'Z' and 'a'..'z' as they are, every other unit '_'.
// Profile folder names are made the same way.
void MakeFileName(const tvk::CMLString& name, tvk::CString& out);
