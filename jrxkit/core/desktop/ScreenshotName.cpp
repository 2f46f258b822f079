#include "jrxkit/core/desktop/ScreenshotName.h"

#include "tvk/vfs/OsFile.h"

namespace jrx {

std::string ClaimScreenshotName(const std::string& stem, const char* extension)
{
    constexpr int kMostShotsASecond = 999;
    for (int n = 1; n <= kMostShotsASecond; ++n) {
        const std::string name = stem + (n == 1 ? "" : "_" + std::to_string(n)) + "." + extension;
        const int fd = tvk::os::OpenFile(name.c_str(), tvk::os::kWrite | tvk::os::kCreate | tvk::os::kExclusive);
        if (fd >= 0) {
            tvk::os::CloseFile(fd);
            return name;
        }
        // Only a name already taken sends us on to the next one.
        tvk::os::SStat taken;
        if (!tvk::os::StatPath(name.c_str(), taken)) return {};
    }
    return {};
}

}  // namespace jrx
