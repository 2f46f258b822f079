// The main of every test program. CTest runs the tests of one program as
// separate processes side by side, all started in the same folder; each
// process therefore works in a private folder of its own, so fixtures that
// write files under fixed names never see each other's.
//
// Sound plays on OpenAL's null back-end unless the caller chose another
// (ALSOFT_DRIVERS). The library reads the choice once, when the program
// first opens a device, so it is made before any test runs: a program whose
// tests run in one process then behaves as its tests do one by one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::filesystem::path MakePrivateFolder()
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "vyx-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// A death test's child process is this program started again inside the
// parent's private folder; it needs no folder of its own.
bool IsDeathTestChild(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    // A fatal report shows a message box at exit, which nobody closes under
    // a test: a death test's child would wait for it for ever.
    setenv("VYX_NO_MESSAGE_BOXES", "1", 0);
    const bool deathTestChild = IsDeathTestChild(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (deathTestChild) return RUN_ALL_TESTS();
    const std::filesystem::path started = std::filesystem::current_path();
    const std::filesystem::path folder = MakePrivateFolder();
    if (folder.empty() || chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "cannot make a private folder for the tests\n");
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    std::filesystem::current_path(started, error);
    std::filesystem::remove_all(folder, error);
    return result;
}
