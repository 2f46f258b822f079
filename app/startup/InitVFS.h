#pragma once
// The global file system of the program: the game data archive
// "GameData.vfs" in the working directory, read-only and unchecked, with every
// patch archive matching "mod*.vfs" laid over it. It is made before the
// application object and its log facility exist, so failure reports made
// while it opens return instead of ending the program.

namespace app {

// Opens the archive and installs it as tvk::GetGlobalFileSystem(). Returns 0,
// or -1 when the archive cannot be opened or read: then no global file system
// is installed and the program must not go on with the game data.
int InitVFS();

// Deletes the global file system and clears the global pointer.
void ReleaseVFS();

}  // namespace app
