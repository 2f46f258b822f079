#pragma once
// jrx::FrustumSupplier: the view frustum of the projection and model-view
// matrices that are current for the camera host (GL): after a camera applied
// its matrices, UpdateFrustum reads them back and derives the eye, the
// viewing basis, the six clipping planes and the terms of the box and sphere
// tests (jrx::BoxInFrustum, jrx::SphereInFrustum). Main thread only.
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/math/Matrix4.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class CLoadStream;
class CSaveStream;

class FrustumSupplier {
public:
    // 0 plain supplier, 1 scene and controllable cameras, 2 first-person.
    enum EKind { kPlainSupplier = 0, kSceneCamera = 1, kFpfCamera = 2 };

    FrustumSupplier();

    // --- virtual operations, in table order ----------------------------------
    virtual ~FrustumSupplier();
    // Reads and writes nothing; 0.
    virtual int Load(CLoadStream& stream);
    virtual int Save(CSaveStream& stream);
    // Recomputes the frustum from the host's viewport, depth range and the
    // current model-view and projection matrices (kept in modelView and
    // projection).
    virtual void UpdateFrustum();
    // Nothing here.
    virtual void Apply();
    // "FrustumSupplier": the object's size plus the file name's length.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    int GetKind() const { return kind; }
    const SFrustum& GetFrustum() const { return frustum; }
    bool IsChanged() const { return changed; }
    void SetChanged(bool on) { changed = on; }
    const tvk::CString& GetAnimationFileName() const { return fileName; }
    const SMat4_4& GetProjection() const { return projection; }
    const SMat4_4& GetModelView() const { return modelView; }

protected:
    int kind = kPlainSupplier;
    SFrustum frustum;
    bool changed = true;
    tvk::CString fileName;
    SMat4_4 projection;
    SMat4_4 modelView;
};

}  // namespace jrx
