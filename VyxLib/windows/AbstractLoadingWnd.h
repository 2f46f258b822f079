#pragma once
// CAbstractLoadingWnd: the base of the window shown while a game-flow job
// runs on the main thread. It knows the job whose progress it shows (reports
// of other jobs are dropped), the mode that decides where the game goes
// when the job is over, and makes sure the continue step runs once per
// showing: at the end of a job run through the window, or on the first
// frame after the command handler that showed it returned. Because the
// message loop is blocked while a job runs, every accepted report draws one
// whole frame at once. Main thread only.
#include "jrxkit/gui/window/GUIWnd.h"

class CAbstractLoadingWnd : public CGUIWnd {
public:
    // Hidden, read from `fileName`, its post-load step run and registered
    // with the GUI manager; job id 0.
    CAbstractLoadingWnd(const char* fileName, DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // A new showing: the continue step has not run yet.
    void Show() override;
    // The continue step of a showing whose job ran without this window, on
    // the first frame while the window is enabled.
    void Update() override;

    virtual void SetMode(int value) { mode = value; }
    int GetMode() const { return mode; }
    void SetJobId(int id) { jobId = id; }
    int GetJobId() const { return jobId; }
    bool HasContinued() const { return continued; }

    // Shows `percent` and `message` and draws one frame, when the window is
    // shown and the report is of the current job; otherwise nothing.
    virtual void ReportProgress(int reportJobId, int percent, const char* message);
    // Where the game goes when the job is over; marks the showing continued.
    virtual void OnContinue() = 0;
    virtual void SetProgress(int percent, const char* message) = 0;

protected:
    // The GUI's graphics update, render with buffer swap and after-render
    // pass, at once.
    void DrawFrame(bool withAfterRender);
    void MarkContinued() { continued = true; }

private:
    int mode = 0;
    int jobId = 0;
    bool continued = false;
};
