#pragma once
// CManufactureWnd: the strategic window of production, strategic window 5.
// It lists the workshops (one row per manufacture group, with the group's
// technicians) and the free technicians, the order queue of the current
// workshop (items with piece counts, changed by plus and minus buttons)
// with the order in production and the team's comment, and a catalogue of
// what the base can make, sorted by a main category and a sub-category;
// side panels explain an item or a person. Technicians are moved between
// workshops by dragging (StaffDrop.h); items are ordered by dragging them
// from the catalogue onto the queue or by a double or right click.
//
// The window keeps no production data: rows carry indices (a workshop row
// its group index, a person row the person id, a catalogue row its item
// template index, a queue row the queue slot of its order) and every edit
// goes straight to the manufacture manager and the workshop buildings,
// after which the affected lists are refilled. Every activation starts on
// workshop 1 and keeps the catalogue's categories. Main thread only.
#include <cstdint>
#include <vector>

#include "VyxLib/windows/BasicGeosphereWnd.h"

class CGUIControl;
class CGUIListBox;
class CGUIRadioButton;
class CManufacture;
class CManufactureGroup;
struct SubItemTemplate;

class CManufactureWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CManufactureWnd";
    // Key-mapping rows: workshops 1 to 4, one piece more, one less, ten more, ten less.
    // The design fills these rows in RegisterShortcuts.
    static constexpr int32_t kShortcutRows[] = {191, 192, 193, 194, 195, 196, 197, 198};
    // An order makes at most this many pieces.
    static constexpr int kMaxPieces = 1000;
    // A catalogue entry: an item the base can make now or later.
    struct SEntry {
        const SubItemTemplate* item = nullptr;
        int index = -1;
        bool producible = false;
    };

    // Loads `fileName`; the caller registers the window and hides it.
    CManufactureWnd(const char* fileName, DesktopWnd* desktop);
    ~CManufactureWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    void Show() override;
    int OnDrop(CGUICmdTarget* control) override;
    int OnKeyDown(int key, int count, int flags) override;
    // The base update, then the order a click asked for or took away.
    void Update() override;
    // Rebuilds every list on workshop 1 and registers the advisor comments.
    void DismissAdvisor() override;
    void OnAdvisorIdle(int32_t now) override;
    void OnIdleHint(int32_t now) override;

    // ---- Workshops and people (ManufactureWorkshops.cpp) ----
    void FillWorkshops();
    void FillWorkshopRow(CGUIControl* row);
    // Each row is what the design calls AddWorkshopPerson.
    void FillWorkshopPeople(CGUIControl* row);
    void FillAvailablePeople();
    void SelectWorkshop(CGUIControl* row, bool force);
    // The manufacture group of a workshop row; null for a null row or a
    // group index outside the groups.
    CManufactureGroup* GetWorkshopGroup(const CGUIControl* row) const;
    int GetCurrentWorkshopIndex() const;

    // ---- Orders and item rows (ManufactureOrders.cpp) ----
    void FillWorkshopQueue();
    // A shown row of the queue names a slot that holds no order any more
    // (production finished it between frames).
    bool HasStaleQueueRow() const;
    // `workshopIndex` < 0: a catalogue row of item template `index`;
    // otherwise a queue row of the order in slot `index`.
    CGUIControl* AddItemRow(CGUIListBox* list, int index, bool locked, int workshopIndex);
    void FillItemRow(CGUIControl* row, int workshopIndex, const SubItemTemplate* item);
    void FillOrderTimes(CGUIControl* row, int workshopIndex, const SubItemTemplate* item);
    void RefreshAllItemRows();
    void RefreshCurrentOrder();
    void FillTeamInfo(const CManufactureGroup* group, const CManufacture* order);
    // The slot of a new order, -1 when none was made (a piece more for the
    // last order of the same item counts as none).
    int AddOrder(int itemIndex);
    void RemoveOrder(int slot);
    void MoveOrder(int slot, int position);
    void IncreaseOrder(CGUIControl* row, int pieces);
    void DecreaseOrder(CGUIControl* row, int pieces);
    // The catalogue's item template `index`, or the item of the current
    // workshop's order in slot `index`; null when there is none.
    const SubItemTemplate* GetRowItem(int index, bool catalogue) const;

    // ---- Catalogue (ManufactureCatalogue.cpp) ----
    // The entries of interface category `categoryKey` that the store does
    // not mark as waste, lowest `ifacepriority` first; with `firstOnly`
    // only the first found.
    static std::vector<SEntry> CollectCatalogue(int categoryKey, bool firstOnly);
    void UpdateSortButtons();
    void FillCatalogue();
    // The sub-category code at (main button, sub button); 0 for none.
    static int SubCategoryCode(int main, int sub);

    // ---- Panels (ManufacturePanels.cpp) ----
    void ShowItemInfo(CGUIControl* row);
    void ShowPersonInfo(CGUIControl* row);

    CGUIControl* GetCurrentWorkshop() const { return currentWorkshop; }
    CGUIControl* GetSelectedPerson() const { return selectedPerson; }
    CGUIControl* GetSelectedItem() const { return selectedItem; }
    bool IsParallelProduction() const { return parallelProduction; }

    // The window's controls, bound after loading.
    CGUIListBox* listFactories = nullptr;
    CGUIListBox* listAvailablePeople = nullptr;
    CGUIControl* infoWnd = nullptr;
    CGUIControl* peopleInfo = nullptr;
    CGUIControl* manufact = nullptr;
    CGUIListBox* listManufact = nullptr;
    CGUIControl* teamName = nullptr;
    CGUIControl* teamPicture = nullptr;
    CGUIListBox* listTeamInfo = nullptr;
    CGUIControl* inProgress = nullptr;
    CGUIControl* items = nullptr;
    CGUIRadioButton* radioFirstSort = nullptr;
    CGUIRadioButton* radioSecondSort = nullptr;
    CGUIControl* labelItems = nullptr;
    CGUIControl* labelAddons = nullptr;
    CGUIListBox* listItems = nullptr;
    CGUIListBox* listAddons = nullptr;

private:
    using SenderAction = void (CManufactureWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void Ignore(CGUICmdTarget*) {}
    void OnWorkshopSelected(CGUICmdTarget*);
    void OnPersonSelected(CGUICmdTarget* sender);
    void OnItemSelected(CGUICmdTarget* sender);
    void OnAddRequest(CGUICmdTarget* sender);
    void OnRemoveRequest(CGUICmdTarget* sender);
    void ShowPersonDetails(CGUICmdTarget*);
    void OnPlusOne(CGUICmdTarget* sender) { ChangeCount(sender, 1); }
    void OnMinusOne(CGUICmdTarget* sender) { ChangeCount(sender, -1); }
    void OnPlusTen(CGUICmdTarget* sender) { ChangeCount(sender, 10); }
    void OnMinusTen(CGUICmdTarget* sender) { ChangeCount(sender, -10); }
    // The count of the queue row holding `button` changes by `n`.
    void ChangeCount(CGUICmdTarget* button, int pieces);
    void ChangeRowCount(CGUIControl* row, int pieces);
    void OnSortChanged(CGUICmdTarget*);
    void OnDropped(CGUICmdTarget* target);
    bool DropItem(CGUIWnd* target);
    void RefreshAfterStaffing();
    // The advisor's comments reviewed now, after the player changed the
    // orders or the crews.
    void ReviewProductionAdvice();

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    CGUIControl* currentWorkshop = nullptr;
    CGUIControl* selectedPerson = nullptr;
    CGUIControl* selectedItem = nullptr;
    int pendingAdd = -1;
    int pendingRemove = -1;
    bool sortUpdateBusy = false;
    bool parallelProduction = false;
};
