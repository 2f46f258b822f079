#pragma once
// Stand-in for the GUI toolkit's localisation pack until the GUI toolkit
// exists. It opens the pack archive, read-only with its digest checked, but
// does not read the language packages inside it (their format belongs to
// the GUI toolkit), so it answers every lookup as a pack without packages:
// the key stands for its own text. A missing pack file is no failure: the
// pack is simply not open. The GUI toolkit replaces this file; the desktop
// window and the string helpers do not change. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

class CMemoryStats;

namespace tvk {
class CFatVirtualFileSystem;
class CWString;
}  // namespace tvk

class LocalizationPack {
public:
    // Opens `packFile` as an archive (flags 1). A damaged archive is the
    // archive's failure report; a missing file leaves the pack closed
    // without one.
    explicit LocalizationPack(const char* packFile);
    ~LocalizationPack();
    LocalizationPack(const LocalizationPack&) = delete;
    LocalizationPack& operator=(const LocalizationPack&) = delete;

    // Whether the pack archive is open.
    bool IsArchiveOpen() const;
    const std::string& GetFileName() const { return fileName; }

    // The text of `key` in `section` of the current language's package.
    // Here no package is loaded: `target` becomes the key widened byte by
    // byte (as CMLString::WidenPlain does) and the answer is false. With
    // `report` and an open archive, the configuration entry
    // "supresslocalizationerrors" is read (so it exists with its default),
    // as a lookup that misses a key does before it reports.
    bool Lookup(const char* section, const char* key, tvk::CWString& target, bool report);

    // "LocalizationPack" with the pack's own size and its file name.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Makes Lookup the lookup of CMLString::Localize (the pack it is given
    // answers). Idempotent.
    static void InstallLookup();

private:
    std::string fileName;
    std::unique_ptr<tvk::CFatVirtualFileSystem> archive;
};
