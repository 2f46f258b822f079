#pragma once
// CResearchWnd: the strategic window of research, strategic window 4. It
// lists the laboratories (one row per research group, with the group's
// scientists) and the free scientists, the projects that can be queued
// under a three-way filter (available, partly available, completed), and
// the queue of the current laboratory with the project being researched
// and the team's comment; side panels explain a project or a person.
// Scientists are moved between laboratories by dragging (StaffDrop.h),
// projects into, within and out of the queue likewise.
//
// The window keeps no research data: rows carry indices (a laboratory row
// its group index, a person row the person id, a project row its research
// index) and every edit goes straight to the research manager and the
// laboratory buildings, after which the affected lists are refilled. A
// double or right click that would refill the list under the mouse is
// carried out by the next frame. Every activation starts on laboratory 1
// and the "available" filter. Main thread only.
#include <cstdint>
#include <vector>

#include "VyxLib/windows/BasicGeosphereWnd.h"

class CGUICheckBox;
class CGUIControl;
class CGUIListBox;
class CGUIRadioButton;
class CResearch;
class CResearchGroup;

class CResearchWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CResearchWnd";
    // Key-mapping rows: laboratories 1 to 4.
    // The design fills these rows in RegisterShortcuts.
    static constexpr int32_t kShortcutRows[] = {187, 188, 189, 190};
    // The filters of "RadioButtonAvailable".
    enum EFilter : int { kAvailable = 0, kPartlyAvailable = 1, kCompleted = 2 };

    // Loads `fileName`; the caller registers the window and hides it.
    CResearchWnd(const char* fileName, DesktopWnd* desktop);
    ~CResearchWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    void Show() override;
    // A drop on the window's background.
    int OnDrop(CGUICmdTarget* control) override;
    int OnKeyDown(int key, int count, int flags) override;
    // The base update, then the queue edit a click asked for.
    void Update() override;
    // Rebuilds every list on laboratory 1 and registers the advisor comments.
    void DismissAdvisor() override;
    void OnAdvisorIdle(int32_t now) override;
    void OnIdleHint(int32_t now) override;

    // ---- Laboratories and people (ResearchLabs.cpp) ----
    void FillLabs();
    void FillLabRow(CGUIControl* labRow);
    // Each row is what the design calls AddLabPerson.
    void FillLabPeople(CGUIControl* labRow);
    // Each row is what the design calls AddAvailablePerson.
    void FillAvailablePeople();
    // Makes `labRow` (null: none) the current laboratory; unless `force`,
    // nothing when it already is.
    void SelectLab(CGUIControl* labRow, bool force);
    // The research group of a laboratory row; null for a null row.
    CResearchGroup* GetLabGroup(const CGUIControl* labRow) const;
    int GetCurrentLabIndex() const;

    // ---- Projects and queue (ResearchProjects.cpp) ----
    // Its rows and those of FillLabQueue are what the design calls AddProjectRow.
    void FillAvailableProjects();
    void FillLabQueue();
    // The design calls this RefreshProjectTime.
    void SetProjectTimeText(CGUIControl* label, const CResearchGroup* group, const CResearch* research);
    void RefreshAllProjectTimes();
    void RefreshCurrentProject();
    void FillTeamInfo(const CResearch* research, const CResearchGroup* group);
    // False when the project cannot be queued now.
    bool AddProjectToLab(int researchIndex);
    void RemoveProjectFromLab(int researchIndex);
    void MoveProjectInQueue(int researchIndex, int position);

    // ---- Panels (ResearchPanels.cpp) ----
    void ShowProjectInfo(CGUIControl* row);
    void ShowPersonInfo(CGUIControl* row);

    CGUIControl* GetCurrentLab() const { return currentLab; }
    CGUIControl* GetSelectedPerson() const { return selectedPerson; }
    CGUIControl* GetSelectedProject() const { return selectedProject; }
    int GetPendingAdd() const { return pendingAdd; }
    int GetPendingRemove() const { return pendingRemove; }
    bool IsParallelResearch() const { return parallelResearch; }

    // The window's controls, bound after loading.
    CGUIListBox* listLabs = nullptr;
    CGUIListBox* listAvailablePeople = nullptr;
    CGUIControl* research = nullptr;
    CGUIListBox* listResearch = nullptr;
    CGUIControl* researchAvailable = nullptr;
    CGUIListBox* listAvailable = nullptr;
    CGUICheckBox* checkAvailable1 = nullptr;
    CGUICheckBox* checkAvailable2 = nullptr;
    CGUIControl* infoWnd = nullptr;
    CGUIControl* peopleInfo = nullptr;
    CGUIRadioButton* radioAvailable = nullptr;
    CGUIControl* teamName = nullptr;
    CGUIControl* teamPicture = nullptr;
    CGUIListBox* listTeamInfo = nullptr;
    CGUIControl* researching = nullptr;
    CGUIControl* researchingIcon = nullptr;
    CGUIControl* researchingText = nullptr;
    CGUIControl* researchingTime = nullptr;
    CGUIControl* researchingType = nullptr;

private:
    using SenderAction = void (CResearchWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void Ignore(CGUICmdTarget*) {}
    void OnLabSelected(CGUICmdTarget*);
    void OnPersonSelected(CGUICmdTarget* sender);
    void OnProjectSelected(CGUICmdTarget* sender);
    void OnFilterChanged(CGUICmdTarget*) { FillAvailableProjects(); }
    void OnAddRequest(CGUICmdTarget* sender);
    void OnRemoveRequest(CGUICmdTarget* sender);
    // A double click anywhere on an offered row queues its project, on a
    // queued row takes it out.
    void OnRowDoubleClick(CGUICmdTarget* sender);
    void ShowPersonDetails(CGUICmdTarget*);
    void OnDropped(CGUICmdTarget* target);
    // The project rules of a drop; false when none matched.
    bool DropProject(CGUIWnd* target);
    void RefreshAfterStaffing();
    // The advisor's comments reviewed now, after the player changed a
    // laboratory's queue or crew.
    void ReviewResearchAdvice();
    void SetRowSelected(CGUIControl* row, bool selected);
    void FillProjectRow(CGUIControl* row, const CResearchGroup* group);

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    CGUIControl* currentLab = nullptr;
    CGUIControl* selectedPerson = nullptr;
    CGUIControl* selectedProject = nullptr;
    int pendingAdd = -1;
    int pendingRemove = -1;
    bool parallelResearch = false;
};
