// The diplomacy window's faction panels: which panel stands for which side
// and dialogue, the refresh of every frame (shown while the faction is
// known, its picture, relationship and pending offer, the buttons by the
// relationship and the lock), and the offers: accepting, refusing,
// declaring war and the eight approaches.
#include <cstring>

#include "StratGameLib/Gui/DialogVideo.h"
#include "StratGameLib/Gui/DiplomacyParts.h"
#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/game/StratShell.h"
#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/messages/MsgDialog.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/database/DiplomacyRecords.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

// The ferals' side number. UpdateRacePanel leaves the approach buttons of this side alone, and
// FillRacePanel writes no relationship into its label.
constexpr int kFeralSide = 5;
constexpr unsigned kWarBoxFlags = IStratShell::kBoxOkExclamation;

// The offer and request buttons with the action each follows.
struct SActionButton {
    const char* name;
    // A pointer to member, so one table serves every faction: `(fraction->*button.info)` reads the
    // field from whichever faction is being drawn.
    SButtonInfo CFraction::*info;
};
// Each name must stay paired with its own field. UpdateRacePanel walks the table twice, first to
// enable the buttons and then to work out whether anything at all can be done.
constexpr SActionButton kTradeButtons[] = {
    {"ButtonOfferResources", &CFraction::resourceOffer},  {"ButtonRequestResources", &CFraction::resourceRequest},
    {"ButtonOfferTerritory", &CFraction::territoryOffer}, {"ButtonRequestTerritory", &CFraction::territoryRequest},
    {"ButtonOfferEquipment", &CFraction::equipmentOffer}, {"ButtonRequestEquipment", &CFraction::equipmentRequest},
};

// The key itself is the starting text and is then localised from the window's section. Without a
// desktop a null pack is passed on.
tvk::CMLString Localised(const CGUIWnd& window, const char* key)
{
    tvk::CMLString text(key);
    text.Localize(kDiplomacyTexts, window.GetDesktop() ? window.GetDesktop()->GetLocalizationPack() : nullptr, true);
    return text;
}

// Sides of zero and below give null, which covers the -1 that GetRaceSide answers for a control
// outside the panels. There is no upper check here, so a positive side must be one the factions
// hold.
CFraction* FractionOfSide(int side)
{
    CFractions* fractions = GFractions();
    return fractions && side > 0 ? &fractions->GetFraction(side) : nullptr;
}

}  // namespace

// Climbs exactly two levels, from control to container to panel, and looks the result up among the
// panels. A button placed one level higher or deeper in the window's file would yield -1, and its
// click would do nothing.
int CDiplomacyWnd::GetRaceSide(const CGUIWnd* control) const
{
    const auto* parent = control ? dynamic_cast<const CGUIWnd*>(control->GetParent()) : nullptr;
    const auto* panel = parent ? dynamic_cast<const CGUIWnd*>(parent->GetParent()) : nullptr;
    for (int i = 0; panel && i < kPanelCount; ++i)
        if (panel == panels[size_t(i)]) return kPanels[i].side;
    return -1;
}

// Null when the panel stands for a side without a dialogue, marked by a negative slot. Callers
// take that as "no dialogue" and not as an error.
CMsgDialog* CDiplomacyWnd::GetRaceDialog(const CGUIWnd* panel) const
{
    CMsgList* messages = GMsgList();
    for (int i = 0; messages && panel && i < kPanelCount; ++i)
        if (panel == panels[size_t(i)] && kPanels[i].dialogSlot >= 0)
            return &messages->GetDialog(kPanels[i].dialogSlot);
    return nullptr;
}

void CDiplomacyWnd::UpdateRacePanels()
{
    // Cleared before the round because UpdateRacePanel can only raise it. After the round it tells
    // OnIdleHint whether some ordinary faction is at peace or allied.
    friendlyShown = false;
    for (int i = 0; i < kPanelCount; ++i) {
        if (kPanels[i].side == kSkarnianSide || kPanels[i].side == kServantSide)
            UpdateSpecialRacePanel(panels[size_t(i)], kPanels[i].side);
        else
            UpdateRacePanel(panels[size_t(i)], kPanels[i].side);
    }
}

void CDiplomacyWnd::UpdateRacePanel(CGUIToolControl* panel, int side)
{
    CFraction* fraction = FractionOfSide(side);
    if (!panel || !fraction) return;
    // Must run before the `visible` flags are read further down, so that the buttons follow this
    // frame's state.
    fraction->UpdateButtons();
    ShowControl(panel, fraction->HasContact());
    // An unknown faction's panel has just been hidden, so nothing in it is filled and its
    // relationship does not count for friendlyShown.
    if (!fraction->HasContact()) return;
    FillRacePanel(panel, side);
    const int type = fraction->GetRelationshipType();
    // The ferals' panel has no approach buttons: the window leaves them alone.
    if (side != kFeralSide) {
        // These three follow the relationship alone. At rkWar, war is greyed while peace and
        // alliance are open; at rkAlliance, only war stays open of the three.
        EnableControlAndChildren(GetButton(panel, "ButtonDeclareWar"), type != rkWar);
        EnableControlAndChildren(GetButton(panel, "ButtonSuggestPeace"), type != rkPeace && type != rkAlliance);
        EnableControlAndChildren(GetButton(panel, "ButtonSuggestAlliance"), type != rkAlliance);
        for (const SActionButton& button : kTradeButtons)
            EnableControlAndChildren(GetButton(panel, button.name), (fraction->*button.info).visible);
        bool possible = false;
        for (const SButtonInfo* info : {&fraction->declareWar, &fraction->suggestPeace, &fraction->suggestAlliance})
            possible |= info->visible;
        for (const SActionButton& button : kTradeButtons) possible |= (fraction->*button.info).visible;
        // The panel's row value is used as a flag: 1 if at least one of the nine actions (three
        // relationship steps, six trades) has its `visible` set, otherwise 0.
        SetListRowValue(*panel, possible ? 1 : 0);
    }
    const bool pending = fraction->IsDiplomacyContractActive();
    ShowControl(GetButton(panel, "ButtonAccept"), pending);
    ShowControl(GetButton(panel, "ButtonRefuse"), pending);
    if (type == rkPeace || type == rkAlliance) friendlyShown = true;
}

// Called for ordinary and special panels alike, after the caller has found that the side is known.
// It runs on each update, so whatever it writes replaces texts set by others since the last one.
void CDiplomacyWnd::FillRacePanel(CGUIToolControl* panel, int side)
{
    const CFraction* fraction = FractionOfSide(side);
    const SubFaction* faction = fraction ? fraction->GetFaction() : nullptr;
    if (!panel || !faction) return;
    const CMsgDialog* dialog = GetRaceDialog(panel);
    CGUIControl* video = GetControl(panel, "ControlRaceVideo");
    // The still picture waits until the dialogue has finished playing; otherwise it would replace
    // the running video on the next frame.
    if (video && faction->g_diplomacyimageid.GetLength() > 0 && (!dialog || !dialog->IsPlaying())) {
        // The control's row value remembers what it shows. A dialogue video left there is stopped
        // and removed before the picture takes its place, and the mark then changes to
        // kPictureShown, so the removal is done once per video.
        if (GetListRowValue(*video) == kVideoShown) ClearDialogVideo(video);
        video->SetModel0(faction->g_diplomacyimageid.CStr());
        SetListRowValue(*video, kPictureShown);
    }
    if (fraction->IsDiplomacyContractActive()) {
        const SubDiplomacycontract* contract = fraction->GetDiplomacyContract();
        if (!contract) return;
        // While an offer is pending its text is written again on every update, so a dialogue line
        // put into the same list gives way to it on the next frame.
        SetSingleRowText(GetListBox(panel, "ListboxStatusText"), "ItemStatusText", contract->ComposeOfferText());
    }
    const SubRelationshipstatus* status = fraction->GetRelationshipStatus();
    CGUIControl* label = GetControl(panel, "LabelStatusInfo");
    if (faction->side != kFeralSide && status && label) label->SetCaption(status->nameText, false);
}

// The panel is the screen of its dialogue: the dialogue opens, widens and
// closes it, writes into it, speaks through the advisor's source and shows
// its video; each raised hook is consumed in the frame it is acted on.
void CDiplomacyWnd::UpdateRaceDialog(CGUIToolControl* panel)
{
    CMsgDialog* dialog = GetRaceDialog(panel);
    if (!dialog) return;
    // Stands before the check for changes because the handle must follow `busy` even when the
    // dialogue has nothing new.
    EnableControlAndChildren(GetButton(panel, "ButtonShowRace"), !busy);
    if (!dialog->IsChanged()) return;
    if (CGUIControl* video = GetControl(panel, "ControlRaceVideo")) video->SetRootForGraphics(true);
    if (dialog->IsNewStateActive()) {
        if (dialog->GetState() == mdsClosed) {
            panel->Minimize(false, false);
        } else {
            // The offset flag carries the difference between partly and fully open, so it is set
            // before the panel is restored.
            panel->SetOffsetEnabled(dialog->GetState() == mdsPartiallyOpen);
            panel->Restore(false, true);
        }
    }
    // Reports what the panel really is after the request, not what was asked. A request for
    // mdsPartiallyOpen sets the offset and restores the panel, so mdsPartiallyOpen goes back; a
    // minimised panel reports mdsClosed whatever its offset.
    dialog->ReportState(panel->IsMinimized() ? mdsClosed : panel->IsOffsetEnabled() ? mdsPartiallyOpen : mdsOpen);
    if (dialog->IsNewText())
        SetSingleRowText(GetListBox(panel, "ListboxStatusText"), "ItemStatusText", dialog->GetText());
    if (dialog->IsPlaySound() && GDialogMedia().IsValidSound(dialog->GetGuiSoundId()))
        if (CNewSoundEngine* engine = GetSoundEngine())
            engine->PlaySound(GetAdvisorSoundSource(), dialog->GetGuiSoundId());
    if (dialog->IsPlayVideo()) {
        CGUIControl* video = GetControl(panel, "ControlRaceVideo");
        // Stopped here as well because the dialogue may bring no model: then the old one stays in
        // view with its animations halted.
        StopDialogVideo(video);
        if (video && dialog->GetVideoModel()) {
            ShowDialogVideo(video, dialog->GetVideoModel());
            // Marks the control for FillRacePanel, which clears the video by this mark once the
            // dialogue has stopped playing.
            SetListRowValue(*video, kVideoShown);
        }
    }
    // Comes last, since the tests above read the flags of the changes. Clearing earlier would lose
    // the text, sound or video of this frame.
    dialog->ClearChanges();
}

CFraction* CDiplomacyWnd::FractionOf(CGUICmdTarget* button, int* side) const
{
    const int found = GetRaceSide(dynamic_cast<CGUIWnd*>(button));
    // Written even when no faction is found, so the caller may then see -1 here together with a
    // null result.
    if (side) *side = found;
    return FractionOfSide(found);
}

// HideButtons receives the tick at which the lock ends, not a duration: at tick 1000 it is given
// 1000 + kLockTicks.
void CDiplomacyWnd::LockButtons(CFraction& fraction) { fraction.HideButtons(int(GetStratTick()) + kLockTicks); }

// Makes the same two-level climb as GetRaceSide. The handlers call it after FractionOf has found a
// faction, so the panel exists by then.
void CDiplomacyWnd::SetStatusText(CGUICmdTarget* button, const tvk::CMLString& text)
{
    const auto* control = dynamic_cast<CGUIWnd*>(button);
    const auto* parent = control ? dynamic_cast<CGUIWnd*>(control->GetParent()) : nullptr;
    auto* panel = parent ? dynamic_cast<CGUIWnd*>(parent->GetParent()) : nullptr;
    SetSingleRowText(GetListBox(panel, "ListboxStatusText"), "ItemStatusText", text);
}

void CDiplomacyWnd::OnAccept(CGUICmdTarget* button)
{
    CFraction* fraction = FractionOf(button);
    if (!fraction) return;
    fraction->AcceptOffer();
    LockButtons(*fraction);
    // Empties the offer's text from the list, which FillRacePanel does not do itself: it writes
    // there when a contract is active and otherwise leaves the list as it is.
    SetStatusText(button, {});
}

void CDiplomacyWnd::OnRefuse(CGUICmdTarget* button)
{
    CFraction* fraction = FractionOf(button);
    if (!fraction) return;
    fraction->RefuseOffer();
    LockButtons(*fraction);
    SetStatusText(button, {});
}

// The war declared is the missions against the side, which stands at its
// old relation until a battle is fought: a box says whether war is carried
// to it, or why not.
void CDiplomacyWnd::OnDeclareWar(CGUICmdTarget* button)
{
    CFraction* fraction = FractionOf(button);
    if (!fraction) return;
    // Read before DeclareWar, so the choice of a box rests on the relation at the moment of the
    // click. A side already at war gets the call and the lock but no box.
    const bool atWar = fraction->GetRelationshipType() == rkWar;
    const bool declared = fraction->DeclareWar();
    LockButtons(*fraction);
    if (atWar) return;
    // On failure the distance picks the reason: 2 gives sbWarNoBorder, while 1, a neighbour, gives
    // sbWarNoTarget.
    const EStratBox box = declared                                   ? sbWarDeclared
                          : fraction->GetDistanceToHuman(false) != 1 ? sbWarNoBorder
                                                                     : sbWarNoTarget;
    ShowStratBox(*this, kWarBoxFlags, box);
}

// A refused approach is answered in the faction's dialogue; a faction
// without one (the ferals) neither answers nor locks.
void CDiplomacyWnd::MakeApproach(CGUICmdTarget* button, int kind)
{
    int side = -1;
    CFraction* fraction = FractionOf(button, &side);
    if (!fraction) return;
    bool countered = false;
    // In the trades the argument is false for a request and true for an offer, so odd kinds from 3
    // on are requests. The default branch takes kind 8 and would also take any number outside the
    // range.
    switch (kind) {
    case 1: countered = fraction->SuggestPeace(); break;
    case 2: countered = fraction->SuggestAlliance(); break;
    case 3: countered = fraction->TradeResources(false); break;
    case 4: countered = fraction->TradeResources(true); break;
    case 5: countered = fraction->TradeTerritory(false); break;
    case 6: countered = fraction->TradeTerritory(true); break;
    case 7: countered = fraction->TradeEquipment(false); break;
    default: countered = fraction->TradeEquipment(true); break;
    }
    // True means the faction has not simply refused, so no rejection is written and the buttons
    // are just locked.
    if (countered) {
        LockButtons(*fraction);
        return;
    }
    CMsgList* messages = GMsgList();
    CMsgDialog* dialog = messages ? messages->GetSideDialog(side) : nullptr;
    if (!dialog) return;
    // Has to match the `false` cases of the switch. Peace and alliance, kinds 1 and 2, count as
    // offers and get the offer's rejection.
    const bool request = kind == 3 || kind == 5 || kind == 7;
    const tvk::CMLString answer = Localised(*this, request ? "ID_ALIEN_REJECT_REQUEST" : "ID_ALIEN_REJECT_OFFER");
    dialog->SetText(answer);
    // The dialogue keeps the text for the meetings; the panel shows it at once.
    SetStatusText(button, answer);
    LockButtons(*fraction);
}
