#pragma once
// The reader of FLAC files through libFLAC's stream decoder, reading through
// the virtual file system with read, seek, tell, length and end-of-file
// callbacks (so Rewind can seek). Samples of more than 8 bits become signed
// 16-bit, of 8 bits or fewer unsigned 8-bit (OpenAL's 8-bit form); mono and
// stereo only: more channels give format 0 and decode nothing.
// The stream's metadata arrives with the first decoding call (Load or Read),
// so format, frequency and sizes are known only after it. A file that does
// not state its total length streams to its end but Load refuses it.
#include <FLAC/stream_decoder.h>
#include <vector>

#include "jrxkit/multimedia/sound/MusicFile.h"

namespace jrx {

class FLACFile : public MusicFile {
public:
    FLACFile(tvk::CVirtualFileSystem* fileSystem, const char* fileName);
    ~FLACFile() override;

    bool Load() override;
    void Close() override;
    void Rewind() override;
    int Read(void* buffer, int size) override;
    int GetSecondsLeft() override;
    bool ReadHeader() override;

private:
    static FLAC__StreamDecoderReadStatus ReadCallback(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                                      void* client);
    static FLAC__StreamDecoderSeekStatus SeekCallback(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* client);
    static FLAC__StreamDecoderTellStatus TellCallback(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* client);
    static FLAC__StreamDecoderLengthStatus LengthCallback(const FLAC__StreamDecoder*, FLAC__uint64* length,
                                                          void* client);
    static FLAC__bool EofCallback(const FLAC__StreamDecoder*, void* client);
    static FLAC__StreamDecoderWriteStatus WriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                        const FLAC__int32* const buffer[], void* client);
    static void MetadataCallback(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client);
    static void ErrorCallback(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*);

    bool AtEnd() const;
    void SetStreamInfo(const FLAC__StreamMetadata_StreamInfo& info);
    FLAC__StreamDecoderWriteStatus TakeFrame(const FLAC__Frame& frame, const FLAC__int32* const buffer[]);

    FLAC__StreamDecoder* decoder;
    bool decoderInitialised = false;
    int channels = 0;
    int bitsPerSample = 0;
    bool lengthKnown = false;
    int requestedSize = 0;  // capacity of the current decode target
    int produced = 0;       // bytes the current call has produced
    bool reading = false;   // set by the first Read, never cleared
    bool seeking = false;   // inside Rewind's seek
    uint8_t* target = nullptr;
    std::vector<uint8_t> pending;    // decoded bytes that did not fit the previous target
    std::vector<uint8_t> converted;  // the current frame in the output form
};

}  // namespace jrx
