/*
 * Loads one skeleton type with single animations switched on, prepares it and saves it under a
 * second key in the registry's folder. The type's reference is held until the save is done.
 */
#include "anim/types/ComputedType.h"

#include <memory>

#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "jrxkit/core/streams/SaveStream.h"

int ComputeSkeletonType(const char* sourceKey, const char* targetKey)
{
    CSkeletonTypeRegistry* registry = g_animSystem ? g_animSystem->GetRegistry() : nullptr;
    if (!registry) return -1;
    // The early return above leaves the switch untouched; from here it must be restored on the way
    // out.
    const bool loadSingly = g_animFrontEndSwitch;
    g_animFrontEndSwitch = true;
    CSkeletonType* type = registry->GetSkeletonType(tvk::CString(sourceKey), true);
    int result = -1;
    if (type) {
        type->Prepare();
        tvk::CString path(registry->GetFolder());
        path.AppendCStr(targetKey);
        std::unique_ptr<jrx::CSaveStream> stream(jrx::CSaveStream::CreateSaveStream(nullptr, path, false, false));
        if (stream) result = type->Save(*stream);
        registry->Release(&type);
    }
    g_animFrontEndSwitch = loadSingly;
    return result;
}
