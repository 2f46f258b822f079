#pragma once
// CSquadsWnd: the strategic window in which the player forms squads,
// strategic window 8. It lists the squads of the barracks, each row with
// its editable name, readiness, resistance and seven slots (a unit and the
// unit's armour each); a panel founds new squads under default or typed
// names; three lists offer the soldiers that may join (humans, aliens,
// drones) and three the armours in store (suits, armours, deckings), with
// an information panel on the unit or armour last clicked. Units and
// armours are put into slots by drag and drop.
//
// The window keeps no game data: every list is rebuilt from the barracks,
// the squads and the store on every activation, and every change the
// player makes is written into the squads at once. Armours never leave the
// store: within one squad at most as many members wear an armour as the
// store holds of it, every squad counting against the same stock.
//
// User values of the controls (the list row value, ListFill.h): a squad
// row holds its squad index, a slot container its slot index, a unit
// picture the barracks unit index it shows and an armour picture the store
// index of its armour (-1 for none).
//
// The game window manager creates it hidden from its window file and hands
// it the key mapping. A control the window file lacks is a hidden
// placeholder of its class. Main thread only.
#include <cstdint>
#include <vector>

#include "VyxLib/windows/BasicGeosphereWnd.h"

class CGUIButton;
class CGUIControl;
class CGUIEdit;
class CGUIListBox;
class CUnitSquad;
class CVYXUnit;
struct SubItemTemplate;

// The squad slot whose member the equipment window shows when it is
// entered from a squad slot (with the squad index in preselectedUnitId);
// -1 for none. The window switch resets it.
extern int32_t preselectedSlot;

class CSquadsWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CSquadsWnd";
    // Key-mapping rows: new squad, disband squad.
    static constexpr int32_t kShortcutRows[] = {206, 207};
    // Default team names "ID_TEAM_NAME1" to "ID_TEAM_NAME26".
    static constexpr int kTeamNameCount = 26;

    // Loads `fileName`; the caller registers the window and hides it.
    CSquadsWnd(const char* fileName, DesktopWnd* desktop);
    ~CSquadsWnd() override;

    // The squads window, or null.
    static CSquadsWnd* GetInstance() { return instance; }

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The strategic windows' show: "ButtonSquads" follows whether the
    // squads can be visited.
    void Show() override;
    // The members' at-base flags are brought up to date: the only work on
    // closing, every change being stored already.
    void Hide() override;
    // A drop on the window's own background.
    int OnDrop(CGUICmdTarget* control) override;
    int OnKeyDown(int key, int count, int flags) override;
    // The base update, the click of a button that ended a pick-up, then the
    // armour-use error once no dialog is up.
    void Update() override;
    // Rebuilds every list and registers the advisor comments.
    void DismissAdvisor() override;
    void OnAdvisorIdle(int32_t now) override;
    void OnIdleHint(int32_t now) override;

    // ---- Squad list and new-team panel (SquadList.cpp) ----
    void FillSquads();
    CGUIControl* AddSquadRow(int squadIndex);
    void RefreshSquadHeader(CGUIControl* row);
    void RefreshSquadReadiness(CGUIControl* row);
    void ShowNewTeamPanel(bool open);
    void FillTeamNames();

    // ---- Unit and armour lists (SquadUnitLists.cpp) ----
    void FillSoldiers();
    void FillAliens();
    void FillDrones();
    void FillSuits();
    void FillArmours();
    void FillDeckings();
    // Fills a unit picture with the barracks unit `unitIndex`; nothing for
    // an index naming no unit or a unit without person.
    void SetUnitControl(CGUIControl* control, int unitIndex);
    // Fills an armour picture with the store entry `storeIndex`; the count
    // is shown only with `showCount` (the lists, not the slots).
    void SetArmourControl(CGUIControl* control, int storeIndex, bool showCount);
    // One information panel shown, the other hidden; below 0 hides it.
    void ShowArmourInfo(int storeIndex);
    void ShowUnitInfo(int unitIndex);

    // ---- Slots by drag and drop (SquadSlots.cpp) ----
    // The drop handler: `target` is the control under the release, or this
    // window for its background.
    void OnDropped(CGUICmdTarget* target);
    // Pictures only with `displayOnly`; else the squad changes too. The
    // unit or store index the slot showed, -1 for none (ClearArmourSlot:
    // 0 when the member's unit has no race or sub-race).
    int ClearUnitSlot(CGUIControl* unitSlot, bool displayOnly);
    int ClearArmourSlot(CGUIControl* armourSlot, bool displayOnly);
    // True when the picture changed. With an armour slot the new member is
    // dressed in the first armour of the store it may wear.
    bool PutUnitInSlot(int unitIndex, CGUIControl* unitSlot, bool displayOnly, CGUIControl* armourSlot);
    bool PutArmourInSlot(int storeIndex, CGUIControl* armourSlot, bool displayOnly);
    bool CanPlaceUnit(int unitIndex, CGUIControl* unitSlot);
    // `unitCanUse` is false when the member's unit may not use the armour.
    bool CanPlaceArmour(int storeIndex, CGUIControl* armourSlot, bool& unitCanUse);
    // Slots are slot containers ("ControlSquadUnit"), rows squad rows.
    bool CanMoveSlot(CGUIControl* srcRow, CGUIControl* srcSlot, CGUIControl* dstRow, CGUIControl* dstSlot,
                     bool armourOnly);
    bool MoveSlot(CGUIControl* srcRow, CGUIControl* srcSlot, CGUIControl* dstRow, CGUIControl* dstSlot,
                  bool armourOnly);

    // ---- What the tests read ----
    bool IsSuitSelected() const { return suitSelected; }
    bool IsArmourErrorPending() const { return armourErrorPending; }

    // The window's controls, bound after loading.
    CGUIControl* newTeamPanel = nullptr;
    CGUIControl* mainPanel = nullptr;
    CGUIListBox* listSquads = nullptr;
    CGUIListBox* listSoldiers = nullptr;
    CGUIListBox* listAliens = nullptr;
    CGUIListBox* listDrones = nullptr;
    CGUIListBox* listSuits = nullptr;
    CGUIListBox* listArmours = nullptr;
    CGUIListBox* listDeckings = nullptr;
    CGUIControl* infoPanel = nullptr;
    CGUIListBox* listInfo = nullptr;
    CGUIListBox* listStats = nullptr;
    CGUIControl* peopleInfo = nullptr;
    CGUIControl* labelPeopleName = nullptr;
    CGUIControl* peoplePic = nullptr;
    CGUIListBox* listPeopleInfo = nullptr;
    CGUIButton* buttonCancel = nullptr;

private:
    using SenderAction = void (CSquadsWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void Ignore(CGUICmdTarget*) {}
    void OnGotoEquipment(CGUICmdTarget*);
    void OnGotoPeople(CGUICmdTarget*) { GoPeople(); }
    void OnSuitSelected(CGUICmdTarget*) { suitSelected = true; }
    void OnSquadSlotOpened(CGUICmdTarget* slot);
    void ClickTheButtonOfADrop();

    // ---- Squad list handlers (SquadList.cpp) ----
    void OnNewTeam(CGUICmdTarget*) { ShowNewTeamPanel(true); }
    void OnNewTeamOk(CGUICmdTarget*);
    void OnNewTeamEnter(CGUICmdTarget* edit);
    void OnNewTeamCancel(CGUICmdTarget*);
    void OnNewTeamNameChanged(CGUICmdTarget* edit);
    void OnTeamNameSelected(CGUICmdTarget* list);
    void OnSquadNameEdited(CGUICmdTarget* edit);
    void OnDisbandTeam(CGUICmdTarget*);
    void FoundSquad(const tvk::CMLString& name);

    // ---- Slot helpers (SquadSlots.cpp) ----
    // A drop on the background: a list picture goes back, a slot's unit
    // leaves its squad, a slot's armour gives way to a default one.
    void OnDroppedOnBackground(CGUIControl* source);

    // ---- Unit and armour list helpers (SquadUnitLists.cpp) ----
    using UnitTest = bool (*)(const CVYXUnit&);
    using ArmourTest = bool (*)(const SubItemTemplate&);
    // Each row is what the design calls AddUnitRow.
    void FillUnitList(CGUIListBox* list, UnitTest test);
    // Each row is what the design calls AddArmourRow.
    void FillArmourList(CGUIListBox* list, ArmourTest test, bool byPriority);
    void OnArmourClicked(CGUICmdTarget* control);
    void OnUnitClicked(CGUICmdTarget* control);

    static CSquadsWnd* instance;

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    bool suitSelected = false;
    bool armourErrorPending = false;
    // The button under the release that ended a pick-up; clicked by the
    // next Update, outside the drop's dispatch.
    CGUIButton* buttonClickedByADrop = nullptr;
};
