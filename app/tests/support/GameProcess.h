#pragma once
// The game's own program started by a test as a player starts it, in a
// process of its own: windowed at 1024 x 768 without the intro, on the
// fixed frame clock from a fixed seed, its writable root below a folder of
// the test's (XDG_DATA_HOME), its input played from a replay file the test
// wrote (InputScript.h), sound on the null device and message boxes on
// stderr. What it prints goes to a log file. The test acts on it through
// that input and the files it writes, nothing else.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace gametest {

class CGameProcess {
public:
    // The window's width in pixels (4:3).
    static constexpr int kWindowWidth = 1024;

    CGameProcess() = default;
    // Ends a program still running (by its own id) and waits for it.
    ~CGameProcess();
    CGameProcess(const CGameProcess&) = delete;
    CGameProcess& operator=(const CGameProcess&) = delete;

    // Starts `program` in the folder `workFolder` with XDG_DATA_HOME
    // `dataHome` and the input of `replayFile`; false when it cannot be
    // started.
    bool Start(const std::filesystem::path& program, const std::filesystem::path& workFolder,
               const std::filesystem::path& dataHome, const std::filesystem::path& replayFile,
               const std::filesystem::path& logFile);
    // Waits for the program's end, calling `poll` every few milliseconds;
    // a program still running after `seconds` is ended. Answers its exit
    // code, or -1 when it was ended or did not exit by itself.
    int Wait(int seconds, const std::function<void()>& poll);

private:
    pid_t child = -1;
};

}  // namespace gametest
