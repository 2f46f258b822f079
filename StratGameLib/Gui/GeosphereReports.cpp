// The geosphere window's sliding report panels: each shows one dialog slot
// of the strategic game's message list (what the scripts and messages put
// there) or, while the slot has no text, a default report of the game
// state; their go-to buttons lead to the strategic window or globe point
// the report is about.
#include <cstring>

#include "StratGameLib/Gui/DefaultReports.h"
#include "StratGameLib/Gui/DialogVideo.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/GlobeText.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

constexpr const char* kReportRowTemplate = "ControlText";
// The message-list slot of each report panel (CGeosphereWnd::EReportPanel).
constexpr int kPanelSlots[] = {2, 3, 1, 4, 5};
// The kept integer of a tool window or button this file uses: the panel's
// GUI time of its last default report, the go-to button's target.
constexpr int kUserValueSlot = 1;
// The go-to target that turns the globe to the slot's point.
constexpr int kGlobeTarget = -1;

struct SGotoKind {
    const char* textKey;
    const char* tooltipKey;
    // A strategic window kind for SwitchToWindow, or kGlobeTarget; 0 makes OnGotoClicked do
    // nothing.
    int target;
};
// By EGoToButton; kind 0 hides the button.
constexpr SGotoKind kGotoKinds[] = {
    {nullptr, nullptr, 0},
    {"ID_GOTO_DIPLOMACY", "ID_TOOL_DIPLOMACY", 10},
    {"ID_GOTO_PEOPLE", "ID_TOOL_PEOPLE", 7},
    {"ID_GOTO_OVERVIEW", "ID_TOOL_OVERVIEW", 3},
    {"ID_GOTO_BASE", "ID_TOOL_BASE", 2},
    {"ID_GOTO_EVENT", "ID_TOOL_EVENT", kGlobeTarget},
    {"ID_GOTO_RESEARCH", "ID_TOOL_RESEARCH", 4},
    {"ID_GOTO_MANUFACTURE", "ID_TOOL_MANUFACTURE", 5},
};

// Shows the button and stores its target in the button itself, where OnGotoClicked reads it back.
// Whoever wrote last, a message or a default report, decides where the button leads.
void SetGoto(CGUIButton* button, const char* textKey, const char* tooltipKey, int target)
{
    if (!button) return;
    LocalizationPack* texts = TextsOf(button);
    button->Show();
    button->SetCaption(GlobeText(texts, textKey), false);
    // Without a key the earlier tooltip stays; default reports pass none.
    if (tooltipKey) button->SetTooltip(GlobeText(texts, tooltipKey));
    button->SetToolWindowInt(kUserValueSlot, target);
}

// The panel a control lies in, null when none of the window's report panels.
CGUIToolControl* EnclosingPanel(CGUIToolControl* const (&panels)[6], const CGUIWnd* control)
{
    // Climbs from the control through its parents and stops before the top-level window, so a
    // button nested several levels deep still finds its panel.
    for (const CGUIHierarchyObject* up = control; up && !up->IsTopLevel(); up = up->GetParent())
        for (int i = 0; i < CGeosphereWnd::rpCount; ++i)
            if (up == panels[i]) return panels[i];
    return nullptr;
}

}  // namespace

// The offset switch doubles as the panel's state: while the panel is not minimized, on is reported
// as mdsPartiallyOpen and off as mdsOpen.
bool CGeosphereWnd::IsAdvanced(const CGUIToolControl& panel) { return panel.IsOffsetEnabled(); }

void CGeosphereWnd::SetUpReportPanels()
{
    for (int i = 0; i < rpCount; ++i) {
        CGUIToolControl* panel = reportPanels[i];
        if (!panel) continue;
        const int side =
            i == rpResearch || i == rpManufacture || i == rpOther ? CGUIToolControl::sdLeft : CGUIToolControl::sdRight;
        SetupSlidingPanel(panel, side, GetButton(panel, "ButtonShow"));
        // A video is a model under a frame and captions: drawn as one.
        if (CGUIControl* video = GetControl(panel, "ControlVideo")) video->SetRootForGraphics(true);
    }
    // The solar panel slides like the others but has its own handle name, which OnPanelShowClicked
    // does not react to.
    if (CGUIToolControl* solar = reportPanels[rpCount])
        SetupSlidingPanel(solar, CGUIToolControl::sdRight, GetButton(solar, "ButtonShowSolar"));
}

// Makes the panel slide to the given side and leaves only its handle visible when slid in. A
// handle 20 wide on a left or right panel leaves 20 pixels; without a handle nothing remains.
void CGeosphereWnd::SetupSlidingPanel(CGUIToolControl* tool, int side, CGUIWnd* handle)
{
    if (!tool || side < CGUIToolControl::sdLeft || side > CGUIToolControl::sdBottom) return;
    tool->SetSlideSide(side);
    tool->SetSlideEnabled(1);
    if (handle) tool->SetSlideHandle(handle);
    // The hook is a static function, so the window travels along as the data pointer and is cast
    // back there.
    tool->SetNotifyHook(&CGeosphereWnd::OnPanelShowClicked, this);
    if (side == CGUIToolControl::sdTop || side == CGUIToolControl::sdBottom) {
        tool->SetVisibleSize(0, handle ? handle->GetHeight() : 0);
        return;
    }
    tool->SetVisibleSize(handle ? handle->GetWidth() : 0, 0);
    const auto* advanced = dynamic_cast<const CGUIWnd*>(tool->FindChild("ControlAdvanced"));
    // Only left and right panels get this far, and one without an extension keeps its offset
    // switched off here.
    if (!advanced) return;
    tool->SetOffsetEnabled(true);
    const int width = advanced->GetWidth();
    // The offset points towards the panel's own edge: an extension 200 wide gives -200 on the left
    // and 200 on the right.
    tool->SetOffset(side == CGUIToolControl::sdLeft ? -width : width, 0);
}

// Tells the message dialog what a click on the show button means. It does not move the panel
// itself and returns false on every path, also after acting on the click.
bool CGeosphereWnd::OnPanelShowClicked(void* data, const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    auto* window = static_cast<CGeosphereWnd*>(data);
    auto* button = dynamic_cast<CGUIWnd*>(sender);
    if (code != gnButtonClicked || std::strcmp(name.CStr(), "ButtonShow") != 0 || !button) return false;
    auto* panel = dynamic_cast<CGUIToolControl*>(button->GetParent());
    CMsgDialog* dialog = panel ? window->GetPanelDialog(panel) : nullptr;
    if (!dialog) return false;
    // RunDialogHooks selects the button when the dialog asks for it. A click then plays the
    // delayed message and clears the mark instead of reporting an opening or closing.
    if (button->IsSelected()) {
        button->SetSelected(false);
        dialog->PlayDelayed();
    } else if (panel->IsMinimized()) {
        // Reported is the state the click leads to, not the present one: a minimized panel counts
        // as opening, an open one as closed.
        dialog->ReportState(IsAdvanced(*panel) ? mdsPartiallyOpen : mdsOpen);
    } else {
        dialog->ReportState(mdsClosed);
    }
    return false;
}

// Translates the panel's index into its message slot: the first panel uses slot 2, the third slot
// 1. Null for the solar panel and any other window.
CMsgDialog* CGeosphereWnd::GetPanelDialog(const CGUIWnd* panel) const
{
    CStratGame* game = GStratGame();
    if (!game || !panel) return nullptr;
    for (int i = 0; i < rpCount; ++i)
        if (panel == reportPanels[i]) return &game->GetMsgList().GetDialog(kPanelSlots[i]);
    return nullptr;
}

// Brings one panel in line with its dialog. The default report is filled in before the dialog's
// changes are applied, so a new message text overwrites it.
void CGeosphereWnd::UpdateReportPanel(CGUIToolControl* panel)
{
    CMsgDialog* dialog = GetPanelDialog(panel);
    if (!dialog) return;
    // A slid-in panel leaves only its handle on the screen; its extension
    // lies beyond the panel's edge and would stand beside the handle (a
    // video frame over whatever is there).
    ShowIf(dynamic_cast<CGUIWnd*>(panel->FindChild("ControlAdvanced")), !panel->IsMinimized());
    const bool busy = dialogActive || meetingActive;
    if (CGUIButton* show = GetButton(panel, "ButtonShow")) {
        if (meetingActive)
            show->Disable(false);
        else
            show->Enable();
    }
    // Outside dialogs and meetings the panels always show their extension.
    if (!busy && !IsAdvanced(*panel)) {
        // Restore opens the panel, so a panel that was slid in has to be remembered and slid in
        // again.
        const bool wasMinimized = panel->IsMinimized();
        panel->SetOffsetEnabled(true);
        panel->Restore(false, true);
        if (wasMinimized) panel->Minimize(false, false);
    }
    // Zero reads as never filled in FillDefaultReport, so after a dialog change the waiting time
    // does not hold back the next default report.
    if (dialog->IsChanged()) panel->SetToolWindowInt(kUserValueSlot, 0);
    if (!busy && dialog->GetText().GetWide().GetLength() == 0) FillDefaultReport(panel);
    if (dialog->IsChanged()) RunDialogHooks(*panel, *dialog);
}

// Applies the dialog's pending changes to the panel. The state comes first because closing empties
// the panel; a text arriving with the same change is written afterwards and survives.
void CGeosphereWnd::RunDialogHooks(CGUIToolControl& panel, CMsgDialog& dialog)
{
    CGUIButton* show = GetButton(&panel, "ButtonShow");
    if (dialog.IsSelectActive() && show) show->SetSelected(true);
    if (dialog.IsNewStateActive()) {
        if (dialog.GetState() == mdsClosed) {
            panel.Minimize(false, false);
            ClearDialogVideo(GetControl(&panel, "ControlVideo"));
            SetSingleRowText(GetListBox(&panel, "ListboxInfo"), kReportRowTemplate, tvk::CMLString());
            ClearPanelTitles(&panel);
        } else {
            panel.SetOffsetEnabled(dialog.GetState() == mdsPartiallyOpen);
            panel.Restore(false, true);
        }
        // A new state settles the pending mark, even one set a few lines above.
        if (show) show->SetSelected(false);
    }
    // Reports what the panel really is after the step above, also when no new state came, so the
    // dialog follows slides made by the player.
    dialog.ReportState(panel.IsMinimized() ? mdsClosed : IsAdvanced(panel) ? mdsPartiallyOpen : mdsOpen);
    if (dialog.IsNewText()) SetSingleRowText(GetListBox(&panel, "ListboxInfo"), kReportRowTemplate, dialog.GetText());
    if (dialog.IsNewButton()) {
        CGUIButton* button = GetButton(&panel, "ButtonGoto");
        const int kind = dialog.GetButton();
        // Kinds outside the table hide the button: it has eight rows, so 7 is the last usable kind
        // and 8 is refused before it can index past the end.
        if (kind <= gbNone || kind >= int(std::size(kGotoKinds))) {
            if (button) button->Hide();
        } else {
            const SGotoKind& gotoKind = kGotoKinds[kind];
            SetGoto(button, gotoKind.textKey, gotoKind.tooltipKey, gotoKind.target);
        }
    }
    // An unknown sound or a missing engine only skips the sound; the video step still runs.
    if (dialog.IsPlaySound() && GDialogMedia().IsValidSound(dialog.GetGuiSoundId()))
        if (CNewSoundEngine* engine = GetSoundEngine())
            engine->PlaySound(GetAdvisorSoundSource(), dialog.GetGuiSoundId());
    if (dialog.IsPlayVideo()) {
        // Title and name belong to the video and change only with it; a new text alone leaves them
        // standing.
        if (CGUIControl* title = GetControl(&panel, "LabelTitle")) title->SetCaption(dialog.GetTitle(), false);
        if (CGUIControl* detail = GetControl(&panel, "LabelNameDetail")) detail->SetCaption(dialog.GetName(), false);
        ShowDialogVideo(GetControl(&panel, "ControlVideo"), dialog.GetVideoModel());
    }
    // Must come last, since the flags it clears drive every step above. Left set, they would make
    // the next update repeat them, sound included.
    dialog.ClearChanges();
}

void CGeosphereWnd::FillDefaultReport(CGUIToolControl* panel)
{
    CStratGame* game = GStratGame();
    // The position in reportPanels also selects the kind of default report. A panel not among the
    // report panels ends at rpCount and is refused.
    int index = 0;
    while (index < rpCount && reportPanels[index] != panel) ++index;
    if (!game || index == rpCount) return;
    const int32_t now = int32_t(GetGuiTime());
    const int32_t last = panel->GetToolWindowInt(kUserValueSlot);
    // The first report appears at once, later ones only after kDefaultReportMs, so the texts are
    // not rebuilt on every update.
    if (last != 0 && now - last < kDefaultReportMs) return;
    panel->SetToolWindowInt(kUserValueSlot, now);
    const SDefaultReport report = BuildDefaultReport(*game, index, TextsOf(this));
    SetGoto(GetButton(panel, "ButtonGoto"), report.gotoKey, nullptr, report.gotoTarget);
    tvk::CMLString text;
    text.SetWide(report.text);
    SetSingleRowText(GetListBox(panel, "ListboxInfo"), kReportRowTemplate, text);
}

// Finds the dialog through the panel around the button, then follows the stored target: -1 turns
// the globe to the dialog's point, 7 opens window 7, 0 does nothing.
void CGeosphereWnd::OnGotoClicked(CGUICmdTarget* sender)
{
    auto* button = dynamic_cast<CGUIWnd*>(sender);
    CMsgDialog* dialog = button ? GetPanelDialog(EnclosingPanel(reportPanels, button)) : nullptr;
    CStratGame* game = GStratGame();
    if (!dialog || !game) return;
    const int target = button->GetToolWindowInt(kUserValueSlot);
    if (target == kGlobeTarget)
        game->GetGeosphere().GetController().Rotate(dialog->GetGoTherePoint(), GetGuiTime());
    else if (target != 0)
        SwitchToWindow(target);
}

void CGeosphereWnd::ClearPanelTitles(CGUIToolControl* panel)
{
    if (!panel) return;
    for (const char* name : {"LabelTitle", "LabelNameDetail"})
        if (CGUIControl* label = GetControl(panel, name)) label->SetCaption(tvk::CMLString(), false);
}

// Covers the report panels only; the loop ends before the solar panel.
void CGeosphereWnd::ClearPanelVideos()
{
    for (int i = 0; i < rpCount; ++i)
        if (reportPanels[i]) ClearDialogVideo(GetControl(reportPanels[i], "ControlVideo"));
}
