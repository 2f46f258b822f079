#pragma once
// Writing a file as a whole or not at all: the text is collected in memory,
// written to "<path>.partial" beside the file and renamed over the file only
// when complete, so a failed write leaves the old file as it was; a file
// that already holds the text is left as it is. Both names are taken below
// the working directory and never through a link (a link at `path` is
// replaced itself).
#include <functional>

namespace jrx {
class CSaveStream;
}
namespace tvk {
class CContainedFileSystem;
}

// `write` fills a text save stream and answers 0, or non-zero to give up.
// Answers 0 when the file holds the new text; otherwise -1 and the
// temporary is gone.
int WriteWholeFile(tvk::CContainedFileSystem& fileSystem, const char* path,
                   const std::function<int(jrx::CSaveStream&)>& write);
