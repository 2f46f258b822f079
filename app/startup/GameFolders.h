#pragma once
// Where the game reads its data and writes its files. Every path the game
// writes (profiles, saves, screenshots, "config.cfg") is relative to the
// working folder, so the entry makes one writable root the working folder:
// - started in the run folder (a working folder holding "GameData.vfs"),
//   that folder is both the data folder and the root;
// - started anywhere else, the data come from the program's own folder and
//   the root is "$XDG_DATA_HOME/vyx", or "$HOME/.local/share/vyx" when
//   XDG_DATA_HOME is unset or not absolute (refused when HOME is not
//   absolute either); missing folders of the root are made readable by their
//   owner only.
#include <string>

namespace app {

constexpr const char* kGameDataFile = "GameData.vfs";

struct SGameFolders {
    std::string data;  // absolute, holds "GameData.vfs"
    std::string root;  // absolute, exists
};

struct SFolderInputs {
    std::string workingFolder;     // absolute
    std::string executableFolder;  // absolute
    const char* xdgDataHome = nullptr;
    const char* home = nullptr;
};

// Settles both folders, making the root when it is missing. 0, or -1 with
// `message` naming the folder that has no "GameData.vfs", the root that
// cannot be made, or both variables when neither gives a root.
int FindGameFolders(const SFolderInputs& inputs, SGameFolders& folders, std::string& message);

}  // namespace app
