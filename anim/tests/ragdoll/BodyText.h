#pragma once
// A ragdoll body as the text of its body file, for tests that compare
// bodies by what they write.
#include <string>

#include "anim/ragdoll/RagdollBody.h"
#include "anim/tests/AnimTestUtil.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace anim_test {

inline std::string WriteBody(const CRagdollBody& body)
{
    return WriteText([&](jrx::CSaveStream& s) { body.Write(s); });
}

}  // namespace anim_test
