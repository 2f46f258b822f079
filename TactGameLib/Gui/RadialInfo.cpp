/*
 * Keeps a small floating panel over one battle unit and fills it from the unit's current state.
 * SetUnit takes the borrowed unit and goes through Show, which refreshes the contents with Update
 * and then places the panel; UpdateHook afterwards repeats just the placing. Update works out once
 * whether the unit is seen, dead, hostile, pointed at or selected and hands the results to one
 * helper per control group. The colour state and the nick are kept between updates and applied
 * again after a change of unit, so SetUnit has to reset both.
 */
#include "TactGameLib/Gui/RadialInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TactGameLib/Gui/BattleProjection.h"
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "tvk/strings/TextOps.h"

namespace {

constexpr char kRadialInfoClassName[] = "CRadialInfo";

// The side colour of record `record` of the squad colours: record 0 for a
// unit without slot, s + 1 for slot s; a record past the table is record 0.
jrx::SVec3 SideColour(int32_t record)
{
    const CConstantList* constants = GetConstants();
    if (!constants || constants->colours.empty()) return CConstantList::kMissingColour;
    const size_t index = record >= 0 && size_t(record) < constants->colours.size() ? size_t(record) : 0;
    return constants->colours[index].bright;
}

// Around the name the plate shows this much of itself (GUI units).
constexpr int kNamePlateMargin = 4;

// Slot 0 gives record 1 and slot 3 gives record 4; a negative slot gives record 0, the colour of
// units without a slot.
int32_t SideRecordOf(const TactUnit& unit) { return unit.slot >= 0 ? unit.slot + 1 : 0; }

void SetPictureColour(CGUIDrawable* control, const jrx::SVec3& colour)
{
    const float rgb[3] = {colour.x, colour.y, colour.z};
    if (control) control->SetModelColor(rgb, false, false);
}

// Null while the options or their game part do not exist, so callers have to test the result.
const CTactOptions* TacticalOptions()
{
    const CGameOptions* options = GetGameOptions();
    return options && options->game ? options->game->tact : nullptr;
}

bool ForcedDisplay()
{
    const CTactOptions* tact = TacticalOptions();
    return tact && tact->unitInterfaceForceDisplay;
}

// The visibility types whose detection raises the sight tutorial.
bool IsSightType(int32_t type) { return type == 1 || (type >= 3 && type <= 6); }

}  // namespace

// ---- life ----

CRadialInfo::CRadialInfo(CGUIWnd* parent) : CGUIControl(parent)
{
    updateHook = 1;
    SetRootForGraphics(true);
    SetName(kTemplateName);
}

// The colour state and the nick flag are not copied: they start at -1 and false, so the first
// shown update of the copy applies colours and caption to its own controls.
CRadialInfo::CRadialInfo(const CRadialInfo& other) : CGUIControl(other), unit(other.unit), unitKey(other.unitKey)
{
    updateHook = 1;
    FetchControls();
}

void CRadialInfo::GetClassName(tvk::CString& name) const { name = kRadialInfoClassName; }

bool CRadialInfo::IsClass(const char* name) const { return tvk::IsName(name, kRadialInfoClassName); }

bool CRadialInfo::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kRadialInfoClassName) || tvk::IsName(name, "CGUIControl") || CGUIControl::IsKindOf(name);
}

CGUIControl* CRadialInfo::Clone() const { return new CRadialInfo(*this); }

void CRadialInfo::PostLoad()
{
    CGUIControl::PostLoad();
    InitControls();
}

void CRadialInfo::Deactivate(bool notify)
{
    Hide();
    CGUIControl::Deactivate(notify);
}

void CRadialInfo::Show()
{
    if (!unit) return;
    Update();
    PlaceAboveUnit();
    CGUIControl::Show();
}

void CRadialInfo::UpdateHook()
{
    CGUIControl::UpdateHook();
    // A suspended battle has let its units go: the panel waits for the next sync.
    if (unit && TactGame::Exists() && !TactGame::GetTactGame()->IsSuspended()) PlaceAboveUnit();
}

void CRadialInfo::InitControls()
{
    // Labels all, but for the name's plate, which draws its face: none of
    // them takes the pointer (see HitTest).
    FetchControls();
    // FetchControls has to come first, since this loop leaves out the plate by comparing with
    // nameContainer.
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = dynamic_cast<CGUIControl*>(GetChild(i)); child && child != nameContainer)
            child->SetTypeLabel();
    if (healthBar) CUnitInfoPanel::ColourHealthParts(healthBar);
    for (CGUIControl* label : chanceLabels)
        if (label) label->SetTypeLabel();
    SetControlShownFlag(progress, false);
    SetControlShownFlag(detection, false);
}

// The pointers lead to children of this very panel. A copy must look them up again, or it would
// drive the controls of the panel it was cloned from.
void CRadialInfo::FetchControls()
{
    nameContainer = GetControl(this, "ContainerTargetName");
    nameLabel = GetControl(this, "ControlTargetName");
    // Read before UpdateName narrows the plate to a name; a later read would take the narrowed
    // width as the upper limit for longer names.
    plateWidth = nameContainer ? nameContainer->GetWidth() : 0;
    actionMarker = GetControl(this, "ControlActionProgress");
    place = GetControl(this, "ContainerTargetPlace");
    progress = GetControl(this, "ControlProgress");
    progressCurrent = GetControl(this, "ControlProgressCurrent");
    detection = GetControl(this, "ContainerDetection");
    healthBar = GetStackedBar(this, "ControlTargetHealthBar");
    // The control names count from 1: index 0 is "ControlPercentage1" and index 6 is
    // "ControlPercentage7".
    for (int i = 0; i < kChanceLines; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ControlPercentage%d", i + 1);
        chanceLabels[i] = GetControl(this, name);
    }
}

// ---- the unit ----

void CRadialInfo::SetUnit(TactUnit* shown)
{
    // UpdateName and UpdateHealth use the campaign record without a test of their own and rely on
    // this check. An ignored call leaves the former unit in place.
    if (!shown || !shown->GetVYXUnit()) return;
    // The battle id goes above bit 15 and the campaign id is mixed in below: id 5 with campaign id
    // 12 gives 327680 ^ 12 = 327692. The pointer is compared as well, so another object with the
    // same key also counts as a new unit.
    const uint32_t key = (uint32_t(shown->id) << 16) ^ uint32_t(shown->vyxUnitId);
    if (key != unitKey || shown != unit) {
        // -1 equals none of the EState values, so the next shown update is sure to set the
        // colours.
        lastState = -1;
        nameSet = false;
    }
    unit = shown;
    unitKey = key;
    Show();
}

void CRadialInfo::PlaceAboveUnit()
{
    if (!unit) return;
    jrx::SVec3 point = unit->GetPosition();
    const CUnitModel* model = unit->GetModel();
    // Without an animated body the unit's height stands for the head.
    float top = point.z + unit->GetHeight();
    if (model && model->GetRootNode()) {
        // A model without its animated subject writes no point: the height
        // then stands.
        jrx::SVec3 head{point.x, point.y, top};
        model->GetPointPosition(head);
        top = head.z;
    }
    point.z = top + kHeadClearance;
    const auto* window = dynamic_cast<const CGUIDrawable*>(GetTopLevel());
    int x = 0, y = 0;
    if (!window || !ProjectToWindow(point, *window, x, y)) {
        Hide();
        return;
    }
    const auto* parent = dynamic_cast<const CGUIDrawable*>(GetParent());
    // The projected point counts from the top-level window, while SetPos counts from the parent,
    // so the parent's offset is taken off. With x = 400, a parent 100 to the right of the window
    // and a placeX of 50, the panel goes to 250.
    const int parentX = parent && parent != window ? parent->GetAbsoluteX() - window->GetAbsoluteX() : 0;
    const int parentY = parent && parent != window ? parent->GetAbsoluteY() - window->GetAbsoluteY() : 0;
    // Without the place control the top centre of the panel itself meets the point.
    const int placeX = place ? place->GetPosX() + place->GetWidth() / 2 : GetWidth() / 2;
    const int placeY = place ? place->GetPosY() : 0;
    SetPos(x - parentX - placeX, y - parentY - placeY);
    // The base class's Show is named on purpose: the panel's own Show calls this method and would
    // recurse without end. It also brings the panel back after a frame in which the point could
    // not be projected.
    CGUIControl::Show();
}

void CRadialInfo::Update()
{
    if (!unit || !TactGame::Exists()) return;
    TactGame& battle = *TactGame::GetTactGame();
    const UnitMng* units = TactGame::GetUnitMng();
    const TactUnit* hovered = battle.GetHoveredUnit();
    const bool pointed = hovered == unit;
    const bool selected =
        TactGame::GetSelection()->IsSelected(unit->id) || (units && units->selectedEnemyId == unit->id);
    const bool hostile = unit->IsHostileToPlayer();
    const UnitVisibilityMng* sight = unit->GetVisMng();
    const bool seen = sight && sight->IsSeenByPlayerInShowMode();
    const bool dead = !unit->IsAlive();
    const bool forced = ForcedDisplay();
    const bool friendly = unit->placed && unit->IsInPlayerSquad();
    // Being seen or hostile is required but not enough. A living unit also has to be selected,
    // pointed at or covered by the forced display; a dead one needs the selection or the pointer,
    // as the forced display leaves it out.
    const bool shown = (seen || hostile) && (selected || pointed || (!dead && forced));
    UpdateName(shown, pointed, selected, hostile, dead);
    UpdateHealth(shown, dead);
    UpdateChanceLines(forced, pointed);
    UpdateDetection(seen, dead);
    UpdateActionMarker(friendly, shown);
}

void CRadialInfo::UpdateName(bool shown, bool pointed, bool selected, bool hostile, bool dead)
{
    if (!shown) {
        SetControlShownFlag(nameContainer, false);
        // Forgetting the state makes the colours be set afresh when the name comes back.
        lastState = -1;
        return;
    }
    // Pointing outranks selection: a unit that is both counts as kPointed.
    const int32_t state = pointed ? kPointed : selected ? kSelected : kPlain;
    if (state != lastState) {
        lastState = state;
        const jrx::SVec3 colour = SideColour(SideRecordOf(*unit));
        if (nameLabel)
            nameLabel->SetTextColorAll(int(colour.x * 255.0f), int(colour.y * 255.0f), int(colour.z * 255.0f));
        const jrx::SVec3 white{1.0f, 1.0f, 1.0f}, black{0.0f, 0.0f, 0.0f};
        // White under the pointer, the side's colour for a living unit that is not hostile, black
        // for the rest.
        SetPictureColour(nameContainer, pointed ? white : !dead && !hostile ? colour : black);
    }
    // The caption is set once per unit, so a nick changed meanwhile shows after SetUnit has met
    // another unit. The text has to be set before its width is measured below.
    if (!nameSet && nameLabel) {
        nameLabel->SetCaption(unit->GetVYXUnit()->GetNick(), false);
        nameSet = true;
        // The sides' light colours fade on sunlit ground: the name stands on
        // a dark plate as wide as the name.
        if (nameContainer) {
            // A label at 6 with a text 70 wide gives 6 + 70 + 4 = 80; a text 130 wide gives 140,
            // which a plate of 120 cuts to 120.
            const int width = nameLabel->GetPosX() + nameLabel->GetText().GetTextWidth() + kNamePlateMargin;
            nameContainer->SetWidth(std::min(width, plateWidth), false);
        }
    }
    SetControlShownFlag(nameContainer, true);
}

void CRadialInfo::UpdateHealth(bool shown, bool dead)
{
    if (!healthBar) return;
    if (!shown || dead) {
        healthBar->Hide();
        return;
    }
    CUnitInfoPanel::ShowHealthSegments(healthBar, unit->GetVYXUnit()->GetHealth());
    healthBar->Show();
}

// Square brackets mark the planned chance, with angle brackets inside when the unit is not the
// planned target; a star marks the first target and the number in parentheses is a count above 1.
// A planned 20 on another target with a direct 30, count 3, first target, gives "[<20%>],
// *30%(3)".
std::string CRadialInfo::ChanceLine(const SThreatSlot& record)
{
    char partA[32] = "", partB[48] = "", partC[32] = "";
    if (record.hasPlanned)
        std::snprintf(partA, sizeof partA, record.plannedTarget ? "[%d%%]" : "[<%d%%>]", int(record.plannedChance));
    if (record.hasDirect && record.count > 1)
        std::snprintf(partB, sizeof partB, "%s%d%%(%d)", record.firstTarget ? "*" : "", int(record.directChance),
                      record.count);
    else if (record.hasDirect)
        std::snprintf(partB, sizeof partB, "%s%d%%", record.firstTarget ? "*" : "", int(record.directChance));
    if (record.hasCollateral) std::snprintf(partC, sizeof partC, "<%d%%>", int(record.collateralChance));
    const char* first = record.hasPlanned && record.hasDirect ? ", " : "";
    // The collateral part takes a comma just when some part stands before it, so a line never
    // starts with a separator.
    const char* second = record.hasCollateral && (record.hasPlanned || record.hasDirect) ? ", " : "";
    return std::string(partA) + first + partB + second + partC;
}

void CRadialInfo::UpdateChanceLines(bool forced, bool pointed)
{
    // Dereferenced without a test: Update has already returned when no battle exists.
    const TactGame& battle = *TactGame::GetTactGame();
    const UnitMng* units = TactGame::GetUnitMng();
    const TactUnit* hovered = battle.GetHoveredUnit();
    const bool inspected = units && units->selectedEnemyId == unit->id;
    // Counts the labels filled so far. Skipped slots leave no gaps, so a label's index does not
    // tell the soldier's slot; the colour does.
    int next = 0;
    for (int32_t slot = 0; units && unit->threatSlots && slot < TactUnit::kPlayerSlots; ++slot) {
        // The record first: most units carry nothing, and finding the
        // slot's soldier walks the unit list.
        const SThreatSlot& record = unit->threatSlots[size_t(slot)];
        if (!record.hasPlanned && !record.hasDirect && !record.hasCollateral) continue;
        const TactUnit* soldier = units->GetUnitBySlot(slot);
        if (!soldier) continue;
        // The forced display, or pointing at or inspecting this unit, brings the lines of all its
        // soldiers with a record; otherwise a soldier's line needs that soldier to be hovered or
        // selected.
        const bool considered =
            forced || pointed || inspected || soldier == hovered || TactGame::GetSelection()->IsSelected(soldier->id);
        const std::string line = considered ? ChanceLine(record) : std::string();
        if (line.empty() || next >= kChanceLines || !chanceLabels[next]) continue;
        CGUIControl* label = chanceLabels[next++];
        SetControlPlainText(label, line.c_str());
        SetPictureColour(label, SideColour(slot + 1));
        label->SetTextColorAll(0, 0, 0);
        // Measured after the new text is set, so the coloured picture fits this line and not the
        // previous one.
        label->SetWidth(label->GetTextWidth() + 2, false);
        label->Show();
    }
    // Labels left over from an update with more lines are hidden here.
    for (int i = next; i < kChanceLines; ++i) SetControlShownFlag(chanceLabels[i], false);
}

void CRadialInfo::UpdateDetection(bool seen, bool dead)
{
    if (!detection) return;
    if (seen || dead) {
        detection->Hide();
        return;
    }
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    const UnitVisibilityMng* sight = unit->GetVisMng();
    const int count = types ? int(types->list.size()) : 0;
    int next = 0;
    for (int32_t type = 1; sight && type < count; ++type) {
        const SubVisibilitytype* record = types->GetItem(type);
        if (!record || !sight->IsSeenByPlayerInType(type)) continue;
        // Icons fill from the first child on, whatever the type number. When the children run out
        // the loop still goes on, so the remaining types can raise their tutorial.
        if (next < detection->GetChildCount())
            if (auto* icon = dynamic_cast<CGUIControl*>(detection->GetChild(next++))) {
                icon->SetModel0(record->g_iconid.CStr());
                icon->Show();
            }
        TutorialManager* tutorials = GetTutorialManager();
        const int tutorial = IsSightType(type) ? kSightTutorial : kSenseTutorial;
        // This runs on each update while the unit stays detected; the tests hold back a tutorial
        // already processed or one that would join a queue.
        if (tutorials && tutorials->IsEnabled() && !tutorials->IsProcessed(tutorial) && tutorials->IsNoneQueued(0))
            tutorials->Show(tutorial, true, 640, 480, true, unit->id, jrx::SVec3{0, 0, 0}, 0);
    }
    for (int i = next; i < detection->GetChildCount(); ++i)
        if (auto* icon = dynamic_cast<CGUIControl*>(detection->GetChild(i))) icon->Hide();
    detection->Show();
}

void CRadialInfo::UpdateActionMarker(bool friendly, bool shown)
{
    if (!actionMarker) return;
    if (!friendly || !shown || !unit->planner) {
        actionMarker->Hide();
        return;
    }
    const float done = unit->planner->GetTaskProgress();
    // Written as a negation so that a NaN hides the marker too.
    if (!(done > 0.0f)) {
        actionMarker->Hide();
        return;
    }
    // The marker's own width is taken off so that its right edge ends at the label's end. A label
    // of 100 and a marker of 10 leave 90: half done puts it at 45, and progress of 1 or more at
    // 90.
    const int length = nameLabel ? nameLabel->GetWidth() - actionMarker->GetWidth() : 0;
    actionMarker->SetPosX(int(float(length) * std::min(done, 1.0f)));
    actionMarker->Show();
}
