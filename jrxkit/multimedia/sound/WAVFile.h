#pragma once
// The reader of RIFF WAVE files: PCM mono or stereo, 8 or 16 bits, and IMA4
// (extensible tag, 4 bits) when the OpenAL device offers it. Other layouts
// give format 0. Chunk sizes are checked against the bytes present: a "data"
// chunk that claims more than the file holds yields what is there.
#include "jrxkit/multimedia/sound/MusicFile.h"

namespace jrx {

class WAVFile : public MusicFile {
public:
    using MusicFile::MusicFile;

    // Reads the whole file (at most 10,000,000 bytes) and copies its data.
    bool Load() override;
    bool ReadHeader() override;
    int GetSecondsLeft() override;

    // Parses a whole file held in memory; with `copyData` the PCM bytes are
    // copied into GetData. False for a null buffer or a file not understood.
    bool ParseMemory(const uint8_t* bytes, int64_t size, bool copyData);
    // The fmt chunk's tag: 1 PCM, 0xFFFE extensible, 0 otherwise.
    int GetFormatTag() const { return formatTag; }

    class ChunkSource;

private:
    bool WalkChunks(ChunkSource& source);
    void ParseFormat(const uint8_t* chunk);
    void SetDuration();

    int formatTag = 0;
};

}  // namespace jrx
