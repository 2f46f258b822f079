// The cursor list file is content that mods replace: any bytes read as a
// cursor list must end in a result code, never a crash, a hang or a read
// outside the input. The elements read before a failure are kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/gui/manager/CursorList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    jrx::CTextLoadStream stream(text.c_str(), text.size());
    jrx::CMDSArchive archive(&stream);
    CCursorList list;
    const int result = list.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup);
    // Every element costs at least its header tokens.
    if (list.cursors.size() > size) __builtin_trap();
    (void)result;
    return 0;
}
