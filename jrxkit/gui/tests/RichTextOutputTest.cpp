// Pins what rich text produces: a few hundred generated texts (seeded) are
// parsed, laid out at several widths in the shipped GUI fonts and drawn, and
// checksums of their lines, boxes, vertices, indices and materials are
// compared with those recorded in tests/data/RichTextOutput.txt. Any change
// to layout or text meshes shows here, case by case.
//
// With VYX_WRITE_RICHTEXT_OUTPUT=1 in the environment the test writes the
// file anew instead (only for a change of output that is meant).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/tests/fonts/FontFixture.h"
#include "jrxkit/gui/richtext/RichTextRoot.h"
#include "jrxkit/gui/richtext/RichTextRun.h"

namespace {

// The faces of the shipped font table, as the content build stages them.
const char* const kFaces[][2] = {
    {"default.ttf", "DejaVuSans.ttf"},       {"sans.ttf", "DejaVuSans.ttf"},
    {"sansbold.ttf", "DejaVuSans-Bold.ttf"}, {"sansitalic.ttf", "DejaVuSans-Oblique.ttf"},
    {"serif.ttf", "DejaVuSerif.ttf"},        {"serifbold.ttf", "DejaVuSerif-Bold.ttf"},
    {"mono.ttf", "DejaVuSansMono.ttf"},
};

// False as soon as one face is missing; SetUp then skips the test instead of letting it fail on a
// machine without the fonts.
bool FacesInstalled()
{
    for (const auto& face : kFaces)
        if (!std::filesystem::exists(font_test::DejaVuFace(face[1]))) return false;
    return true;
}

// A file that can't be opened reads as an empty string, without an error, so callers have to catch
// that by what they check next. Binary mode keeps line ends as they are stored.
std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// 64-bit FNV-1a over the values fed to it.
class Checksum {
public:
    // The result depends on the order of the bytes, and the product wraps modulo 2^64. Nothing
    // marks where one call ends and the next begins: "ab" then "c" sums like "a" then "bc".
    // Callers therefore feed numbers of fixed width and put counts before lists.
    void Bytes(const void* data, size_t count)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < count; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    // Widens to 64 bits first, so a number adds eight bytes whatever type it came from. The bytes
    // go in as they lie in memory, so the sums depend on the machine's byte order.
    void Int(int64_t number) { Bytes(&number, sizeof number); }
    // Sums the bit pattern, with no tolerance: the smallest rounding difference changes the
    // result, and 0.0f differs from -0.0f. 1.0f, for example, goes in as the integer 0x3f800000.
    void Float(float number)
    {
        uint32_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        Int(bits);
    }
    uint64_t Value() const { return value; }

private:
    uint64_t value = 0xcbf29ce484222325ull;
};

// Five separate sums, so that a mismatch tells which part of the output moved: changed indices
// alone leave the other four as recorded.
struct SOutput {
    Checksum lines, boxes, vertices, indices, materials;

    std::string Format() const
    {
        // Five sums of 16 digits and four blanks make 84 characters, which leaves room for the
        // terminator.
        char text[128];
        std::snprintf(text, sizeof text, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64,
                      lines.Value(), boxes.Value(), vertices.Value(), indices.Value(), materials.Value());
        return text;
    }
};

// Every element's layout fields, in tree order.
void AddTree(const CRichTextElement& element, SOutput& out)
{
    out.boxes.Int(element.GetKind());
    out.boxes.Int(element.GetPosition().x);
    out.boxes.Int(element.GetPosition().y);
    out.boxes.Int(element.GetSize().x);
    out.boxes.Int(element.GetSize().y);
    out.boxes.Int(element.GetHeight());
    out.boxes.Int(element.GetWidth());
    // A run is the leaf of the tree. Any other kind is cast to a block below, so a new kind that
    // is not a block needs its own branch here.
    if (element.GetKind() == rkRun) {
        for (const CRichTextRun::SLine& line : static_cast<const CRichTextRun&>(element).GetLines()) {
            out.lines.Float(line.x);
            out.lines.Float(line.y);
            out.lines.Int(line.start);
            out.lines.Int(line.count);
            out.lines.Int(line.gaps);
            out.lines.Int(line.endedByBreak);
            out.lines.Int(line.lineWidth);
            out.lines.Int(line.glyphWidth);
        }
        // Without this mark, two lines in one run followed by a run without lines would sum the
        // same as one line in each.
        out.lines.Int(-1);  // the end of a run's lines
        return;
    }
    const auto& block = static_cast<const CRichTextBlock&>(element);
    for (size_t i = 0; i < block.GetChildCount(); ++i) {
        // A child's place is kept in its parent's list, apart from the position the element itself
        // reports, so both are summed.
        out.boxes.Float(block.GetChild(i).x);
        out.boxes.Float(block.GetChild(i).y);
        AddTree(*block.GetChild(i).element, out);
    }
}

void AddModel(const jrx::DummyModel& model, SOutput& out)
{
    out.materials.Int(model.GetMeshCount());
    for (int m = 0; m < model.GetMeshCount(); ++m) {
        const jrx::MeshBase& mesh = *model.GetMesh(m);
        out.materials.Int(model.GetMaterialId(m));
        for (const float corner : {mesh.GetBoxMax().x, mesh.GetBoxMax().y, mesh.GetBoxMax().z, mesh.GetBoxMin().x,
                                   mesh.GetBoxMin().y, mesh.GetBoxMin().z})
            out.boxes.Float(corner);
        // Count and size come before the data, so that the same floats split into vertices
        // differently give another sum. The size is in floats: the loop below reads count times
        // size of them.
        out.vertices.Int(mesh.GetVertexCount());
        out.vertices.Int(mesh.GetVertexSize());
        const float* vertices = mesh.GetVertices();
        for (int f = 0; f < mesh.GetVertexCount() * mesh.GetVertexSize(); ++f) out.vertices.Float(vertices[f]);
        out.indices.Int(mesh.GetGroupCount());
        for (int g = 0; g < mesh.GetGroupCount(); ++g) {
            const jrx::SPrimitiveGroup& group = mesh.GetGroup(g);
            out.indices.Int(group.type);
            out.indices.Int(group.indexCount);
            for (int i = 0; i < group.indexCount; ++i) out.indices.Int(group.Index(i));
        }
    }
}

// Texts of the kinds GUI captions hold, and the awkward ones: Latin-1 and
// codes beyond it (some without a glyph), control codes, long words, blanks
// before line ends, nested tags, tables, centred blocks. Raw mt19937 output
// only: the distributions of the standard library differ between its
// implementations.
class TextMaker {
public:
    explicit TextMaker(uint32_t seed) : random(seed) {}

    // The remainder of one raw number, so count must not be 0. Each call advances the generator: a
    // draw added, removed or moved anywhere in this class changes the texts after it, and with
    // them their recorded sums.
    uint32_t Below(uint32_t count) { return uint32_t(random() % count); }
    bool OneIn(uint32_t count) { return Below(count) == 0; }

    // Of 40 kinds, 0 to 29 give a letter, 30 to 32 Latin-1, 33 to 35 a code beyond it, 36 a
    // control code and 37 to 39 punctuation or a digit. None of these is an angle bracket or a
    // backslash, so a word never holds markup by itself.
    std::u16string Word()
    {
        // std::size counts the terminating zero of these arrays, hence the - 1 where a character
        // is picked.
        static const char16_t kLatin1[] = u"\u00e9\u00e8\u00fc\u00df\u00c4\u00f1\u00e5\u00a9\u00b0\u00d8\u00ff";
        static const char16_t kBeyond[] =
            u"\u0141\u0151\u017e\u0107\u0416\u0436\u044f\u0410\u03b1\u4e2d\u2014\u20ac\uffff";
        static const char16_t kControls[] = u"\u0001\u0007\u001b\u000b\u000c\u007f\u0085";
        // One word in twelve has 25 to 94 characters, the others 1 to 9.
        const uint32_t length = OneIn(12) ? 25 + Below(70) : 1 + Below(9);
        std::u16string word;
        for (uint32_t i = 0; i < length; ++i) {
            const uint32_t kind = Below(40);
            if (kind < 30)
                word.push_back(char16_t((OneIn(5) ? u'A' : u'a') + Below(26)));
            else if (kind < 33)
                word.push_back(kLatin1[Below(std::size(kLatin1) - 1)]);
            else if (kind < 36)
                word.push_back(kBeyond[Below(std::size(kBeyond) - 1)]);
            else if (kind < 37)
                word.push_back(kControls[Below(std::size(kControls) - 1)]);
            else
                word.push_back(u".,;:!?-'0123456789"[Below(18)]);
        }
        return word;
    }

    // Values 8 to 15 fall to the default, so half of the separators are a single blank.
    std::u16string Separator()
    {
        switch (Below(16)) {
        case 0: return u"  ";
        case 1: return u" \t ";
        case 2: return u"\r\n";
        case 3: return u"<BR>";
        case 4: return u"   <br>";
        // An escaped bracket with no blank around it joins its two neighbours into one longer
        // word.
        case 5: return u"\\<";
        case 6: return u" \\\\ ";
        case 7: return u"\t";
        default: return u" ";
        }
    }

    std::u16string Run()
    {
        std::u16string run = OneIn(6) ? u" " : u"";
        // The inner draw comes first and sets the limit: up to 60 words in one run of eight, up to
        // 12 in the others.
        const uint32_t words = 1 + Below(OneIn(8) ? 60 : 12);
        for (uint32_t i = 0; i < words; ++i) {
            if (i > 0) run += Separator();
            run += Word();
        }
        // When the next line adds a break as well, these blanks stand right before a line end.
        if (OneIn(5)) run += u"   ";
        if (OneIn(6)) run += u"<BR>";
        return run;
    }

    std::u16string Table(int depth)
    {
        std::u16string table = OneIn(2) ? u"<TABLE>" : u"<TABLE WIDTH=" + Number(80 + Below(400)) + u">";
        const uint32_t rows = 1 + Below(3);
        for (uint32_t r = 0; r < rows; ++r) {
            // Line ends and blanks between the table tags check that the parser passes over them.
            table += OneIn(3) ? u"\r\n <TR>" : u"<TR>";
            const uint32_t cells = 1 + Below(3);
            for (uint32_t c = 0; c < cells; ++c) {
                table += OneIn(2) ? u"<TD>" : u"<TD WIDTH=" + Number(20 + Below(200)) + u">";
                table += Content(depth + 1) + u"</TD> ";
            }
            table += u"</TR>";
        }
        return table + u"</TABLE>";
    }

    std::u16string Tagged(int depth)
    {
        static const char16_t* const kOpen[] = {u"<B>",
                                                u"<I>",
                                                u"<U>",
                                                u"<FONT Title>",
                                                u"<FONT Small>",
                                                u"<FONT Nothing>",
                                                u"<COLOR #FF8000>",
                                                u"<COLOR 00ff40>",
                                                u"<CENTRE>",
                                                u"<LEFT>",
                                                u"<RIGHT>",
                                                u"<PROPERTIES hint>",
                                                u"<LOC 12>",
                                                u"<Unknown>",
                                                u"<BOLDER>"};
        // Paired with kOpen by index, so both arrays must keep the same length and order. BOLDER
        // is closed as B, the tag its first letter opens.
        static const char16_t* const kClose[] = {u"</B>",     u"</I>",          u"</U>",     u"</FONT>",    u"</FONT>",
                                                 u"</FONT>",  u"</COLOR>",      u"</COLOR>", u"</CENTRE>",  u"</LEFT>",
                                                 u"</RIGHT>", u"</PROPERTIES>", u"</LOC>",   u"</Unknown>", u"</B>"};
        const uint32_t tag = Below(std::size(kOpen));
        return kOpen[tag] + Content(depth + 1) + kClose[tag];
    }

    // Calls itself through Tagged and Table, each passing depth + 1. Tags start at depths 0 to 3
    // and tables at 0 and 1, so at depth 4 there are runs alone and the recursion ends. A kind
    // barred by its depth becomes a run: kind 3 gives a table at depth 1 but a run at depth 2.
    std::u16string Content(int depth)
    {
        std::u16string content;
        const uint32_t parts = 1 + Below(depth == 0 ? 6 : 3);
        for (uint32_t i = 0; i < parts; ++i) {
            const uint32_t kind = Below(10);
            if (depth < 4 && kind < 3)
                content += Tagged(depth);
            else if (depth < 2 && kind == 3)
                content += Table(depth);
            else
                content += Run();
        }
        return content;
    }

private:
    static std::u16string Number(uint32_t value)
    {
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }

    std::mt19937 random;
};

struct SOutputCase {
    std::u16string text;
    int alignment = raLeft;
    bool plain = false;
    bool noWrap = false;
};

// A case's index is part of its recorded key, so a case put in the middle would shift the keys of
// those behind it.
std::vector<SOutputCase> MakeCases()
{
    constexpr int kTexts = 300;
    TextMaker maker(58);
    std::vector<SOutputCase> cases;
    for (int i = 0; i < kTexts; ++i) {
        SOutputCase c;
        c.text = maker.Content(0);
        // Of 20 modes, 0 to 5 are justified, 6 to 8 centred and the rest left. Modes 18 and 19 lie
        // in that rest, so unwrapped and plain texts are left-aligned and no generated case is
        // both.
        const uint32_t mode = maker.Below(20);
        c.alignment = mode < 6 ? raJustified : mode < 9 ? raCentre : raLeft;
        c.plain = mode == 19;
        c.noWrap = mode == 18;
        cases.push_back(std::move(c));
    }
    // Runs longer than one mesh holds, one of them a single word.
    SOutputCase words, word;
    // Draws from the same generator as the texts above, so this case changes too when their number
    // does.
    for (int i = 0; i < 1800; ++i) words.text += maker.Word() + u" ";
    words.alignment = raJustified;
    word.text.assign(17000, u'm');
    cases.push_back(std::move(words));
    cases.push_back(std::move(word));
    return cases;
}

class RichTextOutput : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (!FacesInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        for (const auto& face : kFaces)
            font_test::FontFiles::CopyFace(face[1], std::string("interface/fonts/") + face[0]);
        ASSERT_TRUE(files.Write(TextRenderer::kFontTableFile, ReadFile(VYX_SHIPPED_FONT_TABLE)));
        SFontDevice device;
        device.maxTextureSize = 4096;
        renderer = std::make_unique<TextRenderer>(device);
        renderer->Init();
        // Stops here if the table has no such font, instead of reporting mismatches case by case.
        ASSERT_GT(renderer->FindFont("Normal"), 0) << "the shipped font table names Normal";
    }

    // Builds a new root for each case and width; the renderer and the mesh manager are shared by
    // all of them.
    std::string Produce(const SOutputCase& c, unsigned width)
    {
        CRichTextRoot root;
        root.SetWidth(width);
        root.SetRenderer(renderer.get());
        root.SetText(c.text.data(), int(c.text.size()));
        SRichTextStyle style;
        style.font = renderer->FindFont("Normal");
        root.SetStyle(style);
        // Left-aligned cases leave the call out and so cover the root's default alignment.
        if (c.alignment != raLeft) root.SetAlignment(c.alignment);
        SOutput out;
        const int parsed = root.Parse(c.plain);
        // Summed before the check, so a text that fails to parse has a record too; its other four
        // sums keep their starting value.
        out.boxes.Int(parsed);
        if (parsed >= 0) {
            out.boxes.Int(root.Layout(c.noWrap));
            AddTree(root, out);
            // At the owner's origin, and off whole pixels.
            for (const float offset : {0.0f, 2.5f}) {
                // A new model for each offset, so the second pass sums none of the first pass's
                // meshes.
                jrx::DummyModel model(nullptr, nullptr, &meshes);
                out.boxes.Int(root.Draw(model, offset, offset / 2));
                AddModel(model, out);
            }
        }
        return out.Format();
    }

    // Declared first and so destroyed last, after the renderer that was set up on these files.
    font_test::FontFiles files;
    std::unique_ptr<TextRenderer> renderer;
    jrx::MeshManager meshes;
};

TEST_F(RichTextOutput, TextsLayOutAndDrawAsRecorded)
{
    constexpr unsigned kWidths[] = {0, 45, 170, 600};
    const std::vector<SOutputCase> cases = MakeCases();
    std::map<std::string, std::string> produced;
    for (size_t i = 0; i < cases.size(); ++i)
        for (const unsigned width : kWidths) {
            char key[32];
            // Padding keeps the map, and the file written from it, in order of text and then
            // width: text 7 at width 45 has the key "007  45", which sorts before "007 170".
            std::snprintf(key, sizeof key, "%03zu %3u", i, width);
            produced[key] = Produce(cases[i], width);
        }

    const char* write = std::getenv("VYX_WRITE_RICHTEXT_OUTPUT");
    // Any value other than exactly "1" compares as usual.
    if (write && std::strcmp(write, "1") == 0) {
        std::ofstream out(VYX_RICHTEXT_OUTPUT_FILE, std::ios::binary | std::ios::trunc);
        out << "# text width: lines boxes vertices indices materials\n";
        for (const auto& [key, sums] : produced) out << key << ": " << sums << "\n";
        ASSERT_TRUE(out.good()) << VYX_RICHTEXT_OUTPUT_FILE;
        // The run that writes the file compares nothing.
        return;
    }

    // A missing file reads as empty and fails the size check below.
    std::istringstream recorded(ReadFile(VYX_RICHTEXT_OUTPUT_FILE));
    std::map<std::string, std::string> expected;
    for (std::string line; std::getline(recorded, line);) {
        const size_t colon = line.find(": ");
        // The header line holds ": " as well, so without the test for # it would count as a case.
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        // Skips the colon and the blank. Lines are split at the line feed alone, so a carriage
        // return before it would stay in the sums and make them differ.
        expected[line.substr(0, colon)] = line.substr(colon + 2);
    }
    ASSERT_EQ(expected.size(), produced.size()) << VYX_RICHTEXT_OUTPUT_FILE << " holds other cases";
    int reported = 0;
    for (const auto& [key, sums] : produced) {
        // For a key the file lacks, this adds an empty string, which equals no produced sums, so
        // the case is reported even when the sizes agree.
        if (expected[key] == sums) continue;
        ADD_FAILURE() << "case " << key << "\n  recorded " << expected[key] << "\n  produced " << sums;
        // A change to layout can touch all 1208 cases (302 texts at 4 widths); the first 20 are
        // enough to see it.
        if (++reported == 20) break;
    }
}

}  // namespace
