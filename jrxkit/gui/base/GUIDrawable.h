#pragma once
// CGUIDrawable: the base of every window and control that has a place and a
// look on the screen: position, size and depth, geometry relative to the
// parent, the rectangle or model parts that answer the mouse, a visual state
// chosen from mouse-over, activation, selection and disabling, seven system
// colours that children inherit, and a caption text with twelve state
// colours. Units are integer GUI units of the desktop window, origin top
// left, y down; positions are relative to the parent (a top-level window's
// to the GUI space). Colours are bytes 0..255.
//
// Models and captions are not drawn drawable by drawable: every top-level
// window and every graphics root collects its subtree's geometry into a few
// shared meshes (GUIGraphicsRoot.h), updates them incrementally once per
// frame (UpdateGraphicsTree) and draws them in an opaque and a blended pass
// (Render). Main thread only.
#include <cstdint>
#include <memory>

#include "jrxkit/gui/base/GUICmdTarget.h"
#include "jrxkit/gui/base/GUIVisualState.h"
#include "jrxkit/gui/graphics/GUIGraphicsRoot.h"
#include "jrxkit/gui/text/GUIText.h"

class CGUIModel;
namespace jrx {
class Canvas;
class CBasicModel;
}  // namespace jrx

// The seven inheritable colour slots and the system colour each starts from.
enum EGUISystemColorSlot : int {
    scWindow = 0,
    scHighlight = 1,
    scButtonFace = 2,
    scButtonShadow = 3,
    scButtonHighlight = 4,
    sc3DLight = 5,
    sc3DDarkShadow = 6,
};
constexpr int kGUISystemColorCount = 7;

// The codes of SetMouseOverState.
enum EGUIMouseOverCode : int {
    mcEntered = 17,
    mcLeft = 18,
};

// The bits of a dummy style (SetDummyStyle), which choose the stand-in face
// a look draws: a bevelled border, the caption's fill, the full face.
enum EGUIDummyStyleBit : int { dsBorder = 1, dsCaption = 2, dsFull = 4 };

class CGUIDrawable : public CGUICmdTarget {
public:
    struct SColor {
        uint8_t r = 0, g = 0, b = 0;
        uint8_t explicitlySet = 0;  // read from a window file: never inherited
    };

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    ~CGUIDrawable() override;
    // No drawable redefines the tree links: hit tests and absolute positions
    // walk the parents on every mouse move and call these directly.
    bool IsTopLevel() const final { return CGUIHierarchyObject::IsTopLevel(); }
    CGUIHierarchyObject* GetParent() const final { return CGUIHierarchyObject::GetParent(); }

    // With childrenAreRoots the child becomes a graphics root first; after
    // attaching, the child's relative geometry is recomputed.
    void AddChild(CGUIHierarchyObject* child, bool postLoad) override;
    void InsertChild(int index, CGUIHierarchyObject* child, bool postLoad) override;
    // ApplyTextLayout, InheritSystemColors, then the command target's.
    void PostLoad() override;
    void OnTopLevelDeactivated() override;
    void Hide() override;
    // Vetoed by KeepsHidden.
    void Show() override;
    bool Disable(bool drawChildrenWhenDisabled) override;
    void Enable() override;
    void Refresh() override;
    // Absolute x, y. Hidden: false; alwaysHit: true. Then children reaching
    // outside (with `withOverflow`), then the model parts when
    // modelSelectionArea is set and models exist, else the selection
    // rectangle.
    bool HitTest(int x, int y, bool withOverflow) override;
    // The timer slot's live timer makes this press a double press (the timer
    // goes); otherwise a one-shot "DoubleClick_system_timer" of
    // doubleClickTime starts in the slot.
    bool IsDoubleClick(int32_t& timerId) override;
    void SetPostLoadHookEnabled(bool enabled) override { postLoadHook = enabled ? 1 : 0; }
    void SetDirty(bool flag) override { dirty = flag; }
    bool IsDirty() const { return dirty; }

    // Press bookkeeping, moving and dragging. A top-level window moves and
    // drags only by its child named "_Caption". A moved or dragged control is
    // lifted above its window (depth offset, a temporary graphics root) until
    // StopMoving. Positions are absolute GUI units.
    void RecordLeftPress(int x, int y) override;
    void RecordRightPress(int x, int y) override;
    // Starts a move once the mouse travelled dragThreshold units from the
    // left press in x or y (movable drawables with a pending left press).
    void TryBeginMove(int x, int y, bool notify) override;
    // Answers whether the drag started (drag-enabled drawables).
    bool BeginDragAt(int x, int y, bool notify) override;
    // BeginDragAt for a left release (kind 6) with drag button 0 or a right
    // release (kind 10) with drag button 1.
    void BeginDragOnRelease(int kind, int x, int y, bool notify) override;
    // Whether (x, y), or with dropAtCentre the centre of this drawable's size
    // at the dragged control's drop place, hits this drawable and every
    // ancestor below the top level.
    bool CanDrop(CGUICmdTarget* dragged, int x, int y) override;
    // Records the drop; unless top level or keepPositionOnMoveTo, a dragged
    // drawable returns to its drag start and a moved one to its press place.
    void MoveTo(int x, int y) override;
    void OnMouseMove(int dx, int dy) override;
    void OnHover(int, int, bool) override {}
    void OnMoveDrag(int x, int y, bool inside) override;
    bool IsLeftPressPending() const override { return drag.leftPress; }
    bool IsMoving() const override { return drag.moving; }
    bool IsDragging() const override { return drag.dragging; }
    // Puts a lifted control back to its depth, then clears moving and
    // dragging.
    void StopMoving() override;
    // A click on a drag-enabled control picks it up; the press flags end;
    // every visible, enabled child gets the same release.
    void ReleaseButton(int kind, int x, int y, int flags) override;
    // The drawable's centre goes under the mouse.
    void CenterOnMouse();
    int GetDragThreshold() const { return dragThreshold; }
    void SetDragThreshold(int units) { dragThreshold = units; }
    // Empty hooks: a move or a drag started.
    virtual void OnMoveStarted() {}
    virtual void OnDragStarted() {}
    // Called when a left press ends.
    virtual void OnLeftDragEnd() {}
    // Per frame before drawing: the drawable rebuilds its fallback look when
    // it changed (UpdateGraphics), a top-level window or graphics root
    // updates its collection, then every child runs this.
    void UpdateGraphicsTree() override;

    // Geometry.
    int GetPosX() const override { return posX; }
    int GetPosY() const override { return posY; }
    // Unchanged: nothing. Else stores it, marks transform and clipping, and
    // relX = posX / parent width (0 without a parent or with a parent of
    // width 0). SetPosY likewise.
    void SetPosX(int x) override;
    void SetPosY(int y) override;
    int GetAbsoluteX() const final
    {
        int x = 0, y = 0;
        GetAbsolutePosition(x, y);
        return x;
    }
    int GetAbsoluteY() const final
    {
        int x = 0, y = 0;
        GetAbsolutePosition(x, y);
        return y;
    }
    // Both in one walk up the parents.
    void GetAbsolutePosition(int& x, int& y) const
    {
        x = posX;
        y = posY;
        for (const CGUIDrawable* node = ParentDrawable(); node; node = node->ParentDrawable()) {
            x += node->posX;
            y += node->posY;
        }
    }
    // Both at once; the relative geometry is not recomputed.
    virtual void SetPos(int x, int y);
    virtual void MoveBy(int dx, int dy, int dz);
    virtual void SetRect(int x, int y, int w, int h);
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // Unchanged: nothing. The selection rectangle grows by the same amount.
    // With `updateRelative` relWidth and every child's relX and relWidth are
    // recomputed (0 against a size of 0). SetHeight likewise.
    void SetWidth(int w, bool updateRelative);
    void SetHeight(int h, bool updateRelative);
    int GetLayer() const { return layer; }
    void SetLayer(int value);
    int GetDepthOffset() const { return depthOffset; }
    void SetDepthOffset(int value);
    float GetRotation() const { return rotation; }
    void SetRotation(float degrees);
    // Negative values become 0.
    void SetMinSize(int w, int h);
    void SetMaxSize(int w, int h);
    int GetMinWidth() const { return minWidth; }
    int GetMinHeight() const { return minHeight; }
    int GetMaxWidth() const { return maxWidth; }
    int GetMaxHeight() const { return maxHeight; }
    // Layer + depth offset plus the parent's Z.
    int GetZ() const;
    // Z up to, not including, the nearest graphics root or top level.
    int GetRootZ() const;
    int GetMaxSubtreeZ() const;
    // All four 0 without a parent or against a parent size of 0.
    void UpdateRelativeGeometry();
    float GetRelX() const { return relX; }
    float GetRelY() const { return relY; }
    float GetRelWidth() const { return relWidth; }
    float GetRelHeight() const { return relHeight; }
    // The nearest ancestor-or-self that is top level or a graphics root.
    CGUIDrawable* GetGraphicsRoot();
    bool IsGraphicsRoot() const { return rootForGraphics; }
    // A change releases the drawable's geometry and marks it for collection
    // under its new root.
    void SetRootForGraphics(bool on);

    // Visibility and state.
    void SetVisible(bool visible);
    // Disabled: every state but 6 becomes 4.
    void SetVisualState(int state);
    int GetVisualState() const { return visualState; }
    // 17 sets mouseOver, any other code clears it; then Refresh.
    virtual void SetMouseOverState(int code);
    bool IsMouseOverSet() const { return mouseOver; }

    // Colours.
    void GetSystemColor(int index, float rgb[3]) const;
    const SColor& GetSystemColorBytes(int index) const;
    // Stores the colour (needsRebuild when it differs); the explicit mark is
    // not touched. Indexes outside 0..6 are ignored.
    void SetSystemColor(int index, uint8_t r, uint8_t g, uint8_t b);
    // The window-file reader's mark: an explicit colour is never inherited.
    void SetSystemColorExplicit(int index, bool set);
    void SetClearColor(float r, float g, float b);
    const float* GetClearColor() const { return clearColor; }
    // Each colour not explicitly set takes the parent's (nothing for a
    // top-level or detached drawable).
    void InheritSystemColors();
    void InheritSystemColorsRecursive();
    void SetTextColor(int state, int r, int g, int b, bool set);
    void GetTextColor(int state, int& r, int& g, int& b, bool& set) const;
    void SetTextColorAll(int r, int g, int b);

    // Caption. With `localize`, the 8-bit part is a key looked up in the
    // section named after the top-level window (noLocalize 0), or widened as
    // written. An unchanged caption changes nothing unless refreshed.
    virtual void SetCaption(const tvk::CMLString& text, bool localize);
    virtual const tvk::CMLString& GetCaption() const;
    virtual void RefreshCaption();
    // The caption's key looked up again (unless noLocalize); with `force`
    // the caption is rebuilt even when its text stays the same.
    void RelocalizeCaption(bool force);
    void SetCaptionText(const char* plain);
    // The window's tooltip string; the drawable has none (null).
    virtual tvk::CMLString* GetTooltip() { return nullptr; }
    // Fills the tooltip's wide part: as written with `asGiven` or noLocalize,
    // else looked up like a caption. Nothing for an empty tooltip.
    void LocalizeTooltip(bool asGiven);
    int GetNoLocalize() const { return noLocalize; }
    void SetNoLocalize(int value) { noLocalize = value; }
    virtual void SetTextPos(int x, int y);
    void SetTextX(int x);
    void SetTextY(int y);
    int GetTextX() const;
    int GetTextY() const;
    int GetTextWidth() const;
    int GetTextHeight() const;
    void SetTextAlignment(int alignment);
    int GetTextAlignment() const;
    void SetFont(int id);
    int GetFont() const;
    void SetFontChanged(bool changed);
    bool GetFontChanged() const;
    // The caption's font when the font manager knows it, else 0.
    int GetFontId() const;
    virtual void SetFontByName(const char* name);
    void SetHypertext(bool on);
    bool GetHypertext() const;
    // The caption inherits font and colours from the parent's caption; a
    // colour that nothing sets is the one that reads on the face behind it.
    virtual void ApplyTextLayout();
    void ApplyTextLayoutRecursive();
    // InheritSystemColors then ApplyTextLayout on each drawable of the
    // subtree, parents before children: both passes in one walk.
    void InheritLookRecursive();
    // The dummy style of a drawable that draws no stand-in face of its own.
    static constexpr int kNoDummyStyle = 8;
    virtual void SetDummyStyle(int style);
    int GetDummyStyle() const { return dummyStyle; }
    CGUIText& GetText() const { return text; }
    bool HasSeparateText() const { return separateText; }

    // Hit area.
    void SetSelectionAreaPosX(int value);
    void SetSelectionAreaPosY(int value);
    void SetSelectionAreaWidth(int value);
    void SetSelectionAreaHeight(int value);
    void GetSelectionArea(int& x, int& y, int& w, int& h) const
    {
        x = selX;
        y = selY;
        w = selWidth;
        h = selHeight;
    }
    void SetModelSelectionArea(bool on) { modelSelectionArea = on; }
    bool GetModelSelectionArea() const { return modelSelectionArea; }
    void SetAlwaysHit(bool on) { alwaysHit = on; }
    // By one, on this drawable and every ancestor up to the top level.
    void ChangeOverflowCount(bool increase);
    int GetOverflowCount() const { return overflowCount; }
    // A removed child takes its overflow count (open drop-down lists) out of
    // this branch's counts.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;

    // The model holder; created on first use by CreateModelHolder.
    CGUIModel* GetModelHolder() const { return modelHolder.get(); }
    CGUIModel& CreateModelHolder();
    // Deletes the holder and the models it holds.
    void DeleteModelHolder();
    // The model scale types.
    static constexpr int kModelScaleNone = 0;
    static constexpr int kModelScaleFit = 1;
    // Model scaling: type 0 none, 1 fit the models to the size. A changed
    // type refits the models (with a holder); a changed scale under type Fit
    // sizes the drawable from model 0 (SizeFromModelScale).
    int GetModelScaleType() const { return modelScaleType; }
    void SetModelScaleType(int type);
    float GetModelScaleX() const { return modelScaleX; }
    float GetModelScaleY() const { return modelScaleY; }
    void SetModelScaleX(float scale);
    void SetModelScaleY(float scale);

    // Model layout along the orientation axis (x for LeftRight, y
    // otherwise): model 0, componentSize copies of model 1, model 2.
    // Stores the count (negative: 0), FitSizeToModels, transform dirty.
    void SetComponentSize(int count);
    int GetComponentSize() const;
    // 0 None, 1 TopDown, 2 LeftRight; 0 without a holder.
    void SetModelOrientation(int orientation);
    int GetModelOrientation() const;
    // Model 0's plus model 2's extent along the axis (0 without a holder).
    int GetFixedLength() const;
    // 0 when fixed >= length, else (length - fixed) / model 1's extent
    // (integer division; 0 for an extent of 0).
    int GetComponentCount(int length, int fixed) const;
    // fixed + count * model 1's extent; the length itself without a holder.
    int SnapLength(int length, int axis) const;
    // With a holder: the component count that fits `length`, the size
    // refitted, the snapped length answered. Without one: SetWidth (axis 2)
    // or SetHeight (other axes) and the length.
    int SetLengthInComponents(int length, int axis);
    // Orientation None, scale type Fit, model 0 present: the size becomes
    // model 0's extent times the scale (truncated).
    void SizeFromModelScale();
    // Whether a model part named `name` is drawn in `state`: one of its
    // state letters (the first twelve characters, up to the first "_")
    // names the state.
    static bool IsPartShownInState(const char* name, int state);

    // Input queries through the window manager's key table.
    bool IsLeftButtonDown() const;
    bool IsRightButtonDown() const;
    bool IsMiddleButtonDown() const;
    bool IsShiftDown() const;
    bool IsCtrlDown() const;
    bool IsAltDown() const;
    // Shift 4, Ctrl 2, Alt 1.
    int GetModifierState() const;
    uint32_t GetGuiTime() const;
    void SetDefaultCursor();
    void SetBusyCursor();

    // Clipping. Rectangles are {left, top, right, bottom} in absolute GUI
    // units; an empty one (right <= left or bottom <= top) clips everything.
    struct SClipRect {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // The clip rectangle of geometry collected for this drawable.
    struct SClipRecord {
        bool clipped = false;
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The clipping area, local to the drawable.
    void SetClippingArea(int x, int y, int w, int h);
    void GetClippingArea(int& x, int& y, int& w, int& h) const
    {
        x = clipX;
        y = clipY;
        w = clipWidth;
        h = clipHeight;
    }
    bool IsClippingAreaEnabled() const { return clippingEnabled; }
    // Stores the flag; a change releases the children's geometry for
    // re-collection.
    void SetClippingAreaEnabled(bool on);
    bool IsNeverClip() const { return neverClip; }
    void SetNeverClip(bool on);
    void SetClipWhileDragging(bool on) { clipWhileDragging = on; }
    // The intersection of this drawable's clipping area (when enabled) with
    // its ancestors'; false when no ancestor-or-self clips.
    bool ComputeClipRect(SClipRect& rect) const;
    // Whether a clipping parent limits this drawable (false while it moves
    // or is dragged unclipped, and for a top-level window).
    bool HasClippingAncestor() const;
    // Only the nearest clipping parent counts (not the intersection).
    bool GetClipRecord(SClipRecord& record) const;
    // Sets the scissor from ComputeClipRect through the window manager's
    // seam; false without a rectangle.
    bool SetScissorFromClip(SClipRect& rect) const;
    // The scissor for drawing this drawable: false for a top-level window, a
    // never-clipped drawable or one moving or dragged unclipped; otherwise
    // the parent's SetScissorFromClip.
    bool ApplyClipForDrawing(SClipRect& rect) const;
    // The drawable lies wholly outside its parent's clip rectangle (edges
    // touching count as inside).
    bool IsClippedAway() const;

    // Edge-drag resize: moves by (dx, dy); with `start` the accumulated size
    // begins at the current size; the deltas are added to it and the size
    // clamped to the limits; the deltas become the applied change. Models
    // laid out left to right (top down) snap the width (height) to whole
    // components; unoriented or scaled models are refitted. True when
    // neither accumulated size lies within its limits and nothing changed.
    bool DragResize(int dx, int dy, int& widthDelta, int& heightDelta, bool start);
    // Each delta becomes clamp(accumulated) - clamp(accumulated - delta)
    // with the limits [max(min, 0), max(max, 0)].
    void ClampResizeDeltas(int& widthDelta, int& heightDelta) const;
    int GetDragWidth() const { return dragWidth; }
    int GetDragHeight() const { return dragHeight; }

    // Viewport conversions of a window showing a 3D view, against its
    // window rectangle (window pixels, y from the bottom; a window's
    // GetWindowRect, so a view wider than the window converts by its own).
    int GuiToViewportX(int x) const;
    int GuiToViewportY(int y, bool fromBottom) const;
    float GetRelativeX(int x) const;
    float GetRelativeY(int y, bool invert) const;
    int ViewportToGuiX(int px) const;
    int ViewportToGuiY(int py, bool fromBottom) const;
    int RelativeToGuiX(float fx) const;
    int RelativeToGuiY(float fy, bool invert) const;

    // Fallback look of a drawable without models: per frame, a visible
    // drawable without a holder rebuilds its canvas when its look changed;
    // one with a holder rebuilds the look it draws over its models, when it
    // has one.
    void UpdateGraphics();
    // A drawable whose models stand for its face may still owe a mark of its
    // state over them (a chosen list row whose picture is set by the game):
    // true when it has such a look, built by BuildLookOverModels into
    // `canvas` (cleared first) and uploaded.
    virtual bool HasLookOverModels() const { return false; }
    virtual void BuildLookOverModels(jrx::Canvas&) const {}
    // Builds the look of the frame style (bit 1 border, bit 2 caption, bit 4
    // fill; style 8 nothing) for the drawable's size into `canvas` (cleared
    // first) from the fixed system colours, local coordinates, and uploads
    // it.
    // Controls replace it with their placeholder look.
    virtual void BuildFallbackLook(jrx::Canvas& canvas) const;
    // What the stand-in look paints under the caption: no face (what lies
    // below shows through), a face of one colour (written to `rgb`), or one
    // whose colour the look cannot tell.
    enum class EFace { kNone, kColour, kUnknown };
    virtual EFace GetFaceColour(float rgb[3]) const;
    // The canvas of the fallback look; null until it is first built.
    jrx::Canvas* GetCanvas() const { return canvas.get(); }
    bool NeedsRebuild() const { return needsRebuild; }
    // The look is built again next frame (a setting it depends on changed).
    void MarkLookChanged() { needsRebuild = true; }

    // Collection (GUIDrawableCollect.cpp). The root of a drawable is
    // GetGraphicsRoot; nothing happens while the root is to collect
    // everything anyway.
    // Marks what of this drawable its root re-collects next frame: the
    // caption only, this drawable's own geometry only, or it and its
    // subtree.
    void MarkForCollection(bool captionOnly, bool ownOnly) override;
    // Withdraws collected geometry from the root's meshes: the caption only,
    // the children's subtrees only, this drawable's own, or (all false) this
    // drawable's and its subtree's, releasing the graphics roots below
    // completely. Later geometry moves down; callers mark what they want
    // back with MarkForCollection.
    void ReleaseGraphics(bool captionOnly, bool childrenOnly, bool ownOnly) override;
    // The transform of this drawable and its subtree is recomputed next
    // frame (moves re-transform vertices, nothing is re-collected).
    virtual void MarkTransformDirty();
    // The meshes this drawable (with `recursive` its subtree) has parts in
    // re-select their visible parts next frame.
    virtual void MarkPartsDirty(bool recursive);
    // On a root: full collection when asked, else the pending
    // re-collections, then part selection and transforms as flagged.
    void UpdateCollectedGraphics();
    // The root data of a top-level window or graphics root (null before its
    // first collection or for other drawables).
    CGUIGraphicsRoot* GetRootData() const { return rootData.get(); }
    const SGUICollected& GetCollected() const { return collected; }

    // Models (GUIDrawableModels.cpp).
    // Loads model `slot` (0..2) by file name through the model holder; an
    // unchanged name does nothing. The drawable's own geometry is withdrawn
    // and re-collected, its size refitted.
    void SetModel0(const char* fileName) { SetModelSlot(0, fileName); }
    void SetModel1(const char* fileName) { SetModelSlot(1, fileName); }
    void SetModel2(const char* fileName) { SetModelSlot(2, fileName); }
    void SetModelSlot(int slot, const char* fileName);
    // Model 0 becomes `model` (one reference handed over); unless `keepOld`
    // the previous model 0 is released.
    void SetModel(jrx::CBasicModel* model, bool keepOld);
    // The file name of a slot; "" without a holder.
    const char* GetModelName(int slot) const;
    // Tints the models (three floats 0..1); see GUIDrawableModels.cpp.
    void SetModelColor(const float rgb[3], bool recursive, bool noRebuild);
    // The same with alpha; the caption's alpha follows.
    void SetModelAlpha(float alpha, bool recursive, bool noRebuild);
    virtual void PlayTextureAnimations(bool recursive);
    virtual void StopTextureAnimations();
    bool HasTextureAnimations() const;
    // Every child added later becomes a graphics root whose overlay hook runs
    // in `overlayGroup` (0 or 1); the current children become roots now.
    void SetChildrenAreRoots(int group);
    void SetSeparateText(bool on);
    void SetKeepModelMaterials(bool on) { keepModelMaterials = on; }
    void SetPlayAnimationsOnStateChange(bool on) { playAnimationsOnStateChange = on; }
    void SetDrawChildrenWhenDisabled(bool on) { drawChildrenWhenDisabled = on; }
    int GetOverlayGroup() const { return overlayGroup; }

    // Drawing (GUIDrawableRender.cpp). A top-level window draws its meshes
    // opaque first, then blended by ascending depth key, then its overlay
    // hooks and the graphics roots below it through their own Render.
    virtual void Render();
    // The opaque and blended walks of Render.
    void DrawOpaqueTree(std::vector<CGUIDrawable*>& deferred);
    void DrawBlendedTree();
    // The depth buffer over the drawable's rectangle without colour: far
    // (z -4096, absolute rectangle) or at the drawable's own depth.
    void DrawDepthMaskFar();
    void DrawDepthMask();
    // Runs per overlay group in Render; empty here.
    virtual void DrawOverlay() {}

    // After a move or a new clipping area: the roots holding clipped
    // geometry of this subtree refresh its clip rectangles next frame (in
    // place where a mesh's drawables agree, else by re-collecting them).
    virtual void UpdateClipRecordsRecursive();
    // Mouse-over: the drawable and, unless top level, each ancestor hit the
    // mouse (with child parts).
    bool IsMouseOver();
    // Sets mouseOver (code 17, the parent gets 20) from this drawable down
    // the focus child of a top-level window, then for every child. Runs
    // after the mouse-leave update (as UpdateMouseOver and Show run it).
    void UpdateMouseEnter();
    // The mouse-leave update of the subtree, then UpdateMouseEnter.
    void UpdateMouseOver();
    // Sizes the drawable from its models by orientation and scale type (see
    // the source); nothing without a holder.
    virtual void FitSizeToModels();
    // The child's collected geometry is withdrawn and it collects itself.
    virtual void MakeGraphicsRoot(CGUIDrawable* child);

protected:
    // Custom geometry of a drawable without models into its root; empty
    // here.
    virtual void CollectCustomGeometry(CGUIGraphicsRoot&) {}

protected:
    explicit CGUIDrawable(DesktopWnd* desktop);
    // The clone's own text and model holder; disabled clones start in
    // state 4, others in 0.
    CGUIDrawable(const CGUIDrawable& other);

    CGUIDrawable* ParentDrawable() const { return IsTopLevel() ? nullptr : static_cast<CGUIDrawable*>(GetParent()); }
    CGUIDrawable* ChildDrawable(int index) const { return static_cast<CGUIDrawable*>(GetChild(index)); }
    bool IsTopLevelOrRoot() const { return IsTopLevel() || rootForGraphics; }

    int32_t visualState = vsDefault;
    // The rectangle the viewport conversions work against: the drawable's
    // place in window pixels, y from the bottom.
    virtual void ViewportRect(int rect[4]) const;

private:
    void AfterPositionChange();
    bool MovesUnclipped() const;
    void FitModelScale();
    void ReleaseCaptionGraphics();
    void ClearMouseOverRecursive();
    // IsMouseOver with the cursor at (x, y).
    bool IsMouseOverAt(int x, int y);
    // The mouse-leave update of the subtree (OnTopLevelDeactivated).
    void UpdateMouseLeave();
    void UpdateChildrenMouseEnter();
    bool CaptionHasText() const;
    bool CaptionLooksDifferent(int oldState, int newState) const;
    bool HitModels(int lx, int ly) const;
    bool HitsOverflowingChild(int x, int y);
    // HitTest of a visible drawable that is always hit, has children
    // reaching outside or a model holder.
    bool HitTestSpecial(int x, int y, bool withOverflow);
    // Whether absolute (x, y) lies in the selection rectangle.
    bool HitsSelectionRectangle(int x, int y) const
    {
        int absoluteX = 0, absoluteY = 0;
        GetAbsolutePosition(absoluteX, absoluteY);
        const int lx = x - absoluteX, ly = y - absoluteY;
        return lx >= selX && lx < selX + selWidth && ly >= selY && ly < selY + selHeight;
    }
    bool HasModels() const;
    // The colour of the nearest face under the caption, this drawable's or
    // an ancestor's; false when none or when it is a model's.
    bool FindFaceBehindText(float rgb[3]) const;
    CGUIDrawable* CaptionChild() const;
    void LiftForMove(int depth);
    // Collection (GUIDrawableCollect.cpp).
    CGUIGraphicsRoot& RootData();
    void CollectDrawable(CGUIGraphicsRoot& root, bool ownOnly);
    void CollectModel(CGUIGraphicsRoot& root, const float colour[4], jrx::CBasicModel& model, int list, bool asCaption);
    void CollectCaption(CGUIGraphicsRoot& root);
    void CollectGlyphs(CGUIGraphicsRoot& root, int pass);
    SGUIClipKey CollectClipKey(bool blended, int keyOffset) const;
    void FullCollection();
    void CollectPending(CGUIGraphicsRoot& root);
    void DropEmptyMeshes(CGUIGraphicsRoot& root);
    void ClearRecollectFlags(bool self);
    void ClearPendingFor(bool captionOnly, bool childrenOnly, bool ownOnly);
    void GatherNonRoot(std::vector<CGUIDrawable*>& out);
    void ReleaseRootsBelow();
    void ReleaseRootCompletely();
    // On a graphics root: releases the own geometry of each of `drawables`
    // (drawn by this root) as ReleaseGraphics(false, false, true) on each
    // would, shifting the rest of the root's bookkeeping once.
    void ReleaseOwnGraphicsOf(const std::vector<CGUIDrawable*>& drawables);
    // On a graphics root: takes the geometry `gathered` holds (its caption's
    // alone when `captionOnly`) out of the root's meshes.
    void ReleaseGathered(const std::vector<CGUIDrawable*>& gathered, bool captionOnly);
    // On a graphics root: takes out, in one pass, the geometry of every
    // subtree marked to be released at this collection.
    void ReleasePendingSubtrees();
    // Forgets where the subtree's geometry sat in this root's meshes and,
    // unless `keepData`, drops the root data.
    void DropRootData(bool keepData);
    void SelectParts(CGUIGraphicsRoot& root);
    void ApplyTransforms(CGUIGraphicsRoot& root, const float* parentMatrix, bool parentChanged);
    void TransformLists(CGUIGraphicsRoot& root) const;
    // Puts each glyph quad of `range` on the desktop's pixel grid.
    void SnapGlyphQuads(SGUIMesh& mesh, const SGUIVertexRange& range) const;
    void ComputeTransform(const float* parentMatrix);
    template <class Fn>
    void ForEachNonRoot(Fn&& fn);
    void OnModelChanged();
    // Blended geometry is keyed by its depth when collected: a subtree
    // whose depth changed and that holds some is collected again.
    void RekeyBlendedGeometry();
    bool MarkClipDirty();
    void RefreshClipRecords(CGUIGraphicsRoot& root);
    // Drawing (GUIDrawableRender.cpp).
    void DrawMeshes(bool blended, const SClipRect* outerClip);
    void DrawCanvas();
    void RunOverlays(int group, CGUIDrawable* dragged);

    // Geometry.
    int32_t posX = 0, posY = 0;
    // Hit area and mouse-over: read for every child on every mouse move, so
    // they share the cache line of the position and the hidden flag.
    bool modelSelectionArea = true;
    int32_t selX = 0, selY = 0, selWidth = 0, selHeight = 0;
    bool alwaysHit = false;
    int32_t overflowCount = 0;
    bool mouseOver = false;
    int32_t depthOffset = 0;
    int32_t width = 0, height = 0;
    int32_t layer = 0;
    int32_t minWidth = 50, minHeight = 50;
    int32_t maxWidth = 4096, maxHeight = 4096;
    int32_t dragWidth = 0, dragHeight = 0;
    float relX = 0, relY = 0, relWidth = 0, relHeight = 0;
    float rotation = 0;
    int32_t pivotMode = 0;
    float pivotX = 0, pivotY = 0;
    // Clipping.
    int32_t clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    bool clippingEnabled = false;
    bool neverClip = false;
    // Look.
    int32_t dummyStyle = 7;
    SColor systemColor[kGUISystemColorCount];
    float clearColor[3] = {0, 0, 0};
    bool clearColorSet = false;
    // Every drawable has a caption text: held in place rather than on the
    // heap saves an allocation per control. Mutable as the caption is not
    // part of the drawable's constness (GetText answers it from const).
    mutable CGUIText text;
    int32_t noLocalize = 0;
    bool forceCaptionRefresh = false;
    // Models.
    std::unique_ptr<CGUIModel> modelHolder;
    std::unique_ptr<jrx::Canvas> canvas;
    int32_t modelScaleType = 0;
    float modelScaleX = 1.0f, modelScaleY = 1.0f;
    bool keepModelMaterials = false;
    bool playAnimationsOnStateChange = true;
    // State.
    bool drawChildrenWhenDisabled = false;
    bool rootForGraphics = false;
    bool childrenAreRoots = false;
    bool separateText = false;
    int32_t dragThreshold = 5;
    int32_t savedDepthOffset = 0;
    bool temporaryRoot = false;
    // The press, move and drag record (all zero at construction and in a
    // clone).
    struct SDragState {
        bool leftPress = false, rightPress = false;
        int32_t pressX = 0, pressY = 0;
        bool moving = false;
        int32_t lastX = 0, lastY = 0;
        bool dragging = false;
        int32_t pressPosX = 0, pressPosY = 0;
        int32_t dragStartPosX = 0, dragStartPosY = 0;
        int32_t dropX = 0, dropY = 0;
        int32_t dropAbsX = 0, dropAbsY = 0;
    };
    SDragState drag;
    int32_t overlayGroup = 0;
    bool clipWhileDragging = false;
    bool needsRebuild = true;
    bool dirty = false;
    // Collection.
    std::unique_ptr<CGUIGraphicsRoot> rootData;
    SGUICollected collected;
};
