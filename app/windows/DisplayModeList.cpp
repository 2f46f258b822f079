#include "app/windows/DisplayModeList.h"

#include <utility>

namespace {

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 600;
constexpr int kHighColorBits = 16;
constexpr int kTrueColorBits = 32;
// The source's index of the desktop's current mode.
constexpr int kDesktopMode = -1;

// A display that reports no refresh rate (a virtual one, or a driver that
// leaves the field 0) still offers its modes: the rate is then unknown, not
// missing, and the player must still see the resolution to choose it.
bool Qualifies(const plat::DisplayMode& mode)
{
    return mode.width >= kMinWidth && mode.height >= kMinHeight &&
           (mode.bitsPerPixel == kHighColorBits || mode.bitsPerPixel == kTrueColorBits);
}

}  // namespace

CDisplayModeList::CDisplayModeList() : source(plat::EnumDisplayModes) {}

CDisplayModeList::CDisplayModeList(Source modeSource) : source(std::move(modeSource)) {}

void CDisplayModeList::Enumerate()
{
    modes.clear();
    if (!source) return;
    plat::DisplayMode mode;
    for (int index = 0; source(index, mode); ++index) {
        if (!Qualifies(mode)) continue;
        modes.push_back({index, mode.width, mode.height, mode.frequency, mode.bitsPerPixel == kTrueColorBits});
    }
    // A display that lists no modes still runs in one: the desktop's.
    if (modes.empty() && source(kDesktopMode, mode) && Qualifies(mode))
        modes.push_back({kDesktopMode, mode.width, mode.height, mode.frequency, mode.bitsPerPixel == kTrueColorBits});
}

int CDisplayModeList::Choose(int width, int height, int refreshRate, bool trueColor) const
{
    int sameSize = -1;
    for (size_t index = 0; index < modes.size(); ++index) {
        const SDisplayModeRecord& mode = modes[index];
        if (mode.trueColor != trueColor || mode.width != width || mode.height != height) continue;
        if (mode.refreshRate == refreshRate) return int(index);
        if (sameSize == -1) sameSize = int(index);
    }
    if (sameSize != -1) return sameSize;
    return modes.empty() ? -1 : 0;
}

const SDisplayModeRecord* CDisplayModeList::Mode(int index) const
{
    return index >= 0 && index < int(modes.size()) ? &modes[size_t(index)] : nullptr;
}
