#pragma once
// CPeopleWnd: the strategic window of the player's people, strategic
// window 7. It shows the people of the strategic barracks in four lists
// (available people, drones, aliens, inactive) with an information panel on
// the selected person; the action sheets that apply to that person, chosen
// through "ListboxActions" (leveling, soldier, science and technical
// training, robot upgrade, history, healing, robot repair) with an
// information window on the attribute, skill, training or building selected
// in any of the window's lists; and the base's working buildings with their
// people slots, to which people are put by drag and drop.
//
// The window keeps no game data: every list is rebuilt from the barracks,
// the base and the store when it is refilled, on every activation
// (DismissAdvisor) and in the frame after a handler marked it. The
// selection is kept as a person id. The strategic clock stands still while
// this window is current, so nothing here runs on game ticks.
//
// The game window manager creates it hidden from its window file and hands
// it the key mapping. A control the window file lacks is a hidden
// placeholder of its class. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "VyxLib/windows/BasicGeosphereWnd.h"

class CBasePlatBuilding;
class CGUIButton;
class CGUIControl;
class CGUIListBox;
class CGUIRadioButton;
class CGUITabSheet;
class CStratUnit;

// The person the base management and research windows ask this window to
// select when they switch to it; -1 for none. The window switch resets it.
extern int32_t preselectedUnitId;

class CPeopleWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CPeopleWnd";
    // Key-mapping rows: next people tab, attribute up, attribute down, confirm.
    // The design fills these rows in RegisterShortcuts.
    static constexpr int32_t kShortcutRows[] = {202, 203, 204, 205};
    // Tab indices of the people lists.
    enum EPeopleTab : int { ptAvailable = 0, ptDrones = 1, ptAliens = 2, ptInactive = 3 };
    // Kinds of the training sheets (their row values).
    enum ETrainingKind : int { tkSoldier = 0, tkScience = 1, tkTechnical = 2, tkUpgrade = 3 };

    // Loads `fileName`; the caller registers the window and hides it.
    CPeopleWnd(const char* fileName, DesktopWnd* desktop);
    ~CPeopleWnd() override;

    // The open people window, or null.
    static CPeopleWnd* GetInstance() { return instance; }

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The strategic windows' show: "ButtonSquads" follows whether the
    // squads can be visited.
    void Show() override;
    int OnDrop(CGUICmdTarget* control) override;
    int OnKeyDown(int key, int count, int flags) override;
    // The base update, then the parts marked for a rebuild: leveling, the
    // buildings, the people lists.
    void Update() override;
    // Rebuilds everything and registers the advisor comments.
    void DismissAdvisor() override;
    void OnAdvisorIdle(int32_t now) override;
    void OnIdleHint(int32_t now) override;

    // ---- Selection (also for the developer console) ----
    bool HasSelectedUnit() const { return selectedUnitId >= 0; }
    int32_t GetSelectedUnitId() const { return selectedUnitId; }
    bool IsSelectionInactive() const { return selectedFromInactive; }
    // The selected person: live or dead, looked up first where it was
    // selected; null without a selection or game.
    CStratUnit* GetSelectedStratUnit() const;

    // ---- People lists ----
    // Refills the four lists and selects `unitId` (the current selection when
    // below 0) again, with the tab of the list holding it.
    void RefillPeopleLists(int32_t unitId);
    void FillPeopleInfo();

    // ---- Action sheets ----
    void RefillActions();
    // Explains the row of an information list; null hides the window.
    void ShowInfo(CGUIControl* row);
    void FillLeveling();
    void FillTrainingSheet(CGUIControl* sheet, int kind);
    void FillHealSheet();
    void FillRepairSheet();

    // ---- Buildings ----
    void RefillBuildings();
    void FillBuildings(CGUIListBox* list, bool contextOnly);
    // The building a building row stands for; null when it is gone.
    static CBasePlatBuilding* BuildingOfRow(const CGUIControl* row);

    // ---- What the advisor and the tests read ----
    struct SListFlags {
        bool anyBadlyWounded = false;
        bool anyLevelUp = false;
        bool newTrainings = false;
        bool multiClassTraining = false;
        bool hasDrones = false;
        bool hasAliens = false;
        bool droneNeedsRepair = false;
    };
    const SListFlags& GetListFlags() const { return flags; }
    bool IsLevelingDirty() const { return levelingDirty; }
    bool AreBuildingsDirty() const { return buildingsDirty; }
    bool AreListsDirty() const { return listsDirty; }
    int GetRefillCount() const { return refills; }

    // The window's lists and sheets, bound after loading.
    CGUITabSheet* tabSheetPeoples = nullptr;
    CGUIListBox* listAvailablePeople = nullptr;
    CGUIListBox* listDrones = nullptr;
    CGUIListBox* listAliens = nullptr;
    CGUIListBox* listInactive = nullptr;
    CGUIControl* peopleInfo = nullptr;
    CGUIControl* infoWnd = nullptr;
    CGUIListBox* listActions = nullptr;
    CGUITabSheet* tabSheetActions = nullptr;
    CGUIControl* leveling = nullptr;
    CGUIListBox* listAttributes = nullptr;
    CGUIListBox* listSkills = nullptr;
    CGUIButton* buttonConfirm = nullptr;
    CGUIControl* soldierTraining = nullptr;
    CGUIControl* upgrade = nullptr;
    CGUIControl* scienceTraining = nullptr;
    CGUIControl* technicalTraining = nullptr;
    CGUIControl* history = nullptr;
    CGUIControl* heal = nullptr;
    CGUIControl* repair = nullptr;
    CGUIRadioButton* radioBuildings = nullptr;
    CGUIListBox* listBuildingsAll = nullptr;
    CGUIListBox* listBuildingsContext = nullptr;

private:
    using SenderAction = void (CPeopleWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void RunShortcut(int32_t row);
    void Ignore(CGUICmdTarget*) {}

    // ---- People lists (PeopleLists.cpp) ----
    bool FillAvailablePeople(const std::vector<CStratUnit*>& people, int total, int32_t unitId);
    bool FillDrones(const std::vector<CStratUnit*>& drones, int total, int32_t unitId);
    bool FillAliens(const std::vector<CStratUnit*>& aliens, int total, int32_t unitId);
    bool FillInactive(const std::vector<CStratUnit*>& dead, int32_t unitId);
    void CountTrainings(CStratUnit& person);
    void OnPeopleTabChanged(CGUICmdTarget* sender);
    void OnPeopleSelected(CGUICmdTarget*) { SelectFromList(listAvailablePeople, ptAvailable); }
    void OnDroneSelected(CGUICmdTarget*) { SelectFromList(listDrones, ptDrones); }
    void OnAlienSelected(CGUICmdTarget*) { SelectFromList(listAliens, ptAliens); }
    void OnInactiveSelected(CGUICmdTarget*) { SelectFromList(listInactive, ptInactive); }
    void SelectFromList(CGUIListBox* list, int tab);
    void OnPortraitClicked(CGUICmdTarget* sender);

    // ---- Action sheets (PeopleActions.cpp) ----
    // The list a selection notification came from: lists tell of a change
    // with their item panel or row as the sender.
    static CGUIListBox* NotifyingList(CGUICmdTarget* sender);
    void AddActionItem(CGUIControl* sheet);
    void OnActionSelected(CGUICmdTarget* sender);
    void OnInfoRowSelected(CGUICmdTarget* sender);
    void FillHistory();
    // The training sheet shown (tabs 1 to 4 of the action sheets), or null.
    CGUIControl* ActiveTrainingSheet() const;

    // ---- Leveling (PeopleLeveling.cpp) ----
    void OnAttributeUp(CGUICmdTarget* sender);
    void OnAttributeDown(CGUICmdTarget* sender);
    void OnConfirm(CGUICmdTarget* sender);
    void ChangeAttribute(CGUICmdTarget* button, bool up);
    // The row's attribute button when leveling is shown, an attribute is
    // selected and the button is visible; null otherwise.
    CGUIButton* VisibleAttributeButton(const char* name) const;

    // ---- Training (PeopleTraining.cpp) ----
    void OnTrainingSelected(CGUICmdTarget* sender);
    void OnAvailableTrainingSelected(CGUICmdTarget* sender);
    void OnTrain(CGUICmdTarget* sender);
    void OnStopTrain(CGUICmdTarget* sender);
    void FillAllTrainingSheets();
    void SelectTrainingRow(CGUIControl* sheet, int index, bool trainShown);

    // ---- Healing and repair (PeopleHealing.cpp) ----
    void OnHeal(CGUICmdTarget* sender);
    void OnStopHeal(CGUICmdTarget* sender);
    void OnRepair(CGUICmdTarget* sender);
    // The store entry of the spare parts of the selected robot's sub-race;
    // -1 for none.
    // The design calls this FindSpareParts.
    int FindSparePartsEntry() const;

    // ---- Buildings (PeopleBuildings.cpp) ----
    void FillBuildingPeople(CGUIListBox* list, const CBasePlatBuilding& building);
    void OnBuildingsRadio(CGUICmdTarget* sender);
    void OnActionsTabChanged(CGUICmdTarget* sender);
    void OnDropped(CGUICmdTarget* target);
    bool ContextListsBuilding(int mask) const;

    static CPeopleWnd* instance;

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    int32_t selectedUnitId = -1;
    bool selectedFromInactive = false;
    bool levelingDirty = false;
    bool buildingsDirty = false;
    bool listsDirty = false;
    SListFlags flags;
    int refills = 0;
};
