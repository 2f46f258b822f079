#pragma once
// CStorageWnd: the strategic window that shows the base's store, strategic
// window 6. Three sheets of the tab sheet "TabSheetWindows", in tab order:
// - the storage sheet: the items and add-ons of one sub-category, chosen in
//   two radio groups (five main categories, four sub-categories each), and
//   the waste; items go to the waste and back by double click or drag and
//   drop; choosing an item marks what goes with it and the soldiers who can
//   use it, the soldier chosen greys out what he cannot use;
// - the statistics sheet: pieces, kinds and manufacturable kinds per
//   category, the grand total and the waste total;
// - the compose sheet: a stored weapon with add-on slots is put into the
//   weapon slot, add-ons of the store are fitted to it, it is named and
//   confirmed; the working copy lives in the strategic game's item composer
//   and is shown in the scene panel.
//
// Every activation takes a snapshot of the store's category lists and
// marks every sheet; a sheet is refilled only while it is the active one
// (RefreshActiveSheet, from Update). A change made on one sheet marks the
// lists of the others. Rows keep the item id as their row value
// (ListFill.h), soldier rows the person id. The game window manager creates
// the window hidden from its window file and hands it the key mapping; a
// control the file lacks is a hidden placeholder. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "StratGameLib/Gui/CategoryEntryList.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"

class CGUIButton;
class CGUICheckBox;
class CGUIControl;
class CGUIEdit;
class CGUIListBox;
class CGUIRadioButton;
class CGUITabSheet;
class CScenePanel;
class CVYXUnit;

class CStorageWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CStorageWnd";
    // Key-mapping rows: strip the add-ons, confirm the composition, show or
    // hide the waste.
    // The design fills these rows in RegisterShortcuts.
    static constexpr int32_t kShortcutRows[] = {199, 200, 201};
    static constexpr int kMainCategories = 5;
    static constexpr int kSubCategories = 4;
    enum ESheet : int { esStorage = 0, esStatistics = 1, esCompose = 2 };

    // The sub-category codes: main category times 10 plus sub-category.
    static constexpr int32_t kCategoryCodes[kMainCategories][kSubCategories] = {
        {11, 12, 13, 14}, {21, 22, 23, 24}, {31, 32, 33, 34}, {41, 42, 43, 44}, {51, 52, 53, 54}};
    // The action buttons of a sub-category: tens 1 research, 2 manufacture;
    // units 2 compose, 1 squads.
    static constexpr int32_t kCategoryButtons[kMainCategories][kSubCategories] = {
        {22, 22, 22, 20}, {10, 10, 10, 10}, {20, 20, 20, 10}, {21, 20, 20, 20}, {22, 21, 20, 22}};

    // An items list and an add-ons list of one sub-category.
    struct SCategoryLists {
        std::vector<CategoryEntry> items;
        std::vector<CategoryEntry> addons;
    };
    // The three numbers of a group of entries.
    struct SCounts {
        int pieces = 0;
        int kinds = 0;
        int manufacturable = 0;
        void Add(const CategoryEntry& entry);
        bool IsZero() const { return pieces == 0 && kinds == 0 && manufacturable == 0; }
    };

    // Loads `fileName`; the caller registers the window and hides it.
    CStorageWnd(const char* fileName, DesktopWnd* desktop);
    ~CStorageWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The strategic windows' show; counts the shows.
    void Show() override;
    // A composition not confirmed is cancelled.
    void Hide() override;
    // A drop on the window's own background.
    int OnDrop(CGUICmdTarget* control) override;
    int OnKeyDown(int key, int count, int flags) override;
    // The base update, the refill of the active sheet, the compose camera's
    // field of view when the console changed it.
    void Update() override;
    // Snapshot of the store, soldiers, every sheet marked, advisor comments.
    void DismissAdvisor() override;
    void OnAdvisorIdle(int32_t now) override;
    void OnIdleHint(int32_t now) override;
    // "SCENE_PANEL": the compose sheet's 3D view.
    int ReadCustomControl(jrx::CLoadStream& stream) override;

    void RefreshActiveSheet();
    int GetActiveSheet() const;

    // ---- Storage sheet (StorageSheet.cpp) ----
    void RebuildCategoryLists();
    void UpdateSortButtons();
    void FillItemLists();
    void FillWasteList();
    void FillSoldierList();
    // The localised name of the equipment-interface category; empty when
    // there is none.
    static tvk::CMLString GetCategoryName(int id);
    void MarkForItem(int itemIndex);
    // `row` (may be null) is the list row the item was chosen in.
    void ShowItemInfo(int itemIndex, CGUIControl* row);
    // The item's store entry (for ammunition both the full and the partial
    // clips of its template) goes to the waste or back; then every list
    // that shows the store is marked. Nothing for an item no longer stored.
    // The design calls this SetWaste.
    void MoveToWaste(int itemIndex, bool waste);
    // The sub-category shown: -1 while none has entries.
    int GetChosenSubCategory() const { return chosenSub; }
    const SCategoryLists& GetCategoryLists(int main, int sub) const { return categoryLists[size_t(main)][size_t(sub)]; }

    // ---- Statistics sheet (StorageStatistics.cpp) ----
    void FillStatistics();
    // `row` is a sub-category row or null (hides the panel).
    void ShowCategoryInfo(CGUIControl* row);

    // ---- Compose sheet (StorageCompose.cpp) ----
    void FillComposeWeaponLists();
    void FillComposeAddonList();
    void UpdateComposedPanel();
    void UpdateScenePanel();
    void ResetCompose();
    void SelectComposeWeapon(int itemIndex);
    bool AttachAddon(int itemIndex);
    bool DetachAddon(int itemIndex);
    // Every fitted add-on back to the store, not confirmed.
    void StripAddons();
    // The weapon being composed, named by the edit, replaces one stored piece.
    void ConfirmCompose();
    // Strips and confirms in one step.
    void Decompose();

    // ---- What the tests read ----
    int GetShowCount() const { return showCount; }
    bool HasNewItems() const { return newItems; }
    bool IsComposePossible() const { return composePossible; }
    bool HasPendingChanges() const { return pendingChanges; }
    int GetSelectedSoldier() const { return selectedSoldier; }
    // How often each sheet's fill ran since construction.
    int GetFillCount(int sheet) const { return fills[size_t(sheet)]; }
    CScenePanel* GetScenePanel() const { return scenePanel; }

    // The window's controls, bound after loading.
    CGUIListBox* listSoldiers = nullptr;
    CGUIControl* infoPanel = nullptr;
    CGUIControl* labelItemName = nullptr;
    CGUIListBox* listItemInfo = nullptr;
    CGUIListBox* listItemStatistics = nullptr;
    CGUIControl* statisticsInfo = nullptr;
    CGUIListBox* listStatisticsStatistics = nullptr;
    CGUIListBox* listStatisticsInfo = nullptr;
    CGUITabSheet* tabSheet = nullptr;
    CGUIControl* storageSheet = nullptr;
    CGUIRadioButton* radioFirstSort = nullptr;
    CGUIRadioButton* radioSecondSort = nullptr;
    CGUIControl* labelItems = nullptr;
    CGUIControl* labelAddons = nullptr;
    CGUIListBox* listItems = nullptr;
    CGUIListBox* listAddons = nullptr;
    CGUIListBox* listWaste = nullptr;
    CGUIListBox* listInformation = nullptr;
    CGUIListBox* listStatistics = nullptr;
    CGUIButton* buttonResearch = nullptr;
    CGUIButton* buttonManufacture = nullptr;
    CGUIButton* buttonCompose = nullptr;
    CGUIButton* buttonSquads = nullptr;
    CGUICheckBox* checkWaste = nullptr;
    CGUIControl* statisticsSheet = nullptr;
    CGUIListBox* listCategories = nullptr;
    CGUIControl* labelWasteNumbers = nullptr;
    CGUIControl* labelGrandTotalNumbers = nullptr;
    CGUIControl* composeSheet = nullptr;
    CGUIListBox* listComposeItems = nullptr;
    CGUIListBox* listComposeAddons = nullptr;
    CGUIListBox* listCustomItems = nullptr;
    CGUIControl* labelComposeItemName = nullptr;
    CGUIControl* containerAddons = nullptr;
    CGUIControl* slot4x2 = nullptr;
    CGUIControl* slot2x2 = nullptr;
    CGUIControl* labelComposedName = nullptr;
    CGUIEdit* editComposedName = nullptr;
    CGUIButton* buttonConfirm = nullptr;
    CGUIButton* buttonDecompose = nullptr;

private:
    using SenderAction = void (CStorageWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void SetUpScenePanel();
    void RunShortcut(int32_t row);
    void Ignore(CGUICmdTarget*) {}
    void OnTabChanged(CGUICmdTarget*);
    void OnComposeButton(CGUICmdTarget*);
    void OnDragStart(CGUICmdTarget*);
    // The drop handler: `target` is the control under the release, or this
    // window for its background.
    void HandleDrop(CGUICmdTarget* target);
    // Counts the entries the store lists now (no waste, manufacturable too).
    int CountListedEntries() const;

    // ---- Storage sheet handlers (StorageSheet.cpp) ----
    void OnSortChanged(CGUICmdTarget*);
    void OnSoldierSelected(CGUICmdTarget* list);
    void OnItemSelected(CGUICmdTarget* list);
    void OnStoreItemSelected(CGUICmdTarget* list);
    void OnItemClicked(CGUICmdTarget* control);
    void OnItemDoubleClicked(CGUICmdTarget* picture);
    void OnWasteItemDoubleClicked(CGUICmdTarget* picture);
    void OnWasteCheckbox(CGUICmdTarget*);
    // The waste cases of a drop; false when the drop is none of them.
    bool HandleWasteDrop(CGUIControl* dragged, CGUIControl* target);
    void MarkStoreChanged();
    const CVYXUnit* SelectedSoldierUnit() const;

    // ---- Statistics handler (StorageStatistics.cpp) ----
    void OnSubCategoryClicked(CGUICmdTarget* row);

    // ---- Compose handlers (StorageCompose.cpp) ----
    void OnComposeItemDoubleClicked(CGUICmdTarget* picture);
    void OnComposeAddonDoubleClicked(CGUICmdTarget* picture);
    void OnComposedAddonDoubleClicked(CGUICmdTarget* picture);
    void OnComposeAddonSelected(CGUICmdTarget*) { MarkForItem(-1); }
    void OnComposedPicClicked(CGUICmdTarget* picture);
    void OnNameEdited(CGUICmdTarget*);
    void OnConfirm(CGUICmdTarget*) { ConfirmCompose(); }
    void OnDecompose(CGUICmdTarget*) { Decompose(); }
    void HandleComposeDrop(CGUIControl* dragged, CGUIControl* target);
    // Marks the composition changed and the lists it changes.
    void MarkComposeChanged();

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    int32_t selectedSoldier = -1;
    bool storageSheetDirty = false;
    bool statisticsDirty = false;
    bool composeResetPending = false;
    bool itemListsDirty = false;
    bool wasteListDirty = false;
    bool composeWeaponsDirty = false;
    bool composeAddonsDirty = false;
    bool composedPanelDirty = false;
    bool sortUpdateBusy = false;
    bool pendingChanges = false;
    int32_t lastEntryCount = 0;
    bool newItems = false;
    std::array<std::array<SCategoryLists, kSubCategories>, kMainCategories> categoryLists;
    int32_t showCount = 0;
    bool composePossible = false;
    int chosenSub = -1;
    std::array<int, 3> fills{};
    CScenePanel* scenePanel = nullptr;
};
