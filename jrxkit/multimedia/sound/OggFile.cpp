/*
 * Decodes Ogg Vorbis to 16-bit PCM by giving vorbisfile callbacks that read, seek, close and tell
 * on the object's file handle. ReadHeader has to succeed before Read yields data, since it builds
 * the decoder state and sets the format, rate and size the other methods work from. Once opened,
 * that state owns the handle, so clearing it also closes the file.
 */
#include "jrxkit/multimedia/sound/OggFile.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

// The qualified name pins the call to this class: the decoder state must be cleared while its
// close callback can still reach the handle.
OggFile::~OggFile() { OggFile::Close(); }

size_t OggFile::ReadCallback(void* out, size_t size, size_t count, void* source)
{
    auto* self = static_cast<OggFile*>(source);
    const size_t total = size * count;
    if (self->handle == -1 || total == 0) return 0;
    const int got = self->fileSystem->Read(self->handle, out, total > INT_MAX ? INT_MAX : static_cast<int>(total));
    // vorbisfile asks for items of one byte, so the byte count is also the item count. A failed
    // read looks like the end of the data.
    return got > 0 ? static_cast<size_t>(got) : 0;
}

int OggFile::SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    auto* self = static_cast<OggFile*>(source);
    if (self->handle == -1) return -1;
    // The decoder finds the end of the data with a seek from the end, which
    // an archive refuses on a compressed file: it becomes a seek from the
    // start through the file's length.
    if (origin == SEEK_END) {
        const int length = self->fileSystem->GetLength(self->handle);
        if (length < 0) return -1;
        offset += length;
        origin = SEEK_SET;
    }
    // Tested after an end-relative offset is resolved, so the narrowing cast below cannot change
    // the value.
    if (offset < INT_MIN || offset > INT_MAX) return -1;
    return self->fileSystem->Seek(self->handle, static_cast<int>(offset), origin) == -1 ? -1 : 0;
}

int OggFile::CloseCallback(void* source)
{
    auto* self = static_cast<OggFile*>(source);
    if (self->handle != -1) {
        self->fileSystem->Close(self->handle);
        self->handle = -1;
    }
    return 0;
}

long OggFile::TellCallback(void* source)
{
    auto* self = static_cast<OggFile*>(source);
    return self->handle == -1 ? -1 : self->fileSystem->Tell(self->handle);
}

bool OggFile::ReadHeader()
{
    if (!IsOpen()) return false;
    if (stateInitialised) ov_clear(&state);  // a header read again starts from a clean state
    std::memset(&state, 0, sizeof state);
    stateInitialised = true;
    const ov_callbacks callbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};
    if (ov_open_callbacks(this, &state, nullptr, 0, callbacks) != 0) {
        // A failed open leaves nothing to clear; the file stays ours to close.
        stateInitialised = false;
        return false;
    }
    const vorbis_info* info = ov_info(&state, -1);
    if (!info || info->channels < 1 || info->rate <= 0 || info->rate > INT_MAX) return false;
    const double seconds = ov_time_total(&state, -1);
    duration = seconds > 0 && seconds < INT_MAX ? static_cast<int>(seconds) : 0;
    frequency = static_cast<int>(info->rate);
    const ogg_int64_t samples = ov_pcm_total(&state, -1);
    // Two bytes per channel and sample, in 64 bits: 3 s of 44100 Hz stereo is 132300 x 2 x 2 =
    // 529200 bytes.
    const int64_t bytes = static_cast<int64_t>(samples) * info->channels * 2;
    lengthKnown = samples >= 0 && bytes <= INT_MAX;
    dataSize = lengthKnown ? static_cast<int>(bytes) : 0;
    format = info->channels == 1 ? kFormatMono16 : kFormatStereo16;
    dataOffset = 0;
    return true;
}

int OggFile::Read(void* buffer, int size)
{
    // The size test counts only with a known length; otherwise dataSize is 0 and would end the
    // stream before its first block.
    if ((lengthKnown && bytesRead >= dataSize) || !IsOpen() || !stateInitialised || format == 0 || size <= 0) return 0;
    auto* out = static_cast<char*>(buffer);
    int gathered = 0;
    while (gathered < size) {
        int bitstream = 0;
        // The 0, 2, 1 ask for little-endian, two-byte, signed samples. One call may return far
        // less than requested, hence the loop.
        const long got = ov_read(&state, out + gathered, size - gathered, 0, 2, 1, &bitstream);
        if (got == OV_HOLE || got == OV_EBADLINK) return 0;
        if (got <= 0) break;
        gathered += static_cast<int>(got);
    }
    bytesRead += gathered;
    return gathered;
}

bool OggFile::Load()
{
    if (!Open(true)) return false;
    data.reset();
    if (format == 0 || !lengthKnown || dataSize == 0) return false;
    data.reset(new (std::nothrow) uint8_t[dataSize]());
    if (!data) return false;
    Rewind();
    return Read(data.get(), dataSize) != 0;
}

void OggFile::Rewind()
{
    MusicFile::Rewind();
    if (IsOpen() && stateInitialised) ov_time_seek(&state, 0.0);
}

void OggFile::Close()
{
    if (stateInitialised) {
        ov_clear(&state);  // its close callback closes the file
        stateInitialised = false;
    }
    MusicFile::Close();
}

int OggFile::GetSecondsLeft()
{
    if (dataSize == 0 || duration == 0) return 0;
    // The product needs 64 bits: at 17640000 of 35280000 bytes in a 200 s file it is 3528000000,
    // beyond an int, and 100 s are left.
    return duration - static_cast<int>(static_cast<int64_t>(duration) * bytesRead / dataSize);
}

}  // namespace jrx
