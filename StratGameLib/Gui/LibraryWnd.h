#pragma once
// CLibraryWnd: the game's encyclopedia, strategic window 11, also opened
// from outside the strategic windows (the battle's command 35). Five tabs
// of the tab sheet "TabSheetLibrary", in tab order: technologies,
// facilities, items, units, stories. Each sheet shows a collapsible tree of
// sections with numbered entries ("ListboxSection") beside one long
// information list ("ListboxItemsInfo") that describes the same entries in
// the same order; clicking an entry scrolls the information list to it.
//
// Numbering: a tab's builder numbers its tree entries from 0 and gives the
// information row of each entry the same number as its row value
// (ListFill.h); a section's header row takes the number of the section's
// next entry, rows that only belong to an entry take kNoEntry. Whatever a
// tab leaves out (a record it cannot describe) it leaves out of both
// lists, so entry n always finds the description of entry n. Tree nodes
// keep 1 (expanded) or 0 (collapsed) as their row value.
//
// Every entry into the window marks all five tabs; only the tab in front
// is built then, the others when first selected in the visit. A tab that
// grew since its last build raises the advisor's new-items or new-section
// flag. Expanding and collapsing take effect at the next update. The
// window is made hidden from its window file by the game window manager;
// a control the file lacks is a hidden placeholder. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "VyxLib/windows/BasicGeosphereWnd.h"

class CGUIControl;
class CGUIListBox;
class CGUITabSheet;
struct SLibrarySection;
namespace tvk {
class CMLString;
}

class CLibraryWnd : public CBasicGeosphereWnd {
public:
    static constexpr const char* kClassName = "CLibraryWnd";
    // Key-mapping row: back to where the library was opened from.
    static constexpr int32_t kBackAction = 217;
    // The previous window of a library opened from outside the strategic
    // windows: no strategic window at all.
    static constexpr int32_t kOpenedFromOutside = 12;
    // Command that closes a library opened from outside.
    static constexpr int kCloseCommand = 36;
    // The row value of information rows that belong to the entry before them.
    static constexpr int kNoEntry = -2;
    enum ETab : int { etTechnologies = 0, etFacilities, etItems, etUnits, etStories, etCount };
    static constexpr const char* kSheetNames[etCount] = {"SheetTechnologies", "SheetFacilities", "SheetItems",
                                                         "SheetUnits", "SheetStories"};

    // Loads `fileName`; the caller registers the window and hides it.
    CLibraryWnd(const char* fileName, DesktopWnd* desktop);
    ~CLibraryWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // False until loaded; the window's own table, then the base's.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Only action 217 (back); none of the strategic windows' keys.
    int OnKeyDown(int key, int count, int flags) override;
    // The base update, then the pending expand and collapse.
    void Update() override;
    // Every tab marked, the one in front built, the advisor comments.
    void DismissAdvisor() override;
    void OnAdvisorIdle(int32_t now) override;

    // Opens the library from outside the strategic windows: back then posts
    // command 36.
    // The design calls this OpenFromMenu.
    void OpenFromTactical();
    // Back to the previous strategic window, or command 36.
    void GoBack();
    // Builds the tab in front when it is marked.
    void UpdateActiveTab();
    // The tab in front; -1 without a tab sheet.
    int GetActiveTab() const;

    // ---- Section tree and information list (LibraryTree.cpp) ----
    CGUIControl* AddSectionNode(CGUIListBox* tree, const tvk::CMLString& title, bool localise, bool expanded);
    CGUIControl* AddSectionEntry(CGUIListBox* tree, const tvk::CMLString& title, int number, bool localise);
    static void ApplyExpansion(CGUIListBox* tree, bool layout);
    static void HideEmptySections(CGUIListBox* tree, bool finish);
    // Raises the new-section and new-items flags when the tree of `tab`
    // holds more than at its last build.
    void DetectNew(int tab, CGUIListBox* tree);
    // The first shown row numbered `number` comes to the top.
    static void ScrollToEntry(CGUIListBox* info, int number);
    // The control `controlName` of `row` shows `text`; the row grows to fit
    // it and shrinks back, never below the control's first height.
    static void SetGrowingText(CGUIControl* row, const char* controlName, const tvk::CMLString& text);
    void SetLocalisedGrowingText(CGUIControl* row, const char* textId, const char* controlName);
    // A fixed text of the window's section "LibraryWnd".
    tvk::CMLString Localised(const char* textId) const;

    // ---- The tabs (LibraryFacilities.cpp, LibraryItems.cpp, LibraryUnits.cpp, LibraryStories.cpp) ----
    void BuildTechnologiesTab();
    void BuildFacilitiesTab();
    void BuildItemsTab();
    void BuildUnitsTab();
    void BuildStoriesTab();
    // The training exists, costs points, its needed training is unlocked
    // and its prerequisite story entity is active. A chain of needed
    // trainings that comes back to a training already met counts as locked.
    static bool IsTrainingUnlocked(int index);
    // Fills the tree and the information list of `tab` from `sections`:
    // the skeleton every builder runs.
    void BuildTab(int tab, const std::vector<SLibrarySection>& sections);
    // A "ControlSectionName" (or `templateName`) row showing `title`, numbered `number`.
    CGUIControl* AddHeaderRow(CGUIListBox* info, const tvk::CMLString& title, bool localise, int number,
                              const char* templateName = "ControlSectionName");

    // ---- What the tests read ----
    bool IsTabMarked(int tab) const { return rebuild[size_t(tab)]; }
    bool HasNewSection() const { return newSection; }
    bool HasNewItems() const { return newItems; }
    int GetBuildCount(int tab) const { return builds[size_t(tab)]; }
    CGUIListBox* GetTree(int tab) const;
    CGUIListBox* GetInfo(int tab) const;

    CGUITabSheet* tabSheet = nullptr;
    std::array<CGUIControl*, etCount> sheets{};

private:
    using SenderAction = void (CLibraryWnd::*)(CGUICmdTarget*);
    void RegisterHandlers() override;
    void DeleteHandlers() override;
    void AddHandler(const char* control, int code, SenderAction action);
    void OnLoad();
    void OnBack(CGUICmdTarget*) { GoBack(); }
    void OnTabChanged(CGUICmdTarget*);
    void OnSelectionRemark(CGUICmdTarget*);
    void OnCollapseClicked(CGUICmdTarget* icon);
    void OnExpandClicked(CGUICmdTarget* icon);
    void OnNodeDoubleClicked(CGUICmdTarget* node);
    void OnEntryClicked(CGUICmdTarget* entry);
    // Applies a pending expand (`expand`) or collapse to `node`.
    void ApplyPendingNode(CGUIControl* node, bool expand);
    // The tab's rebuild mark clears and its build count grows; false
    // without the tab's sheet.
    bool StartBuild(int tab);

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcuts;
    std::array<bool, etCount> rebuild{};
    std::array<int, etCount> builds{};
    // Per tab, the sections and entries its tree had after its last build.
    struct STreeCounts {
        int sections = 0;
        int entries = 0;
    };
    std::array<STreeCounts, etCount> treeCounts{};
    bool newSection = false;
    bool newItems = false;
    CGUIControl* nodeToExpand = nullptr;
    CGUIControl* nodeToCollapse = nullptr;
};
