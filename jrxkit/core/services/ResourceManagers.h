#pragma once
// The resource managers an OpenGL window owns, as the window sees them: names
// and a way to delete and report each, so the window's header needs none of
// their headers. Null is accepted everywhere.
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

void DeleteManager(CTextureManager* manager);
void DeleteManager(TexAnimManager* manager);
void DeleteManager(CMaterialManager* manager);
void DeleteManager(CDummyMaterialManager* manager);
void DeleteManager(ParticleManager* manager);
void DeleteManager(CVertexArrayManager* manager);
void DeleteManager(MeshManager* manager);
void DeleteManager(ModelManager* manager);
void DeleteManager(SkeletonManager* manager);
void DeleteManager(CProgramManager* manager);

// Merges the manager's memory report into `stats` (nothing for null).
void ReportManager(const CTextureManager* manager, CMemoryStats& stats);
void ReportManager(const TexAnimManager* manager, CMemoryStats& stats);
void ReportManager(const CMaterialManager* manager, CMemoryStats& stats);
void ReportManager(const ParticleManager* manager, CMemoryStats& stats);
void ReportManager(const CVertexArrayManager* manager, CMemoryStats& stats);
void ReportManager(const ModelManager* manager, CMemoryStats& stats);
void ReportManager(const MeshManager* manager, CMemoryStats& stats);
void ReportManager(const SkeletonManager* manager, CMemoryStats& stats);

}  // namespace jrx
