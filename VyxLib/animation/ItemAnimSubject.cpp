/*
 * Gives an item its own skeleton with a single animation queue and plays its firing animation
 * there. The constructor first resolves the skeleton type and then looks up the folders in it, so
 * that order has to stay. When the type cannot be resolved the folders are all null, and PlayFire,
 * which starts from a folder, returns without touching the queue.
 */
#include "VyxLib/animation/ItemAnimSubject.h"

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/database/ItemTemplate.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"

const std::array<const char*, ItemAnimSubject::kFolderCount> ItemAnimSubject::kFolderNames = {
    "FireTrans/", "FireAim/", "FireShot/", "Fire/", "Activate/"};

ItemAnimSubject::ItemAnimSubject(const SubItemTemplate* itemTemplate, AnimDriver* driverToUse)
    : AnimSubject(driverToUse), item(itemTemplate)
{
    SetupSkeleton();
    FillFolderSlots();
    if (!skeletal) return;
    skeletal->SetQueueCount(1);
    skeletal->GetQueue(0)->alwaysReturnRequest = true;
}

ItemAnimSubject::~ItemAnimSubject() = default;

void ItemAnimSubject::SetupSkeleton()
{
    if (!item || !item->HasWeaponSkeleton()) return;
    const tvk::CString id = item->GetWeaponSkeletonId();
    // The length test keeps the pointer inside the text: an id no longer than the prefix yields an
    // empty name, and then no type is set.
    const char* name = id.GetLength() > kAnimFolderPrefixLength ? id.GetText() + kAnimFolderPrefixLength : "";
    ownedSubject = std::make_unique<CSubject>();
    skeletal = ownedSubject.get();
    if (*name) skeletal->SetSkeletonType(name, g_animSkeletonTypeBindFlag);
    CSkeletonType* type = skeletal->GetSkeletonType();
    if (!type) {
        // `skeletal` points into ownedSubject, so it is cleared before the subject is destroyed.
        skeletal = nullptr;
        ownedSubject.reset();
        return;
    }
    type->Prepare();
}

void ItemAnimSubject::FillFolderSlots()
{
    CSkeletonType* type = skeletal ? skeletal->GetSkeletonType() : nullptr;
    for (size_t i = 0; i < folders.size(); ++i)
        folders[i] = type ? dynamic_cast<CAnimType*>(type->FindAnimType(kFolderNames[i])) : nullptr;
}

ItemAnimPlayer::ItemAnimPlayer(ItemAnimSubject* subjectToPlay) : AnimDriver(subjectToPlay), itemSubject(subjectToPlay)
{}

void ItemAnimPlayer::PlayFire(int32_t startTime, int32_t duration)
{
    if (!subject || !itemSubject || !itemSubject->GetItem()) return;
    CAnimType* folder = itemSubject->GetFolder(ItemAnimSubject::kFireShot);
    if (!folder) folder = itemSubject->GetFolder(ItemAnimSubject::kFire);
    if (!folder) return;
    // Trimming comes before the selection, so the queue is cut at startTime even when no request
    // results.
    itemSubject->TrimQueueAt(startTime, 0);
    AnimParams params;
    SetParamInt(params, kAnimParamWeaponMode, 0);
    std::unique_ptr<CAnimRequest> request =
        itemSubject->NewRequest(itemSubject->Select(folder, params), false, 0.0f, 1.0f, 1.0f);
    if (!request) return;
    AnimSubject::SetSpan(*request, startTime, duration);
    request->blendToPrev = static_cast<uint32_t>(duration / 8);
    itemSubject->Enqueue(0, std::move(request));
}
