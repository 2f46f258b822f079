// Loads arbitrary bytes as a HUMANOID record into a humanoid subject of a
// fixed synthetic skeleton type (eight bones with a spine, a head and an
// upper-body mask), then updates and saves what loaded. The first byte
// picks the stream (bit 0: binary, else text); the rest is the record.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "anim/subjects/HumanoidSubject.h"
#include "anim/system/AnimSystem.h"
#include "anim/tests/types/SyntheticType.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "fuzz/streams/WithStream.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using fuzz_input::WithStream;

// The synthetic type in a temporary folder, the system opened on it and
// the type prepared once (records name it as "Synth.txt").
CSkeletonType* Setup()
{
    static tvk::CVirtualFileSystem files;
    static jrx::SkeletonManager skeletons;
    char pattern[] = "/tmp/anim_subjects_fuzz_XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    tvk::SetGlobalFileSystem(&files);
    g_animSkeletonManager = &skeletons;
    anim_synth::WriteSyntheticType(4, 8, 3, true);
    auto* system = new CAnimSystemHandle;
    if (system->Open("Units/Anims/", "AnimParams.txt", 0, nullptr) != 0) std::abort();
    CSkeletonType* type = system->GetRegistry()->GetSkeletonType(tvk::CString("Synth.txt"), true);
    if (!type) std::abort();
    type->Prepare();
    return type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CSkeletonType* type = Setup();
    (void)type;
    if (size < 1) return 0;
    const bool binary = (data[0] & 1) != 0;
    CHumanoidSubject subject;
    if (WithStream(binary, data + 1, size - 1, [&](jrx::CLoadStream& s) { return subject.Load(s, true); }) != 0)
        return 0;
    for (const uint32_t step : {0u, 40u, 400u}) subject.Update(subject.lastAssemblyTime + step, true, true);
    jrx::CMemSaveStream out(false);
    subject.Save(out);
    return 0;
}
