// What the equipment windows tell of the unit and of the picked item,
// training or skill: the unit's portrait, levels, service record, trainings
// and skills, the information panel, the kind of an item and the add-ons
// fitted to a weapon.
#include <vector>

#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/BasicEquipmentWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ItemKind.h"
#include "VyxLib/windows/ItemRowText.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/texts/RichTextStyle.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"

namespace {

// Sections of the localisation pack in which Localised looks its keys up.
constexpr char kWindowTexts[] = "EquipmentWnd";
constexpr char kPeopleTexts[] = "People";
constexpr char kCommonTexts[] = "Common";
// Career numbers as GetExperience takes them.
constexpr int kSoldier = 0, kScientist = 1, kTechnician = 2;
// Handling group kinds that name their own item-kind texts.
constexpr int kRobotGroup = 5, kHeavyArmourGroup = 4, kHeavyWeaponGroup = 3;
// Sets the rows of the places table and is the upper bound for the pictures that get hidden.
constexpr int kAttachmentPlaces = 3;

// Without a desktop the lookup runs with a null pack instead of being skipped.
tvk::CMLString Localised(const CGUIWnd& window, const char* section, const char* key)
{
    tvk::CMLString text(key);
    const DesktopWnd* desktop = window.GetDesktop();
    text.Localize(section, desktop ? desktop->GetLocalizationPack() : nullptr, true);
    return text;
}

// The localised text `key` filled with `values`; a text that does not
// match them shows as it stands.
tvk::CMLString Formatted(const CGUIWnd& window, const char* key, const std::vector<db::SFormatValue>& values)
{
    tvk::CMLString text = Localised(window, kWindowTexts, key);
    text.SetWide(db::FormatChecked(text.GetWide(), values, key));
    return text;
}

// Accepts null, so the result of GetControl can be handed over directly even when the name belongs
// to another kind of control.
void SetText(CGUIControl* control, const tvk::CMLString& text)
{
    if (control) control->SetCaption(text, false);
}

// 0 for a career the unit has no experience record in, which the callers treat as not having that
// career.
int LevelOf(const CVYXUnit& unit, int career)
{
    const CUnitExperience* experience = unit.GetExperienceMng().GetExperience(career);
    return experience ? experience->GetCurrentLevel() : 0;
}

// Null for a negative id, which stands for no item, and also before there is an item manager.
CItem* ItemOf(int itemId)
{
    CItemManager* items = GetItemManager();
    return items && itemId >= 0 ? items->GetItem(itemId) : nullptr;
}

// 0 when the group table or the group is absent. That matches none of the group kinds above, so
// such items get the ordinary texts.
int HandlingKind(const SubItemTemplate& itemTemplate)
{
    const CEquipHandlingGroupList* groups = GetEquipHandlingGroupList();
    const SubEquiphandlinggroup* group = groups ? groups->GetItem(itemTemplate.equiphandlinggroupIndex) : nullptr;
    return group ? group->kind : 0;
}

// Looks at the first ammunition entry only, and tests the list for being empty before front is
// called on it.
bool HasModes(const Weapon& weapon)
{
    return !weapon.ListOfWeaponAmmo.empty() && !weapon.ListOfWeaponAmmo.front().ListOfWAM.empty();
}

}  // namespace

// Picks the text key by the first test that matches, so the order of the tests is part of the
// result. The item may be null, as when only a template is described; the composed and partly used
// kinds then cannot come up.
const char* ItemKindKey(const CItem* item, const SubItemTemplate& itemTemplate)
{
    const int kind = HandlingKind(itemTemplate);
    const bool robot = kind == kRobotGroup;
    if (item && item->IsWeapon() && item->weapon.HasAddons()) return "ITEM_COMPOSED";
    if (itemTemplate.armour) {
        if (robot) return "ITEM_ROBOTARMOUR";
        // Each heavy kind counts only for its own class of item: group 4 makes armour heavy but
        // leaves a weapon an ordinary ITEM_WEAPON.
        return kind == kHeavyArmourGroup ? "ITEM_HEAVYARMOUR" : "ITEM_ARMOUR";
    }
    if (itemTemplate.addon) {
        if (robot) return "ITEM_ROBOTADDON";
        return itemTemplate.addon->isarmouraddon ? "ITEM_ARMOURADDON" : "ITEM_WEAPONADDON";
    }
    // Must precede the tests for a weapon or ammunition alone, as a template with both would match
    // either of them.
    if (itemTemplate.weapon && itemTemplate.ammo) {
        if (robot) return "ITEM_ROBOTSELF";
        return kind == kHeavyWeaponGroup ? "ITEM_HEAVYSELF" : "ITEM_SELF";
    }
    if (itemTemplate.weapon) {
        // Tested before the robot group, so a weapon without modes is an artifact even when its
        // group is the robot one.
        if (!HasModes(*itemTemplate.weapon)) return "ITEM_ARTIFACT";
        if (robot) return "ITEM_ROBOTWEAPON";
        return kind == kHeavyWeaponGroup ? "ITEM_HEAVYWEAPON" : "ITEM_WEAPON";
    }
    if (itemTemplate.ammo) {
        // A partly used clip has its own text; with no item at hand the ammunition is taken as
        // full.
        if (item && !item->ammo.IsFull()) return robot ? "ITEM_ROBOTREMAIN" : "ITEM_REMAIN";
        return robot ? "ITEM_ROBOTAMMO" : "ITEM_AMMO";
    }
    if (itemTemplate.corpse) return "ITEM_CORPSE";
    return itemTemplate.robotic ? "ITEM_ROBOTIC" : "ITEM_ITEM";
}

// Fills the whole unit panel from the current unit, or hides it when there is none. The helpers
// called from here look up their controls in unitInfoContainer, which is why it is checked first.
void CBasicEquipmentWnd::ShowUnitInfo()
{
    CVYXUnit* unit = GetUnit();
    if (!unitInfoContainer) return;
    if (!unit) {
        unitInfoContainer->Hide();
        return;
    }
    unitInfoContainer->Show();
    SetText(GetControl(unitInfoContainer, "LabelUnitName"), unit->GetName());
    if (CGUIControl* portrait = GetControl(unitInfoContainer, "ControlUnitPic")) {
        portrait->SetTypeLabel();
        // Without a character template the portrait keeps the picture it had.
        if (const SubCharacter* character = unit->GetCharacterTemplate())
            portrait->SetModel0(character->g_ifacehead2did.CStr());
    }
    ShowUnitLevels(*unit);
    if (const CUnitExperience* soldier = unit->GetExperienceMng().GetExperience(kSoldier))
        SetText(GetControl(unitInfoContainer, "LabelExperienceNumber"), soldier->GetExperienceText());
    ShowServiceRecord(*unit);
    FillTrainings(*unit);
    FillSkills(*unit);
    ApplySubRaceView(*unit);
}

// A scientist who is also a technician shows the scientist level.
void CBasicEquipmentWnd::ShowUnitLevels(CVYXUnit& unit)
{
    // The soldier level is written for every unit, 0 included; only the second label depends on
    // having a level.
    SetText(GetControl(unitInfoContainer, "LabelLvl1"), Formatted(*this, "ID_SOLDIER_LVL", {LevelOf(unit, kSoldier)}));
    CGUIControl* second = GetControl(unitInfoContainer, "LabelLvl2");
    if (!second) return;
    const int scientist = LevelOf(unit, kScientist), technician = LevelOf(unit, kTechnician);
    if (scientist >= 1)
        second->SetCaption(Formatted(*this, "ID_SCIENTIST_LVL", {scientist}), false);
    else if (technician >= 1)
        second->SetCaption(Formatted(*this, "ID_TECHNICIAN_LVL", {technician}), false);
    // The label is reused between units, so it has to be hidden again when neither level reaches
    // 1.
    if (scientist >= 1 || technician >= 1)
        second->Show();
    else
        second->Hide();
}

// Writes missions and kills, and below them a line on the damage when health is not at its
// maximum.
void CBasicEquipmentWnd::ShowServiceRecord(CVYXUnit& unit)
{
    tvk::CMLString text = Formatted(*this, "ID_SOLDIER_INFO", {unit.missionsCount, unit.enemiesKilled});
    const CUnitHealth& health = unit.GetHealth();
    if (health.GetCurrent() != health.GetMaximum()) {
        // The robot test comes first, so a robot gets its own text however badly it is damaged;
        // for others the wound decides between the two remaining texts.
        const char* damage = IsRobotUnit() ? "ID_DRONE_DAMAGE1" : health.IsBadlyWounded() ? "ID_DAMAGE6" : "ID_DAMAGE4";
        tvk::CMLString lineBreak(kRichTextLineBreak);
        lineBreak.WidenPlain();
        text.Append(lineBreak);
        text.Append(Localised(*this, kPeopleTexts, damage));
    }
    SetText(GetControl(unitInfoContainer, "LabelOtherInfo"), text);
}

// Only the highest completed stage of a chain of trainings is listed.
void CBasicEquipmentWnd::FillTrainings(CVYXUnit& unit)
{
    CGUIListBox* list = GetListBox(unitInfoContainer, "ListboxTrainings");
    CUnitTrainingList& trainings = unit.GetTrainings();
    BeginListFill(list);
    for (int i = 0; i < trainings.GetCount(); ++i) {
        const SubTraining* record = trainings.GetTraining(i)->GetRecord();
        if (!record || !trainings.IsTrainingCompleted(i)) continue;
        const int next = record->followUpIndex;
        // The follow-up index is used directly as an index into the unit's list; one outside the
        // list ends the chain. With stages 4, 5 and 6 in a row and 4 and 5 completed, 4 is skipped
        // and 5 is listed, since 6 is still open.
        if (next >= 0 && next < trainings.GetCount() && trainings.IsTrainingCompleted(next)) continue;
        CGUIControl* row = NextListRow(list, "ItemTraining");
        // Leaves the loop only, so that EndListFill still closes what BeginListFill opened.
        if (!row) break;
        SetListRowValue(*row, i);
        row->SetCaption(record->abbrText, false);
        if (CGUIControl* icon = GetControl(row, "ControlTrainingIcon"))
            icon->SetModel0(record->g_trainingiconid.CStr());
    }
    EndListFill(list, true);
}

// Each row keeps the skill's position in the unit's vector, the index ShowSkillInfo expects. A
// skill without a record still gets its row and level text, but its name is not set.
void CBasicEquipmentWnd::FillSkills(CVYXUnit& unit)
{
    CGUIListBox* list = GetListBox(unitInfoContainer, "ListboxSkills");
    const std::vector<CUnitSkill>& skills = unit.GetAttrSkillList().GetSkills();
    BeginListFill(list);
    for (size_t i = 0; i < skills.size(); ++i) {
        CGUIControl* row = NextListRow(list, "ItemSkill");
        if (!row) break;
        SetListRowValue(*row, int(i));
        if (const Skill* record = skills[i].GetRecord())
            SetText(GetControl(row, "ControlSkillName"), record->localizedName);
        SetText(GetControl(row, "ControlSkillLvl"), skills[i].GetLevelText());
    }
    EndListFill(list, true);
}

void CBasicEquipmentWnd::SetSecondTabVisible(bool visible)
{
    CGUIRadioButton* tabs = infoTabSheet ? infoTabSheet->GetTabList() : nullptr;
    // With fewer than two tabs there is nothing to switch, and GetChild(1) must not be reached.
    if (!tabs || tabs->GetChildCount() < 2) return;
    auto* second = static_cast<CGUIWnd*>(tabs->GetChild(1));
    if (visible)
        second->Show();
    else
        second->Hide();
}

// A negative id hides the panel. An id without an item or template shows the panel with the texts
// it had before. The selected tab is left alone, unlike for trainings and skills, because items
// fill both lists.
void CBasicEquipmentWnd::ShowItemInfo(int itemId, bool fromInventory)
{
    if (!infoControl) return;
    if (itemId < 0) {
        infoControl->Hide();
        return;
    }
    infoControl->Show();
    const CItem* item = ItemOf(itemId);
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    if (!itemTemplate) return;
    // Trainings and skills hide the second tab, so an item shown after them has to bring it back
    // for its statistics.
    SetSecondTabVisible(true);
    SetText(infoLabel, item->GetName());
    SetSingleRowText(infoList, "ItemInfo", itemTemplate->descriptionText);
    tvk::CMLString statistics;
    item->GetDescription(statistics, GetUnit(), fromInventory);
    SetSingleRowText(statsList, "ItemStats", statistics);
}

// The index counts in the unit's training list; a negative one hides the panel, while one past the
// end, or a missing unit, shows it with its old content.
void CBasicEquipmentWnd::ShowTrainingInfo(int index)
{
    if (!infoControl) return;
    if (index < 0) {
        infoControl->Hide();
        return;
    }
    infoControl->Show();
    CVYXUnit* unit = GetUnit();
    if (!unit || index >= unit->GetTrainings().GetCount()) return;
    const SubTraining* record = unit->GetTrainings().GetTraining(index)->GetRecord();
    if (!record) return;
    // The first tab is selected before the second is hidden, so the panel is not left standing on
    // a tab that can no longer be reached.
    if (infoTabSheet) infoTabSheet->SelectTab(0, true);
    SetSecondTabVisible(false);
    SetText(infoLabel, record->nameText);
    SetSingleRowText(infoList, "ItemInfo", record->descriptionText);
}

// Works like ShowTrainingInfo on the unit's skill vector, with the same treatment of negative and
// too large indices.
void CBasicEquipmentWnd::ShowSkillInfo(int index)
{
    if (!infoControl) return;
    if (index < 0) {
        infoControl->Hide();
        return;
    }
    infoControl->Show();
    CVYXUnit* unit = GetUnit();
    const std::vector<CUnitSkill>* skills = unit ? &unit->GetAttrSkillList().GetSkills() : nullptr;
    // The size is compared as int because index is signed; negative values have already returned
    // above, so the cast to size_t below is exact.
    if (!skills || index >= int(skills->size())) return;
    const Skill* record = (*skills)[size_t(index)].GetRecord();
    if (!record) return;
    if (infoTabSheet) infoTabSheet->SelectTab(0, true);
    SetSecondTabVisible(false);
    SetText(infoLabel, record->localizedName);
    SetSingleRowText(infoList, "ItemInfo", record->localizedDescription);
}

void CBasicEquipmentWnd::ShowItemKindText(CGUIControl* label, const CItem* item, const SubItemTemplate* itemTemplate)
{
    SetItemKindText(*this, label, item, itemTemplate);
}

void SetItemKindText(const CGUIWnd& window, CGUIControl* label, const CItem* item, const SubItemTemplate* itemTemplate)
{
    // A template passed by the caller wins over the item's own, and either one is enough: a
    // template alone is described without an item.
    if (!itemTemplate && item) itemTemplate = item->GetTemplate();
    if (!label || !itemTemplate) return;
    label->SetCaption(Localised(window, kCommonTexts, ItemKindKey(item, *itemTemplate)), false);
}

// Each add-on place of the weapon with a slot of the add-on slot table
// fills the next picture: cleared for an empty place, the add-on's picture
// otherwise. The pictures not filled are hidden.
void CBasicEquipmentWnd::ShowAttachments(CGUIWnd* container, const CItem* item)
{
    ShowWeaponAttachments(container, item);
}

// Items that are not weapons return before any picture is touched, so the container then keeps
// what it showed.
void ShowWeaponAttachments(CGUIWnd* container, const CItem* item)
{
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    if (!itemTemplate || !itemTemplate->weapon) return;
    const Weapon& weapon = *itemTemplate->weapon;
    // Each pair is the slot kind from the weapon's template and the add-on id from this very item.
    // The order visor, muzzle, additional is the order in which the pictures are filled.
    const int places[kAttachmentPlaces][2] = {{weapon.visorslotIndex, item->weapon.visorAddonId},
                                              {weapon.muzzleslotIndex, item->weapon.muzzleAddonId},
                                              {weapon.additionalslotIndex, item->weapon.additionalAddonId}};
    const CAddonSlotList* slots = GetAddonSlotList();
    CGUIControl* pictures = GetControl(container, "ContainerAttachments");
    if (!pictures) return;
    int filled = 0;
    for (const auto& [slotKind, addonId] : places) {
        // A place the weapon does not have uses up no picture. With no muzzle slot, visor and
        // additional take pictures 0 and 1, and picture 2 is hidden.
        if (slotKind < 1 || !slots || !slots->GetItem(slotKind)) continue;
        if (filled >= pictures->GetChildCount()) break;
        const CItem* addon = ItemOf(addonId);
        const SubItemTemplate* addonTemplate = addon ? addon->GetTemplate() : nullptr;
        // An id whose item or template cannot be found is passed over like a missing place. After
        // this line a null addonTemplate means an empty place.
        if (addonId >= 0 && !addonTemplate) continue;
        auto* picture = static_cast<CGUIControl*>(pictures->GetChild(filled++));
        picture->Show();
        picture->SetTypeLabel();
        // The id is tested first, as the template may be null for an empty place.
        if (addonId < 0 || addonTemplate->g_ifacemodelid.GetLength() == 0) {
            picture->SetModel(nullptr, false);
            continue;
        }
        picture->SetModelScaleType(1);
        picture->SetModel0(addonTemplate->g_ifacemodelid.CStr());
    }
    // Hides at most up to the third picture; further children of the container are not touched.
    for (int i = filled; i < kAttachmentPlaces && i < pictures->GetChildCount(); ++i)
        static_cast<CGUIControl*>(pictures->GetChild(i))->Hide();
}
