// The diplomacy window's file and its saved GUI state come from mods and
// saves: arbitrary bytes read as the window file (a window built from them,
// entered and updated for a few frames) and as the GUI-state node the window
// restores its six faction panels from, then saves again; a few frames
// after the restore follow the panels' exclusive opening. The first byte
// splits the input between the two. Missing controls become placeholders; no
// game runs, so the panels find no faction and no dialogue.
#include <cstddef>
#include <cstdint>
#include <string>

#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "fuzz/stratgame/WindowFuzzSupport.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/DiplomacyWnd_opt.txt";
constexpr int kFrames = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string state = stratfuzz::SplitInput(data, size, kWindowFile);
    {
        CDiplomacyWnd window(kWindowFile, &stratfuzz::Desktop());
        window.Show();
        window.DismissAdvisor();
        for (int frame = 0; frame < kFrames; ++frame) window.Update();
        ConfigFile node;
        node.LoadFromString(state.c_str(), stratfuzz::kMergeAll);
        window.LoadSettings(&node);
        for (int frame = 0; frame < kFrames; ++frame) window.Update();
        ConfigFile saved;
        window.SaveSettings(&saved);
        window.Hide();
    }
    stratfuzz::EndInput();
    return 0;
}
