#pragma once
// The value of one shader parameter, and the blend parameters of a material.
#include <cstdint>
#include <memory>
#include <vector>

namespace jrx {

class TexAnimBasic;

// Parameter types 1..23 and their layout.
enum EParamType {
    ptFloat = 1,
    ptFloatVec2,
    ptFloatVec3,
    ptFloatVec4,
    ptInt,
    ptIntVec2,
    ptIntVec3,
    ptIntVec4,
    ptBool,
    ptBoolVec2,
    ptBoolVec3,
    ptBoolVec4,
    ptFloatMat2,
    ptFloatMat3,
    ptFloatMat4,
    ptSampler1D,
    ptSampler2D,
    ptSampler3D,
    ptSamplerCube,
    ptSampler1DShadow,
    ptSampler2DShadow,
    ptSampler2DRect,
    ptSampler2DRectShadow,
};

// Parameter semantics.
enum EParamSemantic {
    psTime = 0,
    psGameTime = 1,
    psColor = 2,
    psValue = 3,
    psGLColor = 5,
    psVertAttribTangent = 6,
    psVertAttribBinormal = 7,
    psVertAttribGeneric = 8,
};

// 4-byte components of one element of `type`; 0 outside 1..23.
int ParamComponents(int type);
// Whether elements of `type` are floats (else 32-bit integers).
bool ParamIsFloat(int type);
bool ParamIsSampler(int type);

// Blend equation, factors and colour of a custom blend.
struct SBlendParams {
    int32_t equation = 0x8006;       // GL_FUNC_ADD
    int32_t sourceRGB = 0x302;       // GL_SRC_ALPHA
    int32_t destinationRGB = 0x303;  // GL_ONE_MINUS_SRC_ALPHA
    int32_t sourceAlpha = 0x302;
    int32_t destinationAlpha = 0x303;
    float colour[4] = {0, 0, 0, 0};
};

// A shader parameter value: `count` elements of `type`, packed. A sampler
// element holds either a texture slot index (0..15) or a bound texture
// animation on which the value holds one reference; files only ever hold
// slot indices.
struct SMaterialParam {
    SMaterialParam() = default;
    // Copies the value (and its texture references); the default flag is
    // copied when set.
    SMaterialParam(const SMaterialParam& other);
    // SetIfChanged from `other`; the default flag is copied when set.
    SMaterialParam& operator=(const SMaterialParam& other);
    // Takes `other`'s value and texture references over, as a copy would
    // leave them (location -1, dirty); `other` is left without a value.
    // Lists of parameters are sorted and grown by these: a value can be
    // many kilobytes (a particle system's states).
    SMaterialParam(SMaterialParam&& other) noexcept;
    SMaterialParam& operator=(SMaterialParam&& other) noexcept;
    ~SMaterialParam();

    // Stores the four numbers and copies `source` (value size bytes) when
    // given; texture references held before are given back. Location -1,
    // dirty, not default.
    void Set(int index, int semantic, int type, uint32_t count, const void* source);
    // Set, unless the four numbers and the bytes are already these.
    void SetIfChanged(int index, int semantic, int type, uint32_t count, const void* source);
    // Writes `count` elements from element `first`. Past the element count
    // is the fatal report "offset+size <= this->size" (nothing written when
    // the report returns). Sampler elements written this way hold indices.
    void SetRange(uint32_t count, uint32_t first, const void* source);
    // Replaces each sampler index below the list's length by that texture
    // animation, taking a reference on it.
    void BindTexture(const std::vector<TexAnimBasic*>& textures);
    // Gives the bound animations back and stores `index` in every element.
    void UnbindTexture(int index);
    // 0 when the parameter indices differ; 1 when the bytes are equal; 2 when
    // at the first differing byte this value's is greater, 3 when smaller.
    int Compare(const SMaterialParam& other) const;
    // For this value's bound animations against the animations that the
    // other value's indices select in `textures`: 0 indices differ, 1 same
    // (or no elements), 2 / 3 at the first higher / lower address here.
    int CompareTexture(const SMaterialParam& other, const std::vector<TexAnimBasic*>& textures) const;
    bool IsSampler() const { return ParamIsSampler(type); }
    // The animation bound to sampler element `element`, or null.
    TexAnimBasic* GetBoundTexture(uint32_t element = 0) const;
    // The integer of element `element` (a slot index for unbound samplers).
    int32_t GetInt(uint32_t element = 0) const;

    int32_t parameterIndex = -1;
    int32_t semantic = psValue;
    int32_t type = 0;
    uint32_t count = 0;
    std::unique_ptr<uint8_t[]> value;
    uint32_t valueSize = 0;
    bool dirty = true;
    int32_t location = -1;  // -1 not looked up, -2 absent
    bool isDefault = false;

private:
    void ReleaseTextures();
    // A value of `bytes`, zero-filled unless `filled`: the caller writes it whole.
    void Resize(uint32_t bytes, bool filled);
    void TakeOver(SMaterialParam& other) noexcept;
    std::vector<TexAnimBasic*> bound;  // per sampler element; empty when none is bound
};

}  // namespace jrx
