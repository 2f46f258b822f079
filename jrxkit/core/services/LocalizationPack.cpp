/*
 * Answers each text lookup with the key itself, widened, and returns false, whether or not an
 * archive was opened. The constructor decides once whether there is an archive, and the other
 * methods only test that pointer. InstallLookup registers a free function that forwards to the
 * pack passed with the call, so no global pack is kept here.
 */
#include "jrxkit/core/services/LocalizationPack.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/services/StandInTrace.h"
#include "tvk/strings/MLString.h"
#include "tvk/vfs/FatFormat.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/OsFile.h"

namespace {

bool LookupInPack(LocalizationPack* pack, const char* section, const char* key, tvk::CWString& target, bool report)
{
    return pack->Lookup(section, key, target, report);
}

}  // namespace

LocalizationPack::LocalizationPack(const char* packFile) : fileName(packFile ? packFile : "")
{
    // Opening a missing archive is a failure report, fatal once the log
    // exists; a program without a localisation pack still runs (its texts
    // are their keys), so a missing file is not opened at all.
    tvk::os::SStat stat;
    // The empty name is ruled out before the file system is asked, and a directory of that name
    // fails the isRegular test.
    if (fileName.empty() || !tvk::os::StatPath(fileName.c_str(), stat) || !stat.isRegular)
        return;
    archive = std::make_unique<tvk::CFatVirtualFileSystem>(fileName.c_str(), tvk::afRead);
    // An archive that did not open is dropped, so a non-null pointer means an open one;
    // IsArchiveOpen relies on this.
    if (!archive->IsOpen())
        archive.reset();
}

// Defaulted here rather than in the header because unique_ptr needs the complete archive type to
// delete it.
LocalizationPack::~LocalizationPack() = default;

bool LocalizationPack::IsArchiveOpen() const
{
    return archive != nullptr;
}

bool LocalizationPack::Lookup(const char*, const char* key, tvk::CWString& target, bool report)
{
    jrx::services::TraceStandIn("LocalizationPack lookup");
    if (report && archive) {
        BasicApp* app = BasicApp::GetApp();
        // The value read is discarded; without an application or a configuration the step is
        // skipped and the lookup goes on.
        if (app && app->GetConfig())
            app->GetConfig()->GetBoolDefault("supresslocalizationerrors", false);
    }
    tvk::CMLString text(key ? key : "");
    text.WidenPlain();
    target.AssignString(text.GetWide());
    return false;
}

CMemoryStats& LocalizationPack::ReportMemory(CMemoryStats& stats) const
{
    // The extra byte counts the name's terminator: a name of 9 characters adds 10 bytes.
    int32_t bytes = int32_t(sizeof(*this) + fileName.size() + 1);
    if (archive)
        bytes += int32_t(sizeof(tvk::CFatVirtualFileSystem));
    stats.Add(bytes, "LocalizationPack");
    return stats;
}

void LocalizationPack::InstallLookup()
{
    tvk::SetLocalizationLookup(&LookupInPack);
}
