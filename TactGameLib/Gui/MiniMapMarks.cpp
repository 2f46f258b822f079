// The minimap's per-frame part: the marks of units, ground items and shown
// areas, the camera's ground outline with the camera icon, and the outline's
// drawing.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "TactGameLib/Gui/MiniMapPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/VectorOps.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

constexpr int kMarkLayer = 2;
constexpr float kNearlyFlat = 0.00001f;
// The ground plane of the outline lies at least this far below the eye.
constexpr float kBelowCamera = 10.0f;

const char* MarkPictureFile(const char* name)
{
    const CPGraphicList* graphics = GetPGraphicList();
    return graphics ? graphics->GetFile(name).c_str() : "";
}

jrx::SVec3 Add(const jrx::SVec3& a, const jrx::SVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
jrx::SVec3 Scale(const jrx::SVec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// The ray parameter to the plane z = h; a ray almost parallel to it counts
// as climbing by kNearlyFlat.
float RayToHeight(const jrx::SVec3& eye, const jrx::SVec3& ray, float h)
{
    // The sign of a nearly flat ray is dropped on purpose: from an eye at 50 to height 0 it gives
    // -50 / 0.00001, a huge negative value, which UpdateCameraOutline can tell from a real hit in
    // front of the eye.
    const float z = std::fabs(ray.z) < kNearlyFlat ? kNearlyFlat : ray.z;
    return (h - eye.z) / z;
}

}  // namespace

void CMiniMapPanel::UpdateHook()
{
    CGUIControl::UpdateHook();
    if (!currentView) return;
    UpdateMarks();
    UpdateCameraOutline();
}

// ---- marks ----

CGUIControl* CMiniMapPanel::NextMark(const char* name, int px, int py)
{
    // Marks are pooled: a new one is made only when all are in use, and later frames take them
    // again in order. markUnitIds grows with marks, so one index serves both lists.
    if (marksUsed == marks.size()) {
        auto* mark = new CGUIControl(this);
        auto* child = new CGUIControl(mark);
        child->SetLayer(kMarkLayer);
        mark->AddChild(child, true);
        AddChild(mark, true);
        child->Hide();
        marks.push_back(mark);
        markUnitIds.push_back(-1);
    }
    CGUIControl* mark = marks[marksUsed];
    // The id of the mark's last use is wiped here; only the unit loop writes a new one afterwards.
    markUnitIds[marksUsed++] = -1;
    mark->SetName(name);
    mark->SetPos(currentView->GetPosX() + px - mark->GetWidth() / 2,
                 currentView->GetPosY() + py - mark->GetHeight() / 2);
    mark->Show();
    // Undoes what the last use may have left: the disabled state of a detected unit and the shown
    // child of a marked one.
    mark->Enable();
    if (auto* child = dynamic_cast<CGUIControl*>(mark->GetChild(0))) child->Hide();
    return mark;
}

CGUIControl* CMiniMapPanel::FindUnitMark(int32_t unitId) const
{
    // Marks from marksUsed on are hidden leftovers, so the search stops before them.
    for (size_t i = 0; i < marksUsed; ++i)
        if (markUnitIds[i] == unitId) return marks[i];
    return nullptr;
}

void CMiniMapPanel::UpdateMarks()
{
    // Starts the pool over without freeing anything; the marks are handed out again below, units
    // first, then items, then areas.
    marksUsed = 0;
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    int px = 0, py = 0;
    for (size_t id = 0; units && id < units->GetUnits().size(); ++id) {
        const TactUnit* unit = units->GetUnits()[id].get();
        const UnitVisibilityMng* sight = unit ? unit->GetVisMng() : nullptr;
        // Units the player does not see get no mark at all, so the minimap does not give them
        // away.
        if (!unit || !unit->placed || !sight || !sight->IsSeenByPlayer()) continue;
        const jrx::SVec3 at = unit->GetPosition();
        if (!WorldToView(at.x, at.y, px, py)) continue;
        CGUIControl* mark = NextMark(kUnitMarkName, px, py);
        // NextMark has already moved marksUsed on, so the mark just taken is at marksUsed - 1.
        markUnitIds[marksUsed - 1] = unit->id;
        const bool seen = sight->IsSeenByPlayerInShowMode();
        // The order of the tests matters: a dead unit shows as dead whether or not it is seen in
        // show mode, and a living one that is not seen there shows as a detection without telling
        // its side.
        const char* picture = !unit->IsAlive()          ? "DEAD_UNIT"
                              : !seen                   ? "DETECTION"
                              : unit->IsInPlayerSquad() ? "PLAYER_UNIT"
                                                        : "ENEMY_UNIT";
        mark->SetModel0(MarkPictureFile(picture));
        if (unit->IsAlive() && !seen) mark->Disable(false);
        auto* child = dynamic_cast<CGUIControl*>(mark->GetChild(0));
        if (child && unit->isMarked) child->SetModel0(MarkPictureFile("MARKED_UNIT")), child->Show();
    }
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const GroundMng* ground = TactGame::Exists() ? TactGame::GetGroundMng() : nullptr;
    for (size_t i = 0; grid && ground && i < ground->GetGround().slots.size(); ++i) {
        const GroundSlot* slot = ground->GetGround().slots[i].get();
        if (!slot || slot->IsEmpty() || !grid->IsValidId(slot->fieldId)) continue;
        const jrx::SVec3 at = grid->GetFieldPositionById(slot->fieldId);
        if (WorldToView(at.x, at.y, px, py)) NextMark(kItemMarkName, px, py)->SetModel0(MarkPictureFile("ITEM"));
    }
    const AreasManager* areas = TactGame::Exists() ? TactGame::GetAreasMng() : nullptr;
    for (int i = 0; grid && areas && i < areas->GetAreaCount(); ++i) {
        const CArea* area = areas->GetAreaAt(i);
        // The first field stands for the whole area, so an area without fields has to be skipped
        // before front() is called.
        if (!area || !area->IsMarked() || area->GetFieldCount() == 0) continue;
        const SFieldId& first = area->GetFieldIds().front();
        if (!grid->IsValidId(first)) continue;
        const jrx::SVec3 at = grid->GetFieldPositionById(first);
        if (WorldToView(at.x, at.y, px, py)) NextMark(kItemMarkName, px, py)->SetModel0(MarkPictureFile("MARKED_AREA"));
    }
    // Hides what the last frame used beyond this one: with 12 marks made and 9 used now, marks 9
    // to 11 go.
    for (size_t i = marksUsed; i < marks.size(); ++i) marks[i]->Hide(), markUnitIds[i] = -1;
}

// ---- camera outline ----

void CMiniMapPanel::UpdateCameraOutline()
{
    const jrx::UScene* scene = TactGame::Exists() ? TactGame::GetEngineScene() : nullptr;
    const jrx::SceneCamera* camera = scene ? scene->GetCurrentCamera() : nullptr;
    if (!camera || !camera->GetViewMatrix()) {
        outlineValid = false;
        return;
    }
    const jrx::SFrustum& view = camera->GetFrustum();
    // The frustum stores left and down; the code below works with right and up, hence the negated
    // vectors.
    const jrx::SVec3 eye = view.eye, right = Scale(view.left, -1.0f), up = Scale(view.down, -1.0f);
    const float halfWidth = view.halfWidth, halfHeight = view.halfHeight, nearDist = view.nearDist;
    // The turned view swaps the map's axes, so the icon needs a quarter turn more: a right vector
    // of (1, 0) gives 0 degrees on the plain view and 90 on the turned one.
    const float heading = std::atan2(right.y, right.x) * jrx::kDegreesPerRadian + (turned ? 90.0f : 0.0f);
    // Keeps the plane below the eye even when the camera is low: with the eye at 12 and a
    // reference height of 5, the plane drops to 2.
    const float groundHeight = std::min(referenceHeight, eye.z - kBelowCamera);
    const jrx::SVec3 nearRay = Add(Scale(view.dir, nearDist), Scale(up, -halfHeight)),
                     farRay = Add(Scale(view.dir, nearDist), Scale(up, halfHeight));
    float nearT = RayToHeight(eye, nearRay, groundHeight), farT = RayToHeight(eye, farRay, groundHeight);
    // A negative parameter means the ray does not come down to the plane ahead of the eye, as when
    // the camera looks at the horizon; a far point in the ray's direction stands in for the hit.
    if (nearT < 0.0f) nearT = kFarRay;
    if (farT < 0.0f && eye.z > referenceHeight) farT = kFarRay;
    const jrx::SVec3 nearPoint = Add(eye, Scale(nearRay, nearT)), farPoint = Add(eye, Scale(farRay, farT));
    // Half the view's width per unit of distance. With a half width of 0.5 at a near distance of
    // 1, a ray 40 long gets corners 20 to each side.
    const float side = nearDist != 0.0f ? halfWidth / nearDist : 0.0f;
    const jrx::SVec3 nearSide = Scale(right, Length(Scale(nearRay, nearT)) * side);
    const jrx::SVec3 farSide = Scale(right, Length(Scale(farRay, farT)) * side);
    // The order is eye, far right, far left, near right, near left. DrawOutline picks its edges by
    // these indices, so both must change together.
    const jrx::SVec3 points[5] = {eye, Add(farPoint, farSide), Add(farPoint, Scale(farSide, -1.0f)),
                                  Add(nearPoint, nearSide), Add(nearPoint, Scale(nearSide, -1.0f))};
    // ViewPixel is used rather than WorldToView because corners may lie outside the map and still
    // be needed for their edges.
    for (int i = 0; i < 5; ++i) outline[i] = ViewPixel(points[i].x, points[i].y);
    // With equal bounds ViewPixel gives zero for each corner, so there is no outline to draw.
    outlineValid = currentView && boundsA.x != boundsB.x && boundsA.y != boundsB.y;
    int px = 0, py = 0;
    if (!cameraIcon) return;
    if (!WorldToView(eye.x, eye.y, px, py)) {
        cameraIcon->Hide();
        return;
    }
    cameraIcon->SetPos(currentView->GetPosX() + px - cameraIcon->GetWidth() / 2,
                       currentView->GetPosY() + py - cameraIcon->GetHeight() / 2);
    cameraIcon->SetRotation(heading);
    cameraIcon->Show();
}

// ---- drawing ----

void CMiniMapPanel::Render()
{
    CGUIControl::Render();
    if (!IsHidden() && outlineValid && outlineTexture) DrawOutline();
}

void CMiniMapPanel::DrawOutline() const
{
    const DesktopWnd* desktop = GetDesktop();
    CGUIWndManager* manager = GetManager();
    if (!desktop || !manager || !currentView) return;
    // The outline is kept in pixels of the view; its place on the screen is added only here, so it
    // follows the view when that moves.
    const float ox = float(currentView->GetAbsoluteX()), oy = float(currentView->GetAbsoluteY());
    // The right side, the left side, the far edge and the near edge. The eye, outline[0], belongs
    // to none of them.
    const jrx::SVec2 edges[4][2] = {
        {outline[1], outline[3]}, {outline[2], outline[4]}, {outline[2], outline[1]}, {outline[4], outline[3]}};
    // Saves the enable flags, scissor box, colour and depth state changed below, so that the
    // controls drawn next find them as they were.
    glPushAttrib(GL_ENABLE_BIT | GL_SCISSOR_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
    const int in[4] = {currentView->GetAbsoluteX(), currentView->GetAbsoluteY(), currentView->GetWidth(),
                       currentView->GetHeight()};
    int out[4] = {};
    desktop->GuiRectToWindow(in, out, true);
    // Cuts off the parts of the edges that reach beyond the map. The box has to be in window
    // pixels, hence the conversion from GUI coordinates first.
    manager->Scissor(out[0], out[1], out[2], out[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    constexpr float kHalfWidth = float(kEdgeWidth) / 2.0f;
    glBegin(GL_QUADS);
    for (const auto& edge : edges) {
        const float dx = edge[1].x - edge[0].x, dy = edge[1].y - edge[0].y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A zero length would divide by zero below. The negated test also catches NaN, for which
        // every comparison is false.
        if (!(length > 0.0f) || !std::isfinite(length)) continue;
        // Across the edge, half the width to each side.
        const float nx = -dy / length * kHalfWidth, ny = dx / length * kHalfWidth;
        // Each edge becomes a quad of four corners, as wide as kEdgeWidth, instead of a GL line.
        const float x0 = ox + edge[0].x, y0 = oy + edge[0].y, x1 = ox + edge[1].x, y1 = oy + edge[1].y;
        glVertex3f(x0 + nx, y0 + ny, -1.0f);
        glVertex3f(x1 + nx, y1 + ny, -1.0f);
        glVertex3f(x1 - nx, y1 - ny, -1.0f);
        glVertex3f(x0 - nx, y0 - ny, -1.0f);
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}
