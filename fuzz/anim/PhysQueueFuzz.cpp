// Loads arbitrary bytes as the physics queue (an ANIM_QUEUE record of
// PHYS_REQUEST entries) of a humanoid subject whose skeleton type has a
// ragdoll body, with a physics system present; then updates the subject
// through the loaded requests and saves it with its physics state. The
// first byte picks the stream (bit 0: binary, else text); the rest is the
// record.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "anim/physics/PhysSystem.h"
#include "anim/requests/PhysRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/tests/ragdoll/BodyFixtures.h"
#include "anim/tests/types/SyntheticType.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "fuzz/streams/WithStream.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using fuzz_input::WithStream;

constexpr int kMaxRequestsUpdated = 4;

// The synthetic type with the humanoid15 body (its first eight bones
// mapped to the type's bones), the system opened with a physics system.
CSkeletonType* Setup()
{
    static tvk::CVirtualFileSystem files;
    static jrx::SkeletonManager skeletons;
    static CPhysSystem physics;
    char pattern[] = "/tmp/subject_phys_queue_fuzz_XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    tvk::SetGlobalFileSystem(&files);
    g_animSkeletonManager = &skeletons;
    anim_synth::WriteSyntheticType(4, 8, 3, true);
    std::string type = anim_synth::TypeFile(4, true);
    const std::string skeleton = "JRXFILENAME synth.skel ";
    type.insert(type.find(skeleton) + skeleton.size(), "PHYSBODY_FILENAME synth.body ");
    anim_synth::WriteText("Units/Anims/Synth.txt", type);
    anim_synth::WriteText("Units/Anims/Synth/synth.body", body_fixtures::Humanoid15());
    auto* system = new CAnimSystemHandle;
    if (system->Open("Units/Anims/", "AnimParams.txt", 0, &physics) != 0) std::abort();
    CSkeletonType* loaded = system->GetRegistry()->GetSkeletonType(tvk::CString("Synth.txt"), true);
    if (!loaded || !loaded->GetBodyTemplate()) std::abort();
    loaded->Prepare();
    g_animSavePhysicsState = true;
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CSkeletonType* type = Setup();
    if (size < 1) return 0;
    const bool binary = (data[0] & 1) != 0;
    CHumanoidSubject subject;
    if (subject.SetSkeletonTypeObject(type, true) != 0 || !subject.GetPhysicsBody()) std::abort();
    subject.SetQueueCount(2);
    SAnimRequestDesc walk;
    walk.animType = dynamic_cast<CAnimType*>(type->FindAnimType("Walk/Synth"));
    walk.length = 0xFFFFFFFFu;
    if (!subject.AddRequest(0, walk, false, true)) std::abort();
    CAnimQueue& queue = *subject.GetPhysicsQueue();
    if (WithStream(binary, data + 1, size - 1, [&](jrx::CLoadStream& s) { return queue.Load(s); }) != 0) return 0;
    const int n = std::min(queue.GetRequestCount(), kMaxRequestsUpdated);
    for (int i = 0; i < n && i < queue.GetRequestCount(); ++i) {
        const uint32_t start = queue.GetRequest(i)->startTime;
        for (const uint32_t step : {0u, 16u, 250u}) subject.Update(start + step, true, true);
    }
    jrx::CMemSaveStream out(false);
    subject.Save(out);
    return 0;
}
