#include "jrxkit/gui/base/GUIDrawable.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/gui/keys/KeyNames.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/SystemColors.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kDrawableClassName[] = "CGUIDrawable";

// The system colour each inheritable slot starts from.
constexpr int kSlotSystemColors[kGUISystemColorCount] = {
    plat::COLOR_WINDOW,       plat::COLOR_HIGHLIGHT, plat::COLOR_BTNFACE,    plat::COLOR_BTNSHADOW,
    plat::COLOR_BTNHIGHLIGHT, plat::COLOR_3DLIGHT,   plat::COLOR_3DDKSHADOW,
};

// A size relative to a parent's; 0 against a parent of size 0 (new
// drawables are 0 x 0).
float Ratio(int part, int whole) { return whole != 0 ? float(part) / float(whole) : 0.0f; }

// The colours every drawable starts with. The platform table is fixed, so it
// is read once rather than for each of the thousands of controls a window
// file can create.
struct SStartColors {
    // Their explicitlySet is 0, so a start colour gives way to the parent's at the first
    // InheritSystemColors.
    CGUIDrawable::SColor slots[kGUISystemColorCount];
    float clear[3];
};

SStartColors ReadStartColors()
{
    SStartColors colors;
    for (int i = 0; i < kGUISystemColorCount; ++i) {
        const plat::SColorBytes color = plat::GetSysColor(kSlotSystemColors[i]);
        colors.slots[i] = CGUIDrawable::SColor{color.r, color.g, color.b, 0};
    }
    const plat::SColorBytes window = plat::GetSysColor(plat::COLOR_WINDOW);
    // Bytes become fractions: 255 gives 1.0 and 51 gives 0.2.
    colors.clear[0] = window.r / 255.0f;
    colors.clear[1] = window.g / 255.0f;
    colors.clear[2] = window.b / 255.0f;
    return colors;
}

const SStartColors& StartColors()
{
    // A function-local static is filled at the first call, so the colours are there even for a
    // drawable built during static initialisation.
    static const SStartColors colors = ReadStartColors();
    return colors;
}

}  // namespace

CGUIDrawable::CGUIDrawable(DesktopWnd* desktop) : CGUICmdTarget(desktop), text(this)
{
    const SStartColors& start = StartColors();
    std::copy(start.slots, start.slots + kGUISystemColorCount, systemColor);
    std::copy(start.clear, start.clear + 3, clearColor);
}

// Fields missing from this list take their defaults: the clone has no canvas, no collected
// geometry, no press or drag record and an overflow count of 0. A new field that clones should
// keep must be added here. dragWidth and dragHeight start from the other's current size, not from
// its accumulated resize.
CGUIDrawable::CGUIDrawable(const CGUIDrawable& other)
    : CGUICmdTarget(other),
      posX(other.posX),
      posY(other.posY),
      modelSelectionArea(other.modelSelectionArea),
      selX(other.selX),
      selY(other.selY),
      selWidth(other.selWidth),
      selHeight(other.selHeight),
      alwaysHit(other.alwaysHit),
      mouseOver(other.mouseOver),
      depthOffset(other.depthOffset),
      width(other.width),
      height(other.height),
      layer(other.layer),
      minWidth(other.minWidth),
      minHeight(other.minHeight),
      maxWidth(other.maxWidth),
      maxHeight(other.maxHeight),
      dragWidth(other.width),
      dragHeight(other.height),
      relX(other.relX),
      relY(other.relY),
      relWidth(other.relWidth),
      relHeight(other.relHeight),
      rotation(other.rotation),
      pivotMode(other.pivotMode),
      pivotX(other.pivotX),
      pivotY(other.pivotY),
      clipX(other.clipX),
      clipY(other.clipY),
      clipWidth(other.clipWidth),
      clipHeight(other.clipHeight),
      clippingEnabled(other.clippingEnabled),
      neverClip(other.neverClip),
      dummyStyle(other.dummyStyle),
      clearColorSet(other.clearColorSet),
      text(other.text, this),
      noLocalize(other.noLocalize),
      modelScaleType(other.modelScaleType),
      modelScaleX(other.modelScaleX),
      modelScaleY(other.modelScaleY),
      keepModelMaterials(other.keepModelMaterials),
      playAnimationsOnStateChange(other.playAnimationsOnStateChange),
      drawChildrenWhenDisabled(other.drawChildrenWhenDisabled),
      rootForGraphics(other.rootForGraphics),
      childrenAreRoots(other.childrenAreRoots),
      separateText(other.separateText),
      dragThreshold(other.dragThreshold),
      clipWhileDragging(other.clipWhileDragging)
{
    std::copy(other.systemColor, other.systemColor + kGUISystemColorCount, systemColor);
    std::copy(other.clearColor, other.clearColor + 3, clearColor);
    if (other.modelHolder) {
        // The holder is built for this drawable, so the clone does not share the other's.
        // FitSizeToModels may then replace the copied size; called from a constructor, it is
        // CGUIDrawable's version that runs, not an override.
        modelHolder = std::make_unique<CGUIModel>(*other.modelHolder, this);
        FitSizeToModels();
    }
    // Not copied: a clone of a hovered or active control begins with the plain look until the next
    // Refresh. The base part is already built, so IsDisabled can be asked.
    visualState = IsDisabled() ? vsDisabled : vsDefault;
}

// Defined here because the header only declares CGUIModel and Canvas, and unique_ptr needs the
// complete types to delete them.
CGUIDrawable::~CGUIDrawable() = default;

void CGUIDrawable::GetClassName(tvk::CString& name) const { name = kDrawableClassName; }

bool CGUIDrawable::IsClass(const char* name) const { return tvk::IsName(name, kDrawableClassName); }

bool CGUIDrawable::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUICmdTarget") || tvk::IsName(name, kDrawableClassName) ||
           tvk::IsName(name, "CGUIHierarchyObject");
}

void CGUIDrawable::AddChild(CGUIHierarchyObject* child, bool postLoad)
{
    if (!child) return;
    // The cast is unchecked: children must be CGUIDrawables, as ChildDrawable assumes everywhere
    // else.
    auto* drawable = static_cast<CGUIDrawable*>(child);
    if (childrenAreRoots) MakeGraphicsRoot(drawable);
    CGUICmdTarget::AddChild(child, postLoad);
    // Has to follow the attachment, since the ratios are taken from the parent's size.
    drawable->UpdateRelativeGeometry();
}

void CGUIDrawable::InsertChild(int index, CGUIHierarchyObject* child, bool postLoad)
{
    if (!child) return;
    auto* drawable = static_cast<CGUIDrawable*>(child);
    if (childrenAreRoots) MakeGraphicsRoot(drawable);
    CGUICmdTarget::InsertChild(index, child, postLoad);
    drawable->UpdateRelativeGeometry();
}

void CGUIDrawable::PostLoad()
{
    ApplyTextLayout();
    InheritSystemColors();
    CGUICmdTarget::PostLoad();
}

// Geometry ------------------------------------------------------------------

void CGUIDrawable::AfterPositionChange()
{
    if (!IsTopLevelOrRoot()) MarkTransformDirty();
    const CGUIDrawable* parent = ParentDrawable();
    // Moving under a clipping parent can bring parts into its area or out of it, so the whole
    // subtree selects its visible parts again.
    if (parent && parent->clippingEnabled && !neverClip) MarkPartsDirty(true);
    UpdateClipRecordsRecursive();
}

void CGUIDrawable::SetPosX(int x)
{
    if (x == posX) return;
    posX = x;
    AfterPositionChange();
    const CGUIDrawable* parent = ParentDrawable();
    // At x = 50 in a parent 200 wide this gives 0.25.
    relX = parent ? Ratio(posX, parent->width) : 0.0f;
}

void CGUIDrawable::SetPosY(int y)
{
    if (y == posY) return;
    posY = y;
    AfterPositionChange();
    const CGUIDrawable* parent = ParentDrawable();
    relY = parent ? Ratio(posY, parent->height) : 0.0f;
}

void CGUIDrawable::SetPos(int x, int y)
{
    if (x == posX && y == posY) return;
    posX = x;
    posY = y;
    // Once for both axes, where SetPosX followed by SetPosY would run it twice.
    AfterPositionChange();
}

void CGUIDrawable::MoveBy(int dx, int dy, int dz)
{
    if (dx == 0 && dy == 0 && dz == 0) return;
    posX += dx;
    posY += dy;
    depthOffset += dz;
    AfterPositionChange();
}

void CGUIDrawable::SetRect(int x, int y, int w, int h)
{
    // Each setter skips its own unchanged value. The minimum and maximum sizes are not applied on
    // this path.
    SetPosX(x);
    SetPosY(y);
    SetWidth(w, true);
    SetHeight(h, true);
}

void CGUIDrawable::SetWidth(int w, bool updateRelative)
{
    if (w == width) return;
    // Keeps the margin between the hit area and the edge: with width 100 and selWidth 90, growing
    // to 120 gives a selWidth of 110.
    selWidth += w - width;
    width = w;
    needsRebuild = true;
    FitModelScale();
    // Without the update the ratios still describe the layout before the resize, this drawable's
    // as well as its children's.
    if (!updateRelative) return;
    const CGUIDrawable* parent = ParentDrawable();
    relWidth = parent ? Ratio(width, parent->width) : 0.0f;
    // The children keep their positions and sizes in units; only their ratios change. A child at
    // 30 and 60 wide in a new width of 120 gets 0.25 and 0.5.
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        child->relX = Ratio(child->posX, width);
        child->relWidth = Ratio(child->width, width);
    }
}

void CGUIDrawable::SetHeight(int h, bool updateRelative)
{
    if (h == height) return;
    selHeight += h - height;
    height = h;
    needsRebuild = true;
    FitModelScale();
    if (!updateRelative) return;
    const CGUIDrawable* parent = ParentDrawable();
    relHeight = parent ? Ratio(height, parent->height) : 0.0f;
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        child->relY = Ratio(child->posY, height);
        child->relHeight = Ratio(child->height, height);
    }
}

void CGUIDrawable::FitModelScale()
{
    const jrx::CBasicModel* model = modelHolder ? modelHolder->GetModel(0) : nullptr;
    // Only scale type 1 with a model 0 derives the scale from the size; otherwise the stored
    // scales stay as they are.
    if (modelScaleType != 1 || !model) return;
    float extentWidth = 0.0f, extentHeight = 0.0f;
    CGUIModel::GetModelExtent(model, extentWidth, extentHeight);
    // A model 50 wide in a drawable 200 wide gets 4.0. An extent of 0 gives scale 0 instead of a
    // division by zero.
    modelScaleX = extentWidth > 0.0f ? float(width) / extentWidth : 0.0f;
    modelScaleY = extentHeight > 0.0f ? float(height) / extentHeight : 0.0f;
    MarkTransformDirty();
}

// Touches this drawable's ratios only; those of its children depend on its size, which does not
// change here.
void CGUIDrawable::UpdateRelativeGeometry()
{
    const CGUIDrawable* parent = ParentDrawable();
    relX = parent ? Ratio(posX, parent->width) : 0.0f;
    relY = parent ? Ratio(posY, parent->height) : 0.0f;
    relWidth = parent ? Ratio(width, parent->width) : 0.0f;
    relHeight = parent ? Ratio(height, parent->height) : 0.0f;
}

void CGUIDrawable::SetLayer(int value)
{
    if (value == layer) return;
    layer = value;
    if (!IsTopLevelOrRoot()) {
        MarkTransformDirty();
        // Blended geometry carries the depth it was collected with, so a new transform alone would
        // leave its drawing order stale.
        RekeyBlendedGeometry();
    }
    // Told for every changed layer, including that of a top-level window, which skips the block
    // above.
    if (CGUIWndManager* manager = GetManager()) manager->SetDepthOrderDirty();
}

void CGUIDrawable::SetDepthOffset(int value)
{
    if (value == depthOffset) return;
    depthOffset = value;
    if (!IsTopLevelOrRoot()) {
        MarkTransformDirty();
        RekeyBlendedGeometry();
    }
}

void CGUIDrawable::SetRotation(float degrees)
{
    if (degrees == rotation) return;
    rotation = degrees;
    MarkTransformDirty();
}

void CGUIDrawable::SetMinSize(int w, int h)
{
    minWidth = std::max(w, 0);
    minHeight = std::max(h, 0);
}

void CGUIDrawable::SetMaxSize(int w, int h)
{
    maxWidth = std::max(w, 0);
    maxHeight = std::max(h, 0);
}

int CGUIDrawable::GetZ() const
{
    const CGUIDrawable* parent = ParentDrawable();
    return layer + depthOffset + (parent ? parent->GetZ() : 0);
}

// Take a window of layer 10 holding a control with layer 2 and depth offset 1: GetZ of the control
// is 13, but GetRootZ is 3, because the window is the root and counts as 0.
int CGUIDrawable::GetRootZ() const
{
    if (IsTopLevelOrRoot()) return 0;
    const CGUIDrawable* parent = ParentDrawable();
    return (parent ? parent->GetRootZ() : 0) + layer + depthOffset;
}

int CGUIDrawable::GetMaxSubtreeZ() const
{
    int base = 0;
    if (!IsTopLevel()) {
        // A dragged control lifted above everything keeps its lift only.
        base = layer < 0 && GetDraggedControl() == this ? depthOffset : layer + depthOffset;
    }
    // Starting from the own depth keeps children with negative depths from lowering the result.
    // With a base of 3, a child answering 2 gives 5 and one answering -4 leaves 3.
    int result = base;
    for (int i = 0; i < GetChildCount(); ++i) result = std::max(result, base + ChildDrawable(i)->GetMaxSubtreeZ());
    return result;
}

CGUIDrawable* CGUIDrawable::GetGraphicsRoot()
{
    CGUIDrawable* node = this;
    while (!node->IsTopLevelOrRoot()) {
        CGUIDrawable* parent = node->ParentDrawable();
        // A detached branch has no root; its topmost drawable stands in, so the result is never
        // null.
        if (!parent) break;
        node = parent;
    }
    return node;
}

// Visibility and state -----------------------------------------------------

void CGUIDrawable::ClearMouseOverRecursive()
{
    // Goes through SetMouseOverState rather than clearing the flag, so the visual state follows
    // and overrides get to react.
    if (mouseOver) SetMouseOverState(mcLeft);
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->ClearMouseOverRecursive();
}

void CGUIDrawable::Hide()
{
    if (IsHidden()) return;
    // Done before hiding, so the subtree does not come back later still looking hovered.
    ClearMouseOverRecursive();
    StopTextureAnimations();
    CGUICmdTarget::Hide();
    MarkPartsDirty(true);
}

void CGUIDrawable::Show()
{
    if (!IsHidden() || KeepsHidden()) return;
    // The base call must come first: a hidden drawable fails every hit test, and UpdateMouseEnter
    // below would not find it under the cursor.
    CGUICmdTarget::Show();
    PlayTextureAnimations(true);
    // This is the mouse-leave update, which the enter update expects to have run. Together they
    // give a control shown under a resting cursor its hovered look at once.
    OnTopLevelDeactivated();
    UpdateMouseEnter();
    MarkPartsDirty(true);
}

void CGUIDrawable::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

bool CGUIDrawable::Disable(bool drawChildren)
{
    // True means it was disabled already; drawChildren is then ignored and the earlier setting
    // stays.
    if (IsDisabled()) return true;
    drawChildrenWhenDisabled = drawChildren;
    CGUICmdTarget::Disable(drawChildren);
    MarkPartsDirty(true);
    // After the base call, so that Refresh finds the drawable disabled and picks that state.
    Refresh();
    return false;
}

void CGUIDrawable::Enable()
{
    if (!IsDisabled()) return;
    CGUICmdTarget::Enable();
    MarkPartsDirty(true);
    // Builds the state anew from mouse-over, activation and selection as they are now, not as they
    // were when it was disabled.
    Refresh();
}

void CGUIDrawable::Refresh()
{
    if (IsDisabled()) {
        SetVisualState(vsDisabled);
        return;
    }
    // By mouse over, active, checked.
    static constexpr int kStates[2][2][2] = {
        {{vsDefault, vsChecked}, {vsActive, vsCheckedActive}},
        {{vsFocused, vsCheckedFocused}, {vsFocusedActive, vsCheckedFocusedActive}},
    };
    // Hovered, not active but selected reads kStates[1][0][1], which is vsCheckedFocused.
    SetVisualState(kStates[mouseOver ? 1 : 0][IsActive() ? 1 : 0][IsSelected() ? 1 : 0]);
}

bool CGUIDrawable::CaptionHasText() const { return text.GetCaption().GetWide().CStr()[0] != 0; }

bool CGUIDrawable::CaptionLooksDifferent(int oldState, int newState) const
{
    const CGUIText::SStateColor& a = text.GetStateColor(oldState);
    const CGUIText::SStateColor& b = text.GetStateColor(newState);
    return a.r != b.r || a.g != b.g || a.b != b.b || text.IsShaded(oldState) != text.IsShaded(newState);
}

void CGUIDrawable::SetVisualState(int state)
{
    // Keeps a disabled drawable looking disabled whatever a caller asks for; vsCheckedDisabled is
    // the one other state let through.
    if (IsDisabled() && state != vsCheckedDisabled) state = vsDisabled;
    if (state == visualState) return;
    // Captions are withdrawn only when their colour or shading really differs between the two
    // states. An empty caption, a hypertext or two states that look alike keep their glyphs.
    if (CaptionHasText() && !text.IsHypertext() && CaptionLooksDifferent(visualState, state)) {
        // Stored before the release, so whatever that call reads is already the new state.
        visualState = state;
        if (!separateText) ReleaseCaptionGraphics();
    }
    visualState = state;
    MarkPartsDirty(false);
    needsRebuild = true;
    // Not recursive: a state change restarts this drawable's animations and leaves the children's
    // alone.
    if (playAnimationsOnStateChange) PlayTextureAnimations(false);
}

void CGUIDrawable::SetMouseOverState(int code)
{
    mouseOver = code == mcEntered;
    Refresh();
}

// Colours -------------------------------------------------------------------

void CGUIDrawable::GetSystemColor(int index, float rgb[3]) const
{
    const SColor& color = GetSystemColorBytes(index);
    rgb[0] = color.r / 255.0f;
    rgb[1] = color.g / 255.0f;
    rgb[2] = color.b / 255.0f;
}

const CGUIDrawable::SColor& CGUIDrawable::GetSystemColorBytes(int index) const
{
    // An index out of range reads slot 0, so the returned reference is valid for any index; the
    // setters ignore such an index instead.
    return systemColor[index >= 0 && index < kGUISystemColorCount ? index : 0];
}

void CGUIDrawable::SetSystemColor(int index, uint8_t r, uint8_t g, uint8_t b)
{
    if (index < 0 || index >= kGUISystemColorCount) return;
    SColor& color = systemColor[index];
    if (color.r != r || color.g != g || color.b != b) needsRebuild = true;
    color.r = r, color.g = g, color.b = b;
}

void CGUIDrawable::SetSystemColorExplicit(int index, bool set)
{
    if (index >= 0 && index < kGUISystemColorCount) systemColor[index].explicitlySet = set ? 1 : 0;
}

void CGUIDrawable::SetClearColor(float r, float g, float b)
{
    if (clearColor[0] != r || clearColor[1] != g || clearColor[2] != b) needsRebuild = true;
    clearColor[0] = r, clearColor[1] = g, clearColor[2] = b;
}

void CGUIDrawable::InheritSystemColors()
{
    const CGUIDrawable* parent = ParentDrawable();
    if (!parent) return;
    for (int i = 0; i < kGUISystemColorCount; ++i) {
        // A colour marked as explicit stops the parent's here, and this drawable's children then
        // inherit the explicit one.
        if (systemColor[i].explicitlySet) continue;
        const SColor& from = parent->systemColor[i];
        systemColor[i].r = from.r, systemColor[i].g = from.g, systemColor[i].b = from.b;
    }
}

void CGUIDrawable::InheritSystemColorsRecursive()
{
    // Parents before children, so one walk carries a colour from the top down to the deepest
    // descendant.
    InheritSystemColors();
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->InheritSystemColorsRecursive();
}

// Input queries -------------------------------------------------------------

namespace {

// Without a manager every key reads as up, so a detached drawable reports no buttons and no
// modifiers.
bool KeyDown(const CGUIWndManager* manager, int key) { return manager && manager->IsKeyDown(key); }

}  // namespace

bool CGUIDrawable::IsLeftButtonDown() const { return KeyDown(GetManager(), plat::VK_LBUTTON); }
bool CGUIDrawable::IsRightButtonDown() const { return KeyDown(GetManager(), plat::VK_RBUTTON); }
bool CGUIDrawable::IsMiddleButtonDown() const { return KeyDown(GetManager(), plat::VK_MBUTTON); }
bool CGUIDrawable::IsShiftDown() const { return KeyDown(GetManager(), plat::VK_SHIFT); }
bool CGUIDrawable::IsCtrlDown() const { return KeyDown(GetManager(), plat::VK_CONTROL); }
bool CGUIDrawable::IsAltDown() const { return KeyDown(GetManager(), plat::VK_MENU); }

int CGUIDrawable::GetModifierState() const
{
    // The bits add up: Shift with Ctrl gives 4 + 2 = 6.
    return (IsShiftDown() ? kKeyModShift : 0) | (IsCtrlDown() ? kKeyModCtrl : 0) | (IsAltDown() ? kKeyModAlt : 0);
}

uint32_t CGUIDrawable::GetGuiTime() const
{
    const CGUIWndManager* manager = GetManager();
    return manager ? manager->GetGuiTime() : 0;
}

void CGUIDrawable::SetDefaultCursor()
{
    if (CGUIWndManager* manager = GetManager()) manager->SetDefaultCursor();
}

void CGUIDrawable::SetBusyCursor()
{
    if (CGUIWndManager* manager = GetManager()) manager->SetBusyCursor();
}

// Pointers from GetModelHolder and references from CreateModelHolder dangle after this.
void CGUIDrawable::DeleteModelHolder() { modelHolder.reset(); }

CGUIModel& CGUIDrawable::CreateModelHolder()
{
    // Later calls answer the same holder, so models already loaded into it stay.
    if (!modelHolder) modelHolder = std::make_unique<CGUIModel>(this);
    return *modelHolder;
}
