/*
 * Builds meshes from plain vectors for the tests and carries them through text and binary streams
 * and back. CMeshServicesScope has to be alive while a mesh needs shader parameters, because the
 * installed manager is its own member. Text goes through memory, while binary output takes a
 * detour through a temporary file that is read back into a string. Read results are handed to the
 * caller, so damaged input can be tested, whereas a failed write is reported as a test failure on
 * the spot.
 */
#include "jrxkit/core/tests/models/MeshTestSupport.h"

#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/BinSaveStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace meshtest {

// Loads the effect list with the game data archive standing in as global file system, then points
// the meshes at the member `programs`. A failed load is reported but does not stop the
// construction.
CMeshServicesScope::CMeshServicesScope(jrx::CVertexArrayManager* arrays)
{
    tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, tvk::afRead);
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&archive);
    EXPECT_EQ(programs.LoadEffectList(nullptr, nullptr), 0);
    // The archive is a local object, so the global pointer must leave it before the constructor
    // returns.
    tvk::SetGlobalFileSystem(previous);
    jrx::SetMeshServices(arrays, &programs);
}

// Runs before the member `programs` is destroyed, so the meshes' services no longer point at it by
// then.
CMeshServicesScope::~CMeshServicesScope() { jrx::SetMeshServices(nullptr, nullptr); }

// The format must be set first, since the vertex size and so the vertex count follow from it: 32
// floats at 8 a vertex give 4 vertices. The division drops floats that do not fill a whole vertex.
std::unique_ptr<jrx::MeshBase> MakeMesh(const std::vector<int32_t>& format, const std::vector<float>& vertices)
{
    auto mesh = std::make_unique<jrx::MeshBase>();
    mesh->SetVertexFormat(format.data(), 1.0f);
    const int size = mesh->GetVertexSize();
    const int count = static_cast<int>(vertices.size()) / size;
    mesh->AllocVertices(count);
    for (int v = 0; v < count; ++v) mesh->AddVertex(vertices.data() + size_t(v) * size_t(size));
    return mesh;
}

// Makes room for one group before storing it. Indices come in as 32-bit values whatever `size` is,
// so the caller picks 4 when a value exceeds 65,535.
void AddGroup(jrx::MeshBase& mesh, int type, const std::vector<uint32_t>& indices, int size)
{
    mesh.AddPrimitiveGroups(1);
    jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(type, size, indices.data(), int(indices.size()));
    mesh.SetPrimitiveGroup(group, mesh.GetGroupCount());
}

// Vertex v sits at (v, 0, 0). Empty `indices` still add a group, so groups a test appends later
// come after it.
std::unique_ptr<jrx::MeshBase> MakeLineMesh(int count, const std::vector<uint32_t>& indices)
{
    std::vector<float> vertices;
    for (int v = 0; v < count; ++v) vertices.insert(vertices.end(), {float(v), 0.0f, 0.0f});
    auto mesh = MakeMesh({3, 0, 0, 0, 0, 0, 0}, vertices);
    AddGroup(*mesh, jrx::gtList, indices, count > 65536 ? 4 : 2);
    return mesh;
}

std::string WriteText(const jrx::MeshBase& mesh)
{
    jrx::CMemSaveStream out(false);
    EXPECT_EQ(mesh.Write(out), 0);
    // The length is passed along, so the copy does not depend on a terminator in the buffer.
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// Returns the mesh even when Read fails; `status` tells the two cases apart.
std::unique_ptr<jrx::MeshBase> ReadText(const std::string& text, int& status)
{
    auto mesh = std::make_unique<jrx::MeshBase>();
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
    status = mesh->Read(*in);
    return mesh;
}

namespace {

// Writes to a file named after the running test and reads it back, so it can be called only while
// a test runs: outside one, gtest has no current test info to take the name from.
std::string WriteBinary(const jrx::MeshBase& mesh)
{
    const std::string name =
        std::string("models_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
    tvk::CVirtualFileSystem fs;
    {
        // The inner block destroys the stream, and with it the writer's hold on the file, before
        // the file is opened for reading.
        std::unique_ptr<jrx::CSaveStream> out(jrx::CSaveStream::CreateSaveStream(&fs, name.c_str(), true, false));
        EXPECT_EQ(mesh.Write(*out), 0);
    }
    const int handle = fs.Open(name.c_str(), 1, 1);
    std::string bytes(static_cast<size_t>(fs.GetLength(handle)), '\0');
    fs.Read(handle, bytes.data(), static_cast<int>(bytes.size()));
    fs.Close(handle);
    fs.Remove(name.c_str());
    return bytes;
}

}  // namespace

std::string WriteBytes(const jrx::MeshBase& mesh, bool binary) { return binary ? WriteBinary(mesh) : WriteText(mesh); }

int ReadBytes(jrx::MeshBase& mesh, const std::string& bytes, bool binary)
{
    if (binary) {
        jrx::CBinLoadStream in(bytes.data(), bytes.size());
        return mesh.Read(in);
    }
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(bytes.c_str(), 0));
    return mesh.Read(*in);
}

// Reads from bytes held in a local string that outlives the stream. As in ReadText, the mesh comes
// back whatever the status says.
std::unique_ptr<jrx::MeshBase> RoundTrip(const jrx::MeshBase& mesh, bool binary, int& status)
{
    if (!binary) return ReadText(WriteText(mesh), status);
    const std::string bytes = WriteBinary(mesh);
    auto copy = std::make_unique<jrx::MeshBase>();
    jrx::CBinLoadStream in(bytes.data(), bytes.size());
    status = copy->Read(in);
    return copy;
}

}  // namespace meshtest
