// Which of the tactical options' automation switches govern a weapon: the
// switch pair is chosen by what the fire mode does, not by the weapon's
// class, so a grenade thrown from a rifle's launcher mode follows the
// launcher switches while the same rifle's bullets follow the firearms ones.
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"

namespace {

constexpr int kThrowWeaponModeKind = 7;

int WeaponModeKind(const SubWAM& mode)
{
    const CWeaponModeList* modes = GetWeaponModeList();
    const SubWeaponmode* record = modes ? modes->GetItem(mode.weaponmodeindex) : nullptr;
    return record ? record->kind : 0;
}

}  // namespace

void TactGame::GetWeaponAutomation(const CItem* weapon, const SubWAM* mode, bool& autoReload, bool& autoRepeat)
{
    autoReload = true;
    autoRepeat = true;
    const CGameOptions* options = GetGameOptions();
    const CTactOptions* tact = options && options->game ? options->game->tact : nullptr;
    if (!mode || !tact) return;
    // A scan or a placed autonomous weapon is done once where it was
    // ordered; doing it again at the same place helps nothing.
    if ((mode->radius && mode->radius->isscanner) || mode->autonom) {
        autoReload = tact->firearmsAutoReload;
        autoRepeat = false;
    } else if (WeaponModeKind(*mode) == kThrowWeaponModeKind ||
               (mode->attackKind == kAttackRangedArea && weapon && weapon->IsSelfAmmo())) {
        autoReload = tact->throwWeaponsAutoReload;
        autoRepeat = tact->throwWeaponsAutoRepeat;
    } else if (mode->attackKind == kAttackRangedArea) {
        autoReload = tact->launchersAutoReload;
        autoRepeat = tact->launchersAutoRepeat;
    } else {
        autoReload = tact->firearmsAutoReload;
        autoRepeat = tact->firearmsAutoRepeat;
    }
}
