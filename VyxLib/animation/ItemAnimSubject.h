#pragma once
// The subject of an item with moving parts of its own (a weapon with a
// firing animation), and the player that drives it. The subject exists
// only for an item whose template names an animation skeleton
// ("g_animationskeletid", "units/anims/" plus the type's name); a name
// that resolves to no type leaves it without skeletal subject, so the item
// simply does not animate. Main thread only.
#include <array>
#include <memory>

#include "VyxLib/animation/AnimDriver.h"
#include "VyxLib/animation/AnimSubject.h"

struct SubItemTemplate;

class ItemAnimSubject : public AnimSubject {
public:
    enum EFolder { kFireTrans, kFireAim, kFireShot, kFire, kActivate, kFolderCount };
    static const std::array<const char*, kFolderCount> kFolderNames;

    // `item`: the template of the animated item (not owned; may be null).
    ItemAnimSubject(const SubItemTemplate* item, AnimDriver* driver);
    ~ItemAnimSubject() override;

    const SubItemTemplate* GetItem() const { return item; }
    CAnimType* GetFolder(EFolder which) const { return folders[static_cast<size_t>(which)]; }

private:
    void SetupSkeleton();
    void FillFolderSlots();

    const SubItemTemplate* item;
    std::unique_ptr<CSubject> ownedSubject;
    std::array<CAnimType*, kFolderCount> folders = {};
};

class ItemAnimPlayer : public AnimDriver {
public:
    explicit ItemAnimPlayer(ItemAnimSubject* subject);

    void Notify(int32_t) override {}
    void Update(int32_t) override {}
    void OnDetach() override {}
    void OnAttach() override {}

    // Replaces what queue 0 would play from `startTime` on by one shot of
    // "FireShot/" (else "Fire/"): "WEAPON_MODE" 0, blended in over an
    // eighth of `duration`. Nothing without such a folder.
    void PlayFire(int32_t startTime, int32_t duration);

private:
    ItemAnimSubject* itemSubject;
};
