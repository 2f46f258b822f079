#pragma once
// CGUITabSheet: one page out of several, chosen by a row of tabs ("TABSHEET").
// It is made of two children: the radio group "_TabList", whose check boxes
// are the tabs, and the plain control "_SheetList", whose children are the
// pages; tab i selects sheet i. A tab chosen by the user shows its sheet,
// hides the others and tells the parent (3, the sheet as sender). The tab
// sheet hears its radio group through its own handler table. Main thread
// only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIRadioButton;

class CGUITabSheet : public CGUIControl {
public:
    explicit CGUITabSheet(CGUIWnd* parent);
    // The children are cloned and bound again by their names.
    CGUITabSheet(const CGUITabSheet& other);
    ~CGUITabSheet() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The checked tab's index, or -1.
    int GetActiveTab() const;
    // Checks tab `index` (notify: the change runs through the group and
    // ShowActiveSheet); an index outside the tabs does nothing.
    void SelectTab(int index, bool notify);
    // The sheet of the checked tab, or null.
    CGUIWnd* GetActiveSheet() const;
    // The first sheet named exactly `name`, or -1.
    // The design calls this FindSheet.
    int FindSheetIndex(const char* name) const;
    // Checks, with notification, the tab of the first sheet named `name` or
    // of `sheet`; nothing when there is none.
    // The design calls this SelectSheetByName.
    void SelectTabBySheetName(const char* name);
    // The design calls this SelectSheet.
    void SelectTabBySheet(const CGUIWnd* sheet);
    // Hides every sheet, then shows the checked tab's sheet when there is
    // one and, with `notify`, tells the parent (3, the sheet as sender).
    void ShowActiveSheet(bool notify);
    CGUIRadioButton* GetTabList() const { return tabList; }
    CGUIControl* GetSheetList() const { return sheetList; }

    // Once loaded the handler table takes the notifications; before that
    // they go on to the parent.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // ShowActiveSheet (notify) when both lists exist, then the control's.
    void PostLoad() override;
    // The controls block holds only "CONTROL" (the sheet list) and
    // "RADIOBUTTON" (the tab list), each once.
    int ReadControl(jrx::CLoadStream& stream) override;
    // The tab sheet has no properties of its own.
    int ReadProperty(jrx::CLoadStream&) override { return 0; }
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // A removed or deleted list is no longer referred to.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

    virtual void DeleteHandlers();
    // Appends the entry {OnTabChanged, code 3, "_TabList"}.
    virtual void RegisterHandlers();
    // ShowActiveSheet with notification.
    virtual int OnTabChanged(CGUICmdTarget* sender);

private:
    int GetSheetCount() const;
    CGUIWnd* GetSheet(int index) const;
    void BindLists();

    CGUIEventHandlerTable handlers;
    CGUIRadioButton* tabList = nullptr;
    CGUIControl* sheetList = nullptr;
};
