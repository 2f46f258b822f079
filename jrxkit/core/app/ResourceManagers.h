#pragma once
// The ten resource managers an OpenGL window holds. A window owns one set;
// a pixel buffer that shares its owner's managers borrows the owner's set
// instead of copying its pointers, so nothing is deleted twice.
#include <memory>

class CMemoryStats;

namespace jrx {
class CTextureManager;
class TexAnimManager;
class CMaterialManager;
class CDummyMaterialManager;
class ParticleManager;
class CVertexArrayManager;
class MeshManager;
class ModelManager;
class SkeletonManager;
class CProgramManager;
}  // namespace jrx

struct SResourceManagers {
    SResourceManagers();
    SResourceManagers(const SResourceManagers&) = delete;
    SResourceManagers& operator=(const SResourceManagers&) = delete;
    // Release().
    ~SResourceManagers();

    // Deletes every manager, users before what they use: models, meshes,
    // skeletons, vertex arrays, materials, material lists, particles,
    // programs, texture animations, textures.
    void Release();
    // Merges the reports of the managers that report memory (all but the
    // material lists and programs).
    void ReportMemory(CMemoryStats& stats) const;

    std::unique_ptr<jrx::CTextureManager> textures;
    std::unique_ptr<jrx::TexAnimManager> texAnims;
    std::unique_ptr<jrx::CMaterialManager> materials;
    std::unique_ptr<jrx::CDummyMaterialManager> materialLists;
    std::unique_ptr<jrx::ParticleManager> particles;
    std::unique_ptr<jrx::CVertexArrayManager> vertexArrays;
    std::unique_ptr<jrx::MeshManager> meshes;
    std::unique_ptr<jrx::ModelManager> models;
    std::unique_ptr<jrx::SkeletonManager> skeletons;
    std::unique_ptr<jrx::CProgramManager> programs;
};
