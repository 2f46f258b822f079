// Every keyword reader of the engine over every prefix of a valid input, as
// text and as binary: each prefix ends, with the reader's failure result,
// and the whole input reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TexAnimScript.h"
#include "jrxkit/core/render/textures/TexDesc.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/core/video/TexAnimVideoOgg.h"
#include "platform/window/HiddenGLContext.h"

namespace {

// One token of an input, as a text stream reads it and as the binary stream
// reads it.
struct SToken {
    // The form in text: strings in quotes, numbers in decimal, keywords by name.
    std::string text;
    // The same token as raw bytes; a keyword is either a 16-bit id or a zero-terminated name,
    // depending on how its table was installed.
    std::string binary;
    // The test below uses this on the last token to find where an input counts as whole.
    bool zeroTerminated = false;  // a binary string
};

template <class T>
std::string Bytes(const T& value)
{
    // Copies the value in the machine's own byte order; the length is passed because the bytes may
    // contain zeros.
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A keyword of a table installed with SetKeywordsEx: a 16-bit id in binary.
SToken K(const char* name, int16_t id) { return {name, Bytes(id)}; }
// A keyword of a table installed with SetKeywords: its name in binary too.
SToken N(const char* name) { return {name, std::string(name) + '\0', true}; }
// The text is not escaped, so it must not contain a quote itself.
SToken S(const char* text) { return {std::string("\"") + text + "\"", std::string(text) + '\0', true}; }
SToken I(int32_t value) { return {std::to_string(value), Bytes(value)}; }
SToken F(float value)
{
    char text[32];
    // %g keeps six significant digits, which is enough for the values used in these inputs, such
    // as 0.25 and 100.
    std::snprintf(text, sizeof text, "%g", double(value));
    return {text, Bytes(value)};
}
// A bool is the character 1 or 0 in both forms.
SToken B(bool value) { return {value ? "1" : "0", value ? "1" : "0"}; }
// A data block: two hexadecimal digits per byte in text, the bytes themselves in binary.
SToken Hex(const std::string& bytes)
{
    std::string text;
    // A signed char of 0x80 or above would be widened to a negative int and print as eight digits
    // instead of two.
    for (const unsigned char byte : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return {text, bytes};
}

using Tokens = std::vector<SToken>;

// Joins token lists in order, so that a record can be set into the middle of a larger input.
Tokens operator+(Tokens a, const Tokens& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Text tokens need a blank between them. Binary tokens follow each other directly, as their size
// or terminating zero tells where they end, and an added byte would shift all that comes after.
std::string Render(const Tokens& tokens, bool binary)
{
    std::string out;
    for (const SToken& token : tokens) {
        if (!binary && !out.empty()) out += ' ';
        out += binary ? token.binary : token.text;
    }
    return out;
}

// A texture description after its TEXTURE keyword (ids of the texture
// table; the value keywords come from tables of their own).
Tokens TextureDescription(const char* file)
{
    // Id 2 stands for FILE_NAME, LINEAR, MODULATE and TEXTURE_N in this one list. In binary just
    // the table installed at that moment tells them apart, so the order of the tokens matters.
    return {K("FILE_NAME", 2),
            S(file),
            K("U_WRAP", 3),
            K("V_CLAMP", 6),
            K("MIN_FILTER", 13),
            K("LINEAR", 2),
            K("ANISO_LEVEL", 15),
            F(0.5f),
            K("TEX_ENV_COLOR", 16),
            F(1),
            F(0.5f),
            F(0.25f),
            F(1),
            K("MODE", 17),
            K("COMBINE", 23),
            K("COMBINE_PARAMS_BEGIN", 24),
            K("COMBINE_RGB", 25),
            K("MODULATE", 2),
            K("SRC0_RGB", 27),
            K("TEXTURE_N", 2),
            I(1),
            K("OP0_RGB", 33),
            K("SRC_ALPHA", 3),
            K("SCALE_RGB", 39),
            F(2),
            K("COMBINE_PARAMS_END", 41),
            K("TEX_GEN_S", 44),
            K("EYE_LINEAR", 48),
            K("TEX_GEN_S_KOEFS", 46),
            F(1),
            F(0),
            F(0),
            F(0),
            K("END_OF_TEXTURE", 50)};
}

// A PARAMETER record after its PARAMETER keyword.
Tokens ParameterRecord(const char* name)
{
    // SIZE 1 with type FLOAT_VEC4 calls for four floats after DATA.
    return {K("NAME", 1),
            S(name),
            K("SEMANTIC", 2),
            K("COLOR", 5),
            K("TYPE", 9),
            K("FLOAT_VEC4", 13),
            K("SIZE", 33),
            I(1),
            K("DATA", 34),
            F(1),
            F(1),
            F(0),
            F(1),
            K("END_OF_PARAMETER", 35)};
}

// Declares the effect glow with its parameter glowColor, then a combination group that uses glow
// with two shader names. MaterialList refers to both names, so they have to stay the same in the
// two lists.
Tokens EffectList()
{
    return Tokens{K("EFFECT_LIST", 1), K("EFFECT", 2),           K("NAME", 3),     S("glow"),
                  K("DYNAMIC", 19),    K("PARAMETERS_BEGIN", 4), K("PARAMETER", 5)} +
           ParameterRecord("glowColor") +
           Tokens{K("END_OF_PARAMETERS", 6),
                  K("EFFECT_DESC_END", 7),
                  K("EFFECT_LIST_END", 8),
                  K("EFFECT_COMBINATIONS", 9),
                  K("EFFECT_GROUP", 20),
                  K("EFFECTS", 11),
                  K("EFFECT", 2),
                  S("glow"),
                  K("EFFECTS_END", 12),
                  K("SHADERS", 13),
                  K("VERTEX_SHADER", 14),
                  S("kt.vert"),
                  K("FRAGMENT_SHADER", 15),
                  S("kt.frag"),
                  K("SHADERS_END", 16),
                  K("EFFECT_GROUP_END", 21),
                  K("EFFECT_COMBINATIONS_END", 18)};
}

// Covers a material with a texture, custom blending, an alpha test and a program. The program
// section names the effect glow, so the reader needs a program manager that has already read
// EffectList. Ids belong to their section: EFFECT is 1 here and 2 in the effect list. The blend
// factor ONE is written with N, so its name stands in the binary form as well.
Tokens MaterialList()
{
    return Tokens{K("MATERIAL", 1), I(0), S("m"), K("DIFFUSE_COLOR", 5), F(1), F(1), F(1), K("TWO_SIDED", 9),
                  K("TEXTURE", 10), I(0)} +
           TextureDescription("kt.tga") +
           Tokens{K("BLENDMODE", 11),
                  K("BM_CUSTOM", 14),
                  K("BLEND_PARAMS_BEGIN", 17),
                  K("BLENDEQUATION", 18),
                  K("FUNC_ADD", 19),
                  K("SRCRGB", 24),
                  N("ONE"),
                  K("BLENDCOLOR", 28),
                  F(1),
                  F(1),
                  F(1),
                  F(1),
                  K("BLEND_PARAMS_END", 29),
                  K("ALPHATEST", 30),
                  I(1),
                  K("ALPHAFUNC", 31),
                  K("GREATER", 38),
                  K("ALPHAREF", 40),
                  F(0.5f),
                  K("PROGRAM", 41),
                  K("EFFECT", 1),
                  S("glow"),
                  K("ENABLED", 6),
                  K("PARAMETERS_BEGIN", 2),
                  K("PARAMETER", 3)} +
           ParameterRecord("glowColor") +
           Tokens{K("END_OF_PARAMETERS", 4), K("END_OF_PROGRAM", 5), K("END_OF_MATERIAL", 3),
                  K("END_OF_MATERIAL_LIST", 2)};
}

// The keywords look like those of MaterialList but come from another table: TEXTURE is 4 here and
// 10 there, U_WRAP is 6 here and 3 in a texture description.
Tokens DummyMaterialList()
{
    return {K("MATERIAL", 1),
            I(0),
            S("d"),
            K("TEXTURE", 4),
            I(0),
            K("FILE_NAME", 5),
            S("kt.tga"),
            K("U_WRAP", 6),
            K("END_OF_TEXTURE", 8),
            K("DIFFUSE_COLOR", 10),
            F(1),
            F(1),
            F(1),
            K("SPECULAR_LEVEL", 13),
            F(0.5f),
            K("END_OF_MATERIAL", 3),
            K("END_OF_MATERIAL_LIST", 2)};
}

Tokens ImageRecord()
{
    // The sizes have to agree with each other: 2 pixels of 32 bits make a row of 8 bytes, and 2
    // rows make the 16 bytes given after IMG_DATA and supplied by Hex.
    return {N("RAW_IMAGE"),
            N("BITS_PER_PIXEL"),
            I(32),
            N("COMPONENTS"),
            I(4),
            N("PACKED"),
            B(false),
            N("COMPRESSED"),
            B(false),
            N("BLOCK_SIZE"),
            I(0),
            N("TEX_INTERNAL_FORMAT"),
            I(0x8058),
            N("WIDTH"),
            I(2),
            N("HEIGHT"),
            I(2),
            N("ALGN_BYTE_WIDTH"),
            I(8),
            N("TEX_FORMAT"),
            I(0x80E1),
            N("TEX_TYPE"),
            I(0x1401),
            N("MIPMAPPED"),
            B(false),
            N("MAX_LEVEL"),
            I(0),
            N("IMG_DATA"),
            I(16),
            Hex(std::string(16, '\x7f')),
            N("IMG_DATA_END"),
            N("RAW_IMAGE_END")};
}

// The script's own keywords are names even in binary, while the two texture descriptions inside
// use 16-bit ids, so the reader has to change tables at each TEXTURE and back after it.
Tokens AnimationScript()
{
    return Tokens{N("TEX_ANIMATION"),      S("s"),       N("LOOP"), I(1),        N("BIND_TO_REAL_TIME"),
                  N("TEX_ANIMATION_DATA"), N("T_FRAME"), F(100),    N("TEXTURE")} +
           TextureDescription("kt.tga") + Tokens{N("FRAME"), N("TEXTURE")} + TextureDescription("kt.tga") +
           Tokens{N("END_OF_TEX_ANIMATION_DATA"), N("END_OF_TEX_ANIMATION")};
}

Tokens VideoDescription()
{
    // The texture options form a nested block with an end keyword of its own before the end of the
    // whole description.
    return {N("VIDEO_ANIMATION"),
            S("v"),
            N("OGG_FILE"),
            S("kt.ogv"),
            N("AUDIO_GAIN_RATIO"),
            F(0.5f),
            N("LOOP"),
            I(1),
            N("BUFFER"),
            N("TEXTURE_OPTIONS"),
            N("WIDTH"),
            I(16),
            N("HEIGHT"),
            I(16),
            N("FORMAT"),
            N("RGB8"),
            N("SHARED_TEXTURE"),
            S("kt_video"),
            N("END_OF_TEXTURE_OPTIONS"),
            N("END_OF_VIDEO_ANIMATION")};
}

// The configuration language reads its keywords as strings.
Tokens ConfigurationText()
{
    // Goes through the value kinds: an int, a keyed entry, an array of two floats led by its
    // count, and a struct holding a string and a bool. The struct's name is repeated after
    // END_OF_STRUCT, so this input ends in a string and not in a keyword.
    return {N("KEY"), S("k"), N("INT"),    I(5),    N("GKEY"),          I(3),     S("g"), N("AFLOAT"), I(2),
            F(1),     F(2),   N("STRUCT"), S("c"),  N("LOAD_ANYWAY"),   N("KEY"), S("s"), N("STRING"), S("text"),
            N("KEY"), S("b"), N("BOOL"),   B(true), N("END_OF_STRUCT"), S("c")};
}

// The configuration language has no end mark at its top level: a cut file
// reads as far as it goes, and its result is that of the last item read.
constexpr int kAnyResult = 1;

struct SReaderCase {
    // Chooses the reader in Read as well as labelling the trace, so it must match one of the names
    // compared there.
    const char* name;
    Tokens tokens;
    int truncated;  // the result for every prefix, or kAnyResult
};

// Holds what the readers share: a GL context, a folder with one image, and the texture and
// animation managers. These live through the whole test, while the reader objects are made anew
// for each prefix.
class KeywordTruncationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked before tm.Init, so that without a context the test ends here with the video
        // error as its message.
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        tm.Init(nullptr, 4);
        // Writes the image that the texture descriptions name. SetUp writes no kt.ogv, kt.vert or
        // kt.frag, and the inputs naming those must still read with result 0.
        ASSERT_TRUE(files.WriteTga("kt.tga", 10, 20, 30));
    }

    // The reader of `name` over `stream`, each time on fresh objects.
    int Read(const std::string& name, jrx::CLoadStream& stream)
    {
        // Fresh objects keep what a cut input left behind from changing the result of the next
        // prefix.
        if (name == "texture description") {
            jrx::STexDesc desc(&tm);
            return desc.Read(stream, 4);
        }
        if (name == "image record") {
            jrx::RawImageBase image;
            return image.Read(stream);
        }
        if (name == "effect list") {
            jrx::CProgramManager programs;
            return programs.ReadEffectList(stream);
        }
        if (name == "material list") {
            jrx::CProgramManager programs;
            // The effects come from text even when the material list under test is binary; they
            // are preparation and always complete.
            const std::string effectList = Render(EffectList(), false);
            std::unique_ptr<jrx::CLoadStream> effects(jrx::CLoadStream::CreateLoadStream(effectList.c_str(), 0));
            // Checked on its own, so that a failure in the preparation is not taken for a failure
            // of the material reader.
            EXPECT_EQ(programs.ReadEffectList(*effects), 0);
            // Declared after programs, which it points to, and therefore destroyed before it.
            jrx::CMaterialManager materials(&animations, &programs);
            return materials.ReadMaterialList(stream);
        }
        if (name == "dummy material list") {
            jrx::CDummyMaterialManager materials(&tm);
            return materials.ReadMaterialList(stream);
        }
        if (name == "animation script") {
            jrx::TexAnimScript script(&animations);
            return script.ReadScript(stream);
        }
        if (name == "video description") {
            jrx::TexAnimVideoOgg video(&animations, animations.GetVideoSources());
            return video.ReadFile(stream);
        }
        // Any name not matched above ends up here, so a misspelt case name would run the
        // configuration reader without notice.
        ConfigFile config;
        return config.Read(stream, 0);
    }

    // Members are built in this order and destroyed in reverse: the context exists before the
    // texture manager and outlives it, and animations can take the address of tm.
    plat::HiddenGLContext gl{16, 16};
    render_test::FolderFixture files;
    jrx::CTextureManager tm{false, false, 1};
    jrx::TexAnimManager animations{&tm};
};

}  // namespace

// Each input is cut at every byte, so cuts fall inside keywords, numbers and strings as well as
// between tokens. A cut in a number may still leave a number, such as 1 out of 16, and then it is
// the missing end keyword that must make the reader fail. A reader that waited for its end keyword
// without noticing the end of the data would hang here.
TEST_F(KeywordTruncationTest, EveryReaderEndsOnEveryPrefixOfItsInput)
{
    const SReaderCase cases[] = {
        {"texture description", TextureDescription("kt.tga"), -1},
        {"image record", ImageRecord(), -1},
        {"effect list", EffectList(), -1},
        {"material list", MaterialList(), -1},
        {"dummy material list", DummyMaterialList(), -1},
        {"animation script", AnimationScript(), -1},
        {"video description", VideoDescription(), -1},
        {"configuration", ConfigurationText(), kAnyResult},
    };
    for (const SReaderCase& c : cases) {
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (binary ? " (binary)" : " (text)"));
            const std::string input = Render(c.tokens, binary);
            // A last string that runs to the end of the data reads whole even
            // without its terminating zero.
            const size_t whole = binary && c.tokens.back().zeroTerminated ? input.size() - 1 : input.size();
            // Both ends are included: length 0 gives an empty stream and input.size() the complete
            // input.
            for (size_t length = 0; length <= input.size(); ++length) {
                // Declared before the stream, so the bytes outlive the stream that was created
                // over them.
                const std::string prefix = input.substr(0, length);
                std::unique_ptr<jrx::CLoadStream> stream;
                // Binary data contains zeros, so its size is passed along; the text stream gets
                // length 0 and a zero-terminated string.
                if (binary)
                    stream = std::make_unique<jrx::CBinLoadStream>(prefix.data(), prefix.size());
                else
                    stream.reset(jrx::CLoadStream::CreateLoadStream(prefix.c_str(), 0));
                ASSERT_NE(stream, nullptr);
                const int result = Read(c.name, *stream);
                if (length >= whole) {
                    // Reached twice for a binary input that ends in a terminated string, once
                    // without the last zero and once with it.
                    EXPECT_EQ(result, 0) << "the whole input";
                } else if (c.truncated != kAnyResult) {
                    // ASSERT ends the test at the first wrong prefix, so one faulty reader does
                    // not report thousands of lengths. For the configuration the result of a cut
                    // input is not compared; it is enough that the reader returns.
                    ASSERT_EQ(result, c.truncated) << "cut after " << length << " of " << input.size() << " bytes";
                }
            }
        }
    }
}
