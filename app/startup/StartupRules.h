#pragma once
// The rules the program entry applies to its options: the main window's
// size, the screen mode, the keyboard hook's choice of keys to swallow, the
// words of "assert_filter" and the command line as the log sees it.
#include <string>
#include <vector>

#include "platform/window/KeyboardHook.h"

class ConfigFile;

namespace app {

struct SResolution {
    int width = 1280, height = 960;
    bool fromOption = false;  // "resolution" was non-zero
};

// The largest side a window may ask for.
constexpr int kMaxWindowSide = 16384;

// "system/resolution_x" by "system/resolution_y", unless "resolution" is
// non-zero or either side is not a size (0, negative or above
// kMaxWindowSide): then "resolution" decides (1024: 1024x768, 1152:
// 1152x864, 1600: 1600x1200, any other 1280x960). Each of the three is
// created 0 when missing.
SResolution ChooseResolution(ConfigFile& config);

// A BOOL "fullscreen" decides when the tree holds one, else the BOOL
// "system/fullscreen" (false when missing).
bool ChooseFullScreen(const ConfigFile& config);
// True when the tree holds that BOOL "fullscreen" (a start that named the
// screen mode on its command line), which overrides the option.
bool IsScreenModeOverridden(const ConfigFile& config);

// The full-screen keyboard hook: an action (code 0) of a key message
// swallows (1) Tab or Escape with Alt, Escape while Control is down and
// either Windows key; every other event is passed on.
plat::LRESULT KeyboardHookProc(int code, plat::WPARAM message, const plat::KeyboardHookEvent& event);

// The words of "assert_filter", split at single spaces; an empty word (two
// spaces in a row) is a word too, an empty rest after the last space is
// not. Words are kept whole, whatever their length.
std::vector<std::string> SplitFilterWords(const char* text);

// The program's arguments (without its name) as one command line that the
// command-line reader (SplitCommandLine, ParseOption) cuts back into the same
// arguments: one with a blank is quoted, for a PATH=VALUE its value (read
// as text), else the whole argument. An argument holding a double quote is
// taken as written.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// `commandLine` with the user and password of every "remoteaddr" value
// ("user:password@host...") replaced by "***".
std::string MaskedCommandLine(const char* commandLine);

// The remote data address used when "remoteaddr" is missing.
constexpr const char* kDefaultRemoteAddress = "localhost:4444/QUARNEL";

}  // namespace app
