// Feeds arbitrary bytes to the text, wide and binary load streams (in place
// and through small chunks) and to the record reader of the serialization
// scheme with a few nested record types, including a self-nesting tree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/tests/streams/MDSTestTypes.h"

namespace {

// Drives the load streams with one input in two roles: its bytes are the content being read and
// also the list of operations to perform. CChunks hands the content out in pieces of one to seven
// bytes, so tokens and numbers can straddle two reads, while the in-place stream gets it whole.
// The entry point passes three streams through Exercise, which gives each one the keyword table
// and new counters, then loads each record type through LoadRecord on a stream of its own. No
// result is compared: an input passes when all calls return.
class CChunks : public jrx::CChunkReader {
public:
    CChunks(const uint8_t* data, size_t size, int piece) : data(data), size(size), piece(piece) {}
    int Read(void* buffer, int count) override
    {
        // A read may return less than asked, and 0 once the content is used up: with size 10 and
        // piece 4 a large request yields 4, 4, 2, then 0. pos never passes size, so the unsigned
        // subtraction cannot wrap.
        const size_t n = std::min<size_t>({static_cast<size_t>(count), static_cast<size_t>(piece), size - pos});
        std::memcpy(buffer, data + pos, n);
        pos += n;
        return static_cast<int>(n);
    }
    int64_t Remaining() override { return static_cast<int64_t>(size - pos); }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    int piece;
};

const char* const kNames[] = {"RECORD", "END_OF_X", "A", "ARRAY", "PTR"};
const int kIds[] = {0, 1, 2, 3, 4};

// Every operation in turn, chosen by the bytes, until the input is used up.
void Exercise(jrx::CLoadStream& stream, const uint8_t* data, size_t size)
{
    int counters[5] = {};
    stream.SetKeywords(kNames, kIds, nullptr, counters, 5);
    float floats[32];
    int ints[8];
    short shorts[8];
    unsigned char bytes[16];
    char small[4];
    char16_t wideSmall[4];
    // Some operations, such as BytesLeft, need not advance the stream, so the step limit ends the
    // loop where AtEnd would not. A 10-byte input gets at most 104 steps, its bytes reused from
    // the start every 10.
    const size_t limit = 4 * size + 64;
    for (size_t step = 0; step < limit && !stream.AtEnd(); ++step) {
        switch (data[step % size] % 24) {
        case 0: stream.ReadType(); break;
        case 1: stream.ReadKeyword(small, sizeof small); break;
        case 2: stream.ReadKeywordW(); break;
        case 3: stream.ReadChar(); break;
        case 4: stream.ReadShort(); break;
        case 5: stream.ReadInt(); break;
        case 6: stream.ReadString(); break;
        case 7: stream.ReadStringW(small, sizeof small); break;
        case 8: stream.ReadWString(wideSmall, 4); break;
        case 9: stream.ReadMatrix(floats); break;
        case 10: stream.ReadFloat(); break;
        case 11: stream.ReadBool(); break;
        case 12: stream.ReadLatitude(); break;
        case 13: stream.ReadLongitude(); break;
        case 14: stream.ReadFloats(floats, 5); break;
        case 15: stream.ReadInts(ints, 8); break;
        case 16: stream.ReadShorts(shorts, 8); break;
        case 17: stream.ReadBytes(bytes, 16); break;
        case 18: stream.ReadMatrices(floats, 2); break;
        // This byte also picked the case, so the count is 19 plus a multiple of 24 (19, 43, up to
        // 235) and never zero.
        case 19: stream.SkipBytes(data[step % size]); break;
        case 20: stream.SkipInts(data[step % size]); break;
        case 21: stream.UnreadToken(); break;
        case 22: stream.SetKeywordsEx(kNames, kIds, nullptr, counters, 5); break;
        default: stream.BytesLeft(); break;
        }
        (void)stream.GetToken();
    }
}

template <typename T>
void LoadRecord(const char* text, size_t size, int piece)
{
    T object;
    jrx::CTextLoadStream stream(std::make_unique<CChunks>(reinterpret_cast<const uint8_t*>(text), size, piece), "fuzz");
    jrx::CMDSArchive archive(&stream);
    object.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int piece = 1 + data[0] % 7;
    const std::string text(reinterpret_cast<const char*>(data), size);

    jrx::CTextLoadStream inPlace(text.c_str(), size);
    Exercise(inPlace, data, size);
    jrx::CTextLoadStream wide(std::make_unique<CChunks>(data, size, piece), "wide");
    // Set before the first read, so that the whole content is taken as wide.
    wide.SetWide(true);
    Exercise(wide, data, size);
    jrx::CBinLoadStream binary(std::make_unique<CChunks>(data, size, piece), "binary");
    Exercise(binary, data, size);

    LoadRecord<mdstest::CAllKinds>(text.c_str(), size, piece);
    LoadRecord<mdstest::CNode>(text.c_str(), size, piece);
    LoadRecord<mdstest::CUnitTrainingList>(text.c_str(), size, piece);
    return 0;
}
