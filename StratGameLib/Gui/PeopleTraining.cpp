// The people window's training sheets: soldier, science and technical
// training in the training building of the role, and the robot upgrade,
// which completes at once and uses a spare part from the store. One routine
// fills all four by the sheet's kind, kept as the sheet's row value.
#include <string>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/people/StratUnit.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/UnitTrainings.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The message boxes of a training that cannot start.
constexpr int kMessageFlags = 16388;

// The career a sheet shows and trains: the upgrade uses the soldier's.
// The design reads the sheet's experience record through this as GetExperienceForSheet.
int RoleOfSheet(int kind) { return kind == CPeopleWnd::tkScience || kind == CPeopleWnd::tkTechnical ? kind : 0; }

// A text of section "People" whose format takes one integer.
tvk::CMLString PeopleText(const char* key, int value)
{
    tvk::CMLString text = jrx::LocalizeString(key, "People");
    text.SetWide(db::FormatChecked(text.GetWide(), {value}, key));
    return text;
}

// A missing label is skipped. Hypertext mode is switched on before the caption is set, so the
// caption arrives at a label already in that mode.
void SetRichText(CGUIControl* label, const tvk::CMLString& text)
{
    if (!label) return;
    label->SetHypertext(true);
    label->SetCaption(text, false);
}

// A short-lived view of one training sheet, looked up again by each method that needs it. The
// sheets share these control names, so the pointers mean something only together with the sheet
// they were looked up in. It owns nothing and must not be kept beyond the call.
struct STrainingSheet {
    explicit STrainingSheet(CGUIControl* sheet)
        : train(GetButton(sheet, "ButtonTrain")),
          stop(GetButton(sheet, "ButtonStopTrain")),
          estimated(GetControl(sheet, "LabelEstimatedTime")),
          time(GetControl(sheet, "LabelTimeNumber")),
          finished(GetListBox(sheet, "ListboxTrainings")),
          available(GetListBox(sheet, "ListboxAvailableTrainings"))
    {}
    void HideButtonsAndTime() const
    {
        // The casts give the list a single element type; buttons and plain controls mixed would
        // not deduce one.
        for (CGUIWnd* control : {static_cast<CGUIWnd*>(train), static_cast<CGUIWnd*>(stop),
                                 static_cast<CGUIWnd*>(estimated), static_cast<CGUIWnd*>(time)})
            ShowControl(control, false);
    }

    CGUIButton* train;
    CGUIButton* stop;
    CGUIControl* estimated;
    CGUIControl* time;
    CGUIListBox* finished;
    CGUIListBox* available;
};

// The text of a training that can be taken now: its cost, or its progress
// once paid.
tvk::CMLString OfferText(const CStratUnitTrainingList& state, CUnitTrainingList& trainings, int index, int kind)
{
    // Both pointers are used unchecked: the caller must pass an index whose training and record
    // exist. FillTrainingSheet skips rows without a record before it asks for a text.
    const CUnitTraining& entry = *trainings.GetTraining(index);
    const SubTraining& record = *entry.GetRecord();
    const bool affordable = trainings.CanAfford(index);
    const char* costKey = affordable ? "ID_TRAIN_POINTS" : "ID_TRAIN_POINTS_LOW";
    // An upgrade returns from this branch, so it never shows progress. Points and spare parts are
    // judged separately: enough points with no part gives the normal cost text followed by the low
    // parts text with 0.
    if (kind == CPeopleWnd::tkUpgrade) {
        const tvk::CMLString cost = PeopleText(costKey, record.pointsneeded);
        const int pieces = state.GetTrainingItemCount(index);
        const tvk::CMLString parts =
            pieces > 0 ? PeopleText("ID_TRAIN_UPGRADES", pieces) : PeopleText("ID_TRAIN_UPGRADES_LOW", 0);
        tvk::CMLString text;
        text.SetWide(db::FormatChecked(tvk::CWString(u"%s  %s"), {cost.GetWide(), parts.GetWide()}, "upgrade offer"));
        return text;
    }
    if (!entry.ArePointsSpent()) return PeopleText(costKey, record.pointsneeded);
    // The cast cuts off the fraction, so a progress of 0.456 shows as 45, and 100 appears only
    // once the progress really reaches 1. A paid training that is not the current one gets the
    // suspended text with the same percentage.
    const int percent = int(entry.GetProgress() * 100.0f);
    return PeopleText(state.currentTraining == index ? "ID_TRAIN_PROGRESS" : "ID_TRAIN_SUSPEND", percent);
}

}  // namespace

// Rebuilds one sheet from the selected person: level and points of the sheet's career, then the
// completed trainings, then those that can be taken. Any earlier row selection is lost and the
// buttons end up hidden, so a caller that wants a row to stay picked must select it again
// afterwards, as OnTrain does through SelectTrainingRow.
void CPeopleWnd::FillTrainingSheet(CGUIControl* sheet, int kind)
{
    if (!sheet) return;
    // Stored before the person is looked at, so the sheet knows its kind even when the fill stops
    // early. OnTrain reads it back to tell an upgrade from a training and to find the role.
    SetListRowValue(*sheet, kind);
    const STrainingSheet parts(sheet);
    CGUIControl* level = GetControl(sheet, "LabelLvl");
    CGUIControl* points = GetControl(sheet, "LabelTrainingPointsNumber");
    CStratUnit* person = GetSelectedStratUnit();
    CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    // Without a person, a unit or a race the fill ends here and the sheet keeps what it showed
    // before. The race is needed further down, where it is compared with each record's race.
    if (!unit || !unit->GetRace()) return;
    const int role = RoleOfSheet(kind);
    const CUnitExperience* career = unit->GetExperienceMng().GetExperience(role);
    if (!career) return;
    CUnitTrainingList& trainings = unit->GetTrainings();
    const CStratUnitTrainingList& state = person->GetTrainingList();
    SetControlNumber(level, career->GetCurrentLevel());
    SetControlNumber(points, career->GetTrainingPoints());
    parts.HideButtonsAndTime();
    if (kind == tkUpgrade) {
        int pieces = 0;
        // Adds up the item counts of all trainings from index 1: counts of 0, 2 and 1 show as 3.
        for (int i = 1; i < trainings.GetCount(); ++i) pieces += state.GetTrainingItemCount(i);
        // Only the upgrade sheet has the label.
        SetControlNumber(FindControl(sheet, "LabelAvailablePiecesNumber"), pieces);
    }

    // The buttons are hidden: no row stays selected, so the next pick notifies.
    for (CGUIListBox* list : {parts.finished, parts.available})
        if (list) list->SelectItem(-1, false);
    // Both fills follow the same protocol: begin, take one row for each entry that passes the
    // filter, end. The filter must come before NextListRow, or rejected entries would use up rows.
    BeginListFill(parts.finished);
    for (int i = 1; i < trainings.GetCount(); ++i) {
        const CUnitTraining* entry = trainings.GetTraining(i);
        const SubTraining* record = entry->GetRecord();
        // Completed trainings are listed by role, so a person with several careers sees on each
        // sheet only those the record allows for that sheet's career.
        if (!entry->IsCompleted() || !record || !record->IsAllowedFor(role)) continue;
        CGUIControl* row = NextListRow(parts.finished, "ItemTraining");
        if (!row) continue;
        SetListRowValue(*row, i);
        row->SetCaption(record->nameText, false);
        if (CGUIControl* icon = GetControl(row, "ControlTrainingIcon"))
            icon->SetModel0(record->g_trainingiconid.CStr());
    }
    EndListFill(parts.finished, true);

    BeginListFill(parts.available);
    // For a dead person the loop does not run at all, but the begin and end calls still do, so the
    // list is refilled with no offers.
    const bool dead = unit->GetHealth().IsDead();
    for (int i = 1; i < trainings.GetCount() && !dead; ++i) {
        const SubTraining* record = trainings.GetTraining(i)->GetRecord();
        // A training that costs no points is never offered, nor is one made for another race.
        if (!record || record->pointsneeded == 0 || record->raceIndex != unit->GetRace()->index) continue;
        // The fourth argument is the only one that differs between sheets: true for the three
        // trainings, false for the upgrade.
        if (!state.CanStartTraining(i, role, false, kind != tkUpgrade, false, false, true, true)) continue;
        CGUIControl* row = NextListRow(parts.available, "ItemAvailableTraining");
        if (!row) continue;
        // The row carries the training's index, not its position. The filters leave gaps: if
        // trainings 1, 4 and 6 pass, the rows at positions 0, 1 and 2 carry 1, 4 and 6. The
        // selection, train and stop handlers all rely on this value.
        SetListRowValue(*row, i);
        if (CGUIControl* name = GetControl(row, "LabelAvailableTrainingName"))
            name->SetCaption(record->nameText, false);
        if (CGUIControl* icon = GetControl(row, "ControlTrainingIcon"))
            icon->SetModel0(record->g_trainingiconid.CStr());
        CGUIControl* progress = GetControl(row, "LabelAvailableTrainingProgress");
        // An upgrade that needs no item has its label hidden and its text left alone; in the three
        // training sheets the label always shows.
        const bool withText = kind != tkUpgrade || state.NeedsItem(i);
        ShowControl(progress, withText);
        if (withText) SetRichText(progress, OfferText(state, trainings, i, kind));
    }
    EndListFill(parts.available, true);
}

// The training state belongs to the person and not to a sheet, so a start or a stop can change
// what every sheet offers. All four are therefore refilled together, which also clears the
// selection in each.
void CPeopleWnd::FillAllTrainingSheets()
{
    FillTrainingSheet(soldierTraining, tkSoldier);
    FillTrainingSheet(upgrade, tkUpgrade);
    FillTrainingSheet(scienceTraining, tkScience);
    FillTrainingSheet(technicalTraining, tkTechnical);
}

// Picking a completed training explains it and takes the selection away from the available list.
// OnTrain and OnStopTrain act on that list's selected row, so the two lists must not both keep
// one. A notification without a selected row is ignored.
void CPeopleWnd::OnTrainingSelected(CGUICmdTarget* sender)
{
    CGUIListBox* list = NotifyingList(sender);
    CGUIControl* row = list ? list->GetSelectedItem() : nullptr;
    if (!row) return;
    ShowInfo(row);
    CGUIControl* sheet = ActiveTrainingSheet();
    if (!sheet) return;
    const STrainingSheet parts(sheet);
    if (parts.available) parts.available->SelectItem(-1, false);
    parts.HideButtonsAndTime();
}

// Picking an available training explains it, clears the completed list and decides which buttons
// and times show. Person, training and record are all checked before anything on the sheet
// changes.
void CPeopleWnd::OnAvailableTrainingSelected(CGUICmdTarget* sender)
{
    CGUIListBox* list = NotifyingList(sender);
    CGUIControl* row = list ? list->GetSelectedItem() : nullptr;
    CStratUnit* person = row ? GetSelectedStratUnit() : nullptr;
    CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    if (!unit) return;
    const int index = GetListRowValue(*row);
    CUnitTrainingList& trainings = unit->GetTrainings();
    CUnitTraining* entry = trainings.GetTraining(index);
    if (!entry || !entry->GetRecord()) return;
    const CStratUnitTrainingList& state = person->GetTrainingList();
    const bool robot = unit->IsRobot();
    // A training already paid for can be resumed without enough points for its price: with the
    // points spent, the button is enabled whatever CanAfford would answer.
    const bool affordable = entry->ArePointsSpent() || trainings.CanAfford(index);
    ShowInfo(row);
    CGUIControl* sheet = ActiveTrainingSheet();
    if (!sheet) return;
    const STrainingSheet parts(sheet);
    if (parts.finished) parts.finished->SelectItem(-1, false);
    EnableControl(parts.train, affordable);
    ShowControl(parts.stop, false);
    // For a robot, points decide whether the button is enabled and the spare part decides whether
    // it shows. The upgrade completes at once, so there is no time to show and nothing to stop.
    if (robot) {
        ShowControl(parts.train, !state.NeedsItem(index) || state.GetTrainingItemCount(index) >= 1);
        ShowControl(parts.time, false);
        ShowControl(parts.estimated, false);
        return;
    }
    // Only one training runs at a time. While training 4 runs, picking 4 shows the stop button
    // alone and picking 6 shows neither; with none running, the train button shows for either.
    ShowControl(parts.train, !state.IsTraining());
    ShowControl(parts.stop, state.IsTraining() && state.currentTraining == index);
    if (parts.time) {
        tvk::CMLString remaining;
        FormatTimeSpan(entry->GetRemainingTimeHundredths(), remaining);
        parts.time->SetCaption(remaining, false);
    }
    ShowControl(parts.time, true);
    ShowControl(parts.estimated, true);
}

// Starts or resumes the training of the selected available row. A missing sheet or row leaves the
// person null, so past the check below both can be dereferenced.
void CPeopleWnd::OnTrain(CGUICmdTarget*)
{
    CGUIControl* sheet = ActiveTrainingSheet();
    const STrainingSheet parts(sheet);
    CGUIControl* row = sheet && parts.available ? parts.available->GetSelectedItem() : nullptr;
    CStratUnit* person = row ? GetSelectedStratUnit() : nullptr;
    if (!person) return;
    const int kind = GetListRowValue(*sheet);
    const int index = GetListRowValue(*row);
    CStratUnitTrainingList& state = person->GetTrainingList();
    const bool isUpgrade = kind == tkUpgrade;
    const int role = RoleOfSheet(kind);
    // The item and the free slot are checked on the click itself, before anything is started, so a
    // refusal leaves the person's training as it was. An upgrade needs no slot, a training needs
    // no item.
    if (isUpgrade && state.NeedsItem(index) && state.GetTrainingItemCount(index) <= 0) {
        ShowStratBox(*this, kMessageFlags, sbTrainingNoItem);
        return;
    }
    if (!isUpgrade && !state.HasFreeTrainingSlot(role)) {
        ShowStratBox(*this, kMessageFlags, sbTrainingFull);
        return;
    }
    state.StartTraining(index, role, isUpgrade);
    FillAllTrainingSheets();
    RefillBuildings();
    // The sheets and buildings are rebuilt at once; the people lists are only marked and follow in
    // Update.
    listsDirty = true;
    // An upgrade is already finished here, so the leveling sheet is refilled and no row is
    // selected again: there is nothing to stop.
    if (isUpgrade) {
        FillLeveling();
        return;
    }
    SelectTrainingRow(sheet, index, false);
}

void CPeopleWnd::OnStopTrain(CGUICmdTarget*)
{
    CGUIControl* sheet = ActiveTrainingSheet();
    const STrainingSheet parts(sheet);
    CGUIControl* row = sheet && parts.available ? parts.available->GetSelectedItem() : nullptr;
    CStratUnit* person = row ? GetSelectedStratUnit() : nullptr;
    if (!person) return;
    // Must be read before the refill, which clears the selection. The index only serves to pick
    // the row again; the abort itself takes no index.
    const int index = GetListRowValue(*row);
    person->GetTrainingList().AbortTraining(true);
    FillAllTrainingSheets();
    listsDirty = true;
    SelectTrainingRow(sheet, index, true);
}

// Finds the row by the training index it carries, because a refill can move a training to another
// position. Hidden rows are passed over, whatever index they still carry.
void CPeopleWnd::SelectTrainingRow(CGUIControl* sheet, int index, bool trainShown)
{
    const STrainingSheet parts(sheet);
    if (!parts.available) return;
    for (int i = 0; i < parts.available->GetItemCount(); ++i) {
        CGUIControl* row = parts.available->GetItem(i);
        if (row->IsHidden() || GetListRowValue(*row) != index) continue;
        parts.available->SelectItemControl(row, true);
        break;
    }
    // Exactly one of the two buttons is asked to show. This comes after the selection, so it has
    // the last word over anything a selection handler set.
    ShowControl(parts.train, trainShown);
    ShowControl(parts.stop, !trainShown);
}
