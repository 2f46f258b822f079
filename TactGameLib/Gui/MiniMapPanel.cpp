// The minimap's life, pictures, views, orientation and clicks.
#include "TactGameLib/Gui/MiniMapPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/sprites/SpriteModel.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "tvk/strings/TextOps.h"

namespace {

constexpr char kMiniMapPanelClassName[] = "CMiniMapPanel";
constexpr int kViewLayer = -2;
constexpr int kFitToSize = 1;

// Drops the panel's hold of `model`, as the GUI's model holders do: through
// the manager that lists it, else by its own count.
void DropReference(jrx::CBasicModel*& model)
{
    if (!model) return;
    jrx::ModelManager* manager = model->GetManager();
    // The model is deleted here only when no manager took the release and its own count has
    // reached zero. The pointer is then cleared, so dropping it twice does no harm.
    if (!(manager && manager->ReleaseModel(model, true)) && model->DropRef() == 0) delete model;
    model = nullptr;
}

// A hold of `model` for a view: sprite models are the manager's private
// models, which it deletes at their first release, so a view gets a private
// copy (sharing the meshes); a model no manager lists is shared by count.
jrx::CBasicModel* ShareWithView(jrx::CBasicModel* model)
{
    if (!model) return nullptr;
    if (jrx::ModelManager* manager = model->GetManager()) return manager->Duplicate(model, true, false);
    model->AddRef();
    return model;
}

// The view shows `model` (null: nothing), holding its own copy.
void ShowPicture(CGUIControl* view, jrx::CBasicModel* model)
{
    if (view) view->SetModel(ShareWithView(model), false);
}

// The size in whole units, the fraction cut off. A width or height of 0 marks a picture as
// unusable, which FittedHeight, FitViews and TakesClicks test for.
CMiniMapPanel::SSize SizeOf(const jrx::CBasicModel* model)
{
    if (!model) return {0, 0};
    const jrx::SVec3 &high = model->GetBoxMax(), &low = model->GetBoxMin();
    const float width = high.x - low.x, height = high.y - low.y;
    // A damaged picture may leave an empty or inverted box.
    return {std::isfinite(width) && width > 0.0f ? int(width) : 0,
            std::isfinite(height) && height > 0.0f ? int(height) : 0};
}

bool PictureExists(const std::string& path)
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    return files && files->FileExists(path.c_str()) == 1;
}

// The picture file of building level `level`: the level's own, else the
// map's one picture; empty when neither exists.
std::string LevelPictureFile(const std::string& folder, const std::string& base, int32_t level)
{
    // For folder "maps", base "farm" and level 2 this tries "maps/farm#2.tga", then
    // "maps/farm.tga".
    const std::string prefix = folder.empty() ? base : folder + "/" + base;
    const std::string own = prefix + "#" + std::to_string(level) + ".tga";
    if (PictureExists(own)) return own;
    const std::string shared = prefix + ".tga";
    return PictureExists(shared) ? shared : std::string();
}

}  // namespace

// ---- life ----

CMiniMapPanel::CMiniMapPanel(CGUIWnd* parent) : CGUIControl(parent)
{
    updateHook = 1;
    InitHandlers();
}

// Only the two sizes are taken over. The picture lists start empty, so no model is released by two
// panels, and the handlers are made anew because their lambdas hold the panel's own pointer.
CMiniMapPanel::CMiniMapPanel(const CMiniMapPanel& other)
    : CGUIControl(other), plainSize(other.plainSize), turnedSize(other.turnedSize)
{
    updateHook = 1;
    InitHandlers();
}

CMiniMapPanel::~CMiniMapPanel()
{
    // Runs while the panel is still whole, since ReleasePictures also empties the views.
    ReleasePictures();
    DropReference(outlineTexture);
    handlers.DeleteEventHandlers();
}

void CMiniMapPanel::GetClassName(tvk::CString& name) const { name = kMiniMapPanelClassName; }

bool CMiniMapPanel::IsClass(const char* name) const { return tvk::IsName(name, kMiniMapPanelClassName); }

bool CMiniMapPanel::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kMiniMapPanelClassName) || tvk::IsName(name, "CGUIControl") || CGUIControl::IsKindOf(name);
}

CGUIControl* CMiniMapPanel::Clone() const { return new CMiniMapPanel(*this); }

void CMiniMapPanel::InitHandlers()
{
    handlers.Clear();
    handlers.Add(
        this,
        [this](CGUICmdTarget*) {
            CGUIWndManager* manager = GetManager();
            // The cursor is passed on as the manager gives it; OnMapClick makes it relative to the
            // view.
            if (manager) OnMapClick(manager->GetCursorX(), manager->GetCursorY());
            return 0;
        },
        gnLeftReleaseAlways, kViewName, false);
    handlers.Add(
        this,
        [this](CGUICmdTarget* sender) {
            OnUnitMarkClick(dynamic_cast<const CGUIWnd*>(sender));
            return 0;
        },
        gnLeftReleaseAlways, kUnitMarkName, false);
    handlers.Add(
        this,
        [this](CGUICmdTarget*) {
            // While ignoreClick is set, releases on the map and on unit marks do nothing. A press
            // that begins on the map clears it, so the release that follows counts again.
            ignoreClick = false;
            return 0;
        },
        gnLeftPress, kViewName, false);
}

bool CMiniMapPanel::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // The first matching handler uses up the notification; the base class gets only what none of
    // them matched.
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CGUIControl::OnNotify(name, code, sender);
}

void CMiniMapPanel::PostLoad()
{
    CGUIControl::PostLoad();
    InitViews();
}

void CMiniMapPanel::InitViews()
{
    // The views are made once; a second call would add another pair of children.
    if (plainView) return;
    SetRootForGraphics(true);
    for (CGUIControl** view : {&plainView, &turnedView}) {
        auto* made = new CGUIControl(this);
        // Both views carry the same name, so the handlers on kViewName serve whichever one is
        // shown.
        made->SetName(kViewName);
        made->SetRect(0, 0, kStartSize, kStartSize);
        made->SetLayer(kViewLayer);
        AddChild(made, true);
        *view = made;
    }
    const CPGraphicList* graphics = GetPGraphicList();
    cameraIcon = new CGUIControl(this);
    // Not "ControlCamera": the battle window looks that name up for its camera list.
    cameraIcon->SetName("MinimapCamera");
    cameraIcon->SetTypeLabel();
    AddChild(cameraIcon, true);
    if (graphics) cameraIcon->SetModel0(graphics->GetFile("CAMERA_CONTROL").c_str());
    cameraIcon->Hide();
    const jrx::ModelManager* models = jrx::GetSceneServices().models;
    const std::string line = graphics ? graphics->GetFile("CAMERA_LINE") : std::string();
    // Without this model outlineTexture stays null and Render leaves the outline out.
    if (models && !line.empty()) outlineTexture = const_cast<jrx::ModelManager*>(models)->LoadModel(line.c_str(), true);
}

// ---- pictures ----

void CMiniMapPanel::ReleasePictures()
{
    // The lists may hold null for levels without pictures, which DropReference passes over. The
    // views hold copies of their own, so they are emptied separately.
    for (std::vector<jrx::CBasicModel*>* list : {&plainPictures, &turnedPictures}) {
        for (jrx::CBasicModel*& model : *list) DropReference(model);
        list->clear();
    }
    for (CGUIControl* view : {plainView, turnedView})
        if (view) view->SetModel(nullptr, false);
}

bool CMiniMapPanel::Load(const std::string& name, int32_t levelCount)
{
    // The name alone decides: a map that is already loaded keeps its pictures, whatever levelCount
    // says.
    if (name == mapName) return true;
    tvk::CString folder = tvk::GetPathDirectory(name.c_str());
    tvk::CString base = tvk::GetPathFileName(name.c_str());
    std::vector<SLevelPictures> pictures;
    // A level count of 0 or less still looks for the picture of level 0.
    for (int32_t b = 0; b < std::max(levelCount, 1); ++b) {
        const std::string file = LevelPictureFile(folder.CStr(), base.CStr(), b);
        // The entry is added before the file is tested, so a level without a picture keeps its
        // place and the index stays equal to the level.
        SLevelPictures& entry = pictures.emplace_back();
        if (file.empty()) continue;
        // Both models come from the same file; only the last argument tells the plain picture from
        // the turned one.
        entry.plain = CreateSpriteModel(file.c_str(), false, true, 0);
        entry.turned = CreateSpriteModel(file.c_str(), false, true, 1);
    }
    Load(name, pictures);
    return true;
}

// The panel takes over the caller's hold of each picture and drops it in ReleasePictures, so the
// caller must not release them again.
void CMiniMapPanel::Load(const std::string& name, const std::vector<SLevelPictures>& pictures)
{
    ReleasePictures();
    mapName = name;
    // No level counts as shown, so the next SetLevel does its work even when it asks for the same
    // level as before.
    level = -1;
    // The entry is a copy because DropReference clears the pointers it is given, and the caller's
    // list is const.
    for (SLevelPictures entry : pictures) {
        // A level lacking either picture has none, so the lists agree.
        if (!entry.plain || !entry.turned) DropReference(entry.plain), DropReference(entry.turned);
        plainPictures.push_back(entry.plain);
        turnedPictures.push_back(entry.turned);
    }
    // The picture of level 0 sets the size for all levels. If that level has none, the size is 0
    // by 0 and TakesClicks refuses the whole map.
    plainSize = SizeOf(plainPictures.empty() ? nullptr : plainPictures[0]);
    turnedSize = SizeOf(turnedPictures.empty() ? nullptr : turnedPictures[0]);
    portrait = plainSize.height > plainSize.width;
    for (CGUIControl* view : {plainView, turnedView})
        if (view) view->SetModel(nullptr, false), view->SetModelScaleType(kFitToSize);
    // Has to be done before a level is shown, because ShowPicturesOf asks TakesClicks, which needs
    // the bounds and corners read here.
    ReadBattleGeometry();
    // Until the next UpdateMarks the old marks still exist; without their ids a click on one
    // cannot reach a unit by a stale number.
    std::fill(markUnitIds.begin(), markUnitIds.end(), -1);
    SetOrientation(0);
    auto* parent = dynamic_cast<CGUIWnd*>(GetParent());
    if (parent && parent != GetTopLevel())
        parent->Resize(parent->GetWidth(), parent->GetHeight() + FittedHeight(!portrait) - GetHeight(), true);
}

void CMiniMapPanel::ReadBattleGeometry()
{
    // Cleared before the early returns: equal bounds and corners are what the conversions and
    // TakesClicks take as no usable map.
    boundsA = boundsB = {0.0f, 0.0f, 0.0f};
    worldCorners[0] = worldCorners[1] = {0.0f, 0.0f};
    referenceHeight = 0.0f;
    if (!TactGame::Exists()) return;
    if (const CameraMng* cameras = TactGame::GetCameraMng()) {
        // boundsA is the upper limit and boundsB the lower, so (x - boundsB.x) / (boundsA.x -
        // boundsB.x) runs from 0 to 1 across the map.
        boundsA = cameras->GetCameraLimits().max;
        boundsB = cameras->GetCameraLimits().min;
    }
    const FieldMng* grid = TactGame::GetFieldMng();
    if (!grid || grid->IsEmpty()) return;
    // The corners are the centres of the first and last columns, not the outer edges of the grid.
    const jrx::SVec3 first = grid->GetColumnCentre(0, 0);
    const jrx::SVec3 last = grid->GetColumnCentre(grid->Width() - 1, grid->Height() - 1);
    worldCorners[0] = {first.x, first.y};
    worldCorners[1] = {last.x, last.y};
    bool any = false;
    float lowest = 0.0f, highest = 0.0f;
    for (int32_t x = 0; x < grid->Width(); ++x)
        for (int32_t y = 0; y < grid->Height(); ++y)
            for (const Field& field : grid->Column(x, y)) {
                lowest = any ? std::min(lowest, field.height) : field.height;
                highest = any ? std::max(highest, field.height) : field.height;
                any = true;
            }
    // A quarter of the way up from the lowest field: heights from 0 to 8 give 2. The camera
    // outline is laid on this height.
    referenceHeight = lowest + (highest - lowest) * 0.25f;
}

void CMiniMapPanel::SetLevel(int32_t shown)
{
    if (shown == level) return;
    // The level asked for is remembered, not the one whose picture ends up shown, so repeated
    // calls return early even when a lower picture stands in.
    level = shown;
    if (plainPictures.empty()) return;
    // A level without a picture falls back to the nearest one below: asking for 5 with three
    // pictures starts at 2 and goes on to 1 if 2 is null. When none is left below, the view keeps
    // what it shows.
    int32_t at = std::clamp(shown, 0, int32_t(plainPictures.size()) - 1);
    while (at >= 0 && !plainPictures[size_t(at)]) --at;
    if (at < 0) return;
    ShowPicturesOf(at);
}

void CMiniMapPanel::ShowPicturesOf(int32_t shownLevel)
{
    // A map whose frame would divide by zero shows nothing.
    const bool usable = TakesClicks();
    // The index is used unchecked; SetLevel has already brought it into range.
    ShowPicture(plainView, usable ? plainPictures[size_t(shownLevel)] : nullptr);
    ShowPicture(turnedView, usable ? turnedPictures[size_t(shownLevel)] : nullptr);
}

// ---- orientation and fitting ----

int CMiniMapPanel::FittedHeight(bool turnedView) const
{
    const SSize& size = turnedView ? turnedSize : plainSize;
    // Without a picture the present height is returned, so the callers' height difference comes to
    // 0 and the parent keeps its size.
    if (size.width <= 0) return GetHeight();
    // A panel 200 wide with a picture of 400 by 300 needs a height of 150. The product is taken in
    // 64 bits so that large sizes do not overflow.
    const int height = int(int64_t{GetWidth()} * size.height / size.width);
    return turnedView ? std::min(height, kMaxTurnedHeight) : height;
}

void CMiniMapPanel::SetOrientation(int32_t orientation)
{
    // Orientation 0 asks for the map lying wide and 1 for it standing tall, so a portrait map uses
    // its turned picture for 0 and its plain one for 1.
    const bool useTurned = (orientation != 0) != portrait;
    currentView = useTurned ? turnedView : plainView;
    turned = useTurned;
    auto* parent = dynamic_cast<CGUIWnd*>(GetParent());
    // The parent changes by as much as the panel needs: a panel going from 150 to 200 makes a
    // parent of 300 into 350. A top-level window is left alone.
    if (parent && parent != GetTopLevel())
        parent->Resize(parent->GetWidth(), parent->GetHeight() + FittedHeight(useTurned) - GetHeight(), true);
    // Sets turned and currentView once more, from the size the panel has by now.
    FitViews();
}

// Reverses the choice in SetOrientation: a portrait map on its turned view gives 0.
int32_t CMiniMapPanel::GetOrientation() const { return (currentView == turnedView) != portrait ? 1 : 0; }

bool CMiniMapPanel::ResizeBy(int dx, int dy, int dw, int dh, bool start)
{
    // The base class goes first because FitViews reads the new width and height.
    const bool moved = CGUIControl::ResizeBy(dx, dy, dw, dh, start);
    FitViews();
    return moved;
}

void CMiniMapPanel::FitViews()
{
    if (!plainView || !turnedView) return;
    struct SFit {
        float scale = 0.0f;
        float empty = 0.0f;
    };
    // Gives the largest scale at which the picture fits, and the length left empty along the other
    // side. In a panel of 200 by 100, a 400 by 200 picture gets scale 0.5 and leaves 0, while its
    // turned form of 200 by 400 gets 0.25 and leaves 150.
    const auto fit = [this](const SSize& size) {
        // The sum of both sides is more than a real picture can leave empty, so a missing picture
        // loses to one that exists.
        if (size.width <= 0 || size.height <= 0) return SFit{0.0f, float(GetWidth() + GetHeight())};
        const float sx = float(GetWidth()) / float(size.width), sy = float(GetHeight()) / float(size.height);
        const float scale = std::min(sx, sy);
        return SFit{scale, sx < sy ? float(GetHeight()) - scale * float(size.height)
                                   : float(GetWidth()) - scale * float(size.width)};
    };
    const SFit plainFit = fit(plainSize), turnedFit = fit(turnedSize);
    // The view that wastes less space wins; on a tie the plain one is kept.
    turned = plainFit.empty > turnedFit.empty;
    plainView->SetWidth(int(float(plainSize.width) * plainFit.scale), false);
    plainView->SetHeight(int(float(plainSize.height) * plainFit.scale), false);
    int width = int(float(turnedSize.width) * turnedFit.scale),
        height = int(float(turnedSize.height) * turnedFit.scale);
    if (height > kMaxTurnedHeight) {
        height = kMaxTurnedHeight;
        // The width is worked out again from the capped height, so the picture keeps its
        // proportions.
        width = turnedSize.height > 0 ? int(int64_t{turnedSize.width} * kMaxTurnedHeight / turnedSize.height) : 0;
    }
    turnedView->SetWidth(width, false);
    turnedView->SetHeight(height, false);
    currentView = turned ? turnedView : plainView;
    CGUIControl* hidden = turned ? plainView : turnedView;
    currentView->SetPos((GetWidth() - currentView->GetWidth()) / 2, (GetHeight() - currentView->GetHeight()) / 2);
    currentView->Show();
    hidden->Hide();
}

// ---- world and view ----

bool CMiniMapPanel::TakesClicks() const
{
    // Rules out each zero divisor that ViewToWorld would meet in the map's bounds and corners.
    return plainSize.width > 0 && plainSize.height > 0 && boundsA.x != boundsB.x && boundsA.y != boundsB.y &&
           worldCorners[0].x != worldCorners[1].x && worldCorners[0].y != worldCorners[1].y;
}

jrx::SVec2 CMiniMapPanel::ViewPixel(float x, float y) const
{
    // The result is not clamped: a point outside the bounds gives a pixel outside the view, which
    // the camera outline relies on.
    if (!currentView || boundsA.x == boundsB.x || boundsA.y == boundsB.y) return {0.0f, 0.0f};
    const float fx = (x - boundsB.x) / (boundsA.x - boundsB.x);
    const float fy = (y - boundsB.y) / (boundsA.y - boundsB.y);
    const float w = float(currentView->GetWidth()), h = float(currentView->GetHeight());
    // Pixels count downwards while the world's y grows upwards, hence 1 - fy. With bounds from 0
    // to 100, the point (25, 75) lands at (50, 25) on a plain view of 200 by 100, and at (75, 50)
    // on a turned one of 100 by 200, where the axes swap.
    return turned ? jrx::SVec2{fy * w, fx * h} : jrx::SVec2{fx * w, h * (1.0f - fy)};
}

bool CMiniMapPanel::WorldToView(float x, float y, int& px, int& py) const
{
    if (!currentView || boundsA.x == boundsB.x || boundsA.y == boundsB.y) return false;
    const jrx::SVec2 pixel = ViewPixel(x, y);
    const float w = float(currentView->GetWidth()), h = float(currentView->GetHeight());
    // Written as a negated test so that NaN is refused too. Points exactly on the border count as
    // inside.
    if (!(pixel.x >= 0.0f && pixel.x <= w && pixel.y >= 0.0f && pixel.y <= h)) return false;
    px = int(pixel.x);
    py = int(pixel.y);
    return true;
}

bool CMiniMapPanel::ViewToWorld(int px, int py, jrx::SVec3& point)
{
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (!currentView || !grid || !TakesClicks() || currentView->GetWidth() <= 0 || currentView->GetHeight() <= 0)
        return false;
    const float fx = float(px) / float(currentView->GetWidth()), fy = float(py) / float(currentView->GetHeight());
    // The exact reverse of ViewPixel; a change to one needs the same change in the other.
    const float shareX = turned ? fy : fx, shareY = turned ? fx : 1.0f - fy;
    const float x = boundsB.x + shareX * (boundsA.x - boundsB.x), y = boundsB.y + shareY * (boundsA.y - boundsB.y);
    const float i =
        std::trunc(float(grid->Width()) * (x - worldCorners[0].x) / (worldCorners[1].x - worldCorners[0].x));
    const float j =
        std::trunc(float(grid->Height()) * (y - worldCorners[0].y) / (worldCorners[1].y - worldCorners[0].y));
    // The test is made on the floats, since converting one beyond the int range is undefined.
    // Because trunc rounds towards zero, -0.4 still counts as cell 0.
    const bool inside = i >= 0.0f && j >= 0.0f && i < float(grid->Width()) && j < float(grid->Height());
    const std::span<const Field> cell = inside ? grid->Column(int32_t(i), int32_t(j)) : std::span<const Field>();
    if (!cell.empty()) {
        point = grid->GetFieldPosition(cell.front());
        // Kept before the raise below is added, so repeated clicks outside the fields do not climb
        // higher each time.
        lastClickHeight = point.z;
    } else {
        // Outside every field: the cell's centre at the last height found.
        const jrx::SVec3 centre =
            grid->GetColumnCentre(int32_t(std::clamp(i, -1.0e6f, 1.0e6f)), int32_t(std::clamp(j, -1.0e6f, 1.0e6f)));
        point = {centre.x, centre.y, lastClickHeight};
    }
    point.z += kLookAtRaise;
    return true;
}

void CMiniMapPanel::OnMapClick(int x, int y)
{
    if (ignoreClick || !currentView) return;
    jrx::SVec3 target;
    // Without a battle ViewToWorld gives false, so the camera manager is asked for only while one
    // exists.
    if (!ViewToWorld(x - currentView->GetAbsoluteX(), y - currentView->GetAbsoluteY(), target)) return;
    if (CameraMng* cameras = TactGame::GetCameraMng()) cameras->LookAtPoint(target, false);
    if (TutorialManager* tutorials = GetTutorialManager())
        tutorials->Show(kClickTutorial, false, 0, 0, false, -1, jrx::SVec3{0, 0, 0}, 0);
}

void CMiniMapPanel::OnUnitMarkClick(const CGUIWnd* mark)
{
    if (ignoreClick || !mark || !TactGame::Exists()) return;
    const UnitMng* units = TactGame::GetUnitMng();
    const auto at = std::find(marks.begin(), marks.end(), mark);
    // marks and markUnitIds run in step, so the mark's place in one list gives the unit's id in
    // the other.
    const int32_t id = at == marks.end() ? -1 : markUnitIds[size_t(at - marks.begin())];
    TactUnit* unit = units ? units->GetUnit(id) : nullptr;
    if (!unit) return;
    // A unit with a squad slot is selected through the battle window; any other is inspected
    // instead. The camera moves to the unit in both cases.
    if (unit->slot >= 0) {
        if (CTactGameWnd* window = CTactGameWnd::Get()) window->SelectSquadSlot(unit->slot);
    } else {
        TactGame::GetTactGame()->InspectUnit(unit->id);
    }
    if (CameraMng* cameras = TactGame::GetCameraMng()) cameras->FocusOnUnit(unit, false, false);
}
