#pragma once
// What the runs of one drawn tree share, looked up once for the tree rather
// than once per run: the model, its mesh manager and whether meshes upload
// their vertices. Lives for one call of Draw.
namespace jrx {
class DummyModel;
class MeshManager;
}  // namespace jrx

class CRichTextDrawing {
public:
    explicit CRichTextDrawing(jrx::DummyModel& model);

    jrx::DummyModel& GetModel() const { return model; }
    // Null when the model has none.
    jrx::MeshManager* GetMeshes() const { return meshes; }
    // Whether finished meshes upload (to the vertex array manager).
    bool Uploads() const { return upload; }

private:
    jrx::DummyModel& model;
    jrx::MeshManager* meshes;
    bool upload;
};
