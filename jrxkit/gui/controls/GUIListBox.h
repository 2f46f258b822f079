#pragma once
// CGUIListBox: the scrolling list of the window files ("LISTBOX"). Two
// parts: the item panel "_ScrollPanel" (CGUIScrollPanel), whose children are
// the items and whose loaded children are also kept as templates, and the
// scroll bar "_ScrollBar". Items are whole controls cloned from templates;
// the visible ones are stacked along the list axis (y when vertical, x when
// horizontal; hidden items take no space), the panel's clipping area is the
// visible window, and the items scroll by the bar, the wheel and, with
// auto-scroll on drag, by holding a dragged control near the panel's edges.
// One item is selected: its Selected mark is set and a change made by the
// user reaches the parent as notification 3. Sizes are GUI pixels; scroll
// positions are fractions 0..1 of (content size - visible size). Main
// thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/controls/GUIScrollPanel.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIScrollBar;

class CGUIListBox : public CGUIControl, public IGUIItemList {
public:
    enum EOrientation { oVertical = 0, oHorizontal = 1 };
    static constexpr int kDefaultAutoScrollZone = 20;
    // GUI milliseconds before the first auto-scroll step.
    static constexpr int kAutoScrollDelay = 1000;

    explicit CGUIListBox(CGUIWnd* parent);
    // Children, orientation and flags copied; selection, sizes, nesting and
    // the auto-scroll timing start afresh.
    CGUIListBox(const CGUIListBox& other);
    ~CGUIListBox() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // "ScrollbarAutoHides" (bool), searched before the control's.
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Items. Templates are matched by exact name; an unknown name adds
    // nothing and answers null. The item keeps the template's name unless
    // one is given.
    CGUIControl* AddItem(const char* templateName, bool relayout);
    // Named, with `text` as written; always lays out.
    CGUIControl* AddNamedItem(const char* templateName, const char* itemName, const char* text);
    // At `index` when 0 <= index < count, else appended.
    CGUIControl* InsertItem(const char* templateName, const char* itemName, const char* text, bool relayout,
                            bool localise, int index);
    // Deletes item `index`, keeping the scroll offset; nothing outside the
    // list.
    void RemoveItem(int index);
    // Deletes every item (templates stay), no selection, scrolled to 0.
    void Clear();
    // Null outside 0..count-1.
    CGUIControl* GetItem(int index) const;
    int GetItemCount() const;
    // -1 when (x, y) (absolute GUI units) is off the panel; else the index
    // of the first visible item holding the point strictly inside; else
    // the item count.
    int ItemIndexAt(int x, int y) const;

    // Selection. -1 deselects. With `notify` a new item reaches the parent
    // as 3, a deselection as 17.
    void SelectItem(int index, bool notify);
    void SelectItemControl(const CGUIControl* item, bool notify);
    // A selected index at or past the count is dropped to -1 first.
    int GetSelectedIndex();
    CGUIControl* GetSelectedItem();
    // Select the target and scroll it into view; null when there is none.
    CGUIControl* SelectPrevious(bool notify);
    CGUIControl* SelectNext(bool notify);
    CGUIControl* SelectPageUp(bool notify);
    CGUIControl* SelectPageDown(bool notify);

    // Scrolling and layout.
    // A nested bracket: at the outermost EndUpdate the pixel offset held at
    // the outermost BeginUpdate is applied again (clamped) and the list is
    // laid out.
    void BeginUpdate() override;
    void EndUpdate() override;
    // Content and visible size, then the bar: locked, hidden, slider size
    // and steps.
    void UpdateScrollBar();
    // Places the visible items from the scroll position.
    void LayoutItems();
    // Recomputes everything; `keep` holds the pixel offset, `followEnd`
    // keeps a list that was at its end at its end.
    void UpdateLayout(bool keep, bool followEnd);
    float GetScrollFraction() const;
    void SetScrollFraction(float fraction);
    void SetLineStepPixels(int pixels);
    // Shows `item` (at the top with `toTop`, else just far enough); false
    // when scrolling is needed and the item is not in the list.
    bool ScrollToItem(const CGUIControl* item, bool toTop);
    void SetAutoScrollOnDrag(bool on);
    void SetAutoScrollZone(int pixels) { autoScrollZone = pixels; }

    // The next row a refill of the list reuses (the game's list fills keep
    // their place here, so lists filled side by side do not disturb each
    // other); 0 outside a fill.
    int GetFillCursor() const { return fillCursor; }
    void SetFillCursor(int row) { fillCursor = row; }

    int GetOrientation() const { return orientation; }
    void SetOrientation(int value) { orientation = value == oHorizontal ? oHorizontal : oVertical; }
    bool GetScrollBarHides() const { return scrollBarHides; }
    void SetScrollBarHides(bool on) { scrollBarHides = on; }
    int GetContentSize() const { return contentSize; }
    int GetVisibleSize() const { return visibleSize; }
    CGUIScrollBar* GetScrollBar() const { return scrollBar; }
    CGUIScrollPanel* GetItemPanel() const { return itemPanel; }

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Missing parts are made, then the items laid out.
    void PostLoad() override;
    // One line step a wheel event, up for a positive delta.
    int OnWheelInside(int delta) override;
    int OnWheel(int delta) override;
    // The auto-scroll on drag, every frame while it is on.
    void UpdateHook() override;
    // Style bit 4 a window-coloured fill, bit 1 a black frame while active.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    EFace GetFaceColour(float rgb[3]) const override;
    int Read(jrx::CLoadStream& stream) override;
    // "SCROLLPANEL" and "SCROLLBAR" make the parts; other controls are
    // ordinary children.
    int ReadControl(jrx::CLoadStream& stream) override;
    // "HORIZONTAL", "VERTICAL", "SCROLLBAR_HIDES_WHEN_NOT_NEEDED".
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;
    void SetAutoResize(bool on, bool recursive) override;
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;
    CGUIControl* Clone() const override;

    virtual void DeleteHandlers();
    virtual void RegisterHandlers();
    virtual int OnScrollBarMoved(CGUICmdTarget* sender);
    virtual int OnPanelSelection(CGUICmdTarget* sender);

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;

private:
    void BindParts();
    void CreateDefaultParts();
    // The template named `name` cloned, or null.
    CGUIControl* CloneTemplate(const char* name) const;
    // A row just added takes the list's look (system colours, text colours).
    static void AdoptLook(CGUIControl& item);
    // Extent along the list axis.
    int ExtentOf(const CGUIDrawable& item) const;
    bool IsVisibleItem(int index) const;
    int ScrollRange() const { return contentSize - visibleSize; }
    void ApplyFraction(float fraction);
    void MoveSelectedMark(int oldIndex);
    CGUIControl* SelectAndShow(int target, bool notify);
    int PreviousTarget(int selected) const;
    int NextTarget(int selected) const;
    int PageTarget(int start, int step) const;
    // Auto-scroll edge distance: negative near the start edge, positive
    // near the end edge, 0 outside both zones.
    int AutoScrollDistance() const;

    CGUIEventHandlerTable handlers;
    std::vector<std::unique_ptr<CGUIPropertyDesc>> ownProperties;
    int32_t orientation = oVertical;
    int32_t savedContentSize = 0;
    float savedFraction = 0;
    int32_t updateNesting = 0;
    int32_t fillCursor = 0;
    CGUIScrollBar* scrollBar = nullptr;
    CGUIScrollPanel* itemPanel = nullptr;
    int32_t selectedIndex = -1;
    int32_t contentSize = 0;
    int32_t visibleSize = 0;
    bool scrollBarHides = false;
    bool loading = false;
    bool autoResizePending = false;
    bool autoScrollOnDrag = false;
    int32_t autoScrollZone = kDefaultAutoScrollZone;
    uint32_t nextAutoScroll = 0;
};
