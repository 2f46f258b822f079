#pragma once
// Test-only builder of BSPTREE text: axis-aligned solid boxes in empty space.
// Each box is six planes (outward normals +x, -x, +y, -y, +z, -z); outside a
// box's plane the walk goes on with the next box, so the tree of n boxes
// repeats the later boxes below every face (keep n small). Solid leaf k (box
// k-1) carries the plane material 100 * k + face on each of its planes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace bsptest {

struct SBox {
    float lo[3];
    float hi[3];
};

class CBoxTreeText {
public:
    explicit CBoxTreeText(std::vector<SBox> boxes) : boxes(std::move(boxes)) {}

    // `extraLeaf` is inserted into every solid leaf (e.g. a material polygon).
    // With `polyhedra` each solid leaf carries its whole box as polyhedron:
    // 8 points per box, 4 edges of their own per face, faces on the box's
    // planes (flip bit set, real) with counter-clockwise loops.
    std::string Text(const std::string& extraLeaf = "", bool polyhedra = false) const
    {
        std::ostringstream s;
        s << "BSPTREE\nBOUNDBOX";
        SBoxBounds(s);
        s << "\nPLANES " << boxes.size() * 6 << "\n";
        for (const SBox& b : boxes)
            for (int axis = 0; axis < 3; ++axis) {
                s << "PLANE " << Unit(axis, 1.0f) << " " << -b.hi[axis] << "\n";
                s << "PLANE " << Unit(axis, -1.0f) << " " << b.lo[axis] << "\n";
            }
        s << "END_OF_PLANES\n";
        if (polyhedra) PointsAndEdges(s);
        Node(s, 0, 0, extraLeaf, polyhedra);
        s << "END_OF_BSPTREE\n";
        return s.str();
    }

private:
    static std::string Unit(int axis, float sign)
    {
        float n[3] = {0.0f, 0.0f, 0.0f};
        n[axis] = sign;
        std::ostringstream s;
        s << n[0] << " " << n[1] << " " << n[2];
        return s.str();
    }

    void SBoxBounds(std::ostringstream& s) const
    {
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (const SBox& b : boxes)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], b.lo[k]);
                hi[k] = std::max(hi[k], b.hi[k]);
            }
        for (float v : lo) s << " " << v;
        for (float v : hi) s << " " << v;
    }

    // The corner loop of face f (axis f / 2, outward + for even f) in the
    // two other axes (u, v) = (axis + 1, axis + 2), counter-clockwise around
    // the outward normal; corner bits are 1 << axis for the high side.
    static void FaceLoop(int f, int loop[4])
    {
        const int axis = f / 2;
        const int u = 1 << ((axis + 1) % 3);
        const int v = 1 << ((axis + 2) % 3);
        const int base = (f % 2 == 0) ? 1 << axis : 0;
        const int ccw[4] = {0, u, u + v, v};
        const int cw[4] = {0, v, u + v, u};
        for (int i = 0; i < 4; ++i) loop[i] = base + (f % 2 == 0 ? ccw[i] : cw[i]);
    }

    void PointsAndEdges(std::ostringstream& s) const
    {
        s << "POINTS " << boxes.size() * 8 << "\n";
        for (const SBox& b : boxes)
            for (int corner = 0; corner < 8; ++corner)
                for (int k = 0; k < 3; ++k) s << ((corner >> k) & 1 ? b.hi[k] : b.lo[k]) << (k == 2 ? "\n" : " ");
        s << "END_OF_POINTS\nEDGES " << boxes.size() * 24 << "\n";
        for (size_t box = 0; box < boxes.size(); ++box)
            for (int f = 0; f < 6; ++f) {
                int loop[4];
                FaceLoop(f, loop);
                for (int i = 0; i < 4; ++i) s << box * 8 + loop[i] << " " << box * 8 + loop[(i + 1) % 4] << "\n";
            }
        s << "END_OF_EDGES\n";
    }

    static void Polyhedron(std::ostringstream& s, size_t box)
    {
        s << "POLYHEDR 6\n";
        for (int f = 0; f < 6; ++f) {
            const int planeRef = int(uint32_t(box * 6 + f) | 0x80000000u);
            s << "POLY PLANE_AND_REAL " << planeRef << " EDGES 4";
            for (int i = 0; i < 4; ++i) s << " " << box * 24 + f * 4 + i;
            s << " END_OF_EDGES END_OF_POLY\n";
        }
        s << "END_OF_POLYHEDR\n";
    }

    void Node(std::ostringstream& s, size_t box, int face, const std::string& extraLeaf, bool polyhedra) const
    {
        if (box == boxes.size()) {
            s << "BSPNODE PLANE_NUM -1 TYPE 0 END_OF_BSPNODE\n";
            return;
        }
        if (face == 6) {
            const int type = int(box) + 1;
            s << "BSPNODE PLANE_NUM -1 PLANE_MAT 6";
            for (int f = 0; f < 6; ++f) s << " " << box * 6 + f << " " << 100 * type + f;
            s << "\n" << extraLeaf << "TYPE " << type << "\n";
            if (polyhedra) Polyhedron(s, box);
            s << "END_OF_BSPNODE\n";
            return;
        }
        s << "BSPNODE PLANE_NUM " << box * 6 + face << "\nCHILD0 ";
        Node(s, box + 1, 0, extraLeaf, polyhedra);
        s << "CHILD1 ";
        Node(s, box, face + 1, extraLeaf, polyhedra);
        s << "END_OF_BSPNODE\n";
    }

    std::vector<SBox> boxes;
};

// Reads `text` into `tree`; the Read result.
inline int ReadTree(jrx::BSPTree& tree, const std::string& text)
{
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    return in ? tree.Read(*in) : -2;
}

}  // namespace bsptest
