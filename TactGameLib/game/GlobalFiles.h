#pragma once
// Files of the global file system that the battle looks for.
#include <string>

#include "tvk/vfs/VirtualFileSystem.h"

// False without a global file system and for an empty path.
inline bool GlobalFileExists(const std::string& path)
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    return files && !path.empty() && files->FileExists(path.c_str()) != 0;
}
