/*
 * Picks the auto-reload and auto-repeat switches that apply to a weapon from the tactical options,
 * going by the weapon class in its template.
 */
#include "TactGameLib/units/AttackRepeatOptions.h"

#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"

SRepeatOptions GetRepeatOptions(const CItem* weapon)
{
    const CGameOptions* options = GetGameOptions();
    const CTactOptions* tact = options && options->game ? options->game->tact : nullptr;
    const SubItemTemplate* itemTemplate = weapon ? weapon->GetTemplate() : nullptr;
    // A gap anywhere between the options and the weapon record gives both switches as false.
    if (!tact || !itemTemplate || !itemTemplate->weapon || !weapon->IsWeapon()) return {};
    switch (itemTemplate->weapon->weaponClass) {
    case kWeaponClassRocketLauncher: return {tact->launchersAutoReload, tact->launchersAutoRepeat};
    case kWeaponClassThrowing: return {tact->throwWeaponsAutoReload, tact->throwWeaponsAutoRepeat};
    // Weapon classes not named above follow the firearm switches.
    default: return {tact->firearmsAutoReload, tact->firearmsAutoRepeat};
    }
}
