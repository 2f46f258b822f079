#pragma once
// CGUIWnd: the class of every window and, through CGUIControl, of every
// control: the class name and kind test, the size limits and starting
// visual state, the tooltip string, the copy used for cloning (children
// cloned one by one), the property registration hook, what the window
// manager asks of a top-level window (stacking flags, texts, hints,
// settings, console lines, drawing hooks), docking and the resize, the two
// window sounds and the modal loop. Window files and the full resize layout
// of the children complete this class in place.
// A window deletes its children. Main thread only.
#include <memory>
#include <vector>

#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"

class CmdTerminal;
class CNewSoundEngine;
class ConfigFile;
class CMemoryStats;
namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

// A sound slot of a window or control.
struct SGUISound {
    int32_t soundId = 0;    // the loaded sound instance, 0 when none
    tvk::CString fileName;  // empty: no sound
};

// Loads the slot's file when an engine exists and the name is not empty.
void LoadGUISound(SGUISound& sound, CNewSoundEngine* engine);
// Plays the slot on `source`; false without an engine.
bool PlayGUISound(const SGUISound& sound, CNewSoundEngine* engine, int source);
// Releases the sound with an engine; the id becomes 0 in any case.
void ReleaseGUISound(SGUISound& sound, CNewSoundEngine* engine);

class CGUIWnd : public CGUIDrawable {
public:
    // Minimum size 50 x 50, maximum 4096 x 4096, visual state 0; registers
    // the window's properties.
    explicit CGUIWnd(DesktopWnd* desktop);
    // The drawable part copied; each child that is a control is cloned and
    // attached in child order.
    CGUIWnd(const CGUIWnd& other);
    ~CGUIWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // Properties by name (see properties/GUIPropertyDesc.h): the first
    // descriptor with the name (exact text) whose type is the operation's
    // own. Unknown names and other types change nothing and leave the
    // outputs unchanged; an enumeration text naming no item sets 0.
    void SetBoolProperty(const tvk::CString& name, bool value) override;
    void SetStringProperty(const tvk::CString& name, const tvk::CString& text) override;
    void SetColourProperty(const tvk::CString& name, int r, int g, int b, int a) override;
    void SetFloatProperty(const tvk::CString& name, float value) override;
    void SetIntProperty(const tvk::CString& name, int32_t value) override;
    bool GetBoolProperty(const tvk::CString& name, bool* out) override;
    tvk::CString& GetStringProperty(const tvk::CString& name, tvk::CString& out) override;
    void GetColourProperty(const tvk::CString& name, int* r, int* g, int* b, int* a) override;
    float GetFloatProperty(const tvk::CString& name, float* out) override;
    int32_t GetIntProperty(const tvk::CString& name, int32_t* out) override;
    void SetEnumProperty(const tvk::CString& name, const tvk::CString& text) override;
    tvk::CString& GetEnumProperty(const tvk::CString& name, tvk::CString& out) override;
    // Appends the window table's entries in order.
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;
    // Builds the window table now (61 entries with "Font" and "Font
    // changed"); otherwise it is built on its first use.
    void RegisterProperties() override;
    // Destroys the window table's descriptors; the list keeps its length
    // with empty entries, and the table is not built again on use.
    void DeletePropertyDescs() override;
    // true hides, false shows; SetVisible is the drawable's.
    void SetHidden(bool hidden);

    // The component name and the reactions to a parent resize (0 NoResize,
    // 1 Resize, 2 Move, 3 RelResize, 4 RelMove).
    const tvk::CString& GetComponentName() const { return componentName; }
    void SetComponentName(const tvk::CString& text) { componentName = text; }
    int GetResizeTypeX() const { return resizeTypeX; }
    int GetResizeTypeY() const { return resizeTypeY; }
    void SetResizeTypeX(int type) { resizeTypeX = type; }
    void SetResizeTypeY(int type) { resizeTypeY = type; }

    tvk::CMLString* GetTooltip() override { return &tooltip; }
    void SetTooltip(const tvk::CMLString& text) { tooltip = text; }
    tvk::CMLString& GetLongTooltip() { return longTooltip; }
    void SetLongTooltip(const tvk::CMLString& text) { longTooltip = text; }

    // Stacking in the window manager's list: the always-on-top windows form
    // a block at the front, the always-at-bottom windows one at the end.
    bool IsAlwaysOnTop() const { return alwaysOnTop; }
    void SetAlwaysOnTop(bool on) { alwaysOnTop = on; }
    bool IsAlwaysAtBottom() const { return alwaysAtBottom; }
    void SetAlwaysAtBottom(bool on) { alwaysAtBottom = on; }

    // Text update (the window manager's, on registering and on a language
    // change): the section (the window's name when empty) is stored, then
    // Localize(section, false).
    virtual void UpdateTexts(const char* section, bool force);
    // The localisation pass over the window and its children: the text is
    // shown as written with `showAsWritten` or a localisation state other
    // than 0, else looked up in `section` (the top-level window's name when
    // empty); children get showAsWritten or state 2; each tooltip with an
    // 8-bit form is shown as written on the same rule, else looked up in
    // the top-level window's section. Keys holding "DEBUG" show as written.
    virtual void Localize(const char* section, bool showAsWritten);
    // The tooltip as a literal text: the window's own texts then show as
    // written too (localisation state 1).
    void SetTooltipText(const char* text);
    const tvk::CString& GetTextSection() const { return textSection; }
    // The tooltip to show at (x, y): a disabled window's own; else the
    // first child in child order that is not hidden, is hit (with child
    // parts) and has a tooltip with wide text there; else the own one.
    virtual tvk::CMLString GetHintAt(int x, int y);
    // Whether (x, y) hits a visible child (with its child parts).
    virtual bool IsPointOverChildren(int x, int y);
    // A console line offered to the window (the window manager offers each
    // to every shown, enabled top-level window): ExecuteCommand.
    virtual bool OnConsoleCommand(const char* line) { return ExecuteCommand(line); }
    // With a command table, its Execute; true when it handled the line
    // (result 0). Without one, false.
    bool ExecuteCommand(const char* line);
    // The window's console command table (owned; replaces and deletes the
    // previous one; null removes it). Not copied with the window.
    void SetCommandTable(std::unique_ptr<CmdTerminal> table);
    CmdTerminal* GetCommandTable() const { return commandTable.get(); }
    // Window settings in the configuration tree; 0 here.
    virtual int LoadSettings(ConfigFile*) { return 0; }
    virtual int SaveSettings(ConfigFile*) { return 0; }
    bool SavesSettings() const { return saveSettings; }
    void SetSavesSettings(bool on) { saveSettings = on; }
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;
    // What runs after a released mouse button ended a move of the window.
    virtual void AfterMoveRelease(int, int, int, int) {}

    // Drawing hooks of the frame, called by the window manager: before and
    // during the 3D part (in the window's viewport), the GUI part (in the GUI
    // projection) and after it. Empty here.
    virtual void RenderBefore3D() {}
    virtual void Render3D() {}
    virtual void RenderAfter() {}
    // The window rectangle in window pixels, y counted from the bottom:
    // {x, y, width, height}.
    virtual void GetWindowRect(int rect[4]) const;

    // Docking to an edge of the parent (1 top, 2 bottom, 3 left, 4 right).
    bool IsDocked() const { return docked; }
    void SetDocked(bool on, int edge)
    {
        docked = on;
        dockEdge = edge;
    }
    int GetDockEdge() const { return dockEdge; }
    void SetStretch(bool horizontally, bool vertically)
    {
        stretchHorizontally = horizontally;
        stretchVertically = vertically;
    }
    // Top-docked with horizontal stretch: the parent's width at the top;
    // bottom-docked likewise at the bottom; left-docked with vertical
    // stretch: the parent's height at the left. Nothing else changes.
    virtual void DockToParent();
    // The layout-aware resize: ResizeBy, with the applied deltas handed
    // back.
    virtual void ResizeLayout(int dx, int dy, int& widthDelta, int& heightDelta, bool start);
    // ResizeLayout without a move to width x height.
    void Resize(int width, int height, bool start);
    // Moves by (dx, dy) and resizes by (dw, dh) within the size limits;
    // children with auto resize follow the applied change by their rules
    // (RESIZE: dw; MOVE: dx = dw; RELRESIZE: the width that keeps their
    // fraction of the new width; RELMOVE likewise for x; vertically the
    // same), then the docked children are docked again. True when nothing
    // could change.
    virtual bool ResizeBy(int dx, int dy, int dw, int dh, bool start);
    // Docks every docked child with a stretch flag again.
    virtual void DockChildren(int dx, int dy, int dw, int dh);
    // Whether (x, y) hits a child (HitTest with child parts).
    virtual bool HitTestChildren(int x, int y);
    // Sets the scroll-timer flag and starts the repeating
    // "Scroll_system_timer" with the scroll period (100 ms by default).
    void StartScrollTimer();
    bool IsScrollTimerRunning() const { return scrollTimerRunning; }

    // Sounds: the mouse-over sound plays when the mouse enters (code 17),
    // the drop sound when a dropped control is accepted; both on the window
    // manager's GUI sound source, silently skipped without a sound engine.
    SGUISound& GetMouseOverSound() { return soundMouseOverGained; }
    SGUISound& GetDropSound() { return soundDrop; }
    // Releases the sound of the old name, then loads the new one (when a
    // sound engine exists).
    void SetSoundFile(SGUISound& sound, const tvk::CString& fileName);
    void SetMouseOverState(int code) override;
    int OnDrop(CGUICmdTarget* control) override;
    // The window manager's sound engine, or null.
    CNewSoundEngine* GetSoundEngine() const;

    // The callback of the "Scroll_system_timer": OnScrollTimerHit with the
    // cursor in local units when the cursor hits the window.
    void OnScrollTimer();
    virtual void OnScrollTimerHit(int, int) {}

    // Window files (keyword text, see file/GUIKeywords.h). LoadFromFile
    // opens the file through the global file system and runs Read; a file
    // that cannot be opened is the fatal report "Unable to open file: %s\n"
    // (-1 when no report facility exists). LoadFromString reads `text` the
    // same way ("Unable to open string\n"); the C-string form reads the
    // caller's text in place (null reads as ""). Both answer Read's result.
    // A failed read keeps what was read so far and logs the file (or
    // "string") and the token where it stopped.
    int LoadFromFile(const tvk::CString& fileName);
    int LoadFromString(const tvk::CString& text);
    int LoadFromString(const char* text);
    // The file the window was last read from with LoadFromFile (reports
    // name it); empty for a window read from text or built in code.
    const tvk::CString& GetSourceFile() const { return sourceFile; }
    // One whole component: type keyword, name, properties and controls
    // blocks in any order, "END_OF_GUI_COMPONENT" and the same name (exact
    // case). On success the named models are loaded and sized, and a
    // top-level window lays out the texts and passes the interface colours
    // down its tree. 0 on success, -1 on any parse failure.
    virtual int Read(jrx::CLoadStream& stream);
    // Components up to "END_OF_CONTROLS"; each goes to ReadCustomControl
    // first, then ReadControl. 0, or -1 when one is not accepted or fails.
    virtual int ReadControls(jrx::CLoadStream& stream);
    // ReadCustomControl is offered a control keyword the reader does not
    // know (pushed back before the call): a delegating window that is not
    // top level hands the stream to its parent, naming the window that
    // started the read as the parent's target (cleared again when the
    // parent answers); otherwise the keyword is consumed and the answer is 0
    // (not handled; the caller puts the token back). Game windows answer 1
    // when they built a control, -1 when its read failed.
    virtual int ReadCustomControl(jrx::CLoadStream& stream);
    // One control entry: 1 read and attached, 0 not a control keyword (or a
    // keyword whose class does not exist), -1 the control's read failed (the
    // control is deleted).
    virtual int ReadControl(jrx::CLoadStream& stream);
    // Properties up to "END_OF_PROPERTIES": 0, or -1 when ReadProperty
    // refuses one.
    virtual int ReadProperties(jrx::CLoadStream& stream);
    // One window property; non-zero when it was accepted.
    virtual int ReadProperty(jrx::CLoadStream& stream);
    // 1 when the next token is "WINDOW", else -1. Controls answer 0 and
    // read nothing (their keyword was read by the parent).
    virtual int ReadTypeKeyword(jrx::CLoadStream& stream);
    // A property keyword the reader does not know: -1, not handled.
    virtual int ReadCustomProperty(jrx::CLoadStream&) { return -1; }
    // The whole component, indented by the stream's indentation. Answers 0.
    virtual int Write(jrx::CSaveStream& stream);
    // "WINDOW" (controls: their keyword), without ending the line.
    virtual void WriteTypeKeyword(jrx::CSaveStream& stream);
    // The window properties, each under its condition; answers 1.
    virtual int WriteProperties(jrx::CSaveStream& stream);
    // Write on every child window in child order; answers 0.
    virtual int WriteControls(jrx::CSaveStream& stream);
    // The window as window-file text (memory stream); what LoadFromString
    // reads back.
    tvk::CString WriteToString();
    // Whether the window was listed with "DEBUG" (controls only).
    virtual bool IsDebug() const { return false; }
    // The selection area is given by SELPOSX..SELHEIGHT ("SELMANUAL").
    bool IsSelectionManual() const { return selectionManual; }
    void SetSelectionManual(bool on) { selectionManual = on; }
    // The clear colour was read from a file or set here (written back then;
    // a top-level window always writes it).
    void SetClearColorExplicit(float r, float g, float b);
    bool IsClearColorSet() const { return clearColorSet; }
    // The custom-control target (a window being read that asked for a
    // custom control through its delegating ancestors), or null.
    CGUIWnd* GetCustomControlTarget() const { return customControlOrigin; }
    void SetCustomControlTarget(CGUIWnd* target) { customControlOrigin = target; }
    bool DelegatesCustomControls() const { return delegateCustomControls; }
    void SetDelegateCustomControls(bool on) { delegateCustomControls = on; }
    // The second flag is not used.
    virtual void SetAutoResize(bool on, bool) { autoResize = on; }
    bool GetAutoResize() const { return autoResize; }
    // Two integers kept for tool windows (slot 0 set to 1 marks a caption
    // button the tool control lays out) and list rows; copied with the
    // window.
    int32_t GetToolWindowInt(int slot) const { return toolWindowInts[slot]; }
    void SetToolWindowInt(int slot, int32_t value) { toolWindowInts[slot] = value; }

    // Modal loop: modalResult = 0, focus, Show, the loop, Hide, focus off;
    // answers modalResult.
    virtual int DoModal();
    // Pumps the application's messages (with frames) until EndModal, or
    // until the application's quit message 0x8002 waits (left queued). A
    // WM_QUIT met on the way becomes one quit request to the GUI.
    void ModalLoop();
    void EndModal() { modalRunning = false; }
    bool IsModalRunning() const { return modalRunning; }
    // Whether DoModal or ModalLoop of this window is on the stack.
    bool IsInsideModal() const { return insideModal > 0; }
    int GetModalResult() const { return modalResult; }
    void SetModalResult(int value) { modalResult = value; }

protected:
    // The window's viewport conversions follow its GetWindowRect.
    void ViewportRect(int rect[4]) const override { GetWindowRect(rect); }
    // The descriptor named `name` (first match), searched by the by-name
    // operations; a control searches its own table first.
    virtual const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const;
    const CGUIPropertyDesc* FindIn(const std::vector<std::unique_ptr<CGUIPropertyDesc>>& list,
                                   const tvk::CString& name) const;
    static void ListIn(const std::vector<std::unique_ptr<CGUIPropertyDesc>>& list, GUIPropertyList& out);
    // The window table, built first when still wanted.
    const std::vector<std::unique_ptr<CGUIPropertyDesc>>& WindowProperties() const;
    // The child deltas of one axis under `rule` (0..4).
    static void FollowRule(int rule, int parentLength, float relPos, float relLength, int pos, int length, int applied,
                           int& childMove, int& childSize);

private:
    // The end of a successful Read: models loaded and sized, a top-level
    // window's texts laid out and colours passed down.
    void FinishRead();
    void BuildWindowProperties() const;
    // "Font" and "Font changed" right after "Text Alignment"; nothing
    // without that entry.
    void InsertFontProperties() const;
    void WriteAreas(jrx::CSaveStream& stream) const;
    void WriteColors(jrx::CSaveStream& stream) const;
    void WriteBehaviour(jrx::CSaveStream& stream) const;
    // A drag this window takes part in ends before it goes: the top-level
    // window keeps a pointer to the dragged control.
    void EndDragBeforeDestroy();
    // ResizeBy with the applied deltas handed back.
    bool ResizeAndFollow(int dx, int dy, int& widthDelta, int& heightDelta, bool start);

    mutable std::vector<std::unique_ptr<CGUIPropertyDesc>> properties;
    mutable uint8_t propertiesState = plsWanted;
    tvk::CString componentName;
    tvk::CString sourceFile;
    int32_t resizeTypeX = 1, resizeTypeY = 1;
    tvk::CMLString tooltip;
    tvk::CMLString longTooltip;
    tvk::CString textSection;
    bool selectionManual = false;
    bool scrollTimerRunning = false;
    bool clearColorSet = false;
    bool alwaysOnTop = false;
    bool alwaysAtBottom = false;
    bool saveSettings = false;
    bool docked = false;
    int32_t dockEdge = 0;
    bool stretchVertically = false;
    bool stretchHorizontally = false;
    SGUISound soundMouseOverGained;
    SGUISound soundDrop;
    bool modalRunning = false;
    int32_t modalResult = 0;
    int32_t insideModal = 0;
    bool autoResize = false;
    int32_t toolWindowInts[2] = {0, 0};
    bool delegateCustomControls = false;
    CGUIWnd* customControlOrigin = nullptr;
    std::unique_ptr<CmdTerminal> commandTable;
};
