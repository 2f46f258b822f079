#pragma once
// The reader of Ogg Vorbis files through vorbisfile, reading through the
// virtual file system. Output is always signed 16-bit little-endian, mono or
// stereo interleaved (more channels come as the stereo format, which OpenAL
// then plays wrongly; the encoder the content uses writes one or two).
// A file whose total length is unknown or too large for an int can still be
// streamed with Read (to its end) but Load refuses it.
#include <vorbis/vorbisfile.h>

#include "jrxkit/multimedia/sound/MusicFile.h"

namespace jrx {

class OggFile : public MusicFile {
public:
    using MusicFile::MusicFile;
    ~OggFile() override;

    bool Load() override;
    void Close() override;
    void Rewind() override;
    // A hole or bad link in the stream ends the call with 0.
    int Read(void* buffer, int size) override;
    int GetSecondsLeft() override;
    bool ReadHeader() override;

private:
    static size_t ReadCallback(void* out, size_t size, size_t count, void* source);
    static int SeekCallback(void* source, ogg_int64_t offset, int origin);
    static int CloseCallback(void* source);
    static long TellCallback(void* source);

    OggVorbis_File state = {};
    bool stateInitialised = false;
    bool lengthKnown = false;
};

}  // namespace jrx
