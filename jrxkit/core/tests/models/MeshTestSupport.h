#pragma once
// Helpers of the mesh tests: the shipped shader parameters installed for
// meshes, meshes built from short lists, and MESH round trips through text
// and binary streams.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/render/programs/ProgramManager.h"

namespace jrx {
class CVertexArrayManager;
}

namespace meshtest {

// Installs a program manager with the shipped effect list (and `arrays`,
// which may be null) as the meshes' managers; puts the defaults back when
// destroyed.
class CMeshServicesScope {
public:
    explicit CMeshServicesScope(jrx::CVertexArrayManager* arrays = nullptr);
    ~CMeshServicesScope();
    CMeshServicesScope(const CMeshServicesScope&) = delete;
    CMeshServicesScope& operator=(const CMeshServicesScope&) = delete;

    jrx::CProgramManager& Programs() { return programs; }
    int Parameter(const char* name) const { return programs.GetParameterIndex(name); }

private:
    jrx::CProgramManager programs;
};

// A mesh of `format` holding `vertices` (whole vertices of the format).
std::unique_ptr<jrx::MeshBase> MakeMesh(const std::vector<int32_t>& format, const std::vector<float>& vertices);
// Appends a group of `type` with `indices` at index size `size` to `mesh`.
void AddGroup(jrx::MeshBase& mesh, int type, const std::vector<uint32_t>& indices, int size = 2);
// A position-only mesh of `count` vertices on a line, one group of type list.
std::unique_ptr<jrx::MeshBase> MakeLineMesh(int count, const std::vector<uint32_t>& indices);

// Writes `mesh` and reads it into a new mesh; `status` gets Read's result.
std::unique_ptr<jrx::MeshBase> RoundTrip(const jrx::MeshBase& mesh, bool binary, int& status);
// Reads a MESH block from text; `status` gets Read's result.
std::unique_ptr<jrx::MeshBase> ReadText(const std::string& text, int& status);
std::string WriteText(const jrx::MeshBase& mesh);
// The block `mesh` writes, as text or binary bytes; and those bytes read
// into `mesh` (Read's result).
std::string WriteBytes(const jrx::MeshBase& mesh, bool binary);
int ReadBytes(jrx::MeshBase& mesh, const std::string& bytes, bool binary);

}  // namespace meshtest
