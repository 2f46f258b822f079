#pragma once
// The localisation pack: every text shown to the player, per language, found
// by package (a section, usually named after a window) and identifier.
//
// The pack is an archive ("Localization/LocalizationPack.vfs") holding
// "LanguageIndex.txt" (8-bit keyword text: LOCALIZATION_PACK, then per
// language LANGUAGE "name" FILE "path" ... END_OF_LANGUAGE, then
// END_OF_LOCALIZATION_PACK) and the string resource files the index names
// (UTF-16LE keyword text with a byte-order mark: LIST_OF_STR_RES, then per
// entry STR_RES ID "package/identifier" [ENGLISH "source text"] LOCALE
// "text" END_OF_STR_RES, then END_OF_LIST_OF_STR_RES). With the
// configuration option "useremotedata" true the pack is filled from the
// remote localisation database instead (ConnectRemote, Request, LoadRemote).
//
// Loads do not report: a missing pack file, a malformed index, string file
// or reply makes the load answer -1, and whatever was read before stays
// usable. Two failures are not the pack's to silence: a pack file that is
// not a valid archive is the archive's own failure report, and a database
// of another protocol version is the fatal report below; both are fatal
// once the log facility exists. A missing text shows its identifier. Main
// thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tvk/strings/String.h"
#include "tvk/strings/StringKey.h"
#include "tvk/strings/WString.h"

class CMemoryStats;

namespace tvk {
class CVirtualFileSystem;
}  // namespace tvk

namespace jrx {
class CLoadStream;
class CRemoteDataClient;
}  // namespace jrx

struct LocalizationString {
    tvk::CString identifier;  // 8-bit, without the package name
    tvk::CWString text;       // UTF-16
};

// Entries and packages are added only through AddEntry and AddPackage, which
// keep the name indices in step with the lists; the lists themselves are read
// freely.
struct LocalizationPackage {
    std::vector<LocalizationString> entries;  // in reading order; duplicates kept
    tvk::CString name;

    void AddEntry(const LocalizationString& entry);
    // The first entry of `identifier` (exact), or null.
    const LocalizationString* FindEntry(const char* identifier) const;

private:
    // Identifier -> index of its first entry.
    std::unordered_map<std::string, size_t, tvk::SStringKeyHash, tvk::SStringKeyEqual> firstEntry;
};

struct LocalizationLanguage {
    std::vector<std::unique_ptr<LocalizationPackage>> packages;
    tvk::CString name;
    std::vector<tvk::CString> files;  // string resource files inside the archive

    // Appends an empty package called `name` and returns it.
    LocalizationPackage& AddPackage(const char* name);
    // The package called `name` that a reader adds to: the first of that
    // name, or null.
    LocalizationPackage* FindPackage(const char* name) const;
    // The package that lookups read: the last of that name, or null.
    const LocalizationPackage* FindLastPackage(const char* name) const;

private:
    struct SPackageSlots {
        size_t first = 0;
        size_t last = 0;
    };
    std::unordered_map<std::string, SPackageSlots, tvk::SStringKeyHash, tvk::SStringKeyEqual> packageSlots;
};

class LocalizationPack {
public:
    // The protocol version of the remote localisation database client.
    static constexpr const char* kRemoteVersion = "1.0";

    // Keeps `packPath` and, when it is given (not null or empty), loads and
    // selects the first language. A failed load is silent.
    explicit LocalizationPack(const char* packPath);
    ~LocalizationPack();
    LocalizationPack(const LocalizationPack&) = delete;
    LocalizationPack& operator=(const LocalizationPack&) = delete;

    // Loads from the remote database when the configuration option
    // "useremotedata" is true, else from the archive; then, with
    // `selectFirst` and at least one language, selects language 0.
    // 0, or -1 when the load failed (what was read stays).
    // From the archive it is -1 without a pack path, for a pack file that
    // does not exist or is not an archive, a missing or malformed index, or
    // a string file that cannot be opened (which ends the load at once) or
    // breaks the grammar (the language's other files are still read).
    int Load(bool selectFirst);
    // 1 when `index` names a language whose name differs from the current
    // language, which it becomes; otherwise 0.
    int SetLanguage(int index);
    // The text of `identifier` in `package` of the current language (exact,
    // case-sensitive names). False when there is none: `out` then holds the
    // identifier, each byte widened to one unit as an unsigned value. With
    // `report`, a miss inside the current language reads the configuration
    // option "supresslocalizationerrors"; nothing else follows from it.
    bool Lookup(const char* package, const char* identifier, tvk::CWString& out, bool report) const;
    // Empties the language list (the current language name stays).
    void Clear();
    // One row "LocalizationPack": the bytes held by the records, names and texts.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // A client connected to the configuration's "RemoteDataAddr", logged in
    // and past the version check, in synchronous mode; null when any step
    // fails. A server of another protocol version is the fatal report.
    static std::unique_ptr<jrx::CRemoteDataClient> ConnectRemote();
    // Sends `text` (one line ending in a line feed) and reads the reply:
    // returns its result code (0 for a failure or a reply that cannot be
    // read) and leaves the payload line in `text`.
    static int Request(jrx::CRemoteDataClient& client, tvk::CString& text);
    // The remote form of Load: 0 or -1; the strings read stay either way.
    int LoadRemote();

    // Makes Lookup the lookup of CMLString::Localize. Idempotent.
    static void InstallLookup();

    const tvk::CString& GetPackPath() const { return packPath; }
    const tvk::CString& GetCurrentLanguage() const { return currentLanguage; }
    size_t GetLanguageCount() const { return languages.size(); }
    // Null outside 0..count-1.
    const LocalizationLanguage* GetLanguage(size_t index) const;

private:
    int LoadFromArchive();
    // Reads every string file of `language` from `archive`: 0, -1 after a
    // grammar error, -2 when a file cannot be opened.
    static int ReadLanguageFiles(tvk::CVirtualFileSystem& archive, LocalizationLanguage& language);

    tvk::CString packPath;
    std::vector<std::unique_ptr<LocalizationLanguage>> languages;
    tvk::CString currentLanguage;
};

namespace jrx::localization {

// Reads "LanguageIndex.txt" from `stream`, appending a language (name and
// files) per LANGUAGE block. 0 at END_OF_LOCALIZATION_PACK, -1 for any other
// keyword or an early end.
int ReadLanguageIndex(CLoadStream& stream, std::vector<std::unique_ptr<LocalizationLanguage>>& languages);

// Reads one string resource file (a wide text stream) into `language`,
// merging packages of the same name. 0 at END_OF_LIST_OF_STR_RES, -1 at the
// first grammar error (entries read before it stay).
int ReadStringResources(CLoadStream& stream, LocalizationLanguage& language);

// The reply payloads of the remote database: the names of "SHOW LANGUAGES"
// and the packages of "GET PACKAGES", each appended as it comes (no merging).
// 0, or -1 at the first grammar error or undecodable text.
int ReadRemoteLanguages(CLoadStream& stream, std::vector<tvk::CString>& names);
int ReadRemotePackages(CLoadStream& stream, LocalizationLanguage& language);

}  // namespace jrx::localization
