#include "platform/SystemColors.h"

namespace plat {

namespace {

// Index order; 25 names no colour and stays black.
constexpr SColorBytes kClassicColors[] = {
    {212, 208, 200},  // scroll bar
    {58, 110, 165},   // background
    {10, 36, 106},    // active caption
    {128, 128, 128},  // inactive caption
    {212, 208, 200},  // menu
    {255, 255, 255},  // window
    {0, 0, 0},        // window frame
    {0, 0, 0},        // menu text
    {0, 0, 0},        // window text
    {255, 255, 255},  // caption text
    {212, 208, 200},  // active border
    {212, 208, 200},  // inactive border
    {128, 128, 128},  // application workspace
    {10, 36, 106},    // highlight
    {255, 255, 255},  // highlight text
    {212, 208, 200},  // button face
    {128, 128, 128},  // button shadow
    {128, 128, 128},  // grey text
    {0, 0, 0},        // button text
    {212, 208, 200},  // inactive caption text
    {255, 255, 255},  // button highlight
    {64, 64, 64},     // 3D dark shadow
    {212, 208, 200},  // 3D light
    {0, 0, 0},        // info text
    {255, 255, 225},  // info background
    {0, 0, 0},        // (none)
    {0, 0, 128},      // hot light
    {166, 202, 240},  // gradient of the active caption
    {192, 192, 192},  // gradient of the inactive caption
};

constexpr int kColorCount = int(sizeof(kClassicColors) / sizeof(kClassicColors[0]));

}  // namespace

SColorBytes GetSysColor(int index)
{
    if (index < 0 || index >= kColorCount) return SColorBytes{};
    return kClassicColors[index];
}

}  // namespace plat
