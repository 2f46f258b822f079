// Configuration files and command lines come from the user. The input is
// read as configuration text (with and without a merge mask), written back
// and read again, and parsed as a command line: nothing may crash, hang or
// read out of bounds, and a written tree must read back. (It need not write
// the same text again: a structure that holds only empty structures is
// written as an empty block, which then drops out.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "jrxkit/core/config/CommandLine.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

std::string Written(ConfigFile& tree)
{
    jrx::CMemSaveStream stream(false);
    tree.Write(stream);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    ConfigFile tree;
    tree.SetSkipSaveOnDestroy(true);
    tree.ReadFromString(text.c_str(), 0);
    ConfigFile merged;
    merged.SetSkipSaveOnDestroy(true);
    merged.AddOrSetInt("a", 1, 16384);
    merged.LoadFromString(text.c_str(), 16384);

    const std::string first = Written(tree);
    ConfigFile again;
    again.SetSkipSaveOnDestroy(true);
    again.SetName(tree.GetName());
    if (again.LoadFromString(first.c_str(), 0) != 0) __builtin_trap();

    ConfigFile options;
    options.SetSkipSaveOnDestroy(true);
    ParseCommandLineString(options, text.c_str());
    return 0;
}
