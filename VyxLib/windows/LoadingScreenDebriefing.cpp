// The loading screen's debriefing: the header (outcome and why, losses,
// loot) and one row per unit of the finished mission that is still in the
// barracks.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/MiscellaneousTextList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/LoadingScreenWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kTextSection = "LoadingScreen";
// Above this the effectiveness is not shown.
constexpr float kMostEffectiveness = 1.0001f;
// The least room the debriefing's panel leaves above the Ok button.
constexpr int kMarginAboveOk = 16;

struct SBarSegment {
    const char* name;
    const jrx::SVec3* colour;
};

CVYXUnit* DebriefingUnit(int id)
{
    CBarracks* barracks = GBarracks();
    return barracks ? barracks->Get(id) : nullptr;
}

tvk::CMLString DebriefingText(const DesktopWnd* desktop, const char* id)
{
    tvk::CMLString text(id);
    text.Localize(kTextSection, desktop ? desktop->GetLocalizationPack() : nullptr, true);
    return text;
}

// The number shown with one decimal at most ("3", "2.9").
void SetAmmunition(CGUIControl* control, float usedAmmo)
{
    const double rounded = std::trunc(double(usedAmmo) * 10.0 + 0.5) * 0.1;
    char text[32];
    std::snprintf(text, sizeof text, "%g", rounded);
    SetControlPlainText(control, text);
}

void SetEffectiveness(CGUIControl* control, float effectiveness)
{
    if (!control) return;
    if (effectiveness > kMostEffectiveness) {
        control->Hide();
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", int(std::trunc(double(effectiveness) * 100.0 + 0.5)));
    SetControlPlainText(control, text);
    control->Show();
}

void FillHealthBar(CGUIControl* row, const CVYXUnit& unit)
{
    auto* bar = dynamic_cast<CGUIStackedBar*>(FindControl(row, "HealthBar"));
    if (!bar) return;
    const SBarSegment segments[] = {
        {"BarGreen", &BarGreen}, {"BarBlue", &BarBlue}, {"BarRed", &BarRed}, {"BarBlack", &BarBlack}};
    for (const SBarSegment& segment : segments)
        if (auto* control = dynamic_cast<CGUIDrawable*>(FindControl(bar, segment.name))) {
            const float rgb[3] = {segment.colour->x, segment.colour->y, segment.colour->z};
            control->SetModelColor(rgb, false, false);
        }
    const CUnitHealth& health = unit.GetHealth();
    const float values[4] = {float(health.GetCurrent()), float(health.GetEffectiveDamage(CUnitHealth::kStun)),
                             float(health.GetEffectiveDamage(CUnitHealth::kTemporary)),
                             float(health.GetEffectiveDamage(CUnitHealth::kPermanent))};
    bar->SetValues(float(health.GetMaximum()), values, 4);
}

float LootWeight(const std::vector<int>& lootItems)
{
    float total = 0.0f;
    const CItemManager* items = GetItemManager();
    for (const int id : lootItems)
        if (const CItem* item = items ? items->GetItem(id) : nullptr) total += item->GetWeight();
    return total;
}

// The units of the mission that the barracks hold and that died.
int LossCount(const CMissionDebriefingInfo& info)
{
    int lost = 0;
    for (const SUnitDebriefingInfo& record : info.unitsInfo)
        if (const CVYXUnit* unit = DebriefingUnit(record.unitId)) lost += unit->GetHealth().IsDead() ? 1 : 0;
    return lost;
}

// Every unit of the mission that the barracks hold fell (and one at least).
bool SquadFell(const CMissionDebriefingInfo& info)
{
    bool any = false;
    for (const SUnitDebriefingInfo& record : info.unitsInfo)
        if (const CVYXUnit* unit = DebriefingUnit(record.unitId)) {
            if (!unit->GetHealth().IsDead()) return false;
            any = true;
        }
    return any;
}

// The objective the player was given: the mission's own words when its
// script set them, else its objective type's name; empty without either.
tvk::CWString ObjectiveWords(const CMission& mission)
{
    const CMiscellaneousTextList* texts = GetMiscellaneousTextList();
    const SubMiscellaneousText* own =
        texts && mission.additionalObjective.GetText() ? texts->Find(mission.additionalObjective.CStr()) : nullptr;
    if (own) return own->text.GetWide();
    const SubObjectivetype* type = mission.GetObjectiveType();
    return type ? type->nameText.GetWide() : tvk::CWString();
}

// Why the mission ended as it did: the objective met or not met, and which
// it was; a squad that fell whole lost it for that.
tvk::CMLString ReasonText(const DesktopWnd* desktop, const CMission& mission)
{
    if (!mission.victory && SquadFell(mission.debriefingInfo)) return DebriefingText(desktop, "ID_REASON_SQUAD_LOST");
    tvk::CWString text = DebriefingText(desktop, mission.victory ? "ID_REASON_MET" : "ID_REASON_NOT_MET").GetWide();
    const tvk::CWString objective = ObjectiveWords(mission);
    if (objective.GetLength() > 0) text.AppendCStr(u" ").AppendString(objective);
    tvk::CMLString reason;
    reason.SetWide(text);
    return reason;
}

}  // namespace

void CLoadingScreenWnd::FillDebriefing()
{
    if (!missionItem || !containerDebriefing) return;
    const CMission& mission = *missionItem;
    const DesktopWnd* desktop = GetDesktop();
    SetControlNumber(GetControl(containerDebriefing, "LabelLossNumber"), LossCount(mission.debriefingInfo));
    CGUIControl* lootNumber = GetControl(containerDebriefing, "LabelLootNumber");
    CGUIControl* lootLabel = GetControl(containerDebriefing, "LabelLoot");
    ShowControl(lootNumber, mission.loot);
    ShowControl(lootLabel, mission.loot);
    if (mission.loot && lootNumber) {
        const std::vector<int>& lootItems = mission.GetItems();
        const tvk::CMLString format = DebriefingText(desktop, "ID_LOOT_INFO");
        tvk::CMLString text;
        text.SetWide(
            db::FormatChecked(format.GetWide(), {int(lootItems.size()), int(LootWeight(lootItems))}, "ID_LOOT_INFO"));
        lootNumber->SetCaption(text, false);
    }
    if (CGUIControl* outcome = GetControl(containerDebriefing, "LabelDebriefingInfo"))
        outcome->SetCaption(DebriefingText(desktop, mission.victory ? "ID_MISSION_ACCOMPLISHED" : "ID_MISSION_FAILED"),
                            false);
    if (CGUIControl* reason = GetControl(containerDebriefing, "LabelDebriefingReason")) {
        reason->SetCaption(ReasonText(desktop, mission), false);
        FitTheReason(*reason);
    }
    CGUIListBox* squad = GetListBox(containerDebriefing, "ListboxSquad");
    if (!squad) return;
    squad->Clear();
    for (const SUnitDebriefingInfo& record : mission.debriefingInfo.unitsInfo) FillUnitRow(*squad, record);
    squad->UpdateLayout(false, false);
}

// A reason whose wrapped lines outgrow its box (a mission's long objective)
// grows the box, and every control that stands below it moves down by as
// much, the panel growing with them: the losses and the loot never stand
// over its last lines. The panel grows at most to a margin above the Ok
// button, which leaves room for ten lines more than the box holds.
void CLoadingScreenWnd::FitTheReason(CGUIControl& reason)
{
    CGUIControl& panel = *containerDebriefing;
    const int boxBottom = reason.GetPosY() + reason.GetHeight() - reasonPush;
    const auto moveBelow = [&panel, &reason, boxBottom](int dy) {
        for (int i = 0; i < panel.GetChildCount(); ++i) {
            auto* child = dynamic_cast<CGUIDrawable*>(panel.GetChild(i));
            if (child && child != &reason && child->GetPosY() >= boxBottom) child->SetPosY(child->GetPosY() + dy);
        }
        reason.SetHeight(reason.GetHeight() + dy, true);
        panel.SetHeight(panel.GetHeight() + dy, true);
    };
    // Back to the window file's layout first.
    moveBelow(-reasonPush);
    reasonPush = 0;
    CGUIText& text = reason.GetText();
    text.UpdateLayout();
    const int room =
        buttonOk ? buttonOk->GetAbsoluteY() - kMarginAboveOk - (panel.GetAbsoluteY() + panel.GetHeight()) : 0;
    reasonPush = std::clamp(text.GetTextHeight() - reason.GetHeight(), 0, std::max(room, 0));
    moveBelow(reasonPush);
    text.UpdateLayout();
}

void CLoadingScreenWnd::FillUnitRow(CGUIListBox& squad, const SUnitDebriefingInfo& info)
{
    const CVYXUnit* unit = DebriefingUnit(info.unitId);
    if (!unit) return;
    CGUIControl* row = squad.AddItem("ItemUnit", false);
    if (!row) return;
    const DesktopWnd* desktop = GetDesktop();
    FillHealthBar(row, *unit);
    if (CGUIControl* face = GetControl(row, "ControlXicht")) {
        const SubCharacter* character = unit->GetCharacterTemplate();
        if (character)
            face->SetModel0(character->g_ifacehead2did.CStr());
        else
            face->SetModel(nullptr, false);
    }
    if (CGUIControl* name = GetControl(row, "LabelUnitName")) name->SetCaption(unit->GetName(), false);
    if (CGUIControl* remark = GetControl(row, "LabelUnitInfo")) {
        const char* id = info.wasLevelUp ? "ID_UNIT_LVL_UP" : unit->GetHealth().IsDead() ? "ID_UNIT_DEATH" : nullptr;
        if (id) remark->SetCaption(DebriefingText(desktop, id), false);
        ShowControl(remark, id != nullptr);
    }
    SetControlNumber(GetControl(row, "LabelUnitExperience"), int(info.soldierExperience));
    if (CGUIControl* other = GetControl(row, "LabelUnitExperienceOther")) {
        const bool scientist = unit->IsScientist();
        const bool technician = !scientist && unit->IsTechnician();
        ShowControl(other, scientist || technician);
        if (scientist || technician) SetControlNumber(other, int(scientist ? info.sciExperience : info.techExperience));
    }
    const struct {
        const char* label;
        float value;
    } statistics[] = {
        {"LabelUnitHitsRcvd", float(info.hitsTaken)},           {"LabelUnitHitsInfl", float(info.hitsDone)},
        {"LabelUnitDamageRcvd", float(info.damageTaken)},       {"LabelUnitDamageInfl", float(info.damageDone)},
        {"LabelUnitHelpsRcvd", float(info.helpsTaken)},         {"LabelUnitHelpsInfl", float(info.helpsDone)},
        {"LabelUnitTreatmentRcvd", float(info.treatmentTaken)}, {"LabelUnitTreatmentInfl", float(info.treatmentDone)}};
    for (const auto& statistic : statistics) SetControlNumber(GetControl(row, statistic.label), int(statistic.value));
    SetAmmunition(GetControl(row, "LabelUnitUsedAmmo"), info.usedAmmo);
    SetEffectiveness(GetControl(row, "LabelUnitEffectivness"), info.effectivness);
    CGUIListBox* kills = GetListBox(row, "ListboxKills");
    if (!kills) return;
    kills->Clear();
    for (const int killed : info.killedUnits)
        if (const CVYXUnit* victim = DebriefingUnit(killed))
            if (CGUIControl* item = kills->AddItem("Item", false)) item->SetCaption(victim->GetName(), false);
    kills->UpdateLayout(false, false);
    // A soldier who killed nobody shows no empty box in the column.
    ShowControl(kills, kills->GetItemCount() > 0);
}
