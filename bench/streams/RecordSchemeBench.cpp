// The record scheme of the save games on a generated 10 MB text of nested
// records of every form (simple items of each tag, vectors, lists of
// pointers, sets, fixed arrays, single pointers, nested records, fields in
// groups, hooks). Loading it is measured against a pass that only reads the
// tokens of the same bytes; saving it against writing the same tokens with
// snprintf.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "jrxkit/core/streams/MDSRecord.h"
#include "bench/streams/TokenPass.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

// Builds one tree of records, saves it once, and times loading and saving it beside bare token
// work on the same content. Model() fills the tree and Text() holds its saved form; both are built
// on first use and shared, and the benchmarks ask for them before their timed loops. Loading
// parses Text() into a new root on each iteration, while saving walks Model(). The snprintf pass
// replays the tokens that Tokens() cuts from Text(), so a change to Fill or to a Serialize method
// changes the input of all of them.
constexpr size_t kTextSize = 10u << 20;

struct SLeaf {
    int id = 0;
    float weight = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Leaf", name, objFlags, jrx::MDSField("id", id),
                                jrx::MDSField("weight", weight).Ungrouped());
    }
};

enum EKind : unsigned char { ekNone, ekSmall, ekLarge };

struct SNode {
    int count = 0;
    float ratio = 0.0f;
    bool open = false;
    std::string name;
    tvk::CMLString title;
    EKind kind = ekNone;
    int tick = 0;
    float position[3] = {};
    std::vector<int> numbers;
    std::set<int> tags;
    int fixed[4] = {};
    SLeaf leaf;
    std::vector<SLeaf> leaves;
    std::list<std::unique_ptr<SLeaf>> pointers;
    std::unique_ptr<SLeaf> single;
    // Not in the field list of Serialize, so it is no part of the saved text; OnAfterLoad raises
    // it.
    int loaded = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        using jrx::MDSField;
        // The same list serves saving and loading; the direction comes in through flags. A member
        // missing here is neither written nor read back.
        return jrx::MDSRecordOf(this, flags, archive, "Node", fieldName, objFlags, MDSField("count", count),
                                MDSField("ratio", ratio), MDSField("open", open), MDSField("name", name),
                                MDSField("title", title).InGroups(2 | 4), MDSField("kind", kind),
                                jrx::MDSIntegerItemField("tick", tick), jrx::MDSVec3Field("position", position),
                                MDSField("numbers", numbers, true), MDSField("tags", tags), MDSField("fixed", fixed),
                                jrx::MDSRecordField("leaf", leaf), MDSField("leaves", leaves, true),
                                MDSField("pointers", pointers, true), MDSField("single", single));
    }
    void OnAfterLoad(int) { ++loaded; }
};

struct SRoot {
    std::vector<SNode> nodes;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Root", name, objFlags, jrx::MDSField("nodes", nodes, true));
    }
};

std::string Save(SRoot& root)
{
    // The archive works on a pointer to the stream, so the stream is declared first and destroyed
    // last. The text is copied out by length before both go away.
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    root.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), jrx::kMDSGroup);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// Sets a node from its index alone, so each run gets the same data. The node must be new: pointers
// is appended to, and an even index leaves single as it was.
void Fill(SNode& node, int i)
{
    node.count = i;
    node.ratio = static_cast<float>(i) / 7.0f;
    node.open = i % 2 == 0;
    // The quotes and the tab inside the name make the string path deal with more than plain
    // characters.
    node.name = "node \"" + std::to_string(i) + "\"\tnamed";
    node.title.Assign(("title " + std::to_string(i)).c_str());
    node.kind = static_cast<EKind>(i % 3);
    node.tick = i * 100;
    node.position[0] = 1.5f * static_cast<float>(i);
    node.position[2] = -0.25f;
    node.numbers = {i, i + 1, i + 2, i + 3};
    // Equal values fall together in the set: index 1 gives {1, 1, 11} and so two tags, index 1000
    // gives {0, 6, 11} and so three.
    node.tags = {i % 5, i % 7, 11};
    for (int k = 0; k < 4; ++k) node.fixed[k] = i * k;
    node.leaf = {i, 0.5f};
    node.leaves = {{1, 1.0f}, {2, 2.5f}};
    node.pointers.push_back(std::make_unique<SLeaf>(SLeaf{3, 3.5f}));
    // Even nodes keep a null pointer, so both the empty and the filled form are saved and loaded.
    if (i % 2) node.single = std::make_unique<SLeaf>(SLeaf{4, 4.25f});
}

// The root whose text is about kTextSize bytes.
SRoot& Model()
{
    static SRoot root = [] {
        SRoot made;
        SRoot one;
        one.nodes.resize(1);
        Fill(one.nodes[0], 1000);
        // Measured on a whole root with one node, so the root's own text is counted in. At 1,000
        // bytes, for example, the division below would give 10,485 nodes.
        const size_t perNode = Save(one).size();
        made.nodes.resize(kTextSize / perNode);
        // The vector already has its final size, and each node is filled exactly once, as Fill
        // requires.
        for (size_t i = 0; i < made.nodes.size(); ++i) Fill(made.nodes[i], static_cast<int>(i));
        return made;
    }();
    return root;
}

const std::string& Text()
{
    static const std::string text = Save(Model());
    return text;
}

void BM_LoadRecords(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        // A new root each time, so allocating the nodes and freeing them at the end of the
        // iteration are part of the measured time.
        SRoot root;
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        // Any result but 0 counts as a failed load. SkipWithError does not leave the loop by
        // itself, hence the return.
        if (root.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup) != 0) {
            state.SkipWithError("the text did not load");
            return;
        }
        benchmark::DoNotOptimize(root.nodes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);

// Every token of the same bytes through the same load stream, nothing kept.
void BM_TokensOnly(benchmark::State& state)
{
    benchstreams::ReadTokens(state, Text());
}
BENCHMARK(BM_TokensOnly)->Unit(benchmark::kMillisecond);

void BM_SaveRecords(benchmark::State& state)
{
    SRoot& root = Model();
    // Lives outside the loop because the size of the last save is needed for the throughput after
    // it.
    size_t bytes = 0;
    for (auto _ : state) {
        jrx::CMemSaveStream stream(false);
        jrx::CMDSArchive archive(&stream);
        root.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), jrx::kMDSGroup);
        bytes = static_cast<size_t>(stream.GetSize());
        benchmark::DoNotOptimize(stream.GetBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SaveRecords)->Unit(benchmark::kMillisecond);

// A token of the saved text as its writer had it: a number or a word.
struct SToken {
    // Tells which member counts: number for kInt, real for kFloat, word for kWord, none for
    // kLineEnd.
    enum { kInt, kFloat, kWord, kLineEnd } kind = kWord;
    // Blanks before the first token of a line; 0 for the later ones.
    int indent = 0;
    long number = 0;
    double real = 0.0;
    std::string word;
};

// The saved text cut into tokens (quoted words whole), numbers parsed back.
std::vector<SToken> Tokens()
{
    std::vector<SToken> tokens;
    const std::string& text = Text();
    size_t pos = 0;
    int indent = 0;
    bool lineStart = true;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\n') {
            SToken lineEnd;
            lineEnd.kind = SToken::kLineEnd;
            tokens.push_back(lineEnd);
            lineStart = true;
            indent = 0;
            ++pos;
            continue;
        }
        // The '\r' of a line end is skipped as a blank; the '\n' after it makes the kLineEnd
        // token.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (lineStart) ++indent;
            ++pos;
            continue;
        }
        size_t end = pos;
        bool quoted = false;
        while (end < text.size() && (quoted || (text[end] != ' ' && text[end] != '\r' && text[end] != '\n'))) {
            // A quote after a backslash does not toggle, so "node \"5\"" stays one token. The test
            // end == pos comes first and keeps text[end - 1] from reaching before the token.
            if (text[end] == '"' && (end == pos || text[end - 1] != '\\')) quoted = !quoted;
            ++end;
        }
        SToken token;
        token.kind = SToken::kWord;
        token.indent = lineStart ? indent : 0;
        token.word = text.substr(pos, end - pos);
        char* rest = nullptr;
        // A number only counts if it uses up the whole word: 12 becomes kInt, while 0.5 stops
        // strtol at the point and is then taken whole by strtod. A quoted word fails both and
        // stays kWord.
        token.number = std::strtol(token.word.c_str(), &rest, 10);
        if (*rest == '\0') {
            token.kind = SToken::kInt;
        } else {
            token.real = std::strtod(token.word.c_str(), &rest);
            if (*rest == '\0') token.kind = SToken::kFloat;
        }
        tokens.push_back(std::move(token));
        lineStart = false;
        // The character that ended the token is left for the next round, so a '\n' there still
        // yields its line end.
        pos = end;
    }
    return tokens;
}

void BM_SnprintfTokens(benchmark::State& state)
{
    static const std::vector<SToken> tokens = Tokens();
    // Must hold the whole output: snprintf returns the length it wanted to write, and with used
    // past capacity the unsigned capacity - used would wrap around. Twice the text leaves room for
    // the blank after each token.
    std::vector<char> buffer(Text().size() * 2 + 64);
    size_t used = 0;
    for (auto _ : state) {
        used = 0;
        char* out = buffer.data();
        const size_t capacity = buffer.size();
        for (const SToken& token : tokens) {
            int n = 0;
            switch (token.kind) {
            case SToken::kInt:
                // "%*s" with an empty string prints indent blanks, so indent 2 and number 5 give
                // two blanks, the 5 and the separating blank.
                n = std::snprintf(out + used, capacity - used, "%*s%ld ", token.indent, "", token.number);
                break;
            case SToken::kFloat:
                n = std::snprintf(out + used, capacity - used, "%*s%g ", token.indent, "", token.real);
                break;
            case SToken::kWord:
                n = std::snprintf(out + used, capacity - used, "%*s%s ", token.indent, "", token.word.c_str());
                break;
            case SToken::kLineEnd: n = std::snprintf(out + used, capacity - used, "\r\n"); break;
            }
            used += static_cast<size_t>(n);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    // Counts the bytes this loop wrote, which can differ from the size of Text(), since %g prints
    // at most six significant digits.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(used));
}
BENCHMARK(BM_SnprintfTokens)->Unit(benchmark::kMillisecond);

}  // namespace
