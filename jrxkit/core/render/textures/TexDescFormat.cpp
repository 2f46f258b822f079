// The keyword format of texture descriptions.
#include <cmath>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TexDesc.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

enum ETexDescKeyword {
    kRawImage = 1,
    kFileName,
    kUWrap,
    kVWrap,
    kUClamp,
    kVClamp,
    kNearest,
    kLinear,
    kNearestMipmapNearest,
    kLinearMipmapNearest,
    kNearestMipmapLinear,
    kLinearMipmapLinear,
    kMinFilter,
    kMagFilter,
    kAnisoLevel,
    kTexEnvColor,
    kMode,
    kModulate,
    kReplace,
    kDecal,
    kBlend,
    kAdd,
    kCombine,
    kCombineParamsBegin,
    kCombineRgb,
    kCombineAlpha,
    kSrc0Rgb,
    kSrc1Rgb,
    kSrc2Rgb,
    kSrc0Alpha,
    kSrc1Alpha,
    kSrc2Alpha,
    kOp0Rgb,
    kOp1Rgb,
    kOp2Rgb,
    kOp0Alpha,
    kOp1Alpha,
    kOp2Alpha,
    kScaleRgb,
    kScaleAlpha,
    kCombineParamsEnd,
    kMipmapOff,
    kMipmapOn,
    kTexGenS,
    kTexGenT,
    kTexGenSKoefs,
    kTexGenTKoefs,
    kEyeLinear,
    kSphereMap,
    kEndOfTexture,
    kMutable,
    kImmutable,
    kCubeMap,
    kReflectionMap,
    kNormalMap,
    kTexGenR,
    kTexGenRKoefs,
    kTexMatrix,
    kTexGenQ,
    kTexGenQKoefs,
    kObjectLinear,
    kTexFormat,
    kDefault,
    kRgb,
    kRgba,
    kLuminance,
    kAlpha,
    kDontScale,
    kWWrap,
    kWClamp,
};

const char* const kMainNames[] = {
    "RAW_IMAGE",
    "FILE_NAME",
    "U_WRAP",
    "V_WRAP",
    "U_CLAMP",
    "V_CLAMP",
    "NEAREST",
    "LINEAR",
    "NEAREST_MIPMAP_NEAREST",
    "LINEAR_MIPMAP_NEAREST",
    "NEAREST_MIPMAP_LINEAR",
    "LINEAR_MIPMAP_LINEAR",
    "MIN_FILTER",
    "MAG_FILTER",
    "ANISO_LEVEL",
    "TEX_ENV_COLOR",
    "MODE",
    "MODULATE",
    "REPLACE",
    "DECAL",
    "BLEND",
    "ADD",
    "COMBINE",
    "COMBINE_PARAMS_BEGIN",
    "COMBINE_RGB",
    "COMBINE_ALPHA",
    "SRC0_RGB",
    "SRC1_RGB",
    "SRC2_RGB",
    "SRC0_ALPHA",
    "SRC1_ALPHA",
    "SRC2_ALPHA",
    "OP0_RGB",
    "OP1_RGB",
    "OP2_RGB",
    "OP0_ALPHA",
    "OP1_ALPHA",
    "OP2_ALPHA",
    "SCALE_RGB",
    "SCALE_ALPHA",
    "COMBINE_PARAMS_END",
    "MIPMAP_OFF",
    "MIPMAP_ON",
    "TEX_GEN_S",
    "TEX_GEN_T",
    "TEX_GEN_S_KOEFS",
    "TEX_GEN_T_KOEFS",
    "EYE_LINEAR",
    "SPHERE_MAP",
    "END_OF_TEXTURE",
    "MUTABLE",
    "IMMUTABLE",
    "CUBE_MAP",
    "REFLECTION_MAP",
    "NORMAL_MAP",
    "TEX_GEN_R",
    "TEX_GEN_R_KOEFS",
    "TEX_MATRIX",
    "TEX_GEN_Q",
    "TEX_GEN_Q_KOEFS",
    "OBJECT_LINEAR",
    "TEXFORMAT",
    "DEFAULT",
    "RGB",
    "RGBA",
    "LUMINANCE",
    "ALPHA",
    "DONT_SCALE",
    "W_WRAP",
    "W_CLAMP",
};
const char* const kFilterNames[] = {"NEAREST",
                                    "LINEAR",
                                    "NEAREST_MIPMAP_NEAREST",
                                    "LINEAR_MIPMAP_NEAREST",
                                    "NEAREST_MIPMAP_LINEAR",
                                    "LINEAR_MIPMAP_LINEAR"};
const char* const kCombineNames[] = {"REPLACE",     "MODULATE", "ADD",      "ADD_SIGNED",
                                     "INTERPOLATE", "SUBTRACT", "DOT3_RGB", "DOT3_RGBA"};
const int32_t kCombineValues[] = {GL_REPLACE,         GL_MODULATE,     GL_ADD,          GL_ADD_SIGNED_ARB,
                                  GL_INTERPOLATE_ARB, GL_SUBTRACT_ARB, GL_DOT3_RGB_ARB, GL_DOT3_RGBA_ARB};
const char* const kSourceNames[] = {"TEXTURE", "TEXTURE_N", "CONSTANT", "PRIMARY_COLOR", "PREVIOUS"};
const char* const kOperandNames[] = {"SRC_COLOR", "ONE_MINUS_SRC_COLOR", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA"};
const int32_t kOperandValues[] = {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

SKeywordTable<70> gTexDescKeywords(kMainNames);
SKeywordTable<6> gFilters(kFilterNames);
SKeywordTable<8> gCombine(kCombineNames);
SKeywordTable<5> gSources(kSourceNames);
SKeywordTable<4> gOperands(kOperandNames);

constexpr int kMaxTextureUnits = 32;

// A value keyword read through a sub-table; the main table is installed
// again afterwards. Returns the sub-table id, or -1.
template <int N>
int ReadSubKeyword(CLoadStream& s, SKeywordTable<N>& table)
{
    table.InstallEx(s);
    const int id = s.ReadKeyword();
    gTexDescKeywords.InstallEx(s);
    return id;
}

template <int N>
void WriteSubKeyword(CSaveStream& s, SKeywordTable<N>& table, int id)
{
    table.InstallEx(s);
    s.WriteKeyword(id);
    gTexDescKeywords.InstallEx(s);
}

int ReadFilter(CLoadStream& s)
{
    const int id = ReadSubKeyword(s, gFilters);
    return id >= 1 && id <= 6 ? id - 1 : 0;
}

void ReadSource(CLoadStream& s, int32_t& field)
{
    gSources.InstallEx(s);
    const int id = s.ReadKeyword();
    if (id == 1) field = GL_TEXTURE;
    if (id == 2) {
        const int unit = s.ReadInt();
        if (unit >= 0 && unit < kMaxTextureUnits) field = GL_TEXTURE0_ARB + unit;
    }
    if (id == 3) field = GL_CONSTANT_ARB;
    if (id == 4) field = GL_PRIMARY_COLOR_ARB;
    if (id == 5) field = GL_PREVIOUS_ARB;
    gTexDescKeywords.InstallEx(s);
}

template <int N>
void ReadMapped(CLoadStream& s, SKeywordTable<N>& table, const int32_t* values, int32_t& field)
{
    const int id = ReadSubKeyword(s, table);
    if (id >= 1 && id <= N) field = values[id - 1];
}

// The combiner block after "MODE COMBINE"; false at the end of input.
bool ReadCombiner(CLoadStream& s, SCombinerSetup& c)
{
    int32_t* const sources[6] = {&c.source0RGB,   &c.source1RGB,   &c.source2RGB,
                                 &c.source0Alpha, &c.source1Alpha, &c.source2Alpha};
    int32_t* const operands[6] = {&c.operand0RGB,   &c.operand1RGB,   &c.operand2RGB,
                                  &c.operand0Alpha, &c.operand1Alpha, &c.operand2Alpha};
    s.ReadKeyword();  // COMBINE_PARAMS_BEGIN
    for (;;) {
        const int id = s.ReadKeyword();
        if (id == kCombineParamsEnd) return true;
        if (s.EndOfInput(id)) return false;
        if (id == kCombineRgb) ReadMapped(s, gCombine, kCombineValues, c.combineRGB);
        if (id == kCombineAlpha) ReadMapped(s, gCombine, kCombineValues, c.combineAlpha);
        if (id >= kSrc0Rgb && id <= kSrc2Alpha) ReadSource(s, *sources[id - kSrc0Rgb]);
        if (id >= kOp0Rgb && id <= kOp2Alpha) ReadMapped(s, gOperands, kOperandValues, *operands[id - kOp0Rgb]);
        if (id == kScaleRgb) c.scaleRGB = s.ReadFloat();
        if (id == kScaleAlpha) c.scaleAlpha = s.ReadFloat();
    }
}

int TexGenSlot(int id)
{
    switch (id) {
    case kTexGenS:
    case kTexGenSKoefs: return 0;
    case kTexGenT:
    case kTexGenTKoefs: return 1;
    case kTexGenR:
    case kTexGenRKoefs: return 2;
    case kTexGenQ:
    case kTexGenQKoefs: return 3;
    default: return -1;
    }
}

int TexGenModeOf(int id)
{
    switch (id) {
    case kObjectLinear: return 1;
    case kEyeLinear: return 2;
    case kSphereMap: return 3;
    case kReflectionMap: return 4;
    case kNormalMap: return 5;
    default: return -1;
    }
}

int EnvModeOf(int id)
{
    switch (id) {
    case kModulate: return 1;
    case kReplace: return 0;
    case kDecal: return 2;
    case kBlend: return 3;
    case kAdd: return 4;
    case kCombine: return 5;
    default: return -1;
    }
}

int32_t Anisotropy(float level, int maxAnisotropy)
{
    const double value = double(level) * maxAnisotropy + 1.0;
    if (!std::isfinite(value)) return 1;
    return int32_t(std::fmax(-1e9, std::fmin(1e9, value)));
}

}  // namespace

int STexDesc::Read(CLoadStream& s, int maxAnisotropy)
{
    gTexDescKeywords.InstallEx(s);
    for (;;) {
        const int id = s.ReadKeyword();
        const int gen = TexGenSlot(id);
        switch (id) {
        case kRawImage: {
            auto inlineImage = std::make_unique<RawImageBase>();
            const int result = inlineImage->Read(s);
            gTexDescKeywords.InstallEx(s);
            if (result != 0) return -1;
            image = std::move(inlineImage);
            keepMode = kmUntilUpload;
            break;
        }
        case kFileName: {
            const char* text = s.ReadString();
            if (!text) return -1;
            fileName = text;
            break;
        }
        case kUWrap: wrapS = 1; break;
        case kVWrap: wrapT = 1; break;
        case kWWrap: wrapR = 1; break;
        case kUClamp: wrapS = 0; break;
        case kVClamp: wrapT = 0; break;
        case kWClamp: wrapR = 0; break;
        case kMinFilter: minFilter = ReadFilter(s); break;
        case kMagFilter: magFilter = ReadFilter(s); break;
        case kAnisoLevel: anisotropy = Anisotropy(s.ReadFloat(), maxAnisotropy); break;
        case kTexEnvColor:
            if (s.ReadFloats(envColour.data(), 4) != 4) return -1;
            break;
        case kMode: {
            const int mode = EnvModeOf(s.ReadKeyword());
            if (mode < 0) return -1;
            envMode = mode;
            if (mode == 5) {
                auto setup = std::make_unique<SCombinerSetup>();
                if (!ReadCombiner(s, *setup)) return -1;
                combiner = std::move(setup);
            }
            break;
        }
        case kMipmapOff: mipmaps = false; break;
        case kMipmapOn: mipmaps = true; break;
        case kTexGenS:
        case kTexGenT:
        case kTexGenR:
        case kTexGenQ: {
            const int mode = TexGenModeOf(s.ReadKeyword());
            if (mode < 0) return -1;
            texGen[gen] = mode;
            break;
        }
        case kTexGenSKoefs:
        case kTexGenTKoefs:
        case kTexGenRKoefs:
        case kTexGenQKoefs: {
            auto plane = std::make_unique<SPlane>();
            if (s.ReadFloats(plane->data(), 4) != 4) return -1;
            planes[gen] = std::move(plane);
            break;
        }
        case kMutable: keepMode = kmMutable; break;
        case kImmutable: keepMode = kmImmutable; break;
        case kCubeMap: cubeMap = true; break;
        case kTexMatrix: {
            auto matrix = std::make_unique<STexMatrix>();
            if (!s.ReadMatrix(matrix->data())) return -1;
            texMatrix = std::move(matrix);
            break;
        }
        case kTexFormat: {
            const int format = s.ReadKeyword();
            if (format == kDefault) textureFormat = 0;
            if (format == kRgb) textureFormat = 1;
            if (format == kRgba) textureFormat = 2;
            if (format == kAlpha) textureFormat = 3;
            if (format == kLuminance) textureFormat = 4;
            break;
        }
        case kDontScale: dontScale = true; break;
        case kEndOfTexture:
            if (!mipmaps && minFilter >= 2 && minFilter <= 5) minFilter = 1;
            for (int i = 0; i < 4; ++i)
                if (texGen[i] != 1 && texGen[i] != 2) planes[i].reset();
            return 0;
        default: return -1;
        }
    }
}

namespace {

void WriteFilterLine(CSaveStream& s, int keyword, int filter)
{
    s.WriteKeyword(keyword);
    WriteSubKeyword(s, gFilters, filter >= 0 && filter <= 5 ? filter + 1 : 2);
    s.EndLine();
}

void WriteMappedLine(CSaveStream& s, int keyword, const int32_t* values, int count, int32_t value,
                     void (*write)(CSaveStream&, int))
{
    for (int i = 0; i < count; ++i) {
        if (values[i] != value) continue;
        s.WriteKeyword(keyword);
        write(s, i + 1);
        s.EndLine();
        return;
    }
}

void WriteSourceLine(CSaveStream& s, int keyword, int32_t value)
{
    s.WriteKeyword(keyword);
    gSources.InstallEx(s);
    if (value >= GL_TEXTURE0_ARB && value < GL_TEXTURE0_ARB + kMaxTextureUnits) {
        s.WriteKeyword(2);
        s.WriteInt(value - GL_TEXTURE0_ARB);
    } else {
        s.WriteKeyword(value == GL_CONSTANT_ARB        ? 3
                       : value == GL_PRIMARY_COLOR_ARB ? 4
                       : value == GL_PREVIOUS_ARB      ? 5
                                                       : 1);
    }
    gTexDescKeywords.InstallEx(s);
    s.EndLine();
}

void WriteCombiner(CSaveStream& s, const SCombinerSetup& c)
{
    s.WriteKeyword(kMode);
    s.WriteKeywordLine(kCombine);
    s.IndentIn();
    s.WriteKeywordLine(kCombineParamsBegin);
    s.IndentIn();
    auto combine = [](CSaveStream& st, int id) { WriteSubKeyword(st, gCombine, id); };
    auto operand = [](CSaveStream& st, int id) { WriteSubKeyword(st, gOperands, id); };
    WriteMappedLine(s, kCombineRgb, kCombineValues, 8, c.combineRGB, combine);
    WriteMappedLine(s, kCombineAlpha, kCombineValues, 8, c.combineAlpha, combine);
    const int32_t sources[6] = {c.source0RGB,   c.source1RGB,   c.source2RGB,
                                c.source0Alpha, c.source1Alpha, c.source2Alpha};
    for (int i = 0; i < 6; ++i) WriteSourceLine(s, kSrc0Rgb + i, sources[i]);
    const int32_t operands[6] = {c.operand0RGB,   c.operand1RGB,   c.operand2RGB,
                                 c.operand0Alpha, c.operand1Alpha, c.operand2Alpha};
    for (int i = 0; i < 6; ++i) WriteMappedLine(s, kOp0Rgb + i, kOperandValues, 4, operands[i], operand);
    s.WriteKeywordFloatLine(kScaleRgb, c.scaleRGB);
    s.WriteKeywordFloatLine(kScaleAlpha, c.scaleAlpha);
    s.IndentOut();
    s.WriteKeywordLine(kCombineParamsEnd);
    s.IndentOut();
}

}  // namespace

int STexDesc::Write(CSaveStream& s, int slotNumber, int maxAnisotropy) const
{
    gTexDescKeywords.InstallEx(s);
    if (slotNumber != -1) s.WriteIntLine(slotNumber);
    s.IndentIn();
    if (!fileName.empty()) s.WriteKeywordQuotedLine(kFileName, fileName.c_str());
    s.WriteKeyword(wrapS == 1 ? kUWrap : kUClamp);
    s.WriteKeyword(wrapT == 1 ? kVWrap : kVClamp);
    s.WriteKeywordLine(wrapR == 1 ? kWWrap : kWClamp);
    WriteFilterLine(s, kMagFilter, magFilter);
    WriteFilterLine(s, kMinFilter, minFilter);
    s.WriteKeywordFloatLine(kAnisoLevel, float(anisotropy - 1) / float(maxAnisotropy > 0 ? maxAnisotropy : 1));
    if (envColour != std::array<float, 4>{0, 0, 0, 0})
        s.WriteKeywordFloat4Line(kTexEnvColor, envColour[0], envColour[1], envColour[2], envColour[3]);
    s.WriteKeywordLine(mipmaps ? kMipmapOn : kMipmapOff);
    s.WriteKeywordLine(keepMode == kmMutable ? kMutable : kImmutable);
    static const int genKeywords[4] = {kTexGenS, kTexGenT, kTexGenR, kTexGenQ};
    static const int koefKeywords[4] = {kTexGenSKoefs, kTexGenTKoefs, kTexGenRKoefs, kTexGenQKoefs};
    static const int modeKeywords[6] = {0, kObjectLinear, kEyeLinear, kSphereMap, kReflectionMap, kNormalMap};
    for (int i = 0; i < 4; ++i) {
        if (texGen[i] < 1 || texGen[i] > 5) continue;
        s.WriteKeyword(genKeywords[i]);
        s.WriteKeywordLine(modeKeywords[texGen[i]]);
    }
    for (int i = 0; i < 4; ++i) {
        if (!planes[i]) continue;
        const SPlane& p = *planes[i];
        s.WriteKeywordFloat4Line(koefKeywords[i], p[0], p[1], p[2], p[3]);
    }
    if (cubeMap) s.WriteKeywordLine(kCubeMap);
    static const int formatKeywords[5] = {0, kRgb, kRgba, kAlpha, kLuminance};
    if (textureFormat >= 1 && textureFormat <= 4) {
        s.WriteKeyword(kTexFormat);
        s.WriteKeywordLine(formatKeywords[textureFormat]);
    }
    static const int modes[5] = {kReplace, kModulate, kDecal, kBlend, kAdd};
    if (envMode >= 0 && envMode <= 4) {
        s.WriteKeyword(kMode);
        s.WriteKeywordLine(modes[envMode]);
    } else if (envMode == 5) {
        const SCombinerSetup defaults;
        WriteCombiner(s, combiner ? *combiner : defaults);
    }
    if (texMatrix) {
        s.WriteKeyword(kTexMatrix);
        s.WriteMatrixLine(texMatrix->data());
    }
    if (dontScale) s.WriteKeywordLine(kDontScale);
    s.IndentOut();
    s.WriteKeywordLine(kEndOfTexture);
    return 0;
}

}  // namespace jrx
