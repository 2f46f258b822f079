// Sound files come from archives that may be damaged. The input is written to
// a file and read as a WAV, an Ogg Vorbis and a FLAC file, whole and block by
// block with a rewind between: nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "jrxkit/multimedia/sound/FLACFile.h"
#include "jrxkit/multimedia/sound/OggFile.h"
#include "jrxkit/multimedia/sound/WAVFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

void ReadBlocks(jrx::MusicFile& reader)
{
    if (!reader.Open(true)) return;
    uint8_t block[4096];
    for (int pass = 0; pass < 2; ++pass) {
        // A bound on the blocks keeps a stream that claims to be endless short.
        for (int i = 0; i < 256 && reader.Read(block, sizeof block) > 0; ++i) {
        }
        reader.GetSecondsLeft();
        reader.Rewind();
    }
    reader.Close();
}

template <typename Reader>
void Exercise(tvk::CVirtualFileSystem& fileSystem, const std::string& name)
{
    Reader loaded(&fileSystem, name.c_str());
    loaded.Load();
    Reader streamed(&fileSystem, name.c_str());
    ReadBlocks(streamed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tvk::CVirtualFileSystem fileSystem;
    static const std::string base = "/tmp/sound-fuzz-" + std::to_string(getpid());
    const std::string names[] = {base + ".wav", base + ".ogg", base + ".flac"};
    for (const std::string& name : names) {
        FILE* file = std::fopen(name.c_str(), "wb");
        if (!file) return 0;
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    jrx::WAVFile memory(&fileSystem, names[0].c_str());
    memory.ParseMemory(data, static_cast<int64_t>(size), true);
    Exercise<jrx::WAVFile>(fileSystem, names[0]);
    Exercise<jrx::OggFile>(fileSystem, names[1]);
    Exercise<jrx::FLACFile>(fileSystem, names[2]);
    return 0;
}
