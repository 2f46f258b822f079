#pragma once
// Files saved whole or not at all: a save stream writes a temporary beside
// the file ("<path>.tmp", in the same folder of the same file system), which
// takes the file's name only once everything is written, so a failed save
// keeps the file saved before byte for byte.
#include <functional>

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

class CSaveStream;

// Writes `path` of `fileSystem` (the global one when null) with `write`, into
// a binary or text save stream on the temporary, then renames the temporary
// over `path`. 0, or -1 with `path` untouched and the temporary removed when
// the temporary cannot be made (a folder that does not exist among others),
// `write` answers non-zero or a rename fails.
int SaveStreamWhole(tvk::CVirtualFileSystem* fileSystem, const char* path, bool binary,
                    const std::function<int(CSaveStream&)>& write);

}  // namespace jrx
