#pragma once
// The managers meshes work with: the vertex array manager that holds their
// GPU blocks and the program manager whose parameter registry names their
// generic attributes. By default those of the application's main window;
// tools, tests and fuzzers without a window install their own.
namespace jrx {

class CProgramManager;
class CVertexArrayManager;

struct SMeshServices {
    CVertexArrayManager* vertexArrays = nullptr;
    CProgramManager* programs = nullptr;
};

// The installed managers, or else the main window's; a member is null when
// neither exists (meshes then keep no GPU blocks and name no parameters).
SMeshServices GetMeshServices();
// Installs managers (borrowed; they outlive every mesh that uses them); two
// nulls go back to the main window's.
void SetMeshServices(CVertexArrayManager* vertexArrays, CProgramManager* programs);

}  // namespace jrx
