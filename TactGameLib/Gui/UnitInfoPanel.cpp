// The unit information panel: the per-frame picture of one battle unit.
#include "TactGameLib/Gui/UnitInfoPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "tvk/strings/TextOps.h"

namespace {

// Draws the state of one borrowed battle unit into controls found by name. PostLoad, or the copy
// constructor for a clone, looks the controls up, and SetUnit then binds a unit and runs a full
// Refresh. After that UpdateHook runs a partial Refresh that reads the unit afresh, with separate
// clocks holding back the effect icons and hand items. Refresh tests the unit pointer once, and
// the Show, Update and Rebuild methods behind it rely on that. The portrait also keeps state in
// the unit itself, in its requested and shown portrait kinds, so a change of unit has to reset the
// shown kind before the portrait is updated.
constexpr char kUnitInfoPanelClassName[] = "CUnitInfoPanel";
constexpr int kModelScaleFit = 1;
// The ammunition bar keeps its full height in its kept integer.
constexpr int kFullHeightSlot = 1;
constexpr int kHealthTutorial = tiTDamageType;
constexpr int kOffHand = 1;
// The value of GetRelation that ShowCounts takes as hostile; units with another relation are not
// counted.
constexpr int32_t kEnemyRelation = 2;

void SetPlainText(CGUIControl* control, const char* text)
{
    if (control) control->SetCaptionText(text);
}

void SetPicture(CGUIControl* control, const char* file)
{
    // A null file name is passed on as an empty one, so callers may hand over a missing icon
    // without a test of their own.
    if (control) control->SetModel0(file ? file : "");
}

void SetTooltipOf(CGUIControl* control, const tvk::CMLString& text)
{
    if (control) control->SetTooltip(text);
}

jrx::DummyModel* ShownModel(const CGUIControl* control)
{
    const CGUIModel* holder = control ? control->GetModelHolder() : nullptr;
    // The cast gives null for an empty holder as well as for a model of another kind, so callers
    // need one test before they touch the animations.
    return holder ? dynamic_cast<jrx::DummyModel*>(holder->GetModel(0)) : nullptr;
}

// A coloured part is a tinted picture or, where the window file gives it
// none, the placeholder box filled with its face colour: both take the
// colour, the part's children too when `recursive`.
void Tint(CGUIDrawable& control, const float rgb[3], bool recursive)
{
    // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
    // The clamp comes first because a float outside the byte range has no defined conversion.
    const auto byte = [](float c) { return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    control.SetSystemColor(scButtonFace, byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
    control.SetModelColor(rgb, false, false);
    if (!recursive) return;
    // A child that is not drawable is skipped together with everything below it.
    for (int i = 0; i < control.GetChildCount(); ++i)
        if (auto* child = dynamic_cast<CGUIDrawable*>(control.GetChild(i))) Tint(*child, rgb, true);
}

const SubEffectgroup* ShownGroup(const CEffect& effect)
{
    // An effect without a group or without an icon name gives null, so RebuildEffects spends no
    // icon place on it.
    const SubEffectgroup* group = effect.GetEffectGroup();
    return group && group->g_iconid.GetLength() != 0 ? group : nullptr;
}

}  // namespace

// ---- health ----

void CUnitInfoPanel::ColourHealthParts(CGUIWnd* bar)
{
    // The table holds the addresses of the colours, so their values are read at the call. A bar
    // coloured earlier keeps its old colours until this runs on it again.
    const struct {
        const char* name;
        const jrx::SVec3* colour;
    } parts[] = {{"BarGreen", &BarGreen}, {"BarBlue", &BarBlue}, {"BarRed", &BarRed}, {"BarBlack", &BarBlack}};
    for (const auto& part : parts)
        if (auto* control = dynamic_cast<CGUIDrawable*>(FindControl(bar, part.name))) {
            const float rgb[3] = {part.colour->x, part.colour->y, part.colour->z};
            // Not recursive: children of a bar part keep their own colours, unlike those of the
            // squad colour mark.
            Tint(*control, rgb, false);
        }
}

void CUnitInfoPanel::ShowHealthSegments(CGUIStackedBar* bar, const CUnitHealth& health)
{
    if (!bar) return;
    const float values[4] = {float(health.GetCurrent()), float(health.GetEffectiveDamage(CUnitHealth::kStun)),
                             float(health.GetEffectiveDamage(CUnitHealth::kTemporary)),
                             float(health.GetEffectiveDamage(CUnitHealth::kPermanent))};
    // A maximum of 0 or less (a damaged table or save) shows no segments.
    bar->SetValues(health.GetMaximum() > 0 ? float(health.GetMaximum()) : 0.0f, values, 4);
}

// ---- icons ----

const char* CUnitInfoPanel::StanceIcon(int32_t standStance)
{
    static constexpr const char* kIcons[] = {kStandIcon, kCrouchIcon, kLyingIcon};
    // The stance is the index into the table. A value such as -1 or 3 gives null, which ShowIcons
    // takes as leaving the present icon alone.
    return standStance >= 0 && standStance < 3 ? kIcons[standStance] : nullptr;
}

const char* CUnitInfoPanel::MovementIcon(int32_t moveStance)
{
    if (moveStance == 2) return kRunIcon;
    // Unknown values fall back to walking, so the result is never null and ShowIcons uses it
    // without a test.
    return moveStance == 4 ? kCrawlIcon : kWalkIcon;
}

const char* CUnitInfoPanel::AttackIcon(int32_t attackMode)
{
    static constexpr const char* kIcons[] = {kNormalAttackIcon, kGroundAttackIcon, kDelayAttackIcon};
    return attackMode >= 0 && attackMode < 3 ? kIcons[attackMode] : nullptr;
}

// ---- life ----

CUnitInfoPanel::CUnitInfoPanel(CGUIWnd* parent) : CGUIControl(parent) { updateHook = 1; }

CUnitInfoPanel::CUnitInfoPanel(const CUnitInfoPanel& other) : CGUIControl(other), unit(other.unit)
{
    updateHook = 1;
    // The control pointers are not copied, since they would point into the source panel. The base
    // copy has already run here, so the lookup works on this panel. Page and detailed view start
    // from their defaults.
    FetchControls();
}

CUnitInfoPanel::~CUnitInfoPanel() { DropPortraitModel(); }

void CUnitInfoPanel::GetClassName(tvk::CString& name) const { name = kUnitInfoPanelClassName; }

bool CUnitInfoPanel::IsClass(const char* name) const { return tvk::IsName(name, kUnitInfoPanelClassName); }

bool CUnitInfoPanel::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kUnitInfoPanelClassName) || tvk::IsName(name, "CGUIControl") ||
           CGUIControl::IsKindOf(name);
}

CGUIControl* CUnitInfoPanel::Clone() const { return new CUnitInfoPanel(*this); }

void CUnitInfoPanel::PostLoad()
{
    CGUIControl::PostLoad();
    // The lookup follows the base class's own loading step, because the names are searched among
    // this panel's controls.
    FetchControls();
}

void CUnitInfoPanel::UpdateHook()
{
    CGUIControl::UpdateHook();
    // A suspended battle has let its units go: the panel waits for the next sync.
    if (TactGame::Exists() && TactGame::GetTactGame()->IsSuspended()) return;
    // The partial refresh leaves out nick, squad colour and trainings, so a change to those shows
    // up only after the next SetUnit.
    Refresh(false);
}

void CUnitInfoPanel::FetchControls()
{
    nameLabel = GetControl(this, "LabelName");
    portrait = GetControl(this, "ControlXichtWindow");
    twoHandedWeapon = GetControl(this, "ControlWeapon");
    rightWeapon = GetControl(this, "ControlWeaponRight");
    leftWeapon = GetControl(this, "ControlWeaponLeft");
    leftAmmoBar = GetControl(this, "AmmobarLeft");
    rightAmmoBar = GetControl(this, "AmmobarRight");
    currentAction = GetControl(this, "ControlCurrentAction");
    colourMark = GetControl(this, "ControlColor");
    healthBar = GetStackedBar(this, "HealthBar");
    healthControl = healthBar ? healthBar : FindControl(this, "HealthBar");
    trainingsContainer = GetControl(this, "ContainerTrainings");
    effectsContainer = GetControl(this, "ContainerEnchants");
    aliensButton = GetButton(this, "ButtonAliens");
    stanceIcon = GetControl(this, "IconStance");
    movementIcon = GetControl(this, "IconMovementType");
    actionIcon = GetControl(this, "IconAction");
    weaponModeIcon = GetControl(this, "IconWeaponMode");
    if (healthBar) ColourHealthParts(healthBar);
    if (portrait) {
        portrait->SetModelScaleType(kModelScaleFit);
        portrait->SetRootForGraphics(false);
        // A tinted copy of the video's material would hold a second video
        // that never starts: the portrait would stay black.
        portrait->SetKeepModelMaterials(true);
    }
    for (CGUIControl* weapon : {twoHandedWeapon, rightWeapon, leftWeapon})
        if (weapon) weapon->Disable(false);
}

void CUnitInfoPanel::SetUnit(TactUnit* shown)
{
    unit = shown;
    DropPortraitModel();
    // The new unit is stored before this call because Refresh reads it. With null, Refresh returns
    // at once and the pictures other than the portrait stay.
    Refresh(true);
}

void CUnitInfoPanel::Clear()
{
    DropPortraitModel();
    unit = nullptr;
}

void CUnitInfoPanel::ShowNextPage()
{
    // With one page, page 0 gives 1 < 1, which is false, so the page stays 0. Raising kPageCount
    // is enough to let it advance.
    if (page + 1 < kPageCount) ++page;
}

void CUnitInfoPanel::ShowPreviousPage()
{
    if (page > 0) --page;
}

void CUnitInfoPanel::DropPortraitModel()
{
    if (!portrait || !portrait->GetModelHolder()) return;
    // The unit keeps its own reference to the model, so letting go of it here need not destroy it.
    // The video is stopped first, or it could go on playing unseen.
    if (jrx::DummyModel* shown = ShownModel(portrait)) shown->StopTextureAnimations();
    portrait->SetModel(nullptr, false);
}

// ---- the refresh ----

void CUnitInfoPanel::Refresh(bool full)
{
    // The methods called below dereference the unit without a test; this line is their guard.
    if (!unit) return;
    const int32_t now = int32_t(GetGuiTime());
    if (full) {
        ShowIdentity();
        // ShowTrainings uses the unit record unchecked, so the test has to stay here. The other
        // methods test the record themselves where they need it.
        if (unit->GetVYXUnit()) ShowTrainings();
    }
    UpdatePortrait();
    // The comparison is strict: a gap of exactly 500 ms still waits and 501 ms rebuilds. The hand
    // items have a clock of their own, so the two rebuilds do not delay each other.
    if (now - lastEffectsUpdate > kEffectsPeriodMs) {
        lastEffectsUpdate = now;
        RebuildEffects();
    }
    if (now - lastWeaponsUpdate > kWeaponsPeriodMs) {
        lastWeaponsUpdate = now;
        RebuildWeapons();
    }
    ShowHealth();
    ShowCounts();
    ShowIcons();
}

void CUnitInfoPanel::ShowIdentity()
{
    const CVYXUnit* record = unit->GetVYXUnit();
    if (nameLabel && record) nameLabel->SetCaption(record->GetNick(), false);
    // Forgets which video was shown, perhaps by another panel. UpdatePortrait never settles on
    // kind 0, so the kinds differ and it loads a model at once. This stands before the colour test
    // so that it also happens without a colour mark.
    unit->shownPortraitKind = kPortraitNone;
    const CConstantList* constants = GetConstants();
    if (!colourMark || !constants || constants->colours.empty()) return;
    // Slot n takes colour n + 1, and entry 0 serves for slots without one. With 4 colours, slot 2
    // takes entry 3, while slot 3 or a negative slot takes entry 0. The list is known not to be
    // empty here.
    const size_t pair =
        unit->slot >= 0 && size_t(unit->slot) + 1 < constants->colours.size() ? size_t(unit->slot) + 1 : 0;
    const jrx::SVec3& bright = constants->colours[pair].bright;
    const float rgb[3] = {bright.x, bright.y, bright.z};
    Tint(*colourMark, rgb, true);
}

int CUnitInfoPanel::ChooseTrainings(const SubTraining* const* completed, int count, int places,
                                    const SubTraining** chosen)
{
    // The caller provides room for `places` entries. Example with 2 places: A needs 10 points, B
    // needs 5, and C needs 20 and follows A. C takes A's place, giving C, B. An unrelated D
    // needing 8 beats B's 5, giving C, D.
    int length = 0;
    for (int k = 0; k < count; ++k) {
        const SubTraining* training = completed[k];
        int stage = -1;
        // A predecessor is found only if it was chosen earlier in this loop, so the input must
        // list the stages of a chain in order.
        for (int i = 0; i < length; ++i)
            if (chosen[i]->index == training->trainingneededIndex) stage = i;
        if (stage != -1) {
            chosen[stage] = training;
            continue;
        }
        if (length < places) {
            chosen[length++] = training;
            continue;
        }
        // With no places there is no entry to compare with, and chosen[0] must not be read.
        if (length == 0) continue;
        int fewest = 0;
        for (int i = 1; i < length; ++i)
            if (chosen[i]->pointsneeded < chosen[fewest]->pointsneeded) fewest = i;
        // On equal points the entry already chosen stays, so ties go to the training listed first.
        if (training->pointsneeded <= chosen[fewest]->pointsneeded) continue;
        // Closing the gap and appending keeps the survivors in their order; writing into the freed
        // place would mix them up.
        for (int i = fewest; i + 1 < length; ++i) chosen[i] = chosen[i + 1];
        chosen[length - 1] = training;
    }
    return length;
}

void CUnitInfoPanel::ShowTrainings()
{
    if (!trainingsContainer) return;
    CUnitTrainingList& trainings = unit->GetVYXUnit()->GetTrainings();
    std::vector<const SubTraining*> completed;
    for (int i = 0; i < trainings.GetCount(); ++i) {
        const CUnitTraining* entry = trainings.GetTraining(i);
        // Entries without a record are dropped here, because ChooseTrainings dereferences each
        // pointer it is given.
        if (entry && entry->IsCompleted() && entry->GetRecord()) completed.push_back(entry->GetRecord());
    }
    const int places = trainingsContainer->GetChildCount();
    std::vector<const SubTraining*> chosen(size_t(places), nullptr);
    const int length = ChooseTrainings(completed.data(), int(completed.size()), places, chosen.data());
    for (int i = 0; i < places; ++i) {
        auto* place = dynamic_cast<CGUIControl*>(trainingsContainer->GetChild(i));
        if (!place) continue;
        ShowControl(place, i < length);
        // The entries of `chosen` past `length` are still null, so a hidden place must be left
        // before its icon is read.
        if (i >= length) continue;
        SetPicture(place, chosen[size_t(i)]->g_trainingiconid.CStr());
        SetTooltipOf(place, chosen[size_t(i)]->nameText);
    }
}

void CUnitInfoPanel::UpdatePortrait()
{
    const CVYXUnit* record = unit->GetVYXUnit();
    if (!portrait || !record) return;
    const jrx::DummyModel* shown = ShownModel(portrait);
    const bool playing = shown && shown->IsTextureAnimationPlaying();
    int32_t kind = unit->requestedPortraitKind;
    // A requested video runs once: when its kind is the one shown and nothing plays any more, the
    // request is cleared and the unit's state decides again. A request whose model was not found
    // also ends this way on the next update.
    if (kind != kPortraitNone && kind == unit->shownPortraitKind && !playing) unit->requestedPortraitKind = kind = 0;
    if (kind == kPortraitNone)
        kind = unit->IsConscious() ? kPortraitConscious : unit->IsAlive() ? kPortraitUnconscious : kPortraitDead;
    // This comes last so that it overrides both a request and the unit's state.
    if (!record->GetCharacterTemplate()) kind = kPortraitNoCharacter;
    // Both tests are needed. A new kind replaces a video that is still playing, and a state video
    // that has ended is started again, which makes it loop.
    if (kind == unit->shownPortraitKind && playing) return;
    ShowPortraitKind(kind);
}

void CUnitInfoPanel::ShowPortraitKind(int32_t kind)
{
    if (jrx::DummyModel* old = ShownModel(portrait)) old->StopTextureAnimations();
    jrx::CBasicModel* model = unit->GetVYXUnit()->GetSituationVideoById(kind, 1);
    // The unit keeps its own reference; the portrait's goes with the next model.
    if (model) model->AddRef();
    portrait->SetModel(model, false);
    if (auto* video = dynamic_cast<jrx::DummyModel*>(model)) video->PlayTextureAnimations();
    // Stored even when no model was found. Nothing plays then, so UpdatePortrait comes back here
    // on its next call.
    unit->shownPortraitKind = kind;
}

void CUnitInfoPanel::RebuildEffects()
{
    const CVYXUnit* record = unit->GetVYXUnit();
    if (!effectsContainer || !record) return;
    const int places = effectsContainer->GetChildCount();
    std::vector<const SubEffectgroup*> collected;
    for (const CEffect& effect : record->GetEffectMng().GetEffects()) {
        // Effects are taken in list order until the places are full, so later ones are not shown.
        if (int(collected.size()) >= places) break;
        const SubEffectgroup* group = ShownGroup(effect);
        if (!group) continue;
        bool repeated = false;
        // A group is left out when an earlier real group has the same icon name; the first one
        // keeps the place and its tooltip. Earlier groups that are not real do not suppress equal
        // icons.
        for (const SubEffectgroup* earlier : collected)
            repeated = repeated ||
                       (earlier->isRealGroup && std::strcmp(earlier->g_iconid.CStr(), group->g_iconid.CStr()) == 0);
        if (!repeated) collected.push_back(group);
    }
    for (int i = 0; i < places; ++i) {
        auto* place = dynamic_cast<CGUIControl*>(effectsContainer->GetChild(i));
        if (!place) continue;
        const bool used = i < int(collected.size());
        ShowControl(place, used);
        if (!used) continue;
        SetPicture(place, collected[size_t(i)]->g_iconid.CStr());
        SetTooltipOf(place, collected[size_t(i)]->nameText);
    }
}

void CUnitInfoPanel::ShowItem(CGUIControl* control, const CItem* item)
{
    if (!control) return;
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    SetPicture(control, itemTemplate ? itemTemplate->g_ifacemodelid.CStr() : "");
    // An item without a template loses its picture but still gets its name as tooltip.
    SetTooltipOf(control, item ? item->GetName() : tvk::CMLString());
}

void CUnitInfoPanel::ShowAmmo(CGUIControl* bar, const CItem* item)
{
    if (!bar) return;
    const CItem* ammo = item && item->IsWeapon() ? item->weapon.GetAmmoItem() : nullptr;
    if (!ammo) {
        bar->Hide();
        return;
    }
    const int rounds = ammo->ammo.roundCount;
    const int capacity = ammo->ammo.GetCapacity();
    char text[32];
    // Two full-length ints, the slash and the terminator need 24 characters, so the text fits.
    std::snprintf(text, sizeof text, "%d/%d", rounds, capacity);
    bar->SetTooltipText(text);
    // The height is stored at the first call, before the bar is shrunk; 0 means not stored yet.
    // Scaling from the current height would shrink the bar further at each rebuild.
    if (bar->GetToolWindowInt(kFullHeightSlot) == 0) bar->SetToolWindowInt(kFullHeightSlot, bar->GetHeight());
    // With 15 of 30 rounds and a full height of 40 the bar becomes 20 high. Fractions are cut off,
    // so 1 of 100 rounds gives 0.
    const int full = bar->GetToolWindowInt(kFullHeightSlot);
    // A damaged table or save may give no capacity: the bar shows empty.
    const int height = capacity > 0 ? int(double(rounds) / double(capacity) * double(full)) : 0;
    const int old = bar->GetHeight();
    bar->SetHeight(height, false);
    // Moves the top by the height lost or gained. A bar at y 100 shrinking from 40 to 20 goes to y
    // 120, and its bottom stays at 140. The old height must be read before SetHeight.
    bar->SetPosY(bar->GetPosY() + old - bar->GetHeight());
    bar->Show();
}

void CUnitInfoPanel::RebuildWeapons()
{
    // Both hands are read with the same mode, so the pictures never mix two states of the unit.
    const int mode = unit->UsePlannedState(0) ? 1 : 0;
    const CItem* right = unit->GetHandItem(TactUnit::kWeaponHand, mode);
    const CItem* left = unit->GetHandItem(kOffHand, mode);
    const bool twoHanded = right && right->IsTwoHanded();
    // The three weapon controls get an item or null on each rebuild, which clears what a former
    // grip left behind. A two-handed weapon takes the single wide control and suppresses the
    // left-hand picture.
    ShowItem(twoHandedWeapon, twoHanded ? right : nullptr);
    ShowItem(rightWeapon, right && !twoHanded ? right : nullptr);
    ShowItem(leftWeapon, twoHanded ? nullptr : left);
    ShowControl(twoHandedWeapon, twoHanded);
    ShowControl(rightWeapon, right && !twoHanded);
    ShowControl(leftWeapon, left && !twoHanded);
    // The bars follow the hands, not the grip: the rounds of a two-handed weapon appear in the
    // right bar.
    ShowAmmo(rightAmmoBar, right);
    ShowAmmo(leftAmmoBar, left);
    const SubWAM* fireMode = right && right->IsWeapon() ? right->weapon.GetCurrentMode() : nullptr;
    // The mode index is used only after GetCurrentMode has returned a mode. The icon describes the
    // right-hand weapon alone.
    const SubWeaponmode* modeRecord = fireMode ? right->weapon.GetModeWeaponMode(right->weapon.currentMode) : nullptr;
    SetPicture(weaponModeIcon, modeRecord ? modeRecord->g_modeiconid.CStr() : "");
}

void CUnitInfoPanel::ShowHealth()
{
    CVYXUnit* record = unit->GetVYXUnit();
    if (!record) return;
    const CUnitHealth& health = record->GetHealth();
    ShowHealthSegments(healthBar, health);
    // All three kinds of damage must be present together. While they are, the tutorial call is
    // repeated at each refresh.
    if (health.GetEffectiveDamage(CUnitHealth::kStun) != 0 && health.GetEffectiveDamage(CUnitHealth::kTemporary) != 0 &&
        health.GetEffectiveDamage(CUnitHealth::kPermanent) != 0) {
        // Without a health control the tutorial points at the middle of the whole panel.
        CGUIWnd* anchor = healthControl ? healthControl : this;
        if (TutorialManager* tutorials = GetTutorialManager())
            tutorials->Show(kHealthTutorial, true, anchor->GetAbsoluteX() + anchor->GetWidth() / 2,
                            anchor->GetAbsoluteY() + anchor->GetHeight() / 2, false, -1, jrx::SVec3{0, 0, 0}, 0);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", health.GetCurrent(), health.GetMaximum());
    if (healthControl) healthControl->SetTooltipText(text);
}

void CUnitInfoPanel::ShowCounts()
{
    char text[32];
    if (currentAction && unit->planner) {
        const CAtomicPlan* step = unit->planner->GetCurrentStep();
        const TactGame* game = TactGame::GetTactGame();
        // The fallback covers both a missing game and a rate of 0 or less, which would spoil the
        // division below.
        const float rate = game && game->baseTickRate > 0 ? game->baseTickRate : TactGame::kFallbackTickRate;
        // Ticks become seconds: 45 ticks at a rate of 30 show as 1.5. No current step, or one
        // marked kTickNever, shows 0.0.
        const float seconds = step && step->timeLength != kTickNever ? float(step->timeLength) / rate : 0.0f;
        std::snprintf(text, sizeof text, "%.1f", double(seconds));
        SetPlainText(currentAction, text);
    }
    if (!aliensButton) return;
    int seen = 0;
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    for (int32_t id = 0; units && id < int32_t(units->GetUnits().size()); ++id) {
        const TactUnit* other = units->GetUnits()[size_t(id)].get();
        // The list may hold null entries. The panel's own unit, the dead, those not placed and
        // those without visibility data are passed over, the last because the next line
        // dereferences that data.
        if (!other || other == unit || !other->IsAlive() || !other->placed || !other->GetVisMng()) continue;
        // Sight is recorded with the unit being seen, so the enemy's manager is asked whether this
        // unit's id sees it.
        if (unit->GetRelation(other) == kEnemyRelation && other->GetVisMng()->IsSeenByUnit(unit->id)) ++seen;
    }
    std::snprintf(text, sizeof text, "%d", seen);
    SetPlainText(aliensButton, text);
}

void CUnitInfoPanel::ShowIcons()
{
    SetPicture(movementIcon, MovementIcon(unit->planingMoveStanceMode));
    // The null test keeps the last valid icon; SetPicture would turn null into an empty name.
    if (const char* icon = StanceIcon(unit->planingStandStanceMode)) SetPicture(stanceIcon, icon);
    if (const char* icon = AttackIcon(unit->planingAttackMode)) SetPicture(actionIcon, icon);
}
