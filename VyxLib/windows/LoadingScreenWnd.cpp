/*
 * Runs the loading window through one showing. Show lays out the containers for the current
 * display kind, picks a picture and draws a frame; SetProgress then updates the bar and labels
 * while a job works. OnContinue closes the showing: a briefing or debriefing first waits in a
 * modal loop, and only then is the mode's command posted. The display kind has to be set before
 * Show, and Hide drops it again. The Ok button's hidden state doubles as the mark that this
 * showing has not waited yet.
 */
#include "VyxLib/windows/LoadingScreenWnd.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "VyxLib/random/StratRandom.h"
#include "VyxLib/sprites/SpriteModel.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kLoadingScreenWndClassName = "CLoadingScreenWnd";
// A shuffle swaps this many pairs at most.
constexpr int kMostSwaps = 50;
// The command each mode posts when the job is over.
constexpr int kContinueCommands[] = {21, 65, 67, 70, 72, 53};

}  // namespace

CLoadingScreenWnd::CLoadingScreenWnd(const char* fileName, DesktopWnd* desktop) : CAbstractLoadingWnd(fileName, desktop)
{
    // Virtual, but during construction the call resolves to this class's own version; an override
    // in a derived class is not reached from here.
    RegisterHandlers();
    CGUIWndManager* manager = GetManager();
    random = manager ? manager->NewRandom() : nullptr;
    // The fallback keeps the generator non-null, which ShowNextPicture relies on when it
    // dereferences it unchecked.
    if (!random) random = std::make_unique<tvk::CRandomLcg>();
    random->Seed(manager ? manager->GetGuiTime() : 0);
    // The controls are looked up once and kept as plain pointers. A control the window file lacks
    // stays null, so later uses have to allow for that.
    containerBriefing = GetControl(this, "ContainerBriefing");
    containerDebriefing = GetControl(this, "ContainerDebriefing");
    containerProgress = GetControl(this, "ContainerProgress");
    progressBar = dynamic_cast<CGUIProgressBar*>(FindChildRecursive("ProgressLoading"));
    labelMessage = GetControl(this, "LabelName");
    labelPercent = GetControl(this, "LabelProgress");
    buttonOk = GetButton(this, "ButtonOk");
    background = GetControl(this, "Background");
    if (background) background->SetModelScaleType(CGUIDrawable::kModelScaleFit);
}

CLoadingScreenWnd::~CLoadingScreenWnd() { DeleteHandlers(); }

void CLoadingScreenWnd::GetClassName(tvk::CString& name) const { name = kLoadingScreenWndClassName; }

bool CLoadingScreenWnd::IsClass(const char* name) const
{
    return name && std::strcmp(name, kLoadingScreenWndClassName) == 0;
}

bool CLoadingScreenWnd::IsKindOf(const char* name) const
{
    return IsClass(name) || CAbstractLoadingWnd::IsKindOf(name);
}

void CLoadingScreenWnd::RegisterHandlers()
{
    // Selecting a row of the debriefing's lists does nothing.
    handlers.Add(this, &CLoadingScreenWnd::OnListRow, gnSelectionChanged, "ListboxSquad");
    // Handlers are registered by control name, so this one entry serves the kill list in each unit
    // row.
    handlers.Add(this, &CLoadingScreenWnd::OnListRow, gnSelectionChanged, "ListboxKills");
    handlers.Add(this, &CLoadingScreenWnd::OnOk, gnButtonClicked, "ButtonOk");
}

void CLoadingScreenWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool CLoadingScreenWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

// Ends the modal loop that OnContinue is waiting in; the command is posted there, not here.
int CLoadingScreenWnd::OnOk(CGUICmdTarget*)
{
    EndModal();
    return 1;
}

int CLoadingScreenWnd::OnListRow(CGUICmdTarget*) { return 1; }

void CLoadingScreenWnd::Show()
{
    CAbstractLoadingWnd::Show();
    ShowControl(containerProgress, true);
    ShowControl(containerBriefing, displayKind == dkBriefing);
    ShowControl(containerDebriefing, displayKind == dkDebriefing);
    // OnContinue waits only if it finds this button hidden, so without this reset a second
    // debriefing would go by without a pause.
    ShowControl(buttonOk, false);
    if (displayKind == dkDebriefing) FillDebriefing();
    ShowNextPicture();
    SetProgress(0, "");
    DrawFrame(false);
}

void CLoadingScreenWnd::Hide()
{
    CAbstractLoadingWnd::Hide();
    displayKind = dkPlain;
}

int CLoadingScreenWnd::OnKeyDown(int key, int, int)
{
    if (key != plat::VK_RETURN) return 1;
    // Enter counts only while the Ok button is visible. During loading it is swallowed without
    // effect.
    if (displayKind != dkPlain && buttonOk && !buttonOk->IsHidden()) EndModal();
    return 0;
}

// The percentage is passed on as given, without clamping; 45 reads "45 %". A null message clears
// the label.
void CLoadingScreenWnd::SetProgress(int percent, const char* message)
{
    if (progressBar) progressBar->SetPercent(percent);
    if (labelMessage) labelMessage->SetCaption(tvk::CMLString(message ? message : ""), true);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%d %%", percent);
    SetControlPlainText(labelPercent, digits);
}

// The job runs synchronously and its result is ignored. It must hold a callable, since calling an
// empty std::function throws.
void CLoadingScreenWnd::RunBusyJob(int id, const std::function<int(CLoadingScreenWnd*)>& job)
{
    if (CGUIWndManager* manager = GetManager()) manager->SetCursor("Busy");
    ShowControl(containerProgress, true);
    SetJobId(id);
    job(this);
    // A job that ran a further job through this window (a won first phase
    // going straight into the next battle) has continued this showing.
    if (!HasContinued()) OnContinue();
}

void CLoadingScreenWnd::OnContinue()
{
    // Marked before the wait and the post, so that an outer RunBusyJob whose job led here sees the
    // mark and does not continue a second time.
    MarkContinued();
    CGUIWndManager* manager = GetManager();
    if (displayKind != dkPlain && buttonOk && buttonOk->IsHidden()) {
        ShowControl(containerProgress, false);
        buttonOk->Show();
        if (manager) manager->SetCursor("DefaultStrat");
        SetFocus(true);
        // Blocks until Ok or Enter ends the loop. The button stays visible afterwards, so a
        // repeated call in the same showing skips the wait but still posts.
        ModalLoop();
        SetFocus(false);
    }
    const int mode = GetMode();
    // A mode outside the table posts nothing; mode 2, for example, posts 67, while 6 or -1 is
    // passed over.
    if (mode >= 0 && mode < int(std::size(kContinueCommands)))
        if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(kContinueCommands[mode], this);
    if (manager) manager->SetCursor("DefaultStrat");
}

void CLoadingScreenWnd::FindPictures()
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    tvk::SFindData search;
    if (!files || !files->FindFirst(kPictureFolder, "*.tga", &search)) return;
    while (const char* found = files->FindNext(&search)) {
        if (!files->IsFoundFile(found)) continue;
        tvk::CHappyString path(kPictureFolder);
        path.AppendCStr("/");
        path.AppendCStr(files->GetFoundName(found));
        pictures.push_back(path);
    }
    // Reached only after a successful FindFirst, which pairs each opened search with one close.
    files->FindClose(&search);
}

// An empty picture list is searched for again at each showing, and the background is left as it
// was if nothing turns up.
void CLoadingScreenWnd::ShowNextPicture()
{
    if (pictures.empty()) FindPictures();
    const int count = int(pictures.size());
    if (count == 0) return;
    // True at the start (-1) and once the round is used up. With three pictures the index runs 0,
    // 1, 2; at 3 the list is reshuffled and starts over at 0, so the last picture of one round can
    // also open the next.
    if (pictureIndex < 0 || pictureIndex >= count) {
        const int swaps = NRand(*random, kMostSwaps);
        for (int swap = 0; swap < swaps; ++swap) {
            const int i = NRand(*random, count);
            const int j = NRand(*random, count);
            if (i != j) std::swap(pictures[size_t(i)], pictures[size_t(j)]);
        }
        pictureIndex = 0;
    }
    shownPicture = pictures[size_t(pictureIndex)];
    if (background) background->SetModel(CreateSpriteModel(shownPicture.CStr(), false, true, 0), false);
    ++pictureIndex;
}
