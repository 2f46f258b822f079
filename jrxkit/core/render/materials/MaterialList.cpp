// The MATERIAL list format of the material manager.
#include <algorithm>
#include <iterator>
#include <map>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/EffectFormat.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// Each id is the one-based position of its word in kMaterialKeywordNames, which leaves 0 free for
// no keyword. A new keyword has to be inserted at the same place in both lists, or all later ids
// shift against their words.
enum EMaterialKeyword {
    kMaterial = 1,
    kEndOfMaterialList,
    kEndOfMaterial,
    kAmbientColor,
    kDiffuseColor,
    kSpecularColor,
    kSelfIllumColor,
    kSpecularLevel,
    kTwoSided,
    kTexture,
    kBlendMode,
    kBmNone,
    kBmDefault,
    kBmCustom,
    kBmScreen,
    kBmMultiply,
    kBlendParamsBegin,
    kBlendEquation,
    kFuncAdd,
    kFuncSubtract,
    kFuncReverseSubtract,
    kMin,
    kMax,
    kSrcRgb,
    kDstRgb,
    kSrcAlpha,
    kDstAlpha,
    kBlendColor,
    kBlendParamsEnd,
    kAlphaTest,
    kAlphaFunc,
    kNever,
    kAlways,
    kLess,
    kLequal,
    kEqual,
    kGequal,
    kGreater,
    kNotequal,
    kAlphaRef,
    kProgram,
    kFixedPass,
    kStartsAt,
    kRequiresColor,
    kRequiredTexcoords,
    kLightmap,
};

// Entry n belongs to id n + 1: "TEXTURE" is at index 9 and kTexture is 10.
const char* const kMaterialKeywordNames[] = {
    "MATERIAL",
    "END_OF_MATERIAL_LIST",
    "END_OF_MATERIAL",
    "AMBIENT_COLOR",
    "DIFFUSE_COLOR",
    "SPECULAR_COLOR",
    "SELF_ILLUM_COLOR",
    "SPECULAR_LEVEL",
    "TWO_SIDED",
    "TEXTURE",
    "BLENDMODE",
    "BM_NONE",
    "BM_DEFAULT",
    "BM_CUSTOM",
    "BM_SCREEN",
    "BM_MULTIPLY",
    "BLEND_PARAMS_BEGIN",
    "BLENDEQUATION",
    "FUNC_ADD",
    "FUNC_SUBTRACT",
    "FUNC_REVERSE_SUBTRACT",
    "MIN",
    "MAX",
    "SRCRGB",
    "DSTRGB",
    "SRCALPHA",
    "DSTALPHA",
    "BLENDCOLOR",
    "BLEND_PARAMS_END",
    "ALPHATEST",
    "ALPHAFUNC",
    "NEVER",
    "ALWAYS",
    "LESS",
    "LEQUAL",
    "EQUAL",
    "GEQUAL",
    "GREATER",
    "NOTEQUAL",
    "ALPHAREF",
    "PROGRAM",
    "FIXED_PASS",
    "STARTS_AT",
    "REQUIRES_COLOR",
    "REQUIRED_TEXCOORDS",
    "LIGHTMAP",
};
// Keyword ids have meaning only relative to the table installed in the stream. Code that installs
// another table, or calls something that may, puts this one back before the next material keyword.
SKeywordTable gMaterialKeywords(kMaterialKeywordNames);

const char* const kFactorNames[] = {
    "ZERO",
    "ONE",
    "SRC_COLOR",
    "ONE_MINUS_SRC_COLOR",
    "DST_COLOR",
    "ONE_MINUS_DST_COLOR",
    "SRC_ALPHA",
    "ONE_MINUS_SRC_ALPHA",
    "DST_ALPHA",
    "ONE_MINUS_DST_ALPHA",
    "CONSTANT_COLOR",
    "ONE_MINUS_CONSTANT_COLOR",
    "CONSTANT_ALPHA",
    "ONE_MINUS_CONSTANT_ALPHA",
    "SRC_ALPHA_SATURATE",
};
// Runs parallel to kFactorNames: "SRC_ALPHA" is at index 6 and so is 0x302, its OpenGL value.
const int32_t kFactorValues[] = {0,     1,     0x300,  0x301,  0x306,  0x307,  0x302, 0x303,
                                 0x304, 0x305, 0x8001, 0x8002, 0x8003, 0x8004, 0x308};
SKeywordTable gFactors(kFactorNames);
// Compares only the lengths; the matching order has to be kept by hand.
static_assert(std::size(kFactorValues) == std::size(kFactorNames));

// Value keywords of the blend mode, the blend equation and the alpha function.
const std::pair<int, int32_t> kBlendModes[] = {
    {kBmNone, 0}, {kBmDefault, 1}, {kBmCustom, 2}, {kBmScreen, 3}, {kBmMultiply, 4}};
const std::pair<int, int32_t> kEquations[] = {
    {kFuncAdd, 0x8006}, {kFuncSubtract, 0x800A}, {kFuncReverseSubtract, 0x800B}, {kMin, 0x8007}, {kMax, 0x8008}};
// The numbers are the OpenGL comparison constants in decimal: the description's default 0x204 is
// 516 and so maps to GREATER.
const std::pair<int, int32_t> kAlphaFuncs[] = {{kNever, 512}, {kAlways, 519}, {kLess, 513},    {kLequal, 515},
                                               {kEqual, 514}, {kGequal, 518}, {kGreater, 516}, {kNotequal, 517}};

template <size_t N>
void MapKeyword(int keyword, const std::pair<int, int32_t> (&table)[N], int32_t& field)
{
    // A keyword missing from the table leaves the field as it was, so the default survives an
    // unknown word.
    for (const auto& [k, v] : table)
        if (k == keyword) field = v;
}

template <size_t N>
int KeywordOf(int32_t value, const std::pair<int, int32_t> (&table)[N])
{
    for (const auto& [k, v] : table)
        if (v == value) return k;
    // Real ids start at 1, so callers can test the result directly and write no value word for 0.
    return 0;
}

// Factor words live in their own table, which is installed for just one keyword. Keyword 7 selects
// kFactorValues[6], 0x302; an id out of range keeps the field, and the material table returns in
// either case.
void ReadFactor(CLoadStream& s, int32_t& field)
{
    gFactors.Install(s);
    const int id = s.ReadKeyword();
    if (id >= 1 && id <= int(std::size(kFactorValues))) field = kFactorValues[id - 1];
    gMaterialKeywords.InstallEx(s);
}

void WriteFactorLine(CSaveStream& s, int keyword, int32_t value)
{
    // Written before the table changes, because this id belongs to the material table. The factor
    // id is the array index plus one, the reverse of ReadFactor.
    s.WriteKeyword(keyword);
    const int32_t* found = std::find(std::begin(kFactorValues), std::end(kFactorValues), value);
    if (found != std::end(kFactorValues)) {
        gFactors.Install(s);
        s.WriteKeyword(int(found - kFactorValues) + 1);
        gMaterialKeywords.InstallEx(s);
    }
    s.EndLine();
}

// The items between BLEND_PARAMS_BEGIN and BLEND_PARAMS_END; false at the
// end of input.
bool ReadBlendParams(CLoadStream& s, SBlendParams& b)
{
    for (;;) {
        const int id = s.ReadKeyword();
        // Unknown items are skipped below, so without this test truncated input would keep the
        // loop running.
        if (s.EndOfInput(id)) return false;
        switch (id) {
        case kBlendEquation: MapKeyword(s.ReadKeyword(), kEquations, b.equation); break;
        case kSrcRgb: ReadFactor(s, b.sourceRGB); break;
        case kDstRgb: ReadFactor(s, b.destinationRGB); break;
        case kSrcAlpha: ReadFactor(s, b.sourceAlpha); break;
        case kDstAlpha: ReadFactor(s, b.destinationAlpha); break;
        case kBlendColor:
            if (s.ReadFloats(b.colour, 4) != 4) return false;
            break;
        case kBlendParamsEnd: return true;
        // Tolerates unknown items, whereas ReadMaterial rejects them.
        default: break;
        }
    }
}

}  // namespace

// Reads the items of one material up to END_OF_MATERIAL; 0 or -1.
int CMaterialManager::ReadMaterial(CLoadStream& s, CMaterialDesc& d)
{
    CTextureManager* tm = GetTextureManager();
    const int maxAnisotropy = tm ? tm->GetMaxAnisotropy() : 1;
    // The colour items are still parsed so that the stream moves past their three numbers, but the
    // description keeps none of them.
    float ignored[3];
    for (;;) {
        const int id = s.ReadKeyword();
        // Each case has to consume exactly the operands of its item; a leftover operand would be
        // read as the next keyword and fail the material.
        switch (id) {
        case kAmbientColor:
        case kDiffuseColor:
        case kSpecularColor:
        case kSelfIllumColor:
            if (s.ReadFloats(ignored, 3) != 3) return -1;
            break;
        case kSpecularLevel: s.ReadFloat(); break;
        case kTwoSided: d.twoSided = 1; break;
        case kTexture: {
            // A file only ever names the 16 slots a material has.
            const int slot = s.ReadInt();
            // Texture does not check its index, so the slot is tested first. The count is tested
            // as well because a file may repeat a slot, which would otherwise raise textureCount
            // past 16.
            if (slot < 0 || slot >= CMaterialDesc::kMaxTextures || d.textureCount >= CMaterialDesc::kMaxTextures)
                return -1;
            const int read = d.Texture(slot).Read(s, maxAnisotropy);
            // Reinstalled before the result is examined, so the stream has the material table on
            // failure too.
            gMaterialKeywords.InstallEx(s);
            if (read != 0) return -1;
            ++d.textureCount;
            break;
        }
        case kBlendMode: MapKeyword(s.ReadKeyword(), kBlendModes, d.blendMode); break;
        case kBlendParamsBegin: {
            // Filled separately and moved in only when complete, so a failed block leaves
            // d.blendParams as it was.
            auto b = std::make_unique<SBlendParams>();
            if (!ReadBlendParams(s, *b)) return -1;
            d.blendParams = std::move(b);
            break;
        }
        case kAlphaTest: d.alphaTest = s.ReadInt() != 0; break;
        case kAlphaFunc: MapKeyword(s.ReadKeyword(), kAlphaFuncs, d.alphaFunction); break;
        case kAlphaRef: d.alphaReference = s.ReadFloat(); break;
        case kProgram: {
            // Without a program manager a PROGRAM item cannot be resolved and fails the whole
            // material.
            const int read =
                programs ? ReadEffectBlock(s, *programs, d.values, d.enabledEffects, d.disabledEffects) : -1;
            gMaterialKeywords.InstallEx(s);
            if (read != 0) return -1;
            break;
        }
        // The three operands are read and dropped; nothing of this item reaches the description.
        case kFixedPass:
            s.ReadInt();
            s.ReadKeyword();
            s.ReadInt();
            break;
        case kRequiresColor: d.flags |= 8u; break;
        case kRequiredTexcoords: {
            const int n = s.ReadInt();
            // The count comes from the file, so it is bounded before it sizes the vector: 17 or -1
            // fails, while 0 gives an empty list.
            if (n < 0 || n > CMaterialDesc::kMaxTextures) return -1;
            d.texCoordSets.assign(size_t(n), 0);
            if (s.ReadInts(d.texCoordSets.data(), n) != n) return -1;
            break;
        }
        case kLightmap: d.lightMapSet = s.ReadInt(); break;
        case kEndOfMaterial: return 0;
        default: return -1;
        }
    }
}

// Fills loadedList with one id per material in file order. On failure the ids registered up to
// that point stay in the list.
int CMaterialManager::ReadMaterialList(CLoadStream& s)
{
    gMaterialKeywords.InstallEx(s);
    CMaterialDesc d(GetTextureManager(), programs);
    loadedList.clear();
    int id;
    while ((id = s.ReadKeyword()) == kMaterial) {
        // One description serves every material, so without this reset a material would inherit
        // textures, effects and values from the one before.
        d.Reset(GetTextureManager());
        // The number in the file is discarded; the position in loadedList takes its place.
        s.ReadInt();
        const char* name = s.ReadString();
        if (!name) return -1;
        d.name = name;
        if (ReadMaterial(s, d) != 0) return -1;
        // A material with exactly one texture and no enabled effect gets the "general" effect,
        // provided the program manager knows it. AddEffect also takes that id out of the disabled
        // list.
        if (d.textureCount == 1 && d.enabledEffects.empty() && programs) {
            const int general = programs->GetEffectId("general");
            if (general >= 0) d.AddEffect(general, false);
        }
        loadedList.push_back(AddMaterial(d));
    }
    // The loop ends at the first word other than MATERIAL, and only the list's end word counts as
    // success.
    return id == kEndOfMaterialList ? 0 : -1;
}

void CMaterialManager::WriteMaterial(CSaveStream& s, const SMatRecord& r, int number)
{
    CTextureManager* tm = GetTextureManager();
    const int maxAnisotropy = tm ? tm->GetMaxAnisotropy() : 1;
    s.WriteKeyword(kMaterial);
    s.WriteInt(number);
    s.WriteQuoted(r.name.c_str());
    s.EndLine();
    s.IndentIn();
    if (r.twoSided == 1) s.WriteKeywordLine(kTwoSided);
    if (r.flags & 8u) s.WriteKeywordLine(kRequiresColor);
    if (!r.texCoordSets.empty()) {
        s.WriteKeyword(kRequiredTexcoords);
        s.WriteInt(int(r.texCoordSets.size()));
        s.WriteInts(r.texCoordSets.data(), int(r.texCoordSets.size()));
        s.EndLine();
    }
    if (r.lightMapSet != -1) s.WriteKeywordIntLine(kLightmap, r.lightMapSet);
    for (size_t k = 0; k < r.textures.size(); ++k) {
        s.WriteKeyword(kTexture);
        // The position k becomes the slot number, so a written list uses slots 0 upwards without
        // gaps.
        r.textures[k]->GetDesc().Write(s, int(k), maxAnisotropy);
        gMaterialKeywords.InstallEx(s);
    }
    s.WriteKeyword(kBlendMode);
    if (const int keyword = KeywordOf(r.blendMode, kBlendModes)) s.WriteKeyword(keyword);
    s.EndLine();
    if (r.blendMode == 2) {
        // Custom blending without stored parameters still writes a full block, using the defaults
        // of SBlendParams.
        const SBlendParams b = r.blendParams ? *r.blendParams : SBlendParams{};
        s.WriteKeywordLine(kBlendParamsBegin);
        s.IndentIn();
        s.WriteKeyword(kBlendEquation);
        if (const int keyword = KeywordOf(b.equation, kEquations)) s.WriteKeyword(keyword);
        s.EndLine();
        WriteFactorLine(s, kSrcRgb, b.sourceRGB);
        WriteFactorLine(s, kDstRgb, b.destinationRGB);
        WriteFactorLine(s, kSrcAlpha, b.sourceAlpha);
        WriteFactorLine(s, kDstAlpha, b.destinationAlpha);
        s.WriteKeyword(kBlendColor);
        s.WriteFloats(b.colour, 4);
        s.IndentOut();
        s.WriteKeywordLine(kBlendParamsEnd);
    }
    s.WriteKeywordIntLine(kAlphaTest, r.alphaTest ? 1 : 0);
    // Function and reference are left out when the test is off, so reading the list back gives the
    // reset values 0x204 and 0.5 whatever the record held.
    if (r.alphaTest) {
        s.WriteKeyword(kAlphaFunc);
        if (const int keyword = KeywordOf(r.alphaFunction, kAlphaFuncs)) s.WriteKeyword(keyword);
        s.EndLine();
        s.WriteKeywordFloatLine(kAlphaRef, r.alphaReference);
    }
    if (r.programId >= 0 && programs) {
        s.WriteKeywordLine(kProgram);
        WriteEffectBlock(*programs, s, r.entries, r.textures, maxAnisotropy);
        gMaterialKeywords.InstallEx(s);
    }
    s.IndentOut();
    s.WriteKeywordLine(kEndOfMaterial);
}

// Replaces each entry of ids with its number in the written list, or -1 for id 0 and unknown ids.
// With records 7 and 9, {7, 0, 9, 7} becomes {0, -1, 1, 0} and two materials are written.
int CMaterialManager::WriteMaterialList(CSaveStream& s, std::vector<int32_t>& ids)
{
    gMaterialKeywords.InstallEx(s);
    std::map<int32_t, int32_t> numbers;
    std::vector<int32_t> listed;
    for (int32_t& id : ids) {
        if (id == 0 || !Record(id)) {
            id = -1;
            continue;
        }
        // emplace keeps an existing number, so a repeated id reuses it. For a new id the size of
        // listed before push_back is the index it is about to get.
        const auto [it, added] = numbers.emplace(id, int32_t(listed.size()));
        if (added) listed.push_back(id);
        id = it->second;
    }
    s.IndentIn();
    // Materials are written in number order, so after ReadMaterialList a number n from ids is also
    // the index into loadedList.
    for (size_t n = 0; n < listed.size(); ++n) WriteMaterial(s, *Record(listed[n]), int(n));
    s.IndentOut();
    s.WriteKeywordLine(kEndOfMaterialList);
    return 0;
}

}  // namespace jrx
