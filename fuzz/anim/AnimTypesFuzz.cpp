// Reads arbitrary bytes as the animation parameter file, as a skeleton type
// file around a fixed small skeleton and its animations, and as the pack of
// a fixed type tree. The first byte picks the reader (its value modulo 3)
// and the stream (bit 2: binary, else text); the rest is the file. What
// reads successfully is prepared, queried and written back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "anim/system/AnimParams.h"
#include "anim/system/AnimSystem.h"
#include "anim/tests/types/SyntheticType.h"
#include "anim/types/AnimType.h"
#include "anim/types/HumanoidSkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "fuzz/streams/WithStream.h"

namespace {

using fuzz_input::WithStream;

// The synthetic tree in a temporary folder, the system opened on it.
CAnimSystemHandle* Setup()
{
    static tvk::CVirtualFileSystem files;
    char pattern[] = "/tmp/anim_types_fuzz_XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    tvk::SetGlobalFileSystem(&files);
    anim_synth::WriteSyntheticType(4, 8, 3);
    auto* system = new CAnimSystemHandle;
    if (system->Open("Units/Anims/", "AnimParams.txt", 1, nullptr) != 0) std::abort();
    return system;
}

std::unique_ptr<CSkeletonType> FixedType()
{
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, "Units/Anims/Synth.txt"));
    auto type = std::make_unique<CHumanoidSkeletonType>();
    type->SetSystemFolder(tvk::CString("Units/Anims/"));
    stream->ReadKeyword();
    if (type->Load(*stream) != 0) std::abort();
    return type;
}

void Use(CSkeletonType& type)
{
    type.Prepare();
    AnimParams params;
    params.SetFloat(FindAnimParam("SPEED"), 1.5f, 4, false);
    for (int i = 0; i < type.GetAnimTypeCount(); ++i)
        if (auto* root = dynamic_cast<CAnimType*>(type.GetAnimType(i))) {
            float value = 0.0f;
            root->GetParamValue(params, FindAnimParam("STEP_LENGTH"), value, false);
            root->Prune();
        }
    jrx::CMemSaveStream out(false);
    for (int i = 0; i < type.GetAnimTypeCount(); ++i) type.GetAnimType(i)->WritePackData(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CAnimSystemHandle* system = Setup();
    (void)system;
    if (size < 1) return 0;
    const int reader = data[0] % 3;
    const bool binary = (data[0] & 4) != 0;
    ++data;
    --size;
    if (reader == 0) {
        const std::vector<SAnimParamDef> saved = g_animParamDefs;
        int entry = 0;
        WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return ReadAnimParamDefs(s, entry); });
        AnimParams params;
        params.Scale(2.0f);
        g_animParamDefs = saved;
    } else if (reader == 1) {
        CHumanoidSkeletonType type;
        type.SetSystemFolder(tvk::CString("Units/Anims/"));
        if (WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return type.Load(s); }) == 0) Use(type);
    } else {
        std::unique_ptr<CSkeletonType> type = FixedType();
        for (int i = 0; i < type->GetAnimTypeCount(); ++i)
            WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return type->GetAnimType(i)->ReadPackData(s); });
        Use(*type);
    }
    return 0;
}
