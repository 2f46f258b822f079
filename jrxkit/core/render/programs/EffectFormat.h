#pragma once
// The PARAMETER record of EFFECT_LIST and MATERIAL files and the effect block
// (the PROGRAM item of a material).
#include <cstdint>
#include <functional>
#include <vector>

#include "jrxkit/core/render/programs/ProgramManager.h"

namespace jrx {

class CLoadStream;
class CSaveStream;

// Reads items up to END_OF_PARAMETER (the PARAMETER keyword was read by the
// caller). Attribute semantics become FLOAT with at most 4 elements; counts
// are limited to 65,536 elements. 0, or -1 at the end of input.
int ReadParameterRecord(CLoadStream& stream, SParameterDecl& declaration);
// The keywords of the format that holds a parameter list: the ids of
// PARAMETER and END_OF_PARAMETERS in its table, and how to install that
// table again after each record (which reads with a table of its own).
struct SParameterListKeywords {
    int parameter;
    int end;
    void (*install)(CLoadStream& stream);
};
// Reads PARAMETER records up to END_OF_PARAMETERS (PARAMETERS_BEGIN was read
// by the caller) and hands each to `take`; other tokens are skipped. 0, or -1
// at the end of input or at a broken record.
int ReadParameterList(CLoadStream& stream, const SParameterListKeywords& keywords,
                      const std::function<void(SParameterDecl&&)>& take);
// Writes a value; `samplerIndex` is written for samplers, and -1 is followed
// by the description of the value's texture animation.
void WriteParameterRecord(const SMaterialParam& value, CSaveStream& stream, int samplerIndex,
                          const CProgramManager& programs, int maxAnisotropy);
// Reads EFFECT lines and parameter records up to END_OF_PROGRAM into the
// description's lists. Sampler values outside 0..15 are dropped. 0, or -1
// at the end of input.
int ReadEffectBlock(CLoadStream& stream, const CProgramManager& programs, std::vector<SMaterialParam>& values,
                    std::vector<int32_t>& enabled, std::vector<int32_t>& disabled);
// Writes the material's own values of its effects that are not dynamic.
void WriteEffectBlock(const CProgramManager& programs, CSaveStream& stream, const std::vector<SEffectEntry>& entries,
                      const std::vector<TexAnimBasic*>& textures, int maxAnisotropy);

}  // namespace jrx
