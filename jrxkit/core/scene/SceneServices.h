#pragma once
// The managers scene nodes take resources from: materials (full and
// dummy), meshes, models and programs, and the file system of side files. By default those of the
// application's main window; tools, tests and fuzzers without a window
// install their own.
namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

class CDummyMaterialManager;
class CMaterialManager;
class CProgramManager;
class MeshManager;
class ModelManager;

struct SSceneServices {
    CMaterialManager* materials = nullptr;
    CDummyMaterialManager* dummyMaterials = nullptr;
    MeshManager* meshes = nullptr;
    ModelManager* models = nullptr;
    CProgramManager* programs = nullptr;
    // Where scene side files are read and written; null: the global one.
    tvk::CVirtualFileSystem* fileSystem = nullptr;
};

// The installed managers, each falling back to the main window's; a member
// is null when neither exists.
SSceneServices GetSceneServices();
// The installed material manager, GetSceneServices's; null when none exists.
inline CMaterialManager* SceneMaterials() { return GetSceneServices().materials; }
// Installs managers (borrowed; they outlive every node that uses them); a
// default-constructed record goes back to the main window's.
void SetSceneServices(const SSceneServices& services);

}  // namespace jrx
