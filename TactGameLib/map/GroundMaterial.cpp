/*
 * Turns a floor material's name, and for blended floors the vertex weights, into the 16-bit word
 * stored with a field cell. MaterialWord joins the pieces: a plain name goes through
 * MaterialSurfaceFlags and CodeFromFlags, a blended one through BlendPick over codes the caller
 * passes in. BlendCodesOfName yields such codes from a name. The functions keep no state between
 * calls, and code 0 stands for no match throughout.
 */
#include "TactGameLib/map/GroundMaterial.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "tvk/strings/TextOps.h"

namespace groundmat {

namespace {

// The surface words of codes 1..12, matched against the part of a name
// after its last "_".
constexpr std::string_view kSurfaceWords[kLastCode] = {"metal", "concrete", "bio",  "plastic", "porcelan", "glass",
                                                       "rock",  "ice",      "wire", "moss",    "sand",     "water"};

// The substring words of codes 1..12, in test order within a code.
const std::initializer_list<std::string_view> kNameWords[kLastCode] = {{"metal"},
                                                                       {"concrete"},
                                                                       {"bio"},
                                                                       {"plastic"},
                                                                       {"porcelan"},
                                                                       {"glass"},
                                                                       {"rock", "kameni", "skala"},
                                                                       {"ice"},
                                                                       {"wire"},
                                                                       {"moss", "ostatni"},
                                                                       {"sand", "pisek", "all"},
                                                                       {"water"}};

constexpr float kBlendThreshold = 0.5f;

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (tvk::ToLowerAscii(a[i]) != tvk::ToLowerAscii(b[i])) return false;
    return true;
}

// `name` must not be null, since a string_view cannot be built from a null pointer; both callers
// test it first.
bool HasPrefixIgnoringCase(const char* name, std::string_view prefix)
{
    const std::string_view text(name);
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

int MaterialSurfaceFlags(const char* name)
{
    if (!name) return 0;
    int flags = 0;
    const std::string_view text(name);
    const size_t underscore = text.rfind('_');
    if (underscore != std::string_view::npos) {
        const std::string_view word = text.substr(underscore + 1);
        // "floor_rock" matches index 6 and gives 0x20 << 6 = 0x800, which CodeFromFlags turns back
        // into code 7.
        for (int i = 0; i < kLastCode; ++i)
            if (EqualsIgnoringCase(word, kSurfaceWords[i])) flags = kFirstSurfaceFlag << i;
    }
    // One test covers both prefixes, so the flag is added at most once; its bit lies below the
    // surface flags, so the sum cannot carry into them.
    if (HasPrefixIgnoringCase(name, "passableground") || IsStairsName(name)) flags += kPassableSurfaceFlag;
    return flags;
}

bool CodeFromFlags(uint16_t& word, int flags)
{
    // Clearing the old code before the loop is what leaves code 0 when no flag matches.
    word &= kStairsMark;
    for (int i = 0; i < kLastCode; ++i) {
        if (flags & (kFirstSurfaceFlag << i)) {
            word |= uint16_t(i + 1);
            return true;
        }
    }
    return false;
}

int CodeFromNameWords(const char* name)
{
    if (!name) return 0;
    std::string lower(name);
    for (char& c : lower) c = char(tvk::ToLowerAscii(c));
    // Code order decides, not position in the name: "wall_ice" gives 8 for "ice", although "all"
    // (11) occurs earlier.
    for (int i = 0; i < kLastCode; ++i)
        for (const std::string_view word : kNameWords[i])
            if (lower.find(word) != std::string::npos) return i + 1;
    return 0;
}

int BlendPick(std::span<const int> codes, std::span<const BlendWeights> vertices)
{
    if (codes.size() < 3 || vertices.empty()) return 0;
    float sum0 = 0.0f, sum1 = 0.0f;
    bool anyWeights = false;
    for (const BlendWeights weights : vertices) {
        if (!weights) continue;
        anyWeights = true;
        sum0 += weights[0];
        sum1 += weights[1];
    }
    if (!anyWeights) return 0;
    // Vertices without weights still count in the divisor: w0 of 0.9 on two of four vertices gives
    // 0.45, so the first code is not picked.
    const float count = float(vertices.size());
    if (sum0 / count > kBlendThreshold) return codes[0];
    if (sum1 / count > kBlendThreshold) return codes[1];
    return codes[2];
}

bool BlendCodesOfName(const char* name, int (&codes)[3])
{
    if (!name) return false;
    std::string_view rest(name);
    std::string parts[3];
    for (int i = 0; i < 3; ++i) {
        const size_t underscore = rest.find('_');
        if (underscore == std::string_view::npos && i < 2) return false;
        // Without a further "_" the third part takes the whole rest; otherwise anything after it
        // is dropped, so "rock_sand_moss_01" gives 7, 11, 10.
        parts[i] = std::string(rest.substr(0, underscore));
        rest = underscore == std::string_view::npos ? std::string_view() : rest.substr(underscore + 1);
    }
    // Codes are written only once all three parts exist, which keeps them untouched on failure. An
    // empty part gives 0.
    for (int i = 0; i < 3; ++i) codes[i] = CodeFromNameWords(parts[i].c_str());
    return true;
}

bool IsStairsName(const char* name) { return name && HasPrefixIgnoringCase(name, "stairs"); }

uint16_t MaterialWord(const char* name, bool blended, std::span<const int> blendCodes,
                      std::span<const BlendWeights> vertices)
{
    // The mark goes in first because both branches preserve it: "stairs_metal" ends as 0x8001.
    uint16_t word = IsStairsName(name) ? kStairsMark : 0;
    if (blended)
        word |= uint16_t(BlendPick(blendCodes, vertices));
    else
        CodeFromFlags(word, MaterialSurfaceFlags(name));
    return word;
}

}  // namespace groundmat
