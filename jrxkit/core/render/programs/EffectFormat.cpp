/*
 * Reads and writes the text form of shader parameters and of a material's effect block.
 * ReadParameterRecord parses one record into a declaration, ReadParameterList repeats it for any
 * format that supplies its own keywords, and ReadEffectBlock turns the results into material
 * values and lists of effect ids. The write functions produce the same layout from effect entries.
 * Records and blocks use different keyword tables on the same stream, so whoever calls a record
 * function has to install its own table again before the next keyword.
 */
#include "jrxkit/core/render/programs/EffectFormat.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "jrxkit/core/render/textures/TexAnimBasic.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

constexpr uint32_t kMaxElements = 65536;

// The ids start at 1 and follow the order of kParamNames, so a new word belongs at the same place
// in both. The type words must stay together from pkFirstType to pkLastType and in the order of
// EParamType, because types are converted by subtraction.
enum EParamKeyword {
    pkName = 1,
    pkSemantic,
    pkValue,
    pkTime,
    pkColor,
    pkTangent,
    pkBinormal,
    pkGeneric,
    pkType,
    pkFirstType = 10,
    pkLastType = 32,
    pkSize = 33,
    pkData,
    pkEnd,
    pkGLColor,
    pkGameTime,
};

const char* const kParamNames[] = {
    "NAME",
    "SEMANTIC",
    "VALUE",
    "TIME",
    "COLOR",
    "VERT_ATTRIB_TANGENT",
    "VERT_ATTRIB_BINORMAL",
    "VERT_ATTRIB_GENERIC",
    "TYPE",
    "FLOAT",
    "FLOAT_VEC2",
    "FLOAT_VEC3",
    "FLOAT_VEC4",
    "INT",
    "INT_VEC2",
    "INT_VEC3",
    "INT_VEC4",
    "BOOL",
    "BOOL_VEC2",
    "BOOL_VEC3",
    "BOOL_VEC4",
    "FLOAT_MAT2",
    "FLOAT_MAT3",
    "FLOAT_MAT4",
    "SAMPLER_1D",
    "SAMPLER_2D",
    "SAMPLER_3D",
    "SAMPLER_CUBE",
    "SAMPLER_1D_SHADOW",
    "SAMPLER_2D_SHADOW",
    "SAMPLER_2D_RECT",
    "SAMPLER_2D_RECT_SHADOW",
    "SIZE",
    "DATA",
    "END_OF_PARAMETER",
    "GL_COLOR",
    "GAME_TIME",
};
SKeywordTable gParams(kParamNames);

enum EBlockKeyword {
    bkEffect = 1,
    bkParametersBegin,
    bkParameter,
    bkEndOfParameters,
    bkEndOfProgram,
    bkEnabled,
    bkDisabled
};
// Same order as EBlockKeyword, whose first id is 1.
const char* const kBlockNames[] = {"EFFECT",         "PARAMETERS_BEGIN", "PARAMETER", "END_OF_PARAMETERS",
                                   "END_OF_PROGRAM", "ENABLED",          "DISABLED"};
SKeywordTable gBlocks(kBlockNames);
const SParameterListKeywords kBlockParameters = {bkParameter, bkEndOfParameters,
                                                 [](CLoadStream& s) { gBlocks.InstallEx(s); }};

int SemanticOf(int keyword)
{
    switch (keyword) {
    case pkTime: return psTime;
    case pkGameTime: return psGameTime;
    case pkColor: return psColor;
    case pkValue: return psValue;
    case pkGLColor: return psGLColor;
    case pkTangent: return psVertAttribTangent;
    case pkBinormal: return psVertAttribBinormal;
    case pkGeneric: return psVertAttribGeneric;
    default: return -1;
    }
}

// Inverse of SemanticOf. Number 4 is no semantic and has 0 in the table, which callers take as no
// keyword to write.
int SemanticKeyword(int semantic)
{
    static const int keywords[9] = {pkTime,    pkGameTime, pkColor,    pkValue,  0,
                                    pkGLColor, pkTangent,  pkBinormal, pkGeneric};
    return semantic >= 0 && semantic <= 8 ? keywords[semantic] : 0;
}

}  // namespace

int ReadParameterRecord(CLoadStream& s, SParameterDecl& d)
{
    gParams.InstallEx(s);
    d = SParameterDecl{};
    for (;;) {
        const int id = s.ReadKeyword();
        if (s.EndOfInput(id)) return -1;
        if (id == pkName) {
            const char* name = s.ReadString();
            if (!name) return -1;
            d.name = name;
        } else if (id == pkSemantic) {
            const int semantic = SemanticOf(s.ReadKeyword());
            // An unknown word leaves the semantic as it was instead of failing the record.
            if (semantic >= 0) d.semantic = semantic;
        } else if (id == pkType) {
            const int type = s.ReadKeyword();
            // Maps keyword ids 10..32 to types 1..23: FLOAT_VEC4 is keyword 13 and gives 13 - 10 +
            // 1 = 4.
            if (type >= pkFirstType && type <= pkLastType) d.type = type - pkFirstType + 1;
        } else if (id == pkSize) {
            const int count = s.ReadInt();
            // Negative sizes become 0. The upper limit keeps the number count below within int:
            // 65536 elements of 16 components are 1048576 numbers.
            d.count = count > 0 ? std::min(uint32_t(count), kMaxElements) : 0;
        } else if (id == pkData && d.type != 0) {
            // DATA before TYPE reads nothing; its numbers are then skipped as
            // tokens that are no keywords.
            const int n = int(d.count) * ParamComponents(d.type);
            // Uses the count and type read so far, so SIZE and TYPE have to stand before DATA in
            // the record.
            d.value.assign(size_t(n) * 4, 0);
            if (ParamIsFloat(d.type)) {
                if (s.ReadFloats(reinterpret_cast<float*>(d.value.data()), n) != n) return -1;
            } else if (s.ReadInts(reinterpret_cast<int*>(d.value.data()), n) != n) {
                return -1;
            }
        } else if (id == pkEnd) {
            // Attributes are kept as single floats whatever type was declared. A FLOAT_VEC4 of
            // size 1 becomes FLOAT with count 1, and its 16 bytes of data are cut to 4.
            if (d.semantic >= psVertAttribTangent && d.semantic <= psVertAttribGeneric) {
                d.type = ptFloat;
                d.count = std::min(d.count, 4u);
                d.value.resize(std::min(d.value.size(), size_t(d.count) * 4));
            }
            return 0;
        }
    }
}

int ReadParameterList(CLoadStream& s, const SParameterListKeywords& keywords,
                      const std::function<void(SParameterDecl&&)>& take)
{
    for (;;) {
        const int item = s.ReadKeyword();
        if (s.EndOfInput(item)) return -1;
        if (item == keywords.end) return 0;
        if (item != keywords.parameter) continue;
        SParameterDecl d;
        const int read = ReadParameterRecord(s, d);
        // Runs even after a failed record, so the stream is back on the caller's table before this
        // function returns or take is called.
        keywords.install(s);
        if (read != 0) return -1;
        take(std::move(d));
    }
}

// Leaves the parameter table installed on the stream, so a caller with a table of its own installs
// that again afterwards.
void WriteParameterRecord(const SMaterialParam& v, CSaveStream& s, int samplerIndex, const CProgramManager& programs,
                          int maxAnisotropy)
{
    gParams.InstallEx(s);
    s.IndentIn();
    const CProgramManager::SParameter* p = programs.GetParameter(v.parameterIndex);
    s.WriteKeywordQuotedLine(pkName, p ? p->name.c_str() : "");
    s.WriteKeyword(pkSemantic);
    if (const int keyword = SemanticKeyword(v.semantic)) s.WriteKeyword(keyword);
    s.EndLine();
    s.WriteKeyword(pkType);
    if (v.type >= 1 && v.type <= 23) s.WriteKeyword(pkFirstType + v.type - 1);
    s.EndLine();
    s.WriteKeywordIntLine(pkSize, int(v.count));
    s.WriteKeyword(pkData);
    if (v.IsSampler()) {
        s.WriteInt(samplerIndex);
        s.EndLine();
        if (samplerIndex == -1 && v.GetBoundTexture()) {
            v.GetBoundTexture()->GetDesc().Write(s, -1, maxAnisotropy);
            // The texture description may have put its own table on the stream, and
            // END_OF_PARAMETER below needs this one.
            gParams.InstallEx(s);
        }
    } else {
        // Counts single numbers, not elements: two FLOAT_VEC3 take 24 bytes and give 6.
        const int n = int(v.valueSize / 4);
        if (v.value && ParamIsFloat(v.type))
            s.WriteFloats(reinterpret_cast<const float*>(v.value.get()), n);
        else if (v.value)
            s.WriteInts(reinterpret_cast<const int*>(v.value.get()), n);
    }
    s.EndLine();
    s.IndentOut();
    s.WriteKeywordLine(pkEnd);
}

int ReadEffectBlock(CLoadStream& s, const CProgramManager& programs, std::vector<SMaterialParam>& values,
                    std::vector<int32_t>& enabled, std::vector<int32_t>& disabled)
{
    gBlocks.InstallEx(s);
    // Names wait here until END_OF_PROGRAM, so on a failed read the enabled and disabled lists are
    // untouched. Values already appended by then remain.
    std::vector<std::pair<std::string, bool>> names;  // name, disabled
    for (;;) {
        const int id = s.ReadKeyword();
        if (s.EndOfInput(id)) return -1;
        if (id == bkEffect) {
            const char* name = s.ReadString();
            if (!name) return -1;
            std::string effect = name;
            const int state = s.ReadKeyword();
            // The state word is optional. Any other token goes back to be read as the next item,
            // and the effect counts as enabled.
            if (state != bkEnabled && state != bkDisabled) s.UnreadToken();
            names.emplace_back(std::move(effect), state == bkDisabled);
        } else if (id == bkParametersBegin) {
            const int read = ReadParameterList(s, kBlockParameters, [&](SParameterDecl&& d) {
                // Bytes the declaration calls for. With less data, for instance when SIZE came
                // after DATA and is larger, the slot check is skipped and the value is created
                // without a source.
                const size_t needed = size_t(d.count) * size_t(ParamComponents(d.type)) * 4;
                const int32_t* ints = reinterpret_cast<const int32_t*>(d.value.data());
                // Files name textures by their slot only.
                if (ParamIsSampler(d.type) && d.value.size() >= needed &&
                    std::any_of(ints, ints + d.count, [](int32_t slot) { return slot < 0 || slot > 15; }))
                    return;
                values.emplace_back();
                // A parameter that is unknown, or known with another semantic, type or count, gets
                // index -1. The value is still stored, and BuildEffectEntries passes over it.
                values.back().Set(programs.FindParameter(d.name.c_str(), d.semantic, d.type, int(d.count)), d.semantic,
                                  d.type, d.count, d.value.size() >= needed ? d.value.data() : nullptr);
            });
            if (read != 0) return -1;
        } else if (id == bkEndOfProgram) {
            for (const auto& [name, off] : names) {
                const int effect = programs.GetEffectId(name.c_str());
                // Effects that are not registered are dropped without an error.
                if (effect >= 0) (off ? disabled : enabled).push_back(effect);
            }
            // Sorts each whole list, including ids it held before the call, and removes repeats.
            // An effect named both enabled and disabled stays in both.
            for (auto* list : {&enabled, &disabled}) {
                std::sort(list->begin(), list->end());
                list->erase(std::unique(list->begin(), list->end()), list->end());
            }
            return 0;
        }
    }
}

void WriteEffectBlock(const CProgramManager& programs, CSaveStream& s, const std::vector<SEffectEntry>& entries,
                      const std::vector<TexAnimBasic*>& textures, int maxAnisotropy)
{
    gBlocks.InstallEx(s);
    // Gives null for unknown and for dynamic effects. Both loops use it, so an effect without an
    // EFFECT line has no parameters written either.
    auto written = [&](const SEffectEntry& e) {
        const CProgramManager::SEffect* effect = programs.GetEffect(e.effectId);
        return effect && !effect->dynamic ? effect : nullptr;
    };
    for (const SEffectEntry& e : entries) {
        if (const CProgramManager::SEffect* effect = written(e)) {
            s.WriteKeyword(bkEffect);
            s.WriteQuoted(effect->name.c_str());
            s.WriteKeywordLine(e.enabled ? bkEnabled : bkDisabled);
        }
    }
    s.WriteKeywordLine(bkParametersBegin);
    s.IndentIn();
    for (const SEffectEntry& e : entries) {
        if (!written(e)) continue;
        for (const SMaterialParam& v : e.values) {
            if (v.isDefault) continue;
            int samplerIndex = -1;
            if (v.IsSampler() && e.enabled) {
                // Enabled samplers are written as the position of their animation in the list. The
                // null test matters because an unbound sampler would otherwise match an empty
                // place in the list.
                const auto it = std::find(textures.begin(), textures.end(), v.GetBoundTexture());
                samplerIndex = it != textures.end() && v.GetBoundTexture() ? int(it - textures.begin()) : -1;
            } else if (v.IsSampler()) {
                // Disabled effects write the slot index from their bytes.
                samplerIndex = v.GetInt(0);
            }
            s.WriteKeywordLine(bkParameter);
            WriteParameterRecord(v, s, samplerIndex, programs, maxAnisotropy);
            gBlocks.InstallEx(s);
        }
    }
    s.IndentOut();
    s.WriteKeywordLine(bkEndOfParameters);
    s.WriteKeywordLine(bkEndOfProgram);
}

}  // namespace jrx
