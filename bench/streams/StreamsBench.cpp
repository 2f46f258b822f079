// Tokenising a generated 50 MB keyword file with the load streams, against a
// naive std::istream >> std::string tokenizer and a pointer scanner over the
// file's bytes in memory; and 100,000 records of a 20-field type read in
// declared and in shuffled field order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Times four ways of cutting one keyword text into tokens, then the loading of records whose
// fields come in two different orders. The tokenizers share KeywordText(), which is built once
// before any timed loop, and add up tokens over all iterations. Their rules for quotes differ, so
// their token counts differ too, and bytes per second is the figure to compare. The record
// benchmarks each build their own text with RecordsText() and pass it to ReadRecords(), which
// reports records per second.
constexpr size_t kKeywordFileSize = 50u << 20;
constexpr const char* kKeywordFileName = "streams_bench_keywords.txt";

// Blocks of keywords, quoted strings (some with blanks and escapes) and
// numbers, indented as the save streams write them.
const std::string& KeywordText()
{
    static const std::string text = [] {
        std::string out;
        // The loop stops once the size is reached, so only the last line runs over it. A line is
        // far shorter than 256 bytes, so the string never has to grow.
        out.reserve(kKeywordFileSize + 256);
        // The fixed seed gives the same text on each run of a build, so results can be compared
        // between runs.
        std::mt19937 random(11);
        const char* keywords[] = {"MATERIAL", "TEXTURE", "BEGIN_PASS", "END_PASS", "blend", "END_OF_MATERIAL"};
        for (int line = 0; out.size() < kKeywordFileSize; ++line) {
            out += "  ";
            out += keywords[line % 6];
            out += " \"textures/ground_" + std::to_string(random() % 1000) +
                   (line % 4 ? ".dds\" " : " \\\"new\\\".dds\" ");
            out += std::to_string(random() % 100000) + " " + std::to_string((random() % 10000) / 7.0f) + " ";
            out += (line % 3) ? "TRUE" : "FALSE";
            out += "\r\n";
        }
        return out;
    }();
    return text;
}

// Reads the stream to its end and adds to the caller's counter, which is not reset, so after the
// loop it holds the total that SetItemsProcessed expects.
void CountTokens(benchmark::State& state, jrx::CLoadStream& stream, int64_t& tokens)
{
    while (stream.ReadString()) ++tokens;
    benchmark::DoNotOptimize(tokens);
    (void)state;
}

void BM_LoadStreamMemory(benchmark::State& state)
{
    const std::string& text = KeywordText();
    int64_t tokens = 0;
    for (auto _ : state) {
        // Counting uses the stream up, so each iteration needs a new one.
        jrx::CTextLoadStream stream(text.data(), text.size());
        CountTokens(state, stream, tokens);
    }
    state.SetItemsProcessed(tokens);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadStreamMemory)->Unit(benchmark::kMillisecond);

void BM_LoadStreamFile(benchmark::State& state)
{
    const std::string& text = KeywordText();
    tvk::CVirtualFileSystem fs;
    const int handle = fs.Open(kKeywordFileName, 22, 1);
    // The file is written and closed before the loop, so only opening and reading it are timed.
    // The text of about 50 MB fits the int length.
    fs.Write(handle, text.data(), static_cast<int>(text.size()));
    fs.Close(handle);
    int64_t tokens = 0;
    for (auto _ : state) {
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(&fs, kKeywordFileName));
        CountTokens(state, *stream, tokens);
    }
    // Comes after the loop, when the last iteration's stream has been destroyed.
    fs.Remove(kKeywordFileName);
    state.SetItemsProcessed(tokens);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadStreamFile)->Unit(benchmark::kMillisecond);

// The naive tokenizer: white space only, no quotes, no comments.
void BM_IstreamTokenizer(benchmark::State& state)
{
    const std::string& text = KeywordText();
    int64_t tokens = 0;
    for (auto _ : state) {
        // The string stream takes its own copy of the text, so copying some 50 MB is part of each
        // iteration's time.
        std::istringstream in(text);
        std::string token;
        while (in >> token) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetItemsProcessed(tokens);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_IstreamTokenizer)->Unit(benchmark::kMillisecond);

// A pointer scanner over the bytes (as a mapped file gives them): tokens are
// runs of non-blanks, quoted runs kept whole; no copies, no escapes.
void BM_PointerScanner(benchmark::State& state)
{
    const std::string& text = KeywordText();
    int64_t tokens = 0;
    for (auto _ : state) {
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end) {
            while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
            // The text ends in a line break, so the last skip runs to the end; without this test
            // an empty token would be counted.
            if (p == end) break;
            const char* start = p;
            bool quoted = false;
            while (p < end && (quoted || !(*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))) {
                // Escaped quotes toggle too, yet "a \"new\".dds" stays whole: the blank falls
                // inside the first quoted run, and no blank stands between the two escaped quotes.
                if (*p == '"') quoted = !quoted;
                ++p;
            }
            benchmark::DoNotOptimize(start);
            ++tokens;
        }
    }
    state.SetItemsProcessed(tokens);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PointerScanner)->Unit(benchmark::kMillisecond);

// Six ints, five floats, four bools and five strings. The field names and the record name in
// Serialize have to match those that RecordsText() writes.
struct CTwentyFields {
    int i0 = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0;
    float f0 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    bool b0 = false, b1 = false, b2 = false, b3 = false;
    std::string s0, s1, s2, s3, s4;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        using jrx::MDSField;
        return jrx::MDSRecord(flags, archive, "CTwentyFields", name, groupMask, MDSField("i0", i0), MDSField("i1", i1),
                              MDSField("i2", i2), MDSField("i3", i3), MDSField("i4", i4), MDSField("i5", i5),
                              MDSField("f0", f0), MDSField("f1", f1), MDSField("f2", f2), MDSField("f3", f3),
                              MDSField("f4", f4), MDSField("b0", b0), MDSField("b1", b1), MDSField("b2", b2),
                              MDSField("b3", b3), MDSField("s0", s0), MDSField("s1", s1), MDSField("s2", s2),
                              MDSField("s3", s3), MDSField("s4", s4));
    }
};

constexpr int kRecordCount = 100000;

std::string RecordsText(bool shuffled)
{
    // The position in this table decides the type written below: 0 to 5 INT, 6 to 10 FLT, 11 to 14
    // BOOL, 15 to 19 STR. A name moved across these limits would get a value of another type.
    const char* names[] = {"i0", "i1", "i2", "i3", "i4", "i5", "f0", "f1", "f2", "f3",
                           "f4", "b0", "b1", "b2", "b3", "s0", "s1", "s2", "s3", "s4"};
    std::mt19937 random(5);
    std::string text;
    std::vector<int> order(20);
    for (int r = 0; r < kRecordCount; ++r) {
        // Each record starts again from the declared order, while the generator runs on, so
        // shuffled records get differing orders. Values depend only on r and f, so both texts hold
        // the same lines per record and have the same size.
        for (int f = 0; f < 20; ++f) order[static_cast<size_t>(f)] = f;
        if (shuffled) std::shuffle(order.begin(), order.end(), random);
        text += "CTwentyFields RECORD\r\n";
        for (const int f : order) {
            text += "  ";
            text += names[f];
            // Record 100 gets "i2 INT 102" for f = 2, "f1 FLT 1.750000" for f = 7 and "b0 BOOL
            // TRUE" for f = 11.
            if (f < 6)
                text += " INT " + std::to_string(r + f);
            else if (f < 11)
                text += " FLT " + std::to_string(f * 0.25f);
            else if (f < 15)
                text += (f % 2) ? " BOOL TRUE" : " BOOL FALSE";
            else
                text += " STR \"value " + std::to_string(r) + "\"";
            text += "\r\n";
        }
        text += "END_OF_CTwentyFields\r\n";
    }
    return text;
}

void ReadRecords(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        // One record takes all the loads, so its strings can reuse their memory and the time goes
        // to reading rather than to building objects.
        CTwentyFields record;
        for (int r = 0; r < kRecordCount; ++r) {
            // Each call reads the next record from the same stream, so the text must hold at least
            // kRecordCount of them. The first failure ends the benchmark.
            if (record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2) != 0) {
                state.SkipWithError("record failed to load");
                return;
            }
        }
        benchmark::DoNotOptimize(record.i0);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecordCount);
}

void BM_RecordsDeclaredOrder(benchmark::State& state)
{
    // Static, because the library may call the function several times while it looks for an
    // iteration count; the text is built only on the first call.
    static const std::string text = RecordsText(false);
    ReadRecords(state, text);
}
BENCHMARK(BM_RecordsDeclaredOrder)->Unit(benchmark::kMillisecond);

void BM_RecordsShuffledOrder(benchmark::State& state)
{
    static const std::string text = RecordsText(true);
    ReadRecords(state, text);
}
BENCHMARK(BM_RecordsShuffledOrder)->Unit(benchmark::kMillisecond);

}  // namespace
