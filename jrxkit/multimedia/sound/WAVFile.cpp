/*
 * Finds the format, sample data and loop flag of a RIFF WAVE file by stepping from chunk to chunk.
 * One walk serves both an open file and a block of memory, because it sees the bytes only through
 * a small source interface. Reading a header leaves the file open and positioned at its first
 * sample byte, while a full load reads the file into a temporary buffer, closes it, parses the
 * buffer and keeps a copy of the samples. The duration and seconds-left figures rest on the fields
 * the walk fills in, so they mean something only after it succeeds.
 */
#include "jrxkit/multimedia/sound/WAVFile.h"

#include <AL/al.h>
#include <cstring>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

constexpr int64_t kMaxLoadSize = 10000000;
constexpr int kFormatChunkSize = 16;
constexpr int kSamplerLoopCountOffset = 28;

// The top byte is made unsigned before the shift, since a value of 0x80 or more shifted by 24
// would not fit an int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// RIFF pads odd chunks to an even length: 5 becomes 6, 6 stays 6.
int64_t RoundUpEven(int64_t value) { return value + (value & 1); }

}  // namespace

// The bytes a chunk walk reads: an open file or a whole file in memory.
class WAVFile::ChunkSource {
public:
    virtual ~ChunkSource() = default;
    // Exactly `count` bytes, or false.
    virtual bool ReadExact(void* out, int count) = 0;
    // Moves forward; positions past the end stay at the end.
    virtual void Skip(int64_t count) = 0;
    virtual int64_t Position() = 0;
    virtual int64_t Size() = 0;
};

namespace {

// Borrows the file system and handle, and closes neither. The length is taken once, at
// construction.
class FileSource : public WAVFile::ChunkSource {
public:
    FileSource(tvk::CVirtualFileSystem* fileSystem, int handle)
        : fileSystem(fileSystem), handle(handle), size(fileSystem->GetLength(handle))
    {}
    bool ReadExact(void* out, int count) override { return fileSystem->Read(handle, out, count) == count; }
    void Skip(int64_t count) override
    {
        // The sum is clamped in 64 bits before it narrows to int, as a chunk may claim almost 4
        // GiB.
        const int64_t target = Position() + count;
        fileSystem->Seek(handle, static_cast<int>(target < size ? target : size), 0);
    }
    int64_t Position() override { return fileSystem->Tell(handle); }
    int64_t Size() override { return size; }

private:
    tvk::CVirtualFileSystem* fileSystem;
    int handle;
    int64_t size;
};

class MemorySource : public WAVFile::ChunkSource {
public:
    MemorySource(const uint8_t* bytes, int64_t size) : bytes(bytes), size(size) {}
    bool ReadExact(void* out, int count) override
    {
        // Position never passes size, so comparing against what is left cannot overflow.
        if (count > size - position) return false;
        std::memcpy(out, bytes + position, count);
        position += count;
        return true;
    }
    void Skip(int64_t count) override { position = count < size - position ? position + count : size; }
    int64_t Position() override { return position; }
    int64_t Size() override { return size; }

private:
    const uint8_t* bytes;
    int64_t size;
    int64_t position = 0;
};

}  // namespace

void WAVFile::ParseFormat(const uint8_t* chunk)
{
    const int tag = Le16(chunk);
    const int channels = Le16(chunk + 2);
    const int bits = Le16(chunk + 14);
    format = 0;
    if (tag == 1) {
        // The sum counts on the four PCM constants being consecutive: mono 8, mono 16, stereo 8,
        // stereo 16. Stereo at 16 bits adds 3.
        if ((channels == 1 || channels == 2) && (bits == 8 || bits == 16))
            format = kFormatMono8 + (channels == 2 ? 2 : 0) + (bits == 16 ? 1 : 0);
    } else if (tag == 0xFFFE && bits == 4) {
        // OpenAL answers 0 for a name it doesn't know, which leaves format at 0.
        if (channels == 1 && alGetEnumValue("AL_FORMAT_MONO_IMA4") != 0)
            format = kFormatMonoIMA4;
        else if (channels == 2 && alGetEnumValue("AL_FORMAT_STEREO_IMA4") != 0)
            format = kFormatStereoIMA4;
    }
    if (tag == 1 || tag == 0xFFFE) {
        const uint32_t rate = Le32(chunk + 4);
        // A rate too large for int becomes 0, which the time calculations test for before
        // dividing.
        frequency = rate > 0x7FFFFFFF ? 0 : static_cast<int>(rate);
        formatTag = tag;
    } else {
        formatTag = 0;
    }
}

void WAVFile::SetDuration()
{
    // Whole seconds: 176400 bytes at 44100 Hz give 4, halved to 2 for stereo and to 1 for 16 bits.
    duration = frequency ? dataSize / frequency : 0;
    if (IsStereo()) duration /= 2;
    if (Is16Bit()) duration /= 2;
    if (IsIMA4()) duration *= 2;
}

bool WAVFile::WalkChunks(ChunkSource& source)
{
    uint8_t riff[12];
    if (!source.ReadExact(riff, sizeof riff)) return false;
    // The RIFF size includes the four-byte form type already read, hence the 4 taken off. A claim
    // below 4 goes negative, so the loop never runs and the missing chunks fail the file.
    int64_t remaining = RoundUpEven(Le32(riff + 4)) - 4;
    if (remaining == 0) return false;
    bool haveFormat = false;
    bool haveData = false;
    format = 0;
    // Sizes are 64-bit so a size near 4 GiB cannot wrap the walk; it ends at
    // the end of the bytes whatever the RIFF size claims.
    while (remaining > 0) {
        uint8_t header[8];
        // Running out of bytes here ends the walk without failing it: chunks already found still
        // count.
        if (!source.ReadExact(header, sizeof header)) break;
        const int64_t size = Le32(header + 4);
        const int64_t start = source.Position();
        const int64_t present = source.Size() - start;
        if (std::memcmp(header, "fmt ", 4) == 0 && size >= kFormatChunkSize) {
            uint8_t chunk[kFormatChunkSize];
            if (!source.ReadExact(chunk, sizeof chunk)) break;
            ParseFormat(chunk);
            haveFormat = true;
            source.Skip(size - kFormatChunkSize);
        } else if (std::memcmp(header, "data", 4) == 0) {
            dataOffset = static_cast<int>(start);
            // A chunk claiming 1000 bytes with 600 present gives 600. The copy in ParseMemory
            // relies on this bound.
            dataSize = static_cast<int>(size < present ? size : present);
            haveData = true;
            source.Skip(size);
        } else if (std::memcmp(header, "smpl", 4) == 0 && size >= kSamplerLoopCountOffset + 4 && size <= present) {
            uint8_t chunk[kSamplerLoopCountOffset + 4];
            if (!source.ReadExact(chunk, sizeof chunk)) break;
            // Only the number of loops matters; their start and end points are not read.
            loop = Le32(chunk + kSamplerLoopCountOffset) != 0;
            source.Skip(size - static_cast<int64_t>(sizeof chunk));
        } else {
            source.Skip(size);
        }
        if (size & 1) source.Skip(1);
        // Each pass takes off at least 8, so the loop ends even on empty chunks. A 5-byte chunk
        // takes off 14.
        remaining -= RoundUpEven(size) + 8;
    }
    if (!haveFormat || !haveData || format == 0) {
        format = 0;  // a header that failed leaves the file unplayable
        return false;
    }
    // Waits for the whole walk because "data" may come before "fmt ".
    SetDuration();
    return true;
}

bool WAVFile::ReadHeader()
{
    if (!IsOpen()) {
        TVK_REPORT("trying to read unopend file\n");
        return false;
    }
    FileSource source(fileSystem, handle);
    if (!WalkChunks(source)) return false;
    // The walk goes on past the samples to later chunks, so the position has to be brought back.
    fileSystem->Seek(handle, dataOffset, 0);
    return true;
}

bool WAVFile::ParseMemory(const uint8_t* bytes, int64_t size, bool copyData)
{
    if (!bytes) {
        TVK_REPORT("trying to read from NULL buffer\n");
        return false;
    }
    MemorySource source(bytes, size);
    if (!WalkChunks(source)) return false;
    if (copyData && (formatTag == 1 || formatTag == 0xFFFE)) {
        // At least one byte is allocated, so an empty "data" chunk still gives a non-null pointer.
        data.reset(new (std::nothrow) uint8_t[dataSize > 0 ? dataSize : 1]);
        if (!data) {
            TVK_REPORT("\"%s\": can't allocate %i bytes of memmory for wav file data\n", fileName.c_str(), dataSize);
            return false;
        }
        std::memcpy(data.get(), bytes + dataOffset, dataSize);
    }
    return true;
}

bool WAVFile::Load()
{
    if (!Open(false)) return false;
    const int size = fileSystem->GetLength(handle);
    if (size <= 0 || size > kMaxLoadSize) {
        Close();
        return false;
    }
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
    if (!buffer) {
        TVK_REPORT("\"%s\": can't allocate %i bytes of memory for wav file\n", fileName.c_str(), size);
        Close();
        return false;
    }
    const bool complete = fileSystem->Read(handle, buffer.get(), size) == size;
    Close();
    // The samples must be copied, since the buffer is freed on return.
    return complete && ParseMemory(buffer.get(), size, true);
}

int WAVFile::GetSecondsLeft()
{
    // Counts from bytesRead, in whole seconds: 88200 bytes left at 44100 Hz, 16-bit mono, give 2,
    // then 1.
    if (frequency == 0) return 0;
    int left = (dataSize - bytesRead) / frequency;
    if (IsStereo()) left /= 2;
    if (Is16Bit()) left /= 2;
    if (IsIMA4()) left = left * 7 / 4;
    return left;
}

}  // namespace jrx
