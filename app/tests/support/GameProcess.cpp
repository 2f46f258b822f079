/*
 * Runs a program in a forked child and watches it from the test's process. Start forks, and the
 * child redirects its output, sets its environment and replaces itself with the program. Wait then
 * polls until it ends or time runs out. The child's id links the calls: it goes back to -1 once
 * the process has been collected, which leaves the destructor nothing to do.
 */
#include "app/tests/support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace gametest {

namespace {

constexpr auto kPollPeriod = std::chrono::milliseconds(20);

// The child's side of the start: never returns.
[[noreturn]] void RunProgram(const std::filesystem::path& program, const std::filesystem::path& workFolder,
                             const std::filesystem::path& dataHome, const std::filesystem::path& replayFile,
                             const std::filesystem::path& logFile)
{
    const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        close(log);
    }
    // _exit leaves without running the exit handlers and stdio flushes inherited from the test.
    if (chdir(workFolder.c_str()) != 0) _exit(126);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
    const std::string replay = "replay=" + replayFile.string();
    std::vector<std::string> words = {program.string(),    "--option", "fullscreen=false", "--option",
                                      "nointro=true",      "--option", "resolution=1024",  "--option",
                                      "fixed_frame_ms=200", "--option", "seed=3",          "--option",
                                      replay};
    // The pointers lead into `words`, which must stay unchanged until execv. The closing null ends
    // the list.
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execv(program.c_str(), arguments.data());
    _exit(127);
}

}  // namespace

CGameProcess::~CGameProcess()
{
    if (child <= 0) return;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

bool CGameProcess::Start(const std::filesystem::path& program, const std::filesystem::path& workFolder,
                         const std::filesystem::path& dataHome, const std::filesystem::path& replayFile,
                         const std::filesystem::path& logFile)
{
    std::fflush(nullptr);
    child = fork();
    if (child == 0) RunProgram(program, workFolder, dataHome, replayFile, logFile);
    // True means only that the fork worked: a failed chdir or execv shows up later as exit code
    // 126 or 127 from Wait.
    return child > 0;
}

int CGameProcess::Wait(int seconds, const std::function<void()>& poll)
{
    if (child <= 0) return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (poll) poll();
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            // Collects the killed process, so no zombie is left.
            waitpid(child, &status, 0);
            child = -1;
            return -1;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    // The system may reuse a collected id, so the destructor must not signal it.
    child = -1;
    // One last poll sees what the program wrote between the previous poll and its end.
    if (poll) poll();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace gametest
