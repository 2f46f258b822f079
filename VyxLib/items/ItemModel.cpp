// The items' side of the 3D scenes: which model shows an item, how a
// weapon's model is built from those of its add-ons, and the item's own
// animation subject.
#include "VyxLib/animation/ItemAnimSubject.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/scene/SceneObject.h"

namespace {

// The fitted add-ons of a weapon with the helper of its model each hangs
// at and the key bits its template takes, in the order they are built.
struct SAddonPlace {
    int CItemWeapon::*id;
    const char* helper;
    int keyShift;
};
// Each add-on's template index gets sixteen bits of the model key, above the low sixteen that the
// weapon's own index goes into. Overlapping shifts would let different weapons share one key.
constexpr SAddonPlace kAddonPlaces[] = {
    {&CItemWeapon::muzzleAddonId, "muzzle", 16},
    {&CItemWeapon::visorAddonId, "scope", 32},
    {&CItemWeapon::additionalAddonId, "underbarrel", 48},
};

const CItem* FittedAddon(const CItemWeapon& weapon, const SAddonPlace& place)
{
    const CItemManager* items = GetItemManager();
    return items ? items->GetItem(weapon.*place.id) : nullptr;
}

}  // namespace

// On false the caller must not use `name`: it may already hold the template's model although the
// subrace was not found.
bool CItem::GetModelName(std::string& name, int subRaceIndex) const
{
    if (!itemTemplate) return false;
    // GetText may give null, which a std::string must not be built from.
    name = itemTemplate->g_modelid.GetText() ? itemTemplate->g_modelid.GetText() : "";
    if (!itemTemplate->armour || subRaceIndex == -1) return true;
    const CSubRaceList* subRaces = GetSubRaceList();
    const SubSubrace* subRace = subRaces ? subRaces->GetItem(subRaceIndex) : nullptr;
    if (!subRace) return false;
    // Armour the subrace does not list keeps the template's own model.
    const int entry = subRace->FindArmourIndexByItem(templateIndex);
    if (entry >= 0) {
        const tvk::CString& model = subRace->ListOfArmour[static_cast<size_t>(entry)].g_modelid;
        name = model.GetText() ? model.GetText() : "";
    }
    return true;
}

// The weapon's node becomes the parent of its add-ons, each built by this same method. An add-on
// whose model fails is left out without failing the weapon.
jrx::SceneNode* CItem::CreateModel(SceneObject* sceneObject, jrx::SceneNode* parent, const char* helperName,
                                   int subRaceIndex, int option) const
{
    std::string file;
    if (!sceneObject || !GetModelName(file, subRaceIndex)) return nullptr;
    jrx::SceneNode* node =
        sceneObject->AddModelFromFiles(parent, helperName, file.c_str(), nullptr, nullptr, "", nullptr, option, false);
    if (!node) return nullptr;
    if (itemTemplate->weapon)
        for (const SAddonPlace& place : kAddonPlaces)
            if (const CItem* addon = FittedAddon(weapon, place))
                addon->CreateModel(sceneObject, node, place.helper, subRaceIndex, option);
    sceneObject->SetNodeFlag80(node, true);
    return node;
}

uint64_t CItem::GetModelKey() const
{
    if (!itemTemplate) return 1;
    // A weapon of template 5 with a muzzle add-on of template 3 gets 11 | (3 << 16) = 196619.
    int64_t key = 2 * int64_t{templateIndex} + 1;
    if (itemTemplate->weapon)
        for (const SAddonPlace& place : kAddonPlaces) {
            const CItem* addon = FittedAddon(weapon, place);
            // Index -1 must stay out: shifted, it would set every bit from the shift upwards and
            // drown the other add-ons.
            if (addon && addon->templateIndex != -1) key |= int64_t{addon->templateIndex} << place.keyShift;
        }
    return static_cast<uint64_t>(key);
}

void CItem::DestroyAnimationSubject()
{
    // Cuts the subject's link to the player before either is destroyed.
    if (animSubject) animSubject->SetDriver(nullptr, false);
    animSubject.reset();
    animPlayer.reset();
}

void CItem::CreateAnimationSubject()
{
    // A second call keeps the existing subject; non-weapons and weapons without a skeleton id get
    // none.
    if (animSubject || !itemTemplate || !itemTemplate->weapon ||
        itemTemplate->weapon->g_animationskeletid.GetLength() == 0)
        return;
    animSubject = std::make_unique<ItemAnimSubject>(itemTemplate, nullptr);
    animPlayer = std::make_unique<ItemAnimPlayer>(animSubject.get());
    animSubject->SetDriver(animPlayer.get(), false);
}
