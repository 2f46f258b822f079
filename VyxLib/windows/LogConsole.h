#pragma once
// CLogConsole: the message log panel of the game screens (window-file
// keyword "LOG_CONSOLE"): the list box "ListboxConsole" shows the newest
// events of a game layer's event log as lines of rich text, the button
// "ButtonUnrollConsole" rolls the list, the decorations "ContainerBazmeks"
// and the edge "DraggingEdge" up and down, and dragging the edge makes the
// console taller or slides it down to the bottom of its parent so that only
// the edge strip shows (minimised). Its minimised state and height are kept
// in the configuration tree between sessions.
//
// The lines follow the log every frame: new events are added one by one
// (the list settles at the log's maxEventsToPrint plus one lines), a log
// that changed or shrank is shown again from scratch. Events whose type is
// not shown in the console are passed over but lose their new mark. Without
// a log or list box the console shows nothing. No reports. Main thread only.
#include <cstddef>
#include <cstdint>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIControl.h"

class ConfigFile;
class CGUIListBox;
class Logger;

class CLogConsole : public CGUIControl {
public:
    // The console grows up to this height.
    static constexpr int kMaxHeight = 240;
    static constexpr int kMinListSize = 20;

    explicit CLogConsole(CGUIWnd* parent);
    // A clone shows the source's log.
    CLogConsole(const CLogConsole& other);
    ~CLogConsole() override;
    CLogConsole& operator=(const CLogConsole&) = delete;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    CGUIControl* Clone() const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Finds the list, the decorations and the edge (any may be missing),
    // empties the list, anchors the direct children and sets the size
    // limits: at least the loaded size, at most the loaded width by kMaxHeight.
    void PostLoad() override;
    // While the left button is held: DragEdgeTo(the cursor's y).
    void OnMouseMove(int dx, int dy) override;
    // Refresh.
    void UpdateHook() override;
    // Ignored while minimised.
    void ResizeLayout(int dx, int dy, int& widthDelta, int& heightDelta, bool start) override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    // The log to show (borrowed; null shows nothing).
    // The design calls this SetLog.
    void SetLogger(Logger* logger) { log = logger; }
    Logger* GetLogger() const { return log; }
    // Shows or hides the list, the decorations and the edge; the new
    // rolled-up state.
    bool ToggleRoll();
    bool IsRolledUp() const { return isRolledUp; }
    // Minimised: slid to the parent's bottom with only the edge strip inside;
    // restored: bottom-aligned in the parent. Nothing when unchanged.
    void SetMinimized(bool minimized);
    bool IsMinimized() const { return isMinimized; }
    // The structure named after the console gets "minimized" and "height"
    // with `storageFlags`: 0, or -1 when it cannot be had.
    int SaveLayout(ConfigFile& config, int32_t storageFlags) const;
    // Applies a saved "minimized", then (not minimised) a saved "height"
    // keeping the top edge. Nothing without the structure. 0.
    int LoadLayout(ConfigFile& config);
    // The edge follows the cursor at absolute GUI y `cursorY` (see the .cpp).
    void DragEdgeTo(int cursorY);
    // Follows the log (see the top).
    void Refresh();
    int32_t GetShownCount() const { return shownCount; }
    CGUIListBox* GetListBox() const { return listBox; }

private:
    void AddLine(const tvk::CMLString& text);
    // Every event from `first` on loses its new mark; the shown ones become lines.
    void ShowFrom(size_t first);
    int ParentHeight() const;
    int ParentAbsoluteY() const;

    CGUIEventHandlerTable handlers;
    Logger* log = nullptr;  // not owned
    bool isRolledUp = false;
    bool isMinimized = false;
    CGUIListBox* listBox = nullptr;
    CGUIControl* decorations = nullptr;
    CGUIControl* draggingEdge = nullptr;
    int32_t shownCount = 0;
};
