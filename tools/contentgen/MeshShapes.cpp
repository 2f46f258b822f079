/*
 * Builds the demo scene's shapes by two routes. The rigid shapes fill a list of vertices and a
 * list of triangle indices and pass both to one helper, which returns a finished mesh owned by the
 * caller. The skinned stalk is written as text instead, and its bone block and vertex lines must
 * agree on the bones' names and spacing. The order of a quad's corners decides which side is its
 * front.
 */
#include "MeshShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/math/Angles.h"

namespace contentgen {

namespace {

// Counts of floats per vertex: 3 for the position, 2 for the texture, 3 for the normal.
// StalkMeshText writes the same seven numbers as text.
constexpr int32_t kTexturedFormat[jrx::kVertexComponents] = {3, 2, 3, 0, 0, 0, 0};
// Interface pictures carry no normals, as the sprites do.
constexpr int32_t kPictureFormat[jrx::kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
constexpr int kStalkSides = 10;
// Twelve gaps over a height of 300 put a ring every 25 units, so rings 0, 4 and 8 lie exactly on
// the bones' joints.
constexpr int kStalkRings = 13;

// AddVertex gets only the address of x, so the eight floats must stay adjacent and in the order of
// the formats above.
struct SVertex {
    float x, y, z, u, v, nx, ny, nz;
};

std::unique_ptr<jrx::MeshBase> MakeMesh(const char* name, const std::vector<SVertex>& vertices,
                                        const std::vector<uint32_t>& indices,
                                        const int32_t (&format)[jrx::kVertexComponents] = kTexturedFormat)
{
    auto mesh = std::make_unique<jrx::MeshBase>();
    mesh->SetName(name);
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(int(vertices.size()));
    for (const SVertex& vertex : vertices) mesh->AddVertex(&vertex.x);
    mesh->AddPrimitiveGroups(1);
    jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), int(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

// Two counter-clockwise triangles (seen from the front) of the quad whose
// corners are a, b, c, d in that turning order.
void AddQuad(std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // Splits the quad along the diagonal from a to c. Naming the corners in the opposite turn
    // shows the other side, which the sky dome uses.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

std::string MatrixRows(const jrx::SMat4_4& m)
{
    std::string text;
    char number[32];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            std::snprintf(number, sizeof number, " %.7g", double(m.Get(row, col)));
            text += number;
        }
    }
    return text;
}

// The weight of each bone for a point at height z: the two bones around it,
// blended linearly between their joints.
std::array<float, kStalkBones> StalkWeights(float z)
{
    std::array<float, kStalkBones> weights{};
    const float place = std::clamp(z / kStalkBoneSpacing, 0.0f, float(kStalkBones - 1));
    // Stopping at the last bone but one keeps lower + 1 inside the array. At z = 150 the place is
    // 1.5, so Mid and Tip get 0.5 each; at z = 300 the place is held at 2, lower stays 1 and Tip
    // takes the whole weight.
    const int lower = std::min(int(place), kStalkBones - 2);
    const float upperShare = std::clamp(place - float(lower), 0.0f, 1.0f);
    weights[size_t(lower)] = 1.0f - upperShare;
    weights[size_t(lower + 1)] = upperShare;
    return weights;
}

std::string StalkLinkText()
{
    // The pivots come from key 0, where the sway is zero, so they are plain offsets of 0, 100 and
    // 200 along z.
    std::string text = "LINKINFO\n  LINK_TYPE SKIN\n  BONES " + std::to_string(kStalkBones) + "\n";
    for (int bone = 0; bone < kStalkBones; ++bone)
        text += std::string("    BONE \"") + StalkBoneName(bone) + "\" PIVOT" + MatrixRows(StalkBoneMatrix(bone, 0)) +
                " END_OF_BONE\n";
    return text + "  END_OF_BONES\nEND_OF_LINKINFO\n";
}

// Writes position, texture place and normal, then the number of bones and a weight and name for
// each. Ring 3 has z = 75 and radius 26.25, and its line ends in 2 0.25 "Root" 0.75 "Mid".
std::string StalkVertexLine(float angle, int ring)
{
    const float z = kStalkHeight * float(ring) / float(kStalkRings - 1);
    // The column narrows toward its tip.
    const float radius = kStalkRadius * (1.0f - 0.5f * z / kStalkHeight);
    const float nx = std::cos(angle), ny = std::sin(angle);
    char line[256];
    std::snprintf(line, sizeof line, "  %.6g %.6g %.6g  %.6g %.6g  %.6g %.6g 0", double(radius * nx),
                  double(radius * ny), double(z), double(angle / (2.0f * jrx::kPi)), double(z / kStalkHeight), double(nx),
                  double(ny));
    std::string text = line;
    const std::array<float, kStalkBones> weights = StalkWeights(z);
    // The count stands before the links on the line, so the links are gathered apart until it is
    // known. Bones without weight are dropped, which leaves one or two.
    std::string links;
    int count = 0;
    for (int bone = 0; bone < kStalkBones; ++bone) {
        if (weights[size_t(bone)] <= 0.0f) continue;
        std::snprintf(line, sizeof line, " %.6g \"%s\"", double(weights[size_t(bone)]), StalkBoneName(bone));
        links += line;
        ++count;
    }
    return text + "  " + std::to_string(count) + links + "\n";
}

}  // namespace

// The grid needs one more vertex than cells each way. `cells` must be above zero, as the places
// are divided by it.
std::unique_ptr<jrx::MeshBase> MakeGroundMesh(const char* name, float halfSize, int cells, float tiles)
{
    std::vector<SVertex> vertices;
    std::vector<uint32_t> indices;
    const int side = cells + 1;
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            const float s = float(col) / float(cells), t = float(row) / float(cells);
            vertices.push_back({halfSize * (2 * s - 1), halfSize * (2 * t - 1), 0, s * tiles, t * tiles, 0, 0, 1});
        }
    }
    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            // Vertices lie row by row, so adding `side` moves up one row. With 4 cells, row 1 and
            // column 2 give corner 7 and the quad 7, 8, 13, 12.
            const uint32_t corner = uint32_t(row * side + col);
            AddQuad(indices, corner, corner + 1, corner + uint32_t(side) + 1, corner + uint32_t(side));
        }
    }
    return MakeMesh(name, vertices, indices);
}

std::unique_ptr<jrx::MeshBase> MakePictureMesh(const char* name, float width, float height)
{
    // The texture's first row is the picture's bottom row (as in TGA files
    // and video frames), at y = height on the screen, whose y runs down;
    // the corners turn as the interface's sprites do, whose other side is
    // culled.
    const std::vector<SVertex> vertices = {{0, height, 0, 0, 0, 0, 0, 1},
                                           {width, height, 0, 1, 0, 0, 0, 1},
                                           {width, 0, 0, 1, 1, 0, 0, 1},
                                           {0, 0, 0, 0, 1, 0, 0, 1}};
    std::vector<uint32_t> indices;
    AddQuad(indices, 0, 1, 2, 3);
    return MakeMesh(name, vertices, indices, kPictureFormat);
}

std::unique_ptr<jrx::MeshBase> MakeBoxMesh(const char* name, float halfSize)
{
    struct SFace {
        float normal[3], right[3], up[3];
    };
    // For each face right x up gives the normal, which makes the corner order below
    // counter-clockwise seen from outside. A changed entry must keep this, or its face turns
    // inwards.
    static const SFace kFaces[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<SVertex> vertices;
    std::vector<uint32_t> indices;
    for (const SFace& face : kFaces) {
        const uint32_t first = uint32_t(vertices.size());
        for (const auto& corner : kCorners) {
            SVertex v{};
            float* position = &v.x;
            for (int axis = 0; axis < 3; ++axis)
                position[axis] =
                    halfSize * (face.normal[axis] + corner[0] * face.right[axis] + corner[1] * face.up[axis]);
            // Lifts the box onto z = 0: with a half size of 50, z runs from 0 to 100 instead of
            // -50 to 50.
            v.z += halfSize;
            v.u = (corner[0] + 1) / 2, v.v = (corner[1] + 1) / 2;
            v.nx = face.normal[0], v.ny = face.normal[1], v.nz = face.normal[2];
            vertices.push_back(v);
        }
        AddQuad(indices, first, first + 1, first + 2, first + 3);
    }
    return MakeMesh(name, vertices, indices);
}

std::unique_ptr<jrx::MeshBase> MakeSkyDomeMesh(const char* name, float radius, float repeats)
{
    constexpr int kSides = 24, kRings = 16;
    std::vector<SVertex> vertices;
    std::vector<uint32_t> indices;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float elevation = jrx::kPi * (float(ring) / float(kRings) - 0.5f);
        // Side 24 repeats the places of side 0 with u = `repeats`, so that the last strip does not
        // run the texture backwards. The seam matches when `repeats` is a whole number.
        for (int side = 0; side <= kSides; ++side) {
            const float around = 2.0f * jrx::kPi * float(side) / float(kSides);
            const float x = std::cos(elevation) * std::cos(around), y = std::cos(elevation) * std::sin(around),
                        z = std::sin(elevation);
            // Seen from inside: the normals point at the centre.
            vertices.push_back({radius * x, radius * y, radius * z, repeats * float(side) / float(kSides),
                                float(ring) / float(kRings), -x, -y, -z});
        }
    }
    // Counter-clockwise seen from the centre.
    for (int ring = 0; ring < kRings; ++ring) {
        for (int side = 0; side < kSides; ++side) {
            const uint32_t corner = uint32_t(ring * (kSides + 1) + side);
            AddQuad(indices, corner, corner + uint32_t(kSides) + 1, corner + uint32_t(kSides) + 2, corner + 1);
        }
    }
    return MakeMesh(name, vertices, indices);
}

const char* StalkBoneName(int bone)
{
    // `bone` must be 0 to 2, as it indexes the table directly.
    static const char* const kNames[kStalkBones] = {"Root", "Mid", "Tip"};
    return kNames[bone];
}

jrx::SMat4_4 StalkBoneMatrix(int bone, int key)
{
    // One full sine wave over 32 steps: key 8 gives 25 degrees, key 24 gives -25, and keys 0, 16
    // and 32 stand straight, so the last key joins the first in a loop.
    const float degrees = kStalkSwayDegrees * std::sin(2.0f * jrx::kPi * float(key) / float(kStalkKeys - 1));
    jrx::SMat4_4 matrix;
    matrix.SetIdentity();
    // The root never enters the loop and keeps the identity. The bends add up along the chain, so
    // at key 8 Mid leans 25 degrees and Tip 50.
    for (int joint = 1; joint <= bone; ++joint) {
        matrix.Translate(0, 0, kStalkBoneSpacing);
        matrix.RotateDeg(degrees, {1, 0, 0});
    }
    return matrix;
}

std::string StalkMeshText(const char* name)
{
    const std::string quoted = std::string("\"") + name + "\"";
    // One seam column more than sides, so that the texture wraps once.
    const int columns = kStalkSides + 1;
    std::string text = quoted + "\n" + StalkLinkText() + "FIXED_VERTEX_ATTRIBS 7 3 2 3 0 0 0 0\nWVERTS " +
                       std::to_string(columns * kStalkRings) + "\n";
    // Ring by ring, as the corner indices below expect; 11 columns and 13 rings give the 143
    // vertices announced above.
    for (int ring = 0; ring < kStalkRings; ++ring)
        for (int column = 0; column < columns; ++column)
            text += StalkVertexLine(2.0f * jrx::kPi * float(column) / float(kStalkSides), ring);
    std::vector<uint32_t> indices;
    for (int ring = 0; ring + 1 < kStalkRings; ++ring) {
        for (int column = 0; column < kStalkSides; ++column) {
            const uint32_t corner = uint32_t(ring * columns + column);
            AddQuad(indices, corner, corner + 1, corner + uint32_t(columns) + 1, corner + uint32_t(columns));
        }
    }
    text += "PRIMITIVE_GEOMETRY_GROUPS 1\n  GROUP 0 TYPE_LIST\n  COUNT " + std::to_string(indices.size()) + "\n ";
    for (const uint32_t index : indices) text += " " + std::to_string(index);
    return text + "\n  END_OF_GROUP 0\nEND_OF_MESH " + quoted + "\n";
}

}  // namespace contentgen
