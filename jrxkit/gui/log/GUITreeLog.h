#pragma once
// CGUITreeLog: the log tree of the window files ("TREE_LOG"). It shows the
// attached log manager's entries in the text tree view "LogTree" (one row
// cloned from the template "LogItem" per entry, coloured and filtered by
// the entry's log type) and the log type registry in "TypeTree" (rows from
// "TypeItem"), with a button "ClearLog" that empties the log rows and the
// popup menu "PopupMenu" in which a right click on a row edits that row's
// type: the submenus "TypeShow", "TypeLog" and "TypeExpand" (No, Yes,
// Parent, and "TypeShowForce") and the items "TypePriority",
// "TypeTextColor" and "TypeBgColor", which ask through the input dialog.
// A changed show choice or colour recolours and refilters the log rows on
// the next frame.
//
// Missing parts are tolerated: what needs them does nothing. Rows hold
// borrowed entries and types: the manager detaches (OnLogManagerDeleted)
// before it deletes them. Main thread only.
#include <unordered_map>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/log/LogType.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIMenu;
class CGUIMenuItem;
class CGUITextTreeView;
class CGUITreeItem;
class CLogManager;
class CLogNode;

class CGUITreeLog : public CGUIControl {
public:
    // The texts the type menu's dialogs show (localisation keys).
    static constexpr const char* kInputCaption = "Input";
    static constexpr const char* kPriorityPrompt = "Type the priority of log type";
    static constexpr const char* kColourPrompt = "Type the new color";
    static constexpr const char* kErrorCaption = "Error";
    static constexpr const char* kBadPriority = "Bad integer value! Priority was not set.";
    static constexpr const char* kBadColour = "Bad float value! Option was not set.";

    explicit CGUITreeLog(CGUIWnd* parent);
    // Children copied; handlers of its own, no manager, no current type;
    // the parts are found again by PostLoad.
    CGUITreeLog(const CGUITreeLog& other);
    // Detaches the manager.
    ~CGUITreeLog() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Detaches the previous manager (its log tree becomes null) and attaches
    // `manager` (null: none). A new manager's rows replace the old ones:
    // the log tree is cleared and filled with the new manager's entries.
    void SetLogManager(CLogManager* manager);
    CLogManager* GetLogManager() const { return logManager; }
    // A dying manager's call: the manager, the log rows, the type rows and
    // the current type are forgotten and the menu closes.
    void OnLogManagerDeleted();
    // Adds the row of a new entry under the row of its parent entry (the
    // top level when that has no row, e.g. after "ClearLog"), with the
    // type's colours, show and expand choices.
    void ShowLogNode(CLogNode* node);

    // Fills the type menu from `type`'s settings (the Parent entries only
    // for a type with a parent), opens it at the mouse and makes `type`
    // current. Null does nothing.
    void ShowTypeMenu(CLogType* type);

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The parts by name; the log tree keeps at its end; both trees cleared;
    // the menu hidden and laid out; the type rows filled from the registry.
    void PostLoad() override;
    // Also hides the menu.
    void Deactivate(bool notify) override;
    // Every frame: after a settings change, the log rows take their types'
    // settings again.
    void UpdateHook() override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // Also on both trees.
    void SetAutoResize(bool on, bool recursive) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;
    virtual void RegisterHandlers();

    CGUITextTreeView* GetLogTree() const { return logTree; }
    CGUITextTreeView* GetTypeTree() const { return typeTree; }
    CGUIMenu* GetPopupMenu() const { return popupMenu; }
    CLogType* GetCurrentType() const { return currentType; }
    bool IsDirty() const { return dirty; }

private:
    void FillTypeTree(const CLogType* type, CGUITreeItem* parent);
    void FillLogTree(const CLogNode* node);
    void ApplyTypeSettings(CGUITreeItem* node);
    // The node of an entry's row, or null (none, or cleared).
    CGUITreeItem* FindLogRow(const CLogNode* node) const;
    // The log rows and the entries' record of them.
    void ClearLogTree();
    // The item named `name` of the submenu `menu` of the item `menu`.
    CGUIMenuItem* MenuEntry(const char* menu, const char* name) const;
    void FillStateEntries(const char* menu, int state, bool hasParent);
    void HideMenu();
    // The state named by the sender's name into the current type's
    // `choice`; 1 when stored.
    int ApplyStateChoice(CGUICmdTarget* sender, int32_t CLogTypeSettings::*choice);
    // The input dialog on `text`; its result bits.
    int AskText(const char* prompt, tvk::CString& text);
    void ShowError(const char* message);
    int AskColour(SLogTypeColour& colour);

    int OnLogSelection(CGUICmdTarget* sender);
    int OnLogRowReleased(CGUICmdTarget* sender);
    int OnTypeRowReleased(CGUICmdTarget* sender);
    int OnLogRowPressed(CGUICmdTarget* sender);
    int OnTypeRowPressed(CGUICmdTarget* sender);
    int OnClearLog(CGUICmdTarget* sender);
    int OnShowChoice(CGUICmdTarget* sender);
    int OnShowForce(CGUICmdTarget* sender);
    int OnLogChoice(CGUICmdTarget* sender);
    int OnExpandChoice(CGUICmdTarget* sender);
    int OnPriority(CGUICmdTarget* sender);
    int OnTextColour(CGUICmdTarget* sender);
    int OnBackColour(CGUICmdTarget* sender);

    CGUIEventHandlerTable handlers;
    CLogManager* logManager = nullptr;
    bool dirty = false;
    CLogType* currentType = nullptr;
    CGUITextTreeView* logTree = nullptr;
    CGUITextTreeView* typeTree = nullptr;
    CGUIMenu* popupMenu = nullptr;
    // The node of each entry that has a row, so a new entry finds its
    // parent's row at once; only the tree log clears the log tree.
    std::unordered_map<const CLogNode*, CGUITreeItem*> logNodes;
};
