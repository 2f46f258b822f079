// Stand-ins: none of these managers exists in the engine yet, so no window
// holds one and every pointer that reaches here is null.
#include "jrxkit/core/services/ResourceManagers.h"

namespace jrx {

void DeleteManager(CTextureManager*) {}
void DeleteManager(TexAnimManager*) {}
void DeleteManager(CMaterialManager*) {}
void DeleteManager(CDummyMaterialManager*) {}
void DeleteManager(ParticleManager*) {}
void DeleteManager(CVertexArrayManager*) {}
void DeleteManager(MeshManager*) {}
void DeleteManager(ModelManager*) {}
void DeleteManager(SkeletonManager*) {}
void DeleteManager(CProgramManager*) {}

void ReportManager(const CTextureManager*, CMemoryStats&) {}
void ReportManager(const TexAnimManager*, CMemoryStats&) {}
void ReportManager(const CMaterialManager*, CMemoryStats&) {}
void ReportManager(const ParticleManager*, CMemoryStats&) {}
void ReportManager(const CVertexArrayManager*, CMemoryStats&) {}
void ReportManager(const ModelManager*, CMemoryStats&) {}
void ReportManager(const MeshManager*, CMemoryStats&) {}
void ReportManager(const SkeletonManager*, CMemoryStats&) {}

}  // namespace jrx
