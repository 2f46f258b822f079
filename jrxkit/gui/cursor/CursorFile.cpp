/*
 * Decodes static and animated cursor files from a memory block into SCursorFrame records. Both
 * entry points wrap the block in a CReader, whose position the helpers move forward, and both take
 * images through ReadCursorEntry. For an animation, ReadChunk handles one chunk at a time; the
 * header must come before the frame list, while rates and sequence wait in SAniState until
 * ApplyRatesAndSequence runs after the last chunk. A false from a helper ends the read, and the
 * entry point then clears the frames.
 */
#include "jrxkit/gui/cursor/CursorFile.h"

#include <climits>
#include <cstring>

namespace gui {

namespace {

constexpr size_t kCursorHeaderSize = 22;
constexpr size_t kAniHeaderSize = 36;

// A bounds-checked little-endian reader over [data, data + size).
class CReader {
public:
    // Keeps pos <= size, so Left() cannot wrap below zero. A read that fails leaves pos where it
    // was. The block is borrowed and must outlive the reader.
    CReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    size_t Left() const { return size - pos; }
    size_t Pos() const { return pos; }
    bool Skip(size_t n)
    {
        if (n > Left()) return false;
        pos += n;
        return true;
    }
    bool U32(uint32_t& value)
    {
        if (Left() < 4) return false;
        const uint8_t* p = data + pos;
        value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        pos += 4;
        return true;
    }
    bool Id(char id[4])
    {
        if (Left() < 4) return false;
        std::memcpy(id, data + pos, 4);
        pos += 4;
        return true;
    }
    const uint8_t* At() const { return data + pos; }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// 0xFFFFFFFF, which does not fit an int, becomes INT_MAX.
int ClampRate(uint32_t value) { return value > uint32_t(INT_MAX) ? INT_MAX : int(value); }

// The directory entry and image of a ".cur" or an "icon" chunk body, which
// holds `size` bytes from the reader's position.
bool ReadCursorEntry(CReader& reader, size_t size, SCursorFrame& frame)
{
    uint32_t hotspot = 0, imageSize = 0, offset = 0;
    if (size < kCursorHeaderSize || !reader.Skip(10) || !reader.U32(hotspot) || !reader.U32(imageSize) ||
        !reader.U32(offset))
        return false;
    // A hotspot dword of 0x00050003 gives hotX 3 and hotY 5.
    frame.hotX = int(hotspot & 0xFFFF);
    frame.hotY = int(hotspot >> 16);
    // The caller's size sets the image length; the check above keeps this subtraction from
    // wrapping.
    const size_t image = size - kCursorHeaderSize;
    if (image > reader.Left() || !plat::DecodeCursorImage(reader.At(), image, frame.image)) return false;
    return reader.Skip(image);
}

struct SAniState {
    uint32_t frameCount = 0;
    bool header = false;
    // Empty means there is nothing to apply; a repeated chunk replaces the earlier list.
    std::vector<uint32_t> rates, sequence;
};

bool ReadDwords(CReader& reader, size_t bytes, std::vector<uint32_t>& out)
{
    out.clear();
    for (size_t i = 0; i < bytes / 4; ++i) {
        uint32_t value = 0;
        if (!reader.U32(value)) return false;
        out.push_back(value);
    }
    // A chunk of 10 bytes gives two values and skips the last 2, so the reader stops at the
    // chunk's end.
    return reader.Skip(bytes % 4);
}

bool ReadHeader(CReader& reader, size_t chunkSize, size_t fileSize, SAniState& state, SCursorFileData& out)
{
    uint32_t fields[9] = {};
    if (state.header || chunkSize < kAniHeaderSize) return false;
    for (uint32_t& field : fields)
        if (!reader.U32(field)) return false;
    state.header = true;
    // The bound below holds before ReadFrames allocates by this count: a 300-byte file may claim
    // at most 300 / 30 = 10 frames.
    state.frameCount = fields[1];
    out.defaultRate = ClampRate(fields[7]);
    // Every frame costs at least an "icon" chunk header and its entry.
    if (state.frameCount == 0 || state.frameCount > fileSize / (8 + kCursorHeaderSize)) return false;
    return reader.Skip(chunkSize - kAniHeaderSize);
}

bool ReadFrames(CReader& reader, size_t listEnd, const SAniState& state, SCursorFileData& out)
{
    // The header supplies the frame count and default rate used here; frames already present mean
    // a second list.
    if (!state.header || !out.frames.empty()) return false;
    out.frames.resize(state.frameCount);
    for (SCursorFrame& frame : out.frames) {
        char id[4];
        uint32_t size = 0;
        // The subtraction is unsigned, so the position is compared with listEnd first.
        if (!reader.Id(id) || !reader.U32(size) || reader.Pos() > listEnd || size > listEnd - reader.Pos())
            return false;
        if (!ReadCursorEntry(reader, size, frame)) return false;
        frame.rate = out.defaultRate;
    }
    return reader.Pos() <= listEnd && reader.Skip(listEnd - reader.Pos());
}

bool ReadChunk(CReader& reader, size_t fileSize, SAniState& state, SCursorFileData& out)
{
    char id[4];
    uint32_t size = 0;
    if (!reader.Id(id) || !reader.U32(size) || size > reader.Left()) return false;
    if (!std::memcmp(id, "anih", 4)) return ReadHeader(reader, size, fileSize, state, out);
    if (!std::memcmp(id, "seq ", 4)) return ReadDwords(reader, size, state.sequence);
    if (!std::memcmp(id, "rate", 4)) return ReadDwords(reader, size, state.rates);
    if (std::memcmp(id, "LIST", 4) != 0) return reader.Skip(size);
    char type[4];
    // Taken before the type is read, since the chunk size includes those 4 bytes.
    const size_t listEnd = reader.Pos() + size;
    if (size < 4 || !reader.Id(type)) return false;
    if (!std::memcmp(type, "fram", 4)) return ReadFrames(reader, listEnd, state, out);
    return reader.Skip(size - 4);
}

// Rates first, in file order; then the sequence picks frames by index.
bool ApplyRatesAndSequence(const SAniState& state, SCursorFileData& out)
{
    const size_t count = out.frames.size();
    if (!state.header || count != state.frameCount) return false;
    if (!state.rates.empty()) {
        if (state.rates.size() < count) return false;
        for (size_t i = 0; i < count; ++i) out.frames[i].rate = ClampRate(state.rates[i]);
    }
    if (state.sequence.empty()) return true;
    if (state.sequence.size() < count) return false;
    // Frames are copied, not moved, because an index may repeat. Rates {5, 9} with sequence {1, 0}
    // give frame 1 at rate 9, then frame 0 at rate 5; entries past the frame count are ignored.
    std::vector<SCursorFrame> ordered;
    ordered.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (state.sequence[i] >= count) return false;
        ordered.push_back(out.frames[state.sequence[i]]);
    }
    out.frames = std::move(ordered);
    return true;
}

}  // namespace

int ReadCurFile(const uint8_t* data, size_t size, int defaultRate, SCursorFileData& out)
{
    out.frames.assign(1, SCursorFrame());
    CReader reader(data, data ? size : 0);
    // The probe is a copy, so the reader still stands at the start when ReadCursorEntry begins.
    CReader probe = reader;
    uint32_t imageSize = 0, offset = 0;
    // The image size and its offset (22) come before the entry is read.
    const bool framed = probe.Skip(14) && probe.U32(imageSize) && probe.U32(offset) && offset == kCursorHeaderSize &&
                        imageSize <= probe.Left();
    if (!framed || !ReadCursorEntry(reader, kCursorHeaderSize + imageSize, out.frames[0])) {
        out.frames.clear();
        return -1;
    }
    out.frames[0].rate = defaultRate;
    return 0;
}

int ReadAniFile(const uint8_t* data, size_t size, SCursorFileData& out)
{
    out.frames.clear();
    CReader reader(data, data ? size : 0);
    SAniState state;
    // After the 12-byte RIFF header, one to three bytes left at the end are ignored; four to seven
    // fail in ReadChunk for want of a full chunk header.
    bool sound = reader.Skip(12);
    while (sound && reader.Left() >= 4) sound = ReadChunk(reader, size, state, out);
    if (!sound || !ApplyRatesAndSequence(state, out)) {
        out.frames.clear();
        return -1;
    }
    return 0;
}

}  // namespace gui
