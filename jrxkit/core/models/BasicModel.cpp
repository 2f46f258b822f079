/*
 * Gives drawable resources their shared state and neutral answers for the operations they don't
 * replace. LoadFile and SaveFile open a stream, record the file name and pass the stream to the
 * virtual Load or Save, so a derived class supplies only the body. File names change through
 * SetFileName, which keeps the manager informed. The bounding box starts empty, and GrowBoundBox
 * widens it from there.
 */
#include "jrxkit/core/models/BasicModel.h"

#include <algorithm>
#include <cfloat>
#include <memory>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

CBasicModel::CBasicModel(ModelManager* manager, int32_t kind) : manager(manager), kind(kind) { ResetBoundBox(); }

// The count is copied as well: a copy of a model with count 3 starts at 3, not at -1, until
// SetRefCount changes it.
CBasicModel::CBasicModel(const CBasicModel& other)
    : manager(other.manager),
      name(other.name),
      fileName(other.fileName),
      boxMax(other.boxMax),
      boxMin(other.boxMin),
      refCount(other.refCount),
      kind(other.kind)
{}

CBasicModel::~CBasicModel() = default;

CBasicModel* CBasicModel::Duplicate(bool newInstance, bool copyMeshes)
{
    return manager ? manager->Duplicate(this, newInstance, copyMeshes) : nullptr;
}

// Both corners move by the same amount, so the size stays. An empty box stays empty under ordinary
// shifts, since adding a small number to FLT_MAX rounds back to FLT_MAX.
void CBasicModel::MoveBoundBox(float dx, float dy, float dz)
{
    const SVec3 shift{dx, dy, dz};
    boxMax = boxMax + shift;
    boxMin = boxMin + shift;
}

// Succeeds without reading anything, whereas the base Save answers -1: a class that can be written
// must replace Save.
int CBasicModel::Load(CLoadStream&) { return 0; }
void CBasicModel::Update(float) {}
void CBasicModel::UpdateHelpers(float) {}
void CBasicModel::ReservedA(int) {}
void CBasicModel::Advance(int) {}
int CBasicModel::SetBindPose(BasicSkeleton*, float) { return -1; }
int CBasicModel::Draw(int, int, int, int) { return 0; }
int CBasicModel::ReservedB(int, int) { return 0; }
int CBasicModel::DrawAt(int, const SVec3&, int) { return 0; }
int CBasicModel::CountPrimitives() const { return 0; }
int CBasicModel::CountVertices() const { return 0; }
float CBasicModel::GetSurfaceArea() const { return 0.0f; }

int CBasicModel::SaveFile(const char* file, bool binary)
{
    std::unique_ptr<CSaveStream> stream(CSaveStream::CreateSaveStream(nullptr, file, binary, false));
    if (!stream) return -1;
    // Stored only once the stream exists, so a failed open leaves the old name and the manager's
    // view of it unchanged.
    SetFileName(file);
    // Readers tell a binary file by its header; the text form is the body alone.
    if (binary) stream->WriteHeader(nullptr);
    // The result is held back so that the last line is ended even when Save fails.
    const int result = Save(*stream);
    stream->EndLine();
    return result;
}

int CBasicModel::Save(CSaveStream&) { return -1; }
int CBasicModel::ReservedC() { return 0; }

// Leaves `hitPoint` and `hitNormal` unwritten, so a caller may read them only after true.
bool CBasicModel::RayIntersect(const SVec3&, const SVec3&, SVec3&, float, float, SVec3*, const SVec3*, float) const
{
    return false;
}

void CBasicModel::SetColor(float, float, float, float) {}
int CBasicModel::GetMeshCount() const { return 0; }
MeshBase* CBasicModel::GetMesh(int) const { return nullptr; }
MeshBase* CBasicModel::GetMeshAt(int) const { return nullptr; }

// The index is ignored, and `out` must not be null.
SMat4_4* CBasicModel::GetMatrix(int, SMat4_4* out) const
{
    out->SetIdentity();
    return out;
}

int CBasicModel::GetHelperCount() const { return 0; }
BasicHelper* CBasicModel::GetHelper(int) const { return nullptr; }
int CBasicModel::FindHelperIndex(const char*) const { return -1; }
int CBasicModel::AttachSkeleton(BasicSkeleton*) { return -1; }
int CBasicModel::ReleaseSkeleton() { return -1; }
int CBasicModel::DetachSkeleton() { return -1; }
BasicSkeleton* CBasicModel::GetSkeleton() const { return nullptr; }
void CBasicModel::GetBoneNames(std::vector<tvk::CString>&) const {}
void CBasicModel::FreeVertexMem() {}
void CBasicModel::Upload() {}
void CBasicModel::RecomputeBoundBox(bool) {}
CBasicMaterialManager* CBasicModel::GetMaterialManager() const { return nullptr; }
int CBasicModel::GetMaterialId(int) const { return -1; }
bool CBasicModel::SetMaterialId(int, int) { return false; }
int CBasicModel::GetMeshTransparencyClass(int) const { return 0; }
int CBasicModel::GetMeshBlendMode(int) const { return 0; }
const void* CBasicModel::GetMeshMaterial(int) const { return nullptr; }

CMemoryStats& CBasicModel::ReportMemory(CMemoryStats& stats) const
{
    // The lengths leave out the terminator, so one byte is added for each text that exists: a name
    // "box" without a file name counts 3 + 1 = 4.
    const size_t strings =
        name.GetLength() + fileName.GetLength() + (name.GetText() ? 1 : 0) + (fileName.GetText() ? 1 : 0);
    stats.Add(int32_t(sizeof(*this) + strings), "BasicModelBase");
    return stats;
}

int CBasicModel::LoadFile(const char* file)
{
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(nullptr, file));
    if (!stream) return -1;
    SetFileName(file);
    return Load(*stream);
}

void CBasicModel::SetName(const char* text) { name.Assign(text); }

void CBasicModel::SetFileName(const char* text)
{
    // Compares addresses, not characters: equal text in another buffer is still assigned and
    // reported to the manager. Null passes this test too and is assigned.
    if (text && text == fileName.GetText()) return;
    // Assigning from a copy keeps a text that lies inside the old name valid.
    const tvk::CString previous(fileName);
    fileName.Assign(text);
    // Comes after the assignment, so the manager sees the new name on the model and gets the old
    // one as an argument. That text lives only until this function returns.
    if (manager) manager->FileNameChanged(this, previous.CStr());
}

// The corners are the wrong way round on purpose: growing by a box from 2 to 5 gives max(-FLT_MAX,
// 5) = 5 and min(FLT_MAX, 2) = 2, with no special case for the first box.
void CBasicModel::ResetBoundBox()
{
    boxMax.Set(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    boxMin.Set(FLT_MAX, FLT_MAX, FLT_MAX);
}

}  // namespace jrx
