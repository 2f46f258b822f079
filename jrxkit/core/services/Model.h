#pragma once
// Stand-in for the models subsystem's model until the models exist: what the
// GUI's model holders and hit tests read of a model. Its parts (meshes) are
// named rectangles in the model's own units, so a part's extent is its
// rectangle's size and a point lies in the part when it lies in the
// rectangle (left and top edges included, right and bottom excluded). A
// model counts its references; the model manager releases it. The models
// subsystem replaces this file; the GUI does not change. Main thread only.
#include <string>
#include <vector>

namespace jrx {

class Model {
public:
    // An empty model of `kind` (257 the full model) with one reference.
    explicit Model(int kind = 257) : kind(kind) {}
    Model(const Model&) = default;
    Model& operator=(const Model&) = delete;

    int GetKind() const { return kind; }

    // Appends a part; answers its index.
    int AddMesh(const char* name, float left, float top, float width, float height);
    int GetMeshCount() const { return int(meshes.size()); }
    // "" for an index outside the parts.
    const char* GetMeshName(int index) const;
    // The part's width and height; 0, 0 for an index outside the parts.
    void GetMeshExtent(int index, float& width, float& height) const;
    // False for an index outside the parts.
    bool IsPointInMesh(int index, float x, float y) const;

    void AddReference() { ++references; }
    // Drops one reference and answers how many are left (never below 0).
    int DropReference() { return references > 0 ? --references : 0; }
    int GetReferences() const { return references; }

private:
    struct SMesh {
        std::string name;
        float left, top, width, height;
    };
    const SMesh* MeshAt(int index) const;

    int kind;
    int references = 1;
    std::vector<SMesh> meshes;
};

}  // namespace jrx
