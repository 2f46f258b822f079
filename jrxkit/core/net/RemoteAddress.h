#pragma once
// The address of the remote localisation database as the command line gives
// it: "user:password@host:port/project", every part optional.
class ConfigFile;

namespace jrx {

// The port used when the address names none.
constexpr int kDefaultRemotePort = 4444;
// The password used when the address names none, unless the configuration
// entry "remote_default_passwd" (a STRING) gives another.
constexpr const char* kDefaultRemotePassword = "guest";

// Fills the structure "RemoteDataAddr" of `tree` (created when missing and
// marked not to be saved with the tree) with the STRING entries "User",
// "Passwd", "Ip", "Project" and the INT "Port". Values already in the
// structure win. An empty user becomes the name of the user running the
// program. A password entry made here has storage mask 0, so it is never
// written to any file.
void ParseRemoteAddress(ConfigFile& tree, const char* address);

}  // namespace jrx
