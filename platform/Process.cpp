/*
 * Wraps the Linux calls for process paths, folder creation and niceness. Failures come back as an
 * empty string or false, except that a failed priority change is silently ignored.
 */
#include "platform/Process.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace plat {

namespace {

constexpr int kLowestPriority = 19;
constexpr int kBelowNormalStep = 5;

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string GetExecutableFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    const std::string path(buffer.data(), size_t(length));
    const size_t slash = path.rfind('/');
    // "/opt/app/run" gives "/opt/app"; "/run" gives "/" rather than an empty string.
    return slash == std::string::npos || slash == 0 ? std::string(slash == 0 ? "/" : "") : path.substr(0, slash);
}

std::string GetWorkingFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string();
}

bool SetWorkingFolder(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

bool MakePrivateFolders(const std::string& path)
{
    if (path.empty() || path[0] != '/') return false;
    // For "/a/b" the passes make "/a", then "/a/b" once no further slash is found.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        if (!level.empty() && mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST also comes back for a plain file, so the result needs this check.
    return IsFolder(path);
}

void LowerProcessPriority()
{
    // -1 is also a valid nice value, so only errno tells it from a failure.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, 0);
    if (current == -1 && errno != 0) return;
    setpriority(PRIO_PROCESS, 0, std::min(current + kBelowNormalStep, kLowestPriority));
}

}  // namespace plat
