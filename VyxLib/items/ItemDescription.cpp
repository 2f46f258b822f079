// The description texts the equipment, storage and manufacture windows show.
// All wording comes from the package "Common"; numbers and names go through
// the checked formatter with the kinds each key's format takes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/texts/CommonTextLines.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/strings/StringUtils.h"

namespace {

using texts::CTextBuilder;
using texts::ETextMark;

// Times are multiplied by this before they are shown, so a stored 25 reads 2.5.
constexpr double kTimeScale = 0.1;
constexpr double kRangeScale = 0.01;
constexpr double kDegreesPerRadian = 57.295826;
// Stands in for the attack count when a mode consumes no rounds or no magazine with an ammo record
// is loaded.
constexpr int kUnlimitedAttacks = 999;
constexpr int kMaxAngle = 360;
constexpr int kRoboticEquipment = 5;  // the handling-group kind of robot parts

// Adds 0.5 and drops the fraction.
int Rounded(double value) { return texts::TruncatedInt(value + 0.5); }

// x / (x + 1) in percent, 0 when x + 1 is 0.
double HitChance(double x) { return x + 1.0 != 0.0 ? x / (x + 1.0) * 100.0 : 0.0; }

// `numerator` / `denominator`, 0 when the denominator is 0.
double Ratio(double numerator, double denominator) { return denominator != 0.0 ? numerator / denominator : 0.0; }

// The break is added even for a null template, which then leaves an empty line.
void AppendName(CTextBuilder& text, const SubItemTemplate* itemTemplate)
{
    if (itemTemplate) text.Wide(itemTemplate->GetName().GetWide());
    text.Break();
}

void AppendWeight(CTextBuilder& text, const CItem& item)
{
    text.Formatted("INFO_WEIGHT", {static_cast<double>(item.GetWeight())}).Break();
}

// Whether `candidate` works with the described item (a weapon's magazines, a magazine's weapons).
bool IsCompatible(const CItem& item, const SubItemTemplate& candidate)
{
    // A weapon is settled here by its own acceptance test. Any other item is matched the other way
    // round, by looking for its template index in the candidate weapon's ammunition list.
    if (item.IsWeapon()) return candidate.ammo && item.weapon.AcceptsAmmoTemplate(candidate.index);
    if (!candidate.weapon) return false;
    for (const SubWeaponAmmo& entry : candidate.weapon->ListOfWeaponAmmo)
        if (entry.ammoITIndex == item.GetTemplateIndex()) return true;
    return false;
}

// The first matching test wins: robot equipment, then the global permission, then the unit's own.
// The item must have a template, which GetInfoText ensures before it calls this.
const char* WhoMayUse(const CItem& item, const CVYXUnit* unit)
{
    const SubItemTemplate* itemTemplate = item.GetTemplate();
    const CEquipHandlingGroupList* groups = GetEquipHandlingGroupList();
    // A missing list or group leaves this null, and the item is then treated as ordinary,
    // non-robotic equipment.
    const SubEquiphandlinggroup* group = groups ? groups->GetItem(itemTemplate->equiphandlinggroupIndex) : nullptr;
    if (group && group->kind == kRoboticEquipment) return "INFO_EQUIPROBOT";
    const CEntityManager* entities = GEntityManager();
    if (entities && !entities->IsActive(itemTemplate->allowEntityIndex)) return "INFO_NEQUIPGLOBAL";
    // Without a unit there is nobody to refuse, so the general soldier line is chosen.
    return !unit || unit->CanUseItem(&item, true) ? "INFO_EQUIPSOLDIER" : "INFO_NEQUIPPERSONAL";
}

// Whether the line of who may use an item says that nobody here may.
bool IsRefusal(const char* whoMayUse)
{
    return std::strcmp(whoMayUse, "INFO_NEQUIPGLOBAL") == 0 || std::strcmp(whoMayUse, "INFO_NEQUIPPERSONAL") == 0;
}

// An autonomous mode is named as such whatever its attack kind, so that test has to stay ahead of
// the switch. The default covers kAttackArea and any unlisted kind.
const char* CategoryKey(const SubWAM& mode)
{
    if (mode.autonom) return "CAT_AUTONOM";
    switch (mode.attackKind) {
    case kAttackRanged: return "CAT_RANGED";
    case kAttackRangedArea: return "CAT_RANGEDAREA";
    case kAttackCloseCombat: return "CAT_CLOSE";
    default: return "CAT_CLOSEAREA";
    }
}

// The unit's skills that feed the mode's attack, joined by ", "; a space when there are none.
tvk::CWString SkillNames(CVYXUnit& unit, const SubWAM& mode)
{
    std::vector<const Skill*> skills;
    unit.GetAttrSkillList().GetSkillsOfAtomicSkill(mode.attackSkillIndex, skills);
    tvk::CWString names;
    const CRichTextStyle style;
    for (const Skill* skill : skills) {
        // A null GetText() means nothing has been appended yet, so the separator goes only between
        // names and not before the first.
        if (names.GetText()) AppendRichTextPiece(names, style.listSeparator);
        names.AppendString(skill->localizedName.GetWide());
    }
    if (!names.GetText()) names.AppendChar(u' ');
    return names;
}

// What one fire mode does in the hands of one unit.
struct SModeFigures {
    // These are references only, so the struct must not outlive the item, unit and mode it was
    // built from. GetWeaponText uses it as a temporary, one per mode.
    const CItem& weapon;
    CVYXUnit& unit;
    const SubWAM& mode;

    const CUnitCombatValues& Values() const { return unit.GetCombatValues(); }

    double AttacksPerMagazine() const
    {
        const int consumption = Values().GetConsumption(&mode);
        const CItem* magazine = weapon.weapon.GetAmmoItem();
        // Zero consumption has to be caught here because it is the divisor below. A magazine
        // without an ammo record would report capacity 0 and so show no attacks at all.
        if (consumption == 0 || !magazine || !magazine->GetTemplate() || !magazine->GetTemplate()->ammo)
            return kUnlimitedAttacks;
        // Uses the capacity, not the rounds left, so the figure describes a full magazine. The
        // cast keeps the fraction: capacity 30 at 4 rounds per attack gives 7.5, which AppendLine
        // rounds to 8.
        return static_cast<double>(magazine->ammo.GetCapacity()) / consumption;
    }

    double AttackTime() const
    {
        // Firing, animation and readying count for every kind; the attack time is added for the
        // two ranged kinds alone. With 10 + 5 + 5 and an attack time of 10, the sum 30 is returned
        // as 3.0.
        double time = Values().GetTimeToFire(&mode) + Values().GetAnimationTime(&mode) + Values().GetTimeToReady(&mode);
        if (mode.attackKind == kAttackRanged || mode.attackKind == kAttackRangedArea)
            time += Values().GetAttackTime(&mode);
        return time * kTimeScale;
    }

    void AppendLine(CTextBuilder& text) const
    {
        const double skill = unit.GetAttrSkillList().GetAtomicSkillValue(mode.attackSkillIndex);
        const double accuracy = Values().GetAccuracy(&mode, weapon.weapon.GetOrigin());
        const double time = AttackTime();
        const int attacks = Rounded(AttacksPerMagazine());
        const int radius = mode.radius ? Rounded(mode.radius->radius) : 0;
        // Autonomous modes leave before the switch, so their attack kind adds no second line.
        // Without a radius record they get no figures.
        if (mode.autonom) {
            if (mode.radius) text.Formatted("WEAPON_AUTONOM", {radius, mode.autonom->timetoactivate * kTimeScale});
            return;
        }
        switch (mode.attackKind) {
        case kAttackCloseCombat: {
            // HitChance turns x into a percentage that approaches 100 but does not reach it: x = 1
            // gives 50, x = 3 gives 75.
            const double x = std::pow(accuracy * skill, static_cast<double>(SwordChanceToHitExp));
            text.Formatted("WEAPON_CLOSE", {time, Rounded(HitChance(x))});
            break;
        }
        case kAttackArea: {
            // More skill lowers the deviation. Should skill or accuracy make the denominator 0,
            // Ratio returns 0 instead of dividing.
            const double deviation =
                Ratio(FlamethrowerDeviation, skill * std::pow(accuracy, static_cast<double>(FlamethrowerAccuracyExp)));
            const int angle = mode.radius ? std::min(mode.radius->angle, kMaxAngle) : 0;
            text.Formatted("WEAPON_CLOSEAREA", {time, attacks, Rounded(deviation), radius, angle});
            break;
        }
        case kAttackRanged: {
            // The product is raised to the two exponents in turn before it becomes a chance; a
            // final x of 4 shows as 80 percent.
            const double contest = std::pow(accuracy * skill, static_cast<double>(GunSkillContestExp));
            const double x = std::pow(contest, static_cast<double>(GunChanceToHitExp));
            text.Formatted("WEAPON_RANGED",
                           {time, attacks, Rounded(HitChance(x)), Rounded(Values().GetRange(&mode) * kRangeScale)});
            break;
        }
        case kAttackRangedArea: {
            // The arc tangent gives radians, hence the conversion: a ratio of 1 becomes 45
            // degrees, and a zero denominator gives 0.
            const double dispersion =
                std::atan(
                    Ratio(grenadeDeviation, skill * std::pow(accuracy, static_cast<double>(GrenadeAccuracyExp)))) *
                kDegreesPerRadian;
            // Either link may be missing, in which case the last figure of the line is 0.
            const Slowprojectileweapon* slow = mode.ranged ? mode.ranged->slowProjectile.get() : nullptr;
            text.Formatted("WEAPON_RANGEDAREA",
                           {time, attacks, Rounded(dispersion), Rounded(Values().GetRange(&mode) * kRangeScale), radius,
                            slow ? Rounded(slow->animationspeed * 10.0) : 0});
            break;
        }
        default: break;
        }
    }
};

}  // namespace

const tvk::CMLString& CItem::GetDescription(tvk::CMLString& text, CVYXUnit* unit, bool forUnit) const
{
    if (!itemTemplate) return text;
    // Armour is answered first, so its prepared text is used with or without a unit.
    if (itemTemplate->armour) return text = itemTemplate->armour->protectionText;
    const bool loaded = IsWeapon() && weapon.GetAmmoItem();
    if (unit && forUnit) {
        // Self-ammunition items are kept out of this branch because the hint to load a magazine
        // does not apply to them.
        if (!IsSelfAmmo() && ((IsWeapon() && !loaded) || IsAmmo())) {
            CTextBuilder lines;
            AppendWeight(lines, *this);
            return lines.Break().Line("INFO_LOAD").Break().Finish(text);
        }
        // GetWeaponText makes its own check for an ammunition item, so a self-ammunition item that
        // has none ends up with an empty text.
        if (loaded || IsSelfAmmo()) return GetWeaponText(text, unit);
    } else if (IsWeapon() || IsAmmo()) {
        return GetInfoText(text, unit);
    }
    // Reached by items that are neither weapon, magazine nor armour, with or without a unit; all
    // but corpses get an empty text.
    CTextBuilder lines;
    if (itemTemplate->corpse) AppendWeight(lines, *this);
    return lines.Finish(text);
}

const tvk::CMLString& CItem::GetInfoText(tvk::CMLString& text, const CVYXUnit* unit) const
{
    CTextBuilder lines;
    if (!itemTemplate) return lines.Finish(text);
    AppendWeight(lines, *this);
    if (IsWeapon() && weapon.HasAddons()) {
        lines.Break().Open(ETextMark::kHeading).Line("INFO_COMPONENTS").Close(ETextMark::kHeading).Break();
        AppendName(lines, itemTemplate);
        // The weapon's own name comes first, then the add-ons in this fixed order. Empty slots
        // hold -1, for which GetGameItem returns null, so they add no line.
        for (int addon : {weapon.visorAddonId, weapon.muzzleAddonId, weapon.additionalAddonId})
            if (const CItem* fitted = GetGameItem(addon)) AppendName(lines, fitted->GetTemplate());
    }
    // An item that is both weapon and ammunition needs no partner, so the whole section is left
    // out.
    if (!(itemTemplate->weapon && itemTemplate->ammo)) {
        lines.Break().Open(ETextMark::kHeading).Line("INFO_COMPATIBLE").Close(ETextMark::kHeading).Break();
        const CItemTemplateList* templates = GetItemTemplateList();
        const CEntityManager* entities = GEntityManager();
        // The conditional yields a temporary list that lasts only for this loop, so no pointer to
        // a candidate may be kept beyond it. Without an entity manager, every compatible template
        // is listed.
        for (const SubItemTemplate& candidate : templates ? templates->list : std::vector<SubItemTemplate>())
            if (IsCompatible(*this, candidate) && (!entities || entities->IsActive(candidate.name.CStr())))
                AppendName(lines, &candidate);
    }
    if (IsWeapon()) {
        const char* who = WhoMayUse(*this, unit);
        // The robot line is not a refusal, so it gets the same mark as the soldier line.
        const ETextMark mark = IsRefusal(who) ? ETextMark::kWarning : ETextMark::kName;
        lines.Break().Open(mark).Line(who).Close(mark).Break();
    }
    return lines.Finish(text);
}

const tvk::CMLString& CItem::GetWeaponText(tvk::CMLString& text, CVYXUnit* unit) const
{
    CTextBuilder lines;
    if (!unit || !IsWeapon() || !weapon.GetAmmoItem()) return lines.Finish(text);
    const CUnitCombatValues& values = unit->GetCombatValues();
    tvk::CMLString name;
    lines
        .Formatted("WEAPON_BEGIN", {GetNameWithRounds(name).GetWide(), static_cast<double>(GetWeight()),
                                    values.GetDeployTime(this) * kTimeScale,
                                    values.GetReloadTime(this, weapon.GetAmmoItem()) * kTimeScale})
        .Break();
    const CWeaponModeList* weaponModes = GetWeaponModeList();
    const CDmgTypeList* damageTypes = GetDmgTypeList();
    // The count and the lookup below must use the same unit, since n numbers the modes available
    // to that unit and not all modes of the weapon.
    const int modeCount = weapon.CountModesForUnit(unit);
    for (int n = 0; n < modeCount; ++n) {
        const SubWAM* mode = weapon.GetModeForUnit(unit, n);
        const SubWeaponmode* weaponMode = mode && weaponModes ? weaponModes->GetItem(mode->weaponmodeindex) : nullptr;
        const SubDmgtype* damageType = mode && damageTypes ? damageTypes->GetItem(mode->dmgtypeindex) : nullptr;
        // Both records are dereferenced below, so a mode that lacks either is left out entirely,
        // heading included, and the loop goes on with the next one.
        if (!weaponMode || !damageType) continue;
        const tvk::CWString skills = SkillNames(*unit, *mode);
        const tvk::CMLString category = jrx::LocalizeString(CategoryKey(*mode), texts::kCommonPackage);
        lines.Break()
            .Formatted("WEAPON_MODE",
                       {weaponMode->nameText.GetWide(), category.GetWide(), Rounded(values.GetStrengthWithSkill(mode)),
                        damageType->nameText.GetWide(), skills})
            .Break();
        // Adds the figures under the mode's heading; for an attack kind AppendLine does not
        // handle, only the heading appears.
        SModeFigures{*this, *unit, *mode}.AppendLine(lines);
        lines.Break();
    }
    return lines.Finish(text);
}
