/*
 * Keeps a border point and its marker node on the globe in step. SetSelection stores the state and
 * UpdateModel creates, moves or removes the node to match it; copying clones the node, moving
 * hands it over, and destruction deletes it. All node work goes through the loaded globe scene,
 * and without one only the point's own data changes.
 */
#include "StratGameLib/geography/BorderPoint.h"

#include <utility>

#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "jrxkit/core/streams/MDSRecord.h"

const char* BorderMarkerModel(int selection)
{
    switch (selection) {
    case tselSmall: return CTerritoryBorderPoint::kSmallMarker;
    case tselMedium: return CTerritoryBorderPoint::kMediumMarker;
    case tselBig: return CTerritoryBorderPoint::kBigMarker;
    default: return nullptr;
    }
}

CTerritoryBorderPoint::~CTerritoryBorderPoint() { DeleteMarker(); }

CTerritoryBorderPoint::CTerritoryBorderPoint(const CTerritoryBorderPoint& other)
    : position(other.position), editor(other.editor), selection(other.selection)
{
    // Without a scene the node keeps its null default and the copy has no marker.
    if (CGeosphereScene* scene = GLoadedGeosphereScene()) node = scene->CloneNode(other.node);
}

CTerritoryBorderPoint& CTerritoryBorderPoint::operator=(const CTerritoryBorderPoint& other)
{
    // Without this test, self-assignment would delete the very node that is cloned below.
    if (this == &other) return *this;
    DeleteMarker();
    position = other.position;
    editor = other.editor;
    selection = other.selection;
    if (CGeosphereScene* scene = GLoadedGeosphereScene()) node = scene->CloneNode(other.node);
    return *this;
}

// The source is left with a null node, so its destructor cannot delete the marker that now belongs
// here. Being noexcept lets a growing std::vector move its points instead of cloning every marker.
CTerritoryBorderPoint::CTerritoryBorderPoint(CTerritoryBorderPoint&& other) noexcept
    : node(std::exchange(other.node, nullptr)),
      position(other.position),
      editor(other.editor),
      selection(other.selection)
{}

CTerritoryBorderPoint& CTerritoryBorderPoint::operator=(CTerritoryBorderPoint&& other) noexcept
{
    if (this == &other) return *this;
    // The old marker must go before the pointer is overwritten, or its node would stay in the
    // scene with no point owning it.
    DeleteMarker();
    node = std::exchange(other.node, nullptr);
    position = other.position;
    editor = other.editor;
    selection = other.selection;
    return *this;
}

void CTerritoryBorderPoint::SetSelection(int value)
{
    // Stored unchecked and even without a scene, so a later UpdateModel can still show it.
    selection = value;
    UpdateModel();
}

void CTerritoryBorderPoint::UpdateModel()
{
    CGeosphereScene* scene = GLoadedGeosphereScene();
    if (!scene) return;
    // Only edited border data is marked; a point that lost the flag loses its marker.
    if (!editor) {
        DeleteMarker();
        return;
    }
    jrx::SMat4_4 matrix;
    scene->GetMarkMatrix(position, 1.0f, 0.0f, matrix);
    // The node is created once, with the small model as a start; later calls reuse it and only
    // change its place and model.
    if (!node) node = scene->AddMarkModel(scene->GetMarkNode(), kSmallMarker, false, &matrix, false);
    if (!node) return;
    scene->SetNodeTransform(node, &matrix);
    if (const char* model = BorderMarkerModel(selection)) scene->ReplaceModel(node, nullptr, model, true, "");
    scene->ShowNodeTree(node);
}

void CTerritoryBorderPoint::DeleteMarker()
{
    if (CGeosphereScene* scene = GLoadedGeosphereScene()) scene->DeleteNode(node);
    // Cleared even when no scene is loaded, so no pointer to a node of a former scene remains.
    node = nullptr;
}

int CTerritoryBorderPoint::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    constexpr int kFileGroup = CTerritoryBorderList::kFileGroup;
    // The selection and the node are not in the record, so reading a point leaves both as they
    // were.
    return jrx::MDSRecordOf(this, flags, archive, "CTerritoryBorderPoint", fieldName, groupMask,
                            jrx::MDSRecordField("position", position, kFileGroup).InGroups(kFileGroup),
                            jrx::MDSField("editor", editor));
}
