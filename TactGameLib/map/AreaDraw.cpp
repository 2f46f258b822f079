// What the player and the developers see of an area: its field markers in
// the scene and its debug squares.
#include <GL/gl.h>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/math/Matrix4.h"

namespace {

constexpr const char* kAreaMarkerGraphic = "3DAreaMark";
// The marker floats this far above its field.
constexpr float kAreaMarkerLift = 10.0f;
constexpr float kSquareHalf = 23.0f;
constexpr float kAreaSquareLift = 4.0f;
const jrx::SVec3 kNoFieldColour{1.0f, 0.0f, 0.0f};
const jrx::SVec3 kPassableColour{0.2f, 0.8f, 0.2f};
const jrx::SVec3 kBlockedColour{0.2f, 0.2f, 0.8f};

std::string MarkerModelFile()
{
    const CPGraphicList* graphics = GetPGraphicList();
    return graphics ? graphics->GetFile(kAreaMarkerGraphic) : std::string();
}

bool ShowAreasOption()
{
    const CGameOptions* options = GetGameOptions();
    return options && options->game && options->game->tact && options->game->tact->showAreas;
}

void DrawSquare(const jrx::SVec3& centre, const jrx::SVec3& colour)
{
    glColor3f(colour.x, colour.y, colour.z);
    glBegin(GL_QUADS);
    glVertex3f(centre.x - kSquareHalf, centre.y - kSquareHalf, centre.z);
    glVertex3f(centre.x + kSquareHalf, centre.y - kSquareHalf, centre.z);
    glVertex3f(centre.x + kSquareHalf, centre.y + kSquareHalf, centre.z);
    glVertex3f(centre.x - kSquareHalf, centre.y + kSquareHalf, centre.z);
    glEnd();
}

}  // namespace

void CArea::CreateMarkers()
{
    RemoveMarkers();
    markers.assign(fieldIds.size(), nullptr);
    TactScene* scene = TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
    FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (!scene || !grid) return;
    const std::string file = MarkerModelFile();
    for (size_t i = 0; i < fieldIds.size(); ++i) {
        const Field* field = grid->GetField(fieldIds[i]);
        if (!field || !field->node) continue;
        jrx::SceneNode* marker =
            scene->AddModelFromFiles(field->node, nullptr, file.c_str(), nullptr, nullptr, nullptr, nullptr, 0, false);
        if (!marker) continue;
        markers[i] = marker;
        // The marker hangs under the field's node: its local transform is
        // the wanted world transform seen from that node (the marker's
        // transform first, then the node's inverse).
        jrx::SMat4_4 transform(1.0f);
        TactGame::FitToField(field, transform, true, kAreaMarkerLift);
        if (const jrx::SMat4_4* world = SceneObject::GetNodeMatrix(field->node)) {
            jrx::SMat4_4 inverse;
            world->Inverse(inverse);
            transform *= inverse;
        }
        scene->SetNodeTransform(marker, &transform);
    }
}

void CArea::RemoveMarkers()
{
    TactScene* scene = TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
    if (scene)
        for (jrx::SceneNode* marker : markers)
            if (marker) scene->DeleteNode(marker);
    markers.clear();
}

void CArea::DrawDebug()
{
    if (ShowAreasOption()) DrawFieldSquares();
}

void CArea::DrawFieldSquares() const
{
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (!grid) return;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // An id naming no field is drawn at its column, at the height of the
    // last field drawn before it.
    float lastHeight = 0.0f;
    for (const SFieldId& id : fieldIds) {
        const Field* field = grid->GetField(id);
        if (!field) {
            jrx::SVec3 centre = grid->GetColumnCentre(id.x, id.y);
            centre.z = lastHeight + kAreaSquareLift;
            DrawSquare(centre, kNoFieldColour);
            continue;
        }
        lastHeight = field->height;
        jrx::SVec3 centre = grid->GetFieldPosition(*field);
        centre.z = field->height + kAreaSquareLift;
        DrawSquare(centre, field->passable ? kPassableColour : kBlockedColour);
    }
    glPopAttrib();
}
