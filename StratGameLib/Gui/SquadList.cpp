// The squads window's squad list: a row per squad with its name, readiness,
// resistance and slots; the new-team panel with its default names; renaming
// in the row and disbanding after a confirmation.
#include <cstdio>

#include "StratGameLib/Gui/SquadRows.h"
#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kTeamNameRow = "ItemTeamName";
constexpr const char* kNameEdit = "EditboxTeamName";
constexpr const char* kNewNameEdit = "EditboxNewTeamName";
// The disband question: Yes and No with the alert icon, the message dialog; Yes answers 8.
constexpr int kDisbandFlags = 0x4018;
constexpr int kYes = 8;

// The text a control shows, as a name: its wide text, or its plain text
// widened when it has none.
tvk::CMLString NameOf(const tvk::CMLString& caption)
{
    // Wide text wins over plain text when a caption has both.
    if (!caption.GetWide().GetText()) {
        tvk::CMLString widened(caption.GetPlain().CStr());
        return widened.WidenPlain();
    }
    // Copies the wide text alone, so a plain text stored beside it does not travel into the name.
    tvk::CMLString name;
    name.SetWide(caption.GetWide());
    return name;
}

// Tests the name after NameOf, so a caption holding only plain text is not taken for an empty one.
bool IsEmptyName(const tvk::CMLString& caption) { return !NameOf(caption).GetWide().GetText(); }

// Both sides go through NameOf, so a name held as plain text can match one held as wide text.
// Without a squad manager no name counts as taken.
bool IsSquadName(const tvk::CMLString& text)
{
    const CUnitSquadMng* squads = GSquads();
    const tvk::CMLString wanted = NameOf(text);
    for (int i = 0; squads && i < squads->GetSize(); ++i)
        if (NameOf(squads->GetUnitSquad(i)->GetName()).GetWide() == wanted.GetWide()) return true;
    return false;
}

void SetReadiness(CGUIControl* label, bool ready, const char* readyKey, const char* notReadyKey)
{
    SetControlTextKey(label, ready ? readyKey : notReadyKey);
}

// The slot containers of a squad row, in slot order.
CGUIControl* SlotContainers(CGUIControl* row) { return row ? GetControl(row, "ContainerSquadUnits") : nullptr; }

// `containers` must not be null, which the callers' loops check first. A child that is not a
// control gives null and is skipped by them.
CGUIControl* ContainerAt(CGUIControl* containers, int i) { return dynamic_cast<CGUIControl*>(containers->GetChild(i)); }

}  // namespace

// Rebuilds the whole list in squad order, so a row's position is also its squad's index and the
// active squad's index can select the row.
void CSquadsWnd::FillSquads()
{
    const CUnitSquadMng* squads = GSquads();
    if (!listSquads) return;
    listSquads->Clear();
    for (int i = 0; squads && i < squads->GetSize(); ++i) AddSquadRow(i);
    listSquads->UpdateLayout(false, false);
    int active = squads ? squads->GetActiveSquadIndex() : -1;
    // The active index can lie past the end after a removal: index 2 with two squads left becomes
    // 1. With no squads it becomes -1 and nothing is selected.
    if (squads && active >= squads->GetSize()) active = squads->GetSize() - 1;
    if (active >= 0) listSquads->SelectItem(active, true);
}

CGUIControl* CSquadsWnd::AddSquadRow(int squadIndex)
{
    const CUnitSquadMng* squads = GSquads();
    const CUnitSquad* squad = squads ? squads->GetUnitSquad(squadIndex) : nullptr;
    CGUIControl* row = squad && listSquads ? listSquads->AddItem(kSquadRow, false) : nullptr;
    if (!row) return nullptr;
    // Stored before RefreshSquadHeader, which is given only the row and must find the squad from
    // it. OnDisbandTeam reads the same value.
    SetListRowValue(*row, squadIndex);
    RefreshSquadHeader(row);
    CGUIControl* containers = SlotContainers(row);
    for (int i = 0; containers && i < containers->GetChildCount(); ++i) {
        CGUIControl* slot = ContainerAt(containers, i);
        if (!slot) continue;
        // A container's position is its slot number in the squad, and it is kept on the container
        // as its row value.
        SetListRowValue(*slot, i);
        CGUIControl* unitSlot = GetControl(slot, "SlotUnit");
        CGUIControl* armourSlot = GetControl(slot, "SlotArmour");
        // Both slots are emptied before the member is looked up, so a place without a member, or a
        // member without armour, shows nothing.
        ClearUnitSlot(unitSlot, true);
        ClearArmourSlot(armourSlot, true);
        // Slot numbers and member indices are different counts, so the slot is translated first.
        // No member means an empty place, whose info text is blanked.
        const CUnitSquadUnit* member = squad->GetSquadUnit(squad->GetSquadUnitIndexBySlot(i));
        CGUIControl* info = GetControl(slot, "LabelUnitInfo");
        if (!member) {
            if (info) info->SetCaption(tvk::CMLString(), false);
            continue;
        }
        SetReadiness(info, member->IsReady(), "ID_UNIT_READY", "ID_UNIT_NOT_READY");
        PutUnitInSlot(member->GetUnitId(), unitSlot, true, nullptr);
        const Store* store = GStore();
        // An armour id of -1 means none is worn. Without a store the armour cannot be looked up
        // and its slot stays empty.
        if (member->GetArmourId() != -1 && store)
            PutArmourInSlot(store->FindByTemplateIndex(member->GetArmourId()), armourSlot, true);
    }
    return row;
}

// Updates the name, readiness and resistance in the existing row. The number shown as resistance
// is the squad's maximum hostility.
void CSquadsWnd::RefreshSquadHeader(CGUIControl* row)
{
    const CUnitSquad* squad = SquadOfRow(row);
    if (!squad) return;
    if (CGUIControl* name = GetControl(row, kNameEdit)) name->SetCaption(NameOf(squad->GetName()), false);
    SetReadiness(GetControl(row, "LabelSquadReady"), squad->IsReady(), "ID_SQUAD_READY", "ID_SQUAD_NOT_READY");
    if (CGUIControl* resistance = GetControl(row, "LabelSquadInfoNumber"))
        SetControlNumber(resistance, squad->GetMaxHostility());
}

// Changes only the readiness texts, for the squad and each place, and leaves the unit and armour
// slots as they are. It therefore does not show a change of members; AddSquadRow fills those.
void CSquadsWnd::RefreshSquadReadiness(CGUIControl* row)
{
    const CUnitSquad* squad = SquadOfRow(row);
    if (!squad) return;
    SetReadiness(GetControl(row, "LabelSquadReady"), squad->IsReady(), "ID_SQUAD_READY", "ID_SQUAD_NOT_READY");
    CGUIControl* containers = SlotContainers(row);
    for (int i = 0; containers && i < containers->GetChildCount(); ++i) {
        CGUIControl* slot = ContainerAt(containers, i);
        CGUIControl* info = slot ? GetControl(slot, "LabelUnitInfo") : nullptr;
        const CUnitSquadUnit* member = squad->GetSquadUnitBySlot(i);
        if (!member && info) info->SetCaption(tvk::CMLString(), false);
        if (member) SetReadiness(info, member->IsReady(), "ID_UNIT_READY", "ID_UNIT_NOT_READY");
    }
}

// The main panel is disabled while this one is open, so each closing path has to come through here
// to enable it again.
void CSquadsWnd::ShowNewTeamPanel(bool open)
{
    if (!newTeamPanel) return;
    if (!open) {
        newTeamPanel->Hide();
        if (mainPanel) mainPanel->Enable();
        return;
    }
    newTeamPanel->Show();
    if (mainPanel) mainPanel->Disable(true);
    FillTeamNames();
    CGUIEdit* edit = GetEdit(newTeamPanel, kNewNameEdit);
    CGUIListBox* names = GetListBox(newTeamPanel, "ListboxTeamNames");
    // Proposes the first default name no squad bears: with the first two taken, the third. When
    // all are taken the edit keeps the text it had.
    for (int i = 0; edit && names && i < names->GetItemCount(); ++i) {
        const tvk::CMLString& text = names->GetItem(i)->GetCaption();
        if (IsSquadName(text)) continue;
        edit->SetCaption(NameOf(text), false);
        break;
    }
    if (edit) {
        edit->ActivateChain(true);
        // Called directly so that "ButtonOk" fits the text now in the edit, even when no free name
        // was found.
        OnNewTeamNameChanged(edit);
    }
    const CUnitSquadMng* squads = GSquads();
    // Cancel is offered only when a squad exists. With none, as after the last one is disbanded,
    // the player has to found one to close the panel.
    if (buttonCancel) {
        if (squads && squads->GetSize() > 0)
            buttonCancel->Show();
        else
            buttonCancel->Hide();
    }
}

void CSquadsWnd::FillTeamNames()
{
    CGUIListBox* names = GetListBox(newTeamPanel, "ListboxTeamNames");
    if (!names) return;
    names->Clear();
    for (int n = 1; n <= kTeamNameCount; ++n) {
        char key[32];
        // Keys count from 1, so n = 3 gives "ID_TEAM_NAME3". The buffer holds the 12 letters of
        // the stem and any int.
        std::snprintf(key, sizeof key, "ID_TEAM_NAME%d", n);
        if (CGUIControl* row = names->AddItem(kTeamNameRow, false)) row->SetCaption(tvk::CMLString(key), true);
    }
    names->UpdateLayout(false, false);
}

// Copies the chosen name into the edit without founding anything; the player can still change it,
// and OK or Enter confirms.
void CSquadsWnd::OnTeamNameSelected(CGUICmdTarget*)
{
    CGUIListBox* names = GetListBox(newTeamPanel, "ListboxTeamNames");
    const CGUIControl* row = names ? names->GetSelectedItem() : nullptr;
    CGUIEdit* edit = GetEdit(newTeamPanel, kNewNameEdit);
    if (!row || !edit) return;
    edit->SetCaption(NameOf(row->GetCaption()), false);
    OnNewTeamNameChanged(edit);
}

void CSquadsWnd::OnNewTeamNameChanged(CGUICmdTarget* sender)
{
    const auto* edit = dynamic_cast<const CGUIWnd*>(sender);
    CGUIButton* ok = GetButton(newTeamPanel, "ButtonOk");
    if (!edit || !ok) return;
    if (IsEmptyName(edit->GetCaption()))
        ok->Disable(false);
    else
        ok->Enable();
}

// An empty name founds no squad: "ButtonOk" is disabled then, and a
// press that reaches the handler anyway is refused the same way.
void CSquadsWnd::OnNewTeamOk(CGUICmdTarget*)
{
    const CGUIEdit* edit = GetEdit(newTeamPanel, kNewNameEdit);
    if (!edit || IsEmptyName(edit->GetCaption())) return;
    FoundSquad(edit->GetCaption());
}

void CSquadsWnd::OnNewTeamEnter(CGUICmdTarget* sender)
{
    const auto* edit = dynamic_cast<const CGUIWnd*>(sender);
    if (!edit || IsEmptyName(edit->GetCaption())) return;
    FoundSquad(edit->GetCaption());
}

void CSquadsWnd::FoundSquad(const tvk::CMLString& name)
{
    // Closing only hides the panel and leaves the edit's text alone, so `name`, which comes from
    // that edit, can still be read on the next line.
    ShowNewTeamPanel(false);
    if (CUnitSquadMng* squads = GSquads()) squads->CreateNewSquad(NameOf(name));
    FillSquads();
}

void CSquadsWnd::OnNewTeamCancel(CGUICmdTarget*) { ShowNewTeamPanel(false); }

// The edit is a direct child of the squad's row, so its parent leads to the squad. The list is not
// refilled, which keeps the edit being used alive.
void CSquadsWnd::OnSquadNameEdited(CGUICmdTarget* sender)
{
    const auto* edit = dynamic_cast<const CGUIWnd*>(sender);
    CUnitSquad* squad = edit ? SquadOfRow(ParentControl(edit)) : nullptr;
    if (squad) squad->SetName(NameOf(edit->GetCaption()));
}

void CSquadsWnd::OnDisbandTeam(CGUICmdTarget*)
{
    const CGUIControl* row = listSquads ? listSquads->GetSelectedItem() : nullptr;
    if (!row) return;
    // The index is read before the question is shown, so nothing after the answer depends on the
    // row.
    const int squadIndex = GetListRowValue(*row);
    if (ShowStratBox(*this, kDisbandFlags, sbDisbandSquad) != kYes) return;
    CUnitSquadMng* squads = GSquads();
    if (!squads) return;
    squads->RemoveSquad(squadIndex);
    // Rows carry squad indices, which a removal can shift, so the list is rebuilt rather than
    // losing one row.
    FillSquads();
    if (squads->GetSize() == 0) ShowNewTeamPanel(true);
}
