/*
 * Decodes FLAC files to interleaved 8-bit or 16-bit PCM with libFLAC, which pulls bytes through
 * the file callbacks and pushes decoded frames to TakeFrame. Two members select where a frame
 * goes: with target set it fills the caller's buffer during Read, with seeking set it waits in
 * pending, and otherwise it goes into data, as Load needs. ReadHeader must have initialised the
 * decoder first; Read, Load and Rewind test decoderInitialised for that. Stream properties arrive
 * through SetStreamInfo once decoding starts.
 */
#include "jrxkit/multimedia/sound/FLACFile.h"

#include <climits>
#include <cstring>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

// One sample as the output form: signed 16-bit for more than 8 bits, else
// unsigned 8-bit.
void PutSample(FLAC__int32 sample, int bits, int outBytes, uint8_t* out)
{
    if (outBytes == 2) {
        // 24-bit 0x123456 is cut to 0x1234 and stored as 34 12, low byte first; 12-bit 2047 is
        // raised to 32752. The multiplication avoids left-shifting a negative sample.
        const int value = bits > 16 ? sample >> (bits - 16) : sample * (1 << (16 - bits));
        out[0] = static_cast<uint8_t>(value & 0xFF);
        out[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
        return;
    }
    // For 8-bit input -128, 0 and 127 become 0, 128 and 255, since 8-bit PCM is unsigned with its
    // centre at 128.
    const int value = sample * (1 << (8 - bits));
    out[0] = static_cast<uint8_t>((value + 128) & 0xFF);
}

}  // namespace

FLACFile::FLACFile(tvk::CVirtualFileSystem* fileSystem, const char* fileName)
    : MusicFile(fileSystem, fileName), decoder(FLAC__stream_decoder_new())
{}

FLACFile::~FLACFile()
{
    FLACFile::Close();
    if (decoder) FLAC__stream_decoder_delete(decoder);
}

FLAC__StreamDecoderReadStatus FLACFile::ReadCallback(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                                     void* client)
{
    auto* self = static_cast<FLACFile*>(client);
    const int wanted = *bytes > INT_MAX ? INT_MAX : static_cast<int>(*bytes);
    const int got = self->fileSystem->Read(self->handle, buffer, wanted);
    if (got < 0) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    *bytes = static_cast<size_t>(got);
    return got == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderSeekStatus FLACFile::SeekCallback(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* client)
{
    auto* self = static_cast<FLACFile*>(client);
    if (offset > INT_MAX || self->fileSystem->Seek(self->handle, static_cast<int>(offset), 0) == -1)
        return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    return FLAC__STREAM_DECODER_SEEK_STATUS_OK;
}

FLAC__StreamDecoderTellStatus FLACFile::TellCallback(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* client)
{
    auto* self = static_cast<FLACFile*>(client);
    const int position = self->fileSystem->Tell(self->handle);
    if (position < 0) return FLAC__STREAM_DECODER_TELL_STATUS_ERROR;
    *offset = static_cast<FLAC__uint64>(position);
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
}

FLAC__StreamDecoderLengthStatus FLACFile::LengthCallback(const FLAC__StreamDecoder*, FLAC__uint64* length, void* client)
{
    auto* self = static_cast<FLACFile*>(client);
    const int size = self->fileSystem->GetLength(self->handle);
    if (size < 0) return FLAC__STREAM_DECODER_LENGTH_STATUS_ERROR;
    *length = static_cast<FLAC__uint64>(size);
    return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
}

FLAC__bool FLACFile::EofCallback(const FLAC__StreamDecoder*, void* client)
{
    auto* self = static_cast<FLACFile*>(client);
    return self->handle == -1 || self->fileSystem->AtEnd(self->handle) != 0;
}

void FLACFile::MetadataCallback(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client)
{
    if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO)
        static_cast<FLACFile*>(client)->SetStreamInfo(metadata->data.stream_info);
}

void FLACFile::ErrorCallback(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*)
{
    // Decoding resumes at the next frame.
}

FLAC__StreamDecoderWriteStatus FLACFile::WriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                       const FLAC__int32* const buffer[], void* client)
{
    return static_cast<FLACFile*>(client)->TakeFrame(*frame, buffer);
}

void FLACFile::SetStreamInfo(const FLAC__StreamMetadata_StreamInfo& info)
{
    frequency = info.sample_rate <= INT_MAX ? static_cast<int>(info.sample_rate) : 0;
    channels = static_cast<int>(info.channels);
    bitsPerSample = static_cast<int>(info.bits_per_sample);
    const int outBytes = bitsPerSample > 8 ? 2 : 1;
    // The formats are taken as consecutive: mono 8, mono 16, stereo 8, stereo 16, so 16-bit stereo
    // is kFormatMono8 + 3. Format 0 marks more than two channels, which TakeFrame and Load refuse.
    format = channels > 2 ? 0 : kFormatMono8 + (channels == 2 ? 2 : 0) + (outBytes == 2 ? 1 : 0);
    const uint64_t bytes = info.total_samples * static_cast<uint64_t>(outBytes) * static_cast<uint64_t>(channels);
    // A total of 0 means the length is not stated. The limit of 2^40 samples rules out a product
    // that wrapped in 64 bits, and the INT_MAX test lets it fit dataSize.
    lengthKnown = info.total_samples != 0 && info.total_samples < (1ull << 40) && bytes <= INT_MAX;
    dataSize = lengthKnown ? static_cast<int>(bytes) : 0;
    // The first Read can trigger this callback; requestedSize then holds the caller's size, which
    // must survive.
    if (!reading) requestedSize = dataSize;
    duration = frequency ? dataSize / frequency : 0;
    if (IsStereo()) duration /= 2;
    if (Is16Bit()) duration /= 2;
}

FLAC__StreamDecoderWriteStatus FLACFile::TakeFrame(const FLAC__Frame& frame, const FLAC__int32* const buffer[])
{
    // Frames that do not match the stream's own description are not decoded
    // into a buffer sized from it.
    if (format == 0 || static_cast<int>(frame.header.channels) != channels ||
        static_cast<int>(frame.header.bits_per_sample) != bitsPerSample)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    if (!target && !seeking) {
        if (!lengthKnown) return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        if (!data) {
            // Allocated at the first frame, as the size is known only from the stream info. A
            // failed allocation returns null and aborts decoding instead of throwing through
            // libFLAC's C code.
            data.reset(new (std::nothrow) uint8_t[dataSize]());
            if (!data) return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }
    }
    const int outBytes = bitsPerSample > 8 ? 2 : 1;
    const int frames = static_cast<int>(frame.header.blocksize);
    const int frameBytes = frames * channels * outBytes;
    converted.resize(static_cast<size_t>(frameBytes));
    // libFLAC delivers one array per channel, while the output alternates channels. In 16-bit
    // stereo, sample 1 of channel 1 lands at byte (1 * 2 + 1) * 2 = 6.
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            PutSample(buffer[c][i], bitsPerSample, outBytes, &converted[((i * channels) + c) * outBytes]);
    }
    // The target takes bytes up to its capacity, even part of a sample frame,
    // so a block boundary never leaves a gap; the rest waits for the next read.
    // The frame a seek lands on waits whole for the next read.
    uint8_t* out = target ? target : data.get();
    const int capacity = seeking ? 0 : target ? requestedSize : dataSize;
    const int room = capacity > produced ? capacity - produced : 0;
    const int fitting = frameBytes < room ? frameBytes : room;
    if (fitting > 0) std::memcpy(out + produced, converted.data(), fitting);
    produced += fitting;
    // A 16-bit stereo frame of 4096 samples has 16,384 bytes: a Read of 10,000 takes that many and
    // leaves 6,384 pending. The next Read of 10,000 starts with those and decodes another frame
    // for the remaining 3,616.
    pending.assign(converted.begin() + fitting, converted.end());
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

bool FLACFile::ReadHeader()
{
    if (!IsOpen()) {
        TVK_REPORT("trying to read unopend file\n");
        return false;
    }
    if (!decoder) return false;
    // libFLAC refuses to initialise a decoder that is still in use, so an earlier session is
    // finished first.
    if (decoderInitialised) FLAC__stream_decoder_finish(decoder);
    decoderInitialised = FLAC__stream_decoder_init_stream(decoder, ReadCallback, SeekCallback, TellCallback,
                                                          LengthCallback, EofCallback, WriteCallback, MetadataCallback,
                                                          ErrorCallback, this) == FLAC__STREAM_DECODER_INIT_STATUS_OK;
    // Initialising does not parse the stream yet; SetStreamInfo fills in duration and dataSize
    // when a decoding call meets the metadata.
    duration = 0;
    dataSize = 0;
    dataOffset = 0;
    pending.clear();
    return decoderInitialised;
}

bool FLACFile::AtEnd() const { return FLAC__stream_decoder_get_state(decoder) == FLAC__STREAM_DECODER_END_OF_STREAM; }

int FLACFile::Read(void* buffer, int size)
{
    if (!IsOpen() || !decoderInitialised || (AtEnd() && pending.empty()) || size <= 0) return 0;
    reading = true;
    produced = 0;
    target = static_cast<uint8_t*>(buffer);
    requestedSize = size;
    if (!pending.empty()) {
        const int count = static_cast<int>(pending.size()) < size ? static_cast<int>(pending.size()) : size;
        std::memcpy(target, pending.data(), count);
        pending.erase(pending.begin(), pending.begin() + count);
        produced = count;
    }
    // A frame that overflows the target goes to the pending buffer, which is
    // empty whenever a frame is decoded, since decoding stops once produced
    // reaches the size.
    while (produced < size) {
        // One step may handle metadata instead of a frame, so produced can stay unchanged for a
        // round. An end or an error leaves a short count.
        if (AtEnd() || !FLAC__stream_decoder_process_single(decoder)) break;
        if (FLAC__stream_decoder_get_state(decoder) == FLAC__STREAM_DECODER_ABORTED) break;
    }
    // Later callbacks must not write to the caller's buffer.
    target = nullptr;
    const int delivered = produced < size ? produced : size;
    bytesRead += delivered;
    return delivered;
}

bool FLACFile::Load()
{
    if (!Open(true) || !decoderInitialised) return false;
    // Dropping the old data makes TakeFrame allocate anew for the size this decode reports; the
    // null target sends the frames there.
    data.reset();
    dataSize = 0;
    produced = 0;
    target = nullptr;
    if (!FLAC__stream_decoder_process_until_end_of_stream(decoder)) return false;
    pending.clear();  // bytes beyond the stated length are not kept
    return format != 0 && lengthKnown && data != nullptr;
}

void FLACFile::Rewind()
{
    MusicFile::Rewind();
    if (IsOpen() && decoderInitialised) {
        pending.clear();
        // Seeking makes libFLAC decode the landing frame and pass it to TakeFrame, which keeps it
        // for the next Read. Old leftovers are cleared before the seek, not after, or that frame
        // would be lost.
        seeking = true;
        // A failed seek can leave the decoder in an error state that flushing clears.
        if (!FLAC__stream_decoder_seek_absolute(decoder, 0)) FLAC__stream_decoder_flush(decoder);
        seeking = false;
    }
}

void FLACFile::Close()
{
    if (IsOpen()) {
        MusicFile::Close();
        if (decoderInitialised) FLAC__stream_decoder_finish(decoder);
        decoderInitialised = false;
    }
}

int FLACFile::GetSecondsLeft()
{
    if (frequency == 0) return 0;
    // With 882,000 bytes of 16-bit stereo left at 44,100 Hz this gives 20, which the halvings
    // below turn into 10 and then 5 seconds.
    int left = (dataSize - bytesRead) / frequency;
    if (IsStereo()) left /= 2;
    if (Is16Bit()) left /= 2;
    return left;
}

}  // namespace jrx
