#pragma once
// What the material interface draws: an object that binds its own client
// arrays for the vertex components and texture units a material asks for,
// and feeds the generic attributes of the current shader program.
#include <cstdint>
#include <vector>

#include "jrxkit/core/render/programs/ProgramManager.h"

namespace jrx {

// The generic vertex attributes a shader program feeds from its parameters:
// per record the parameter index (the key) and the attribute location.
using AttributeBindingList = std::vector<SAttributeBinding>;

// What DrawWithMaterial draws: the object's geometry, with the client arrays
// of `mask` (2, 0x10, 0x20, 0x40 texture-coordinate sets 0-3, 4 normals,
// 8 vertex colours; positions always) and the texture-coordinate set of each
// unit in `unitSets` (-1 for none). `extra` is the caller's value, passed on
// unchanged by the material interface.
class CDrawable {
public:
    virtual ~CDrawable() = default;
    virtual void Draw(int drawFlags, bool materialApplied, int mask, const int32_t (&unitSets)[16],
                      AttributeBindingList& attributes, intptr_t extra) = 0;
};

}  // namespace jrx
