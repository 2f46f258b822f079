/*
 * Fills a list of languages from an archive or the remote database and answers text lookups from
 * it. Load picks the source; on the archive route the index yields languages with their file
 * lists, then each file is checked as wide text and parsed into its language's packages. Lookup
 * goes from the current language's name to a package and then to an entry, and falls back to the
 * identifier. The current language is held as a name apart from the list, so it still applies
 * after a reload that brings that name back.
 */
#include "jrxkit/core/localization/LocalizationPack.h"

#include "jrxkit/core/app/AppConfig.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/strings/MLString.h"
#include "tvk/vfs/FatFormat.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

#include <cstring>
#include <string>

namespace {

constexpr char kLanguageIndex[] = "LanguageIndex.txt";

// What a string resource file must be before its tokens are worth reading.
enum EFileCheck { fcGood = 0, fcMalformed = -1, fcCannotOpen = -2 };

// Adapts the member function to the plain function pointer InstallLookup registers; the pack
// arrives with each call, so installing binds no particular pack.
bool LookupInPack(LocalizationPack* pack, const char* package, const char* identifier, tvk::CWString& out, bool report)
{
    return pack->Lookup(package, identifier, out, report);
}

// The option may come from a configuration file (a boolean) or from the
// command line (a number).
bool UseRemoteData()
{
    const ConfigFile* config = AppConfig();
    if (!config) return false;
    // The type is tested before the value is read: a number 1 gives true, while a missing option
    // or one of another type gives false and so selects the archive.
    if (config->IsBool("useremotedata")) return config->GetBool("useremotedata");
    return config->IsInt("useremotedata") && config->GetInt("useremotedata") != 0;
}

// The stream reader would take a file without a byte-order mark as 8-bit
// text and silently drop an odd last byte; both mean the file is not the
// UTF-16 text it must be, so they fail it before a token is read.
EFileCheck CheckWideText(tvk::CVirtualFileSystem& archive, const char* path)
{
    const int handle = archive.Open(path, tvk::fmRead);
    if (handle < 0) return fcCannotOpen;
    unsigned char mark[2] = {};
    const int length = archive.GetLength(handle);
    // An empty or one-byte file fails here because the read does not return 2. A file holding just
    // the mark passes this check and is left to the grammar.
    const bool marked = archive.Read(handle, mark, 2) == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
    archive.Close(handle);
    return marked && length % 2 == 0 ? fcGood : fcMalformed;
}

std::unique_ptr<jrx::CLoadStream> OpenStream(tvk::CVirtualFileSystem& archive, const char* path)
{
    return std::unique_ptr<jrx::CLoadStream>(jrx::CLoadStream::CreateLoadStream(&archive, path));
}

void WidenBytes(const char* text, tvk::CWString& out)
{
    std::u16string widened;
    // The unsigned step prevents sign extension where char is signed: byte 0xE9 becomes 0x00E9,
    // not 0xFFE9. Null text gives an empty string.
    for (const char* byte = text ? text : ""; *byte; ++byte)
        widened.push_back(static_cast<char16_t>(static_cast<unsigned char>(*byte)));
    out.AssignN(widened.data(), widened.size());
}

int32_t StringBytes(const tvk::CString& text)
{
    // The terminator is counted, so "abc" takes 4 bytes here and 8 in WideBytes; a string without
    // a buffer counts as 0.
    return text.GetText() ? static_cast<int32_t>(text.GetLength() + 1) : 0;
}

int32_t WideBytes(const tvk::CWString& text)
{
    return text.GetText() ? static_cast<int32_t>((text.GetLength() + 1) * sizeof(char16_t)) : 0;
}

int32_t PackageBytes(const LocalizationPackage& package)
{
    // Capacity times record size already covers the entry records, spare ones included, so the
    // loop adds just the text each one points to. The name index is not counted.
    int32_t bytes = sizeof(package) + StringBytes(package.name) +
                    static_cast<int32_t>(package.entries.capacity() * sizeof(LocalizationString));
    for (const LocalizationString& entry : package.entries)
        bytes += StringBytes(entry.identifier) + WideBytes(entry.text);
    return bytes;
}

int32_t LanguageBytes(const LocalizationLanguage& language)
{
    int32_t bytes = sizeof(language) + StringBytes(language.name) +
                    static_cast<int32_t>(language.packages.capacity() * sizeof(language.packages[0]) +
                                         language.files.capacity() * sizeof(tvk::CString));
    for (const tvk::CString& file : language.files) bytes += StringBytes(file);
    for (const auto& package : language.packages) bytes += PackageBytes(*package);
    return bytes;
}

}  // namespace

// With entries OK, Cancel, OK the index holds OK at 0 and Cancel at 1: emplace leaves an existing
// key alone, so the third entry stays in the list but FindEntry returns the first.
void LocalizationPackage::AddEntry(const LocalizationString& entry)
{
    // Must run before push_back, while the size still equals the new entry's position.
    firstEntry.emplace(entry.identifier.CStr(), entries.size());
    entries.push_back(entry);
}

const LocalizationString* LocalizationPackage::FindEntry(const char* identifier) const
{
    const auto found = firstEntry.find(std::string_view(identifier ? identifier : ""));
    // The index stores positions because growth of the vector moves the entries; for the same
    // reason the returned pointer holds only until the next AddEntry.
    return found == firstEntry.end() ? nullptr : &entries[found->second];
}

// Packages are held by pointer, so the returned reference survives later additions. A name added
// at slots 0 and 3 ends up with first 0 and last 3.
LocalizationPackage& LocalizationLanguage::AddPackage(const char* packageName)
{
    const size_t slot = packages.size();
    packages.push_back(std::make_unique<LocalizationPackage>());
    packages.back()->name.Assign(packageName);
    const auto [found, added] = packageSlots.try_emplace(packages.back()->name.CStr(), SPackageSlots{slot, slot});
    if (!added) found->second.last = slot;
    return *packages.back();
}

LocalizationPackage* LocalizationLanguage::FindPackage(const char* packageName) const
{
    const auto found = packageSlots.find(std::string_view(packageName ? packageName : ""));
    return found == packageSlots.end() ? nullptr : packages[found->second.first].get();
}

const LocalizationPackage* LocalizationLanguage::FindLastPackage(const char* packageName) const
{
    const auto found = packageSlots.find(std::string_view(packageName ? packageName : ""));
    return found == packageSlots.end() ? nullptr : packages[found->second.last].get();
}

LocalizationPack::LocalizationPack(const char* path) : packPath(path)
{
    // An empty path skips loading altogether, even when the remote option is set.
    if (packPath.GetLength() > 0) Load(true);
}

LocalizationPack::~LocalizationPack() = default;

int LocalizationPack::Load(bool selectFirst)
{
    const int result = UseRemoteData() ? LoadRemote() : LoadFromArchive();
    // Runs after a failed load too, so languages read before the failure can be used.
    if (selectFirst && !languages.empty()) SetLanguage(0);
    return result;
}

int LocalizationPack::LoadFromArchive()
{
    if (packPath.GetLength() == 0) return -1;
    // Comes after the path check, so a call without a path keeps the old languages, while any
    // later failure has already dropped them.
    Clear();
    // Opening a file that is not there as an archive would be the archive's
    // failure report; a program without its pack still runs, so the file is
    // looked for in the plain folders first.
    {
        tvk::CVirtualFileSystem folders;
        const int handle = folders.Open(packPath.CStr(), tvk::fmRead);
        if (handle < 0) return -1;
        folders.Close(handle);
    }
    tvk::CFatVirtualFileSystem archive(packPath.CStr(), tvk::afRead);
    if (!archive.IsOpen()) return -1;
    {
        const std::unique_ptr<jrx::CLoadStream> index = OpenStream(archive, kLanguageIndex);
        if (!index || jrx::localization::ReadLanguageIndex(*index, languages) != 0) return -1;
    }
    int result = 0;
    for (const auto& language : languages) {
        const int read = ReadLanguageFiles(archive, *language);
        // An unopenable file ends the whole load, leaving later languages listed without packages;
        // a malformed one only marks the result and the next language is still read.
        if (read == fcCannotOpen) return -1;
        if (read != 0) result = -1;
    }
    return result;
}

int LocalizationPack::ReadLanguageFiles(tvk::CVirtualFileSystem& archive, LocalizationLanguage& language)
{
    int result = 0;
    for (const tvk::CString& file : language.files) {
        const EFileCheck check = CheckWideText(archive, file.CStr());
        if (check == fcCannotOpen) return fcCannotOpen;
        if (check == fcMalformed) {
            result = -1;
            continue;
        }
        const std::unique_ptr<jrx::CLoadStream> stream = OpenStream(archive, file.CStr());
        if (!stream) return fcCannotOpen;
        if (jrx::localization::ReadStringResources(*stream, language) != 0) result = -1;
    }
    return result;
}

int LocalizationPack::SetLanguage(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= languages.size()) return 0;
    const tvk::CString& name = languages[static_cast<size_t>(index)]->name;
    // Zero therefore means "nothing changed", whether the index was out of range or the language
    // was already current.
    if (currentLanguage.EqualsString(name)) return 0;
    currentLanguage = name;
    return 1;
}

bool LocalizationPack::Lookup(const char* package, const char* identifier, tvk::CWString& out, bool report) const
{
    const LocalizationLanguage* language = nullptr;
    if (packPath.GetLength() > 0 && currentLanguage.GetLength() > 0) {
        for (const auto& candidate : languages) {
            if (candidate->name.EqualsString(currentLanguage)) {
                language = candidate.get();
                break;
            }
        }
    }
    if (language) {
        // Only the last package of the name is searched: an identifier found solely in an earlier
        // duplicate counts as a miss.
        const LocalizationPackage* found = language->FindLastPackage(package);
        if (const LocalizationString* entry = found ? found->FindEntry(identifier) : nullptr) {
            out.AssignString(entry->text);
            return true;
        }
        // A miss is not reported; the option is read so that it exists with
        // its default for whoever wants to switch reports off.
        ConfigFile* config = AppConfig();
        if (report && config) config->GetBoolDefault("supresslocalizationerrors", false);
    }
    // Reached alike without a path, a matching language, a package or an entry.
    WidenBytes(identifier, out);
    return false;
}

// Destroys the languages, so pointers obtained from GetLanguage end here.
void LocalizationPack::Clear() { languages.clear(); }

const LocalizationLanguage* LocalizationPack::GetLanguage(size_t index) const
{
    return index < languages.size() ? languages[index].get() : nullptr;
}

CMemoryStats& LocalizationPack::ReportMemory(CMemoryStats& stats) const
{
    // The list's own storage is just pointers; LanguageBytes adds the records behind them. sizeof
    // does not evaluate languages[0], so an empty list is fine.
    int32_t bytes = sizeof(*this) + StringBytes(packPath) + StringBytes(currentLanguage) +
                    static_cast<int32_t>(languages.capacity() * sizeof(languages[0]));
    for (const auto& language : languages) bytes += LanguageBytes(*language);
    stats.Add(bytes, "LocalizationPack");
    return stats;
}

void LocalizationPack::InstallLookup() { tvk::SetLocalizationLookup(&LookupInPack); }
