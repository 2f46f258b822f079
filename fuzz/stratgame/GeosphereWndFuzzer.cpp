// The geosphere window's file and its saved GUI state come from mods and
// saves: arbitrary bytes read as the window file (a window built from them,
// shown, updated for a few frames and hidden) and as the GUI-state node the
// window restores its panels and log console from, then saves again. The
// first byte splits the input between the two. Missing controls become
// placeholders and a missing log console a report naming the file; either
// counts as a clean end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "fuzz/stratgame/WindowFuzzSupport.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/GeosphereWnd_opt.txt";
constexpr int kFrames = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string state = stratfuzz::SplitInput(data, size, kWindowFile);
    {
        CGeosphereWnd window(kWindowFile, &stratfuzz::Desktop());
        window.Show();
        window.ResumeClock();
        for (int frame = 0; frame < kFrames; ++frame) window.Update();
        ConfigFile node;
        node.LoadFromString(state.c_str(), stratfuzz::kMergeAll);
        window.LoadSettings(&node);
        window.ShowSystemMenu(true, false);
        window.Update();
        window.ShowSystemMenu(false, true);
        ConfigFile saved;
        window.SaveSettings(&saved);
        window.Hide();
    }
    stratfuzz::EndInput();
    return 0;
}
