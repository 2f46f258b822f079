// Window files and the localisation pass.
// - Loading a generated window of 2,000 controls against a pass of the
//   tokenizer alone over the same text (every token read as a string).
// - The localisation pass over a window of 500 controls, each with a text
//   and a tooltip key, against 1,000 bare lookups of the same keys in the
//   same pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/localization/PackFixture.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

// Lays controls out on a grid, 50 to a row in steps of 10: control 123 lands at x 230 (123 % 50 *
// 10) and y 20 (123 / 50 * 10). The number also ends both keys, so its text asks for textKey plus
// 123.
std::string ControlText(int i, const char* textKey, const char* tipKey)
{
    const std::string n = std::to_string(i);
    return "CONTROL \"C" + n + "\" PROPERTIES POSX " + std::to_string(i % 50 * 10) + " POSY " +
           std::to_string(i / 50 * 10) + " WIDTH 40 HEIGHT 12 TEXT \"" + textKey + n + "\" POSX 2 POSY 1 " +
           "TEXT_COLOR TEXT_COLOR_DEFAULT 255 255 255 END_OF_TEXT_COLOR END_OF_TEXT TOOLTIP \"" + tipKey + n +
           "\" RESIZE_TYPE_X MOVE END_OF_PROPERTIES END_OF_GUI_COMPONENT \"C" + n + "\"\r\n";
}

// The name Main doubles as the package name: MakePack prefixes its ids with it and the bare
// lookups pass it, so all three have to change together.
std::string WindowText(int controls)
{
    std::string text = "WINDOW \"Main\" PROPERTIES POSX 0 POSY 0 WIDTH 640 HEIGHT 480 END_OF_PROPERTIES CONTROLS\r\n";
    for (int i = 0; i < controls; ++i) text += ControlText(i, "ID_TEXT_", "ID_TIP_");
    return text + "END_OF_CONTROLS END_OF_GUI_COMPONENT \"Main\"\r\n";
}

// The static desktop is built on the first call, and only that call's `pack` counts; a later call
// with another path would get the same desktop back. PackDesktop therefore keeps a desktop of its
// own.
DesktopWnd& Desktop(const char* pack)
{
    static DesktopWnd desktop(new CGUIWndManager, pack, nullptr, 0, 0, 640, 480);
    return desktop;
}

// A new window is built and destroyed in each iteration, so the time covers constructing and
// tearing down 2,000 controls as well as parsing.
void BM_LoadWindowFile(benchmark::State& state)
{
    const std::string text = WindowText(2000);
    for (auto _ : state) {
        CGUIWnd window(&Desktop(nullptr));
        benchmark::DoNotOptimize(window.LoadFromString(text.c_str()));
    }
}
BENCHMARK(BM_LoadWindowFile)->Unit(benchmark::kMillisecond);

void BM_TokenizeWindowFile(benchmark::State& state)
{
    const std::string text = WindowText(2000);
    for (auto _ : state) {
        // Reading uses the stream up, so each iteration needs a new one over the same text, and
        // its creation is part of the measured time.
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        int tokens = 0;
        while (stream->ReadString()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_TokenizeWindowFile)->Unit(benchmark::kMillisecond);

// The pack goes to the temporary folder, not the folder the bench runs in.
const std::string& PackPath()
{
    static const std::string path = (std::filesystem::temp_directory_path() / "vyx_window_file_bench.vfs").string();
    return path;
}

// The returned pointer stays valid because it points into PackPath's static string.
const char* MakePack()
{
    const std::string& pack = PackPath();
    // An archive left by an earlier run is deleted first; a file that isn't there is no error for
    // remove.
    std::filesystem::remove(pack);
    std::vector<std::u16string> entries;
    for (int i = 0; i < 500; ++i) {
        for (const char* key : {"ID_TEXT_", "ID_TIP_"}) {
            // These ids, Main/ID_TEXT_0 to Main/ID_TIP_499, have to match the keys that
            // WindowText(500) writes. They are plain ASCII, so widening them char by char below is
            // exact.
            const std::string id = std::string("Main/") + key + std::to_string(i);
            entries.push_back(u"ID \"" + std::u16string(id.begin(), id.end()) + u"\" LOCALE \"A localised text\"");
        }
    }
    packtest::WritePack(pack, {{"LanguageIndex.txt",
                                "LOCALIZATION_PACK LANGUAGE \"English\" FILE \"a.txt\" END_OF_LANGUAGE "
                                "END_OF_LOCALIZATION_PACK"},
                               {"a.txt", packtest::StringFile(entries)}});
    LocalizationPack::InstallLookup();
    return pack.c_str();
}

DesktopWnd& PackDesktop()
{
    // MakePack runs as a constructor argument, so the archive is written and the lookup installed
    // before the desktop receives the path.
    static DesktopWnd desktop(new CGUIWndManager, MakePack(), nullptr, 0, 0, 640, 480);
    return desktop;
}

void BM_LocalizeWindow(benchmark::State& state)
{
    CGUIWnd window(&PackDesktop());
    // Loading happens once, outside the timing; every iteration then localises the same window
    // again.
    window.LoadFromString(WindowText(500).c_str());
    for (auto _ : state) window.Localize("", false);
}
BENCHMARK(BM_LocalizeWindow)->Unit(benchmark::kMicrosecond);

void BM_BarePackLookups(benchmark::State& state)
{
    LocalizationPack* pack = PackDesktop().GetLocalizationPack();
    // The 1,000 keys are built ahead of the loop, so only the lookups are timed.
    std::vector<tvk::CMLString> keys;
    for (int i = 0; i < 500; ++i)
        for (const char* key : {"ID_TEXT_", "ID_TIP_"}) keys.emplace_back((key + std::to_string(i)).c_str());
    for (auto _ : state)
        for (tvk::CMLString& key : keys) benchmark::DoNotOptimize(key.Localize("Main", pack, true));
}
BENCHMARK(BM_BarePackLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
