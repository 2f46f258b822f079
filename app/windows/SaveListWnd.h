#pragma once
// CSaveListWnd: what the load window (LoadWnd.h) and the save window
// (SaveWnd.h) share: the current profile's saves listed in a list box (rows
// "ControlItem" with the labels "LabelName", "LabelType" (the localised
// "TD_TACTICAL_LETTER" for every type but 0, else "ID_STRATEGIC_LETTER"),
// "LabelSystemTime" (the local time of REAL_TIME) and "LabelGameTime"), the
// sort order "RadioButtonSort" (items 0 to 3: by type, name, game time, real
// time), "ButtonDelete" with its question, "ButtonCancel", the keys, the
// double click on a row and the opener mode the state machine sets.
//
// The list belongs to the save manager: every Show re-reads "savenfo.txt",
// sorts it by the checked sort order (so the list and the radio group
// agree) and fills the rows; every Hide writes it. Delete asks under the
// save's name; the list is re-read as the question closes and the save
// deleted is the one that was selected and named, wherever it moved. The
// window never hides itself on cancel: the command's handler does.
// Main thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIListBox;
class CVyxLoadSave;

class CSaveListWnd : public CGUIWnd {
public:
    static constexpr int kNoHandlerCommand = 4;

    ~CSaveListWnd() override;

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The list, its buttons and the sort group.
    void PostLoadHook() override;
    // The base's, then the current profile's save list read, sorted by the
    // checked order and shown.
    void Show() override;
    // The base's, then the save list written.
    void Hide() override;
    // Enter: the confirm button's action when it is enabled; Escape: cancel
    // when "ButtonCancel" is enabled; Up and Down: the previous or next row
    // while the list is the active control; Delete: delete when
    // "ButtonDelete" is enabled. 0 for those keys, 1 for any other.
    int OnKeyDown(int key, int count, int flags) override;
    // Delete (and the confirm button) enabled as the window allows; a
    // double click on a row confirms.
    void Update() override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    // Set by the state machine before Show (see the windows for the modes).
    void SetOpenerMode(int mode) { openerMode = mode; }
    int GetOpenerMode() const { return openerMode; }
    // Null before the first Show.
    CVyxLoadSave* GetSaveManager() const { return saves; }
    CGUIListBox* GetList() const { return list; }

protected:
    // `listName` is the list box of the window file, `confirmName` the
    // button that loads or saves.
    CSaveListWnd(DesktopWnd* desktop, const char* listName, const char* confirmName);
    // Handlers, window file, post-load step; hidden.
    void Load(const char* fileName);

    // The load or the save of the window.
    virtual void Confirm() = 0;
    virtual bool CanConfirm() = 0;
    virtual void Cancel() = 0;
    // Rebuilds the rows from the save manager's list.
    void FillList();
    int SelectedRow();
    CGUIWnd* GetConfirmButton() const { return confirmButton; }

    // Handler entries of the derived windows: the notification swallowed,
    // or the confirm action run.
    void AddSwallowingHandler(int code, const char* control);
    void AddConfirmingHandler(int code, const char* control);

    CGUIEventHandlerTable handlers;
    int openerMode = 0;

private:
    void AddRow(int index);
    void Delete();

    int OnNothing(CGUICmdTarget* sender);
    int OnConfirm(CGUICmdTarget* sender);
    int OnSort(CGUICmdTarget* sender);
    int OnDelete(CGUICmdTarget* sender);
    int OnCancel(CGUICmdTarget* sender);
    int OnDoubleClick(CGUICmdTarget* sender);

    const char* listName;
    const char* confirmName;
    CVyxLoadSave* saves = nullptr;
    bool doubleClicked = false;
    CGUIListBox* list = nullptr;
    CGUIWnd* confirmButton = nullptr;
    CGUIWnd* deleteButton = nullptr;
    CGUIWnd* cancelButton = nullptr;
};
