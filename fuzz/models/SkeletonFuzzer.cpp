// Reads arbitrary bytes as a SKELETON file through the skeleton manager's
// kind check, then works with what loaded: every bone's matrix and matrix
// relative to its parent at three times, lookups by name, and a write back
// as text. The first byte picks the stream (bit 0: binary, else text); the
// rest is the file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

void Exercise(jrx::BasicSkeleton& skeleton)
{
    for (int i = 0; i < skeleton.GetBoneCount(); ++i) {
        jrx::BasicBone* bone = skeleton.GetBone(i);
        for (float t : {0.0f, 0.5f, 1.0f}) {
            bone->GetMatrix(t);
            bone->GetRelativeMatrix(t);
        }
        skeleton.FindBoneIndex(bone->GetName());
    }
    jrx::CMemSaveStream out(false);
    skeleton.Save(out);
}

int Read(jrx::SkeletonManager& manager, jrx::CLoadStream& stream)
{
    std::unique_ptr<jrx::BasicSkeleton> skeleton(manager.CreateFromStream(stream));
    if (!skeleton || skeleton->Load(stream) != 0) return -1;
    Exercise(*skeleton);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static jrx::SkeletonManager manager;
    const char* text = reinterpret_cast<const char*>(data + 1);
    // On the stack: streams made with new take a large block of the pool.
    if (data[0] & 1) {
        jrx::CBinLoadStream stream(text, size - 1);
        Read(manager, stream);
    } else {
        jrx::CTextLoadStream stream(text, size - 1);
        Read(manager, stream);
    }
    return 0;
}
