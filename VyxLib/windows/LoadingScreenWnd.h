#pragma once
// CLoadingScreenWnd: the loading screen of the game-flow jobs. It shows a
// background picture (the pictures of "Interface/Textures/Loading" in a
// shuffled order, each once before the order is shuffled again), a progress
// bar with its percentage and the job's message, and after a mission the
// debriefing of the finished mission item, which waits for "ButtonOk" or
// Enter before the game goes on. When the job is over the window posts the
// command of its mode (0 to 5: 21, 65, 67, 70, 72, 53) with itself as
// parameter; the handler of that command hides it. The game window manager
// creates it once and forwards the jobs' progress reports. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "VyxLib/windows/AbstractLoadingWnd.h"
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "tvk/happystring.h"

class CGUIButton;
class CGUIControl;
class CGUIListBox;
class CGUIProgressBar;
class CMission;
struct SUnitDebriefingInfo;
namespace tvk {
class CRandomLcg;
}

class CLoadingScreenWnd : public CAbstractLoadingWnd {
public:
    static constexpr const char* kPictureFolder = "Interface/Textures/Loading";
    enum EDisplayKind { dkPlain = 0, dkBriefing = 1, dkDebriefing = 2 };

    CLoadingScreenWnd(const char* fileName, DesktopWnd* desktop);
    ~CLoadingScreenWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The engine's show, then the content: the progress container, the
    // debriefing when asked for, the next picture, an empty bar, one frame.
    void Show() override;
    // The engine's hide; the next showing is a plain one again.
    void Hide() override;
    // Enter is always taken (it ends a debriefing's wait); other keys not.
    int OnKeyDown(int key, int count, int flags) override;
    void OnContinue() override;
    void SetProgress(int percent, const char* message) override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    // The next showing presents the debriefing of the mission item.
    void SetDebriefing() { displayKind = dkDebriefing; }
    int GetDisplayKind() const { return displayKind; }
    // The finished mission's list item the debriefing reads (not owned);
    // null for none.
    void SetMissionItem(const CMission* item) { missionItem = item; }
    const CMission* GetMissionItem() const { return missionItem; }

    // A job that is no load: the "Busy" cursor, the progress container, the
    // job id stored, `job` run with this window, then the continue step
    // unless the job's own run through this window took it already.
    // The design calls this RunJob.
    void RunBusyJob(int id, const std::function<int(CLoadingScreenWnd*)>& job);
    // The same with `job` run on `argument`.
    template <class TArgument, class TJob>
    void RunBusyJob(int id, TArgument* argument, const TJob& job)
    {
        RunBusyJob(id, [&](CLoadingScreenWnd*) { return job(argument); });
    }

    // The debriefing's rows and labels from the mission item; nothing
    // without an item or a debriefing container.
    void FillDebriefing();

    const std::vector<tvk::CHappyString>& GetPictures() const { return pictures; }
    // The picture shown last; empty before the first.
    const tvk::CHappyString& GetShownPicture() const { return shownPicture; }
    CGUIProgressBar* GetProgressBar() const { return progressBar; }
    CGUIControl* GetPercentLabel() const { return labelPercent; }
    CGUIControl* GetMessageLabel() const { return labelMessage; }
    CGUIButton* GetOkButton() const { return buttonOk; }

private:
    int OnOk(CGUICmdTarget* sender);
    int OnListRow(CGUICmdTarget* sender);
    void FindPictures();
    void ShowNextPicture();
    void FillUnitRow(CGUIListBox& squad, const SUnitDebriefingInfo& info);
    // The header laid out for the reason's text (see the debriefing's fill).
    void FitTheReason(CGUIControl& reason);

    CGUIEventHandlerTable handlers;
    int displayKind = dkPlain;
    CGUIControl* containerBriefing = nullptr;
    CGUIControl* containerDebriefing = nullptr;
    CGUIControl* containerProgress = nullptr;
    CGUIProgressBar* progressBar = nullptr;
    CGUIControl* labelMessage = nullptr;
    CGUIControl* labelPercent = nullptr;
    CGUIButton* buttonOk = nullptr;
    CGUIControl* background = nullptr;
    std::vector<tvk::CHappyString> pictures;
    int pictureIndex = -1;
    tvk::CHappyString shownPicture;
    std::unique_ptr<tvk::CRandomLcg> random;
    const CMission* missionItem = nullptr;
    // How far the last fill pushed what stands below the reason down, so
    // that the next fill starts again from the window file's layout.
    int reasonPush = 0;
};
