#pragma once
// COverviewWnd: the strategic window that sums up the player's position,
// strategic window 3. Three panels:
// - materials ("ContainerMaterials"): per material the production figure,
//   the level's name and one row per trade agreement or storage building
//   that moves the level (OverviewMaterials.cpp);
// - territories ("ControlTerritories"): one row per territory the player
//   owns with the state of its eight stations, sorted by name or by a
//   station column chosen in a radio group; a row turns the globe to its
//   territory, a double click goes to the globe (OverviewTerritories.cpp);
// - statistics ("ContainerStats"): territory, station and mission counts,
//   the terraforming progress and the people by class and race group
//   (OverviewStatistics.cpp).
//
// The panels are rebuilt whenever the window is entered (DismissAdvisor);
// while the window stays in front only the sort buttons rebuild the
// territory list. Territory rows keep the territory's index as their row
// value (ListFill.h). The sort option is the program's, shared by every
// overview window of the run and never saved. The game window manager
// creates the window hidden from its window file and hands it the key
// mapping; a control the file lacks is a hidden placeholder. Main thread only.
#include <cstdint>

#include "VyxLib/windows/BasicGeosphereWnd.h"

class CGUIControl;
class CGUIListBox;
class CResource;
class CTerritory;

class COverviewWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "COverviewWnd";
    // Sort option 0 sorts by name, 1 to 8 by the station columns; a button
    // index up to 11 is taken (9 to 11 sort like 1).
    static constexpr int kLastSortOption = 11;

    // What a territory row shows of one station column.
    struct SColumnInfo {
        bool shown = false;
        int state = 0;       // ETerritorySlotBuildableState; 0 when not shown
        int sourceRank = 0;  // 2 major source, 1 minor source, 0 other or not shown
        float progress = 1.0f;
    };

    // Loads `fileName`; the caller registers the window and hides it.
    COverviewWnd(const char* fileName, DesktopWnd* desktop);
    ~COverviewWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The strategic windows' show; counts the shows.
    void Show() override;
    // The three panels and the advisor comments.
    void DismissAdvisor() override;
    void OnAdvisorIdle(int32_t now) override;
    // The tutorial pages 54, 55 and 85.
    void OnIdleHint(int32_t now) override;

    // ---- Materials (OverviewMaterials.cpp) ----
    void UpdateMaterials();
    void FillMaterialFigures(CGUIControl* productionLabel, const CResource& resource, CGUIControl* levelLabel);
    void FillTradeRows(CGUIControl* tradeContainer, const CResource& resource);

    // ---- Territories (OverviewTerritories.cpp) ----
    void UpdateTerritories();
    // The slot position a sort option sorts by: 1 to 8 the columns' slots,
    // anything else the excavations' slot.
    static int SortOptionToSlotIndex(int option);
    static SColumnInfo GetSlotColumnInfo(const CTerritory& territory, int slotIndex);
    // True when `a` goes before `b` under `option`.
    static bool CompareTerritories(const CTerritory& a, const CTerritory& b, int option);
    static int GetSortOption() { return territorySortOption; }
    static void SetSortOption(int option) { territorySortOption = option; }

    // ---- Statistics (OverviewStatistics.cpp) ----
    void UpdateStatistics();

    int GetShowCount() const { return showCount; }

    // The window's panels, bound after loading.
    CGUIControl* iconsPanel = nullptr;
    CGUIControl* territoriesPanel = nullptr;
    CGUIControl* materialsPanel = nullptr;
    CGUIControl* statisticsPanel = nullptr;

private:
    using SenderAction = void (COverviewWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void Ignore(CGUICmdTarget*) {}

    // ---- Territory handlers (OverviewTerritories.cpp) ----
    void OnSortChanged(CGUICmdTarget* radio);
    void OnTerritorySelected(CGUICmdTarget* list);
    void OnTerritoryDoubleClicked(CGUICmdTarget*);
    void AddTerritoryRow(CGUIListBox& list, const CTerritory& territory);
    // The territory of the list's selected row; null without one.
    CTerritory* SelectedTerritory() const;

    // ---- Statistics (OverviewStatistics.cpp) ----
    void AddPeopleRow(CGUIListBox& list, const char* classTextId, bool soldier, bool scientist, bool technician);

    static int territorySortOption;

    CGUIEventHandlerTable handlers;
    int32_t showCount = 0;
};
