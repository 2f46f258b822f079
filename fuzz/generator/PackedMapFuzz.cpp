// Arbitrary bytes as a battle's map packed into a mod's archive: the input,
// cut at its first zero byte, becomes the map configuration named by the
// mission and a file it may include ("Game/Maps/fuzz_part.txt"), both
// packed compressed as the archive tool packs a folder; the archive is the
// game's file system while the mission load reads the map as a battle does
// (the configuration, its budget, the variants drawn and applied). A map
// that breaks a rule is refused with its reason, never a crash, a fatal
// report, a hang or unbounded work.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "VyxLib/generator/Generator.h"
#include "tvk/vfs/FatFormat.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMap = "Game/Maps/fuzz.cfg";
constexpr const char* kPart = "Game/Maps/fuzz_part.txt";

fs::path sandbox;

void MakeSandbox()
{
    std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/packed-map-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    sandbox = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(sandbox, ignored);
    });
}

void WritePlain(const fs::path& path, std::string_view bytes)
{
    tvk::CVirtualFileSystem plain;
    plain.MakePath(path.parent_path().c_str());
    const int handle = plain.Open(path.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) std::abort();
    plain.Write(handle, bytes.data(), static_cast<int>(bytes.size()));
    plain.Close(handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (sandbox.empty()) MakeSandbox();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const fs::path source = sandbox / "source", archive = sandbox / "mod.vfs";
    std::error_code ignored;
    fs::remove_all(source, ignored);
    fs::remove(archive, ignored);
    WritePlain(source / kMap, input.substr(0, cut));
    if (cut != std::string_view::npos) WritePlain(source / kPart, input.substr(cut + 1));
    {
        tvk::CFatVirtualFileSystem packing(archive.c_str(), tvk::afRead | tvk::afWritable | tvk::afCreate, 4096,
                                           tvk::kFatDefaultClusterSize, 64);
        if (!packing.IsOpen() || packing.AddDirectory(source.c_str(), 1, "", 1) != 0) std::abort();
    }
    tvk::CFatVirtualFileSystem mod(archive.c_str(), tvk::afRead | tvk::afNoDigest);
    if (!mod.IsOpen()) std::abort();
    tvk::CVirtualFileSystem* const previous = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&mod);
    {
        Generator generator;
        generator.SetMapSeed(1);
        if (generator.LoadConfig(kMap, 1)) {
            generator.ApplyVariantString(generator.ChooseVariants());
            if (generator.GetTreeIndex() < 0 && !generator.IsSceneConfig()) __builtin_trap();
        } else if (generator.GetRefusal().empty()) {
            __builtin_trap();  // a map not taken says why
        }
    }
    tvk::SetGlobalFileSystem(previous);
    return 0;
}
