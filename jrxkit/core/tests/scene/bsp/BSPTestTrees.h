#pragma once
// Test-only builder of BSPTREE text: axis-aligned solid boxes in empty space.
// Each box is six planes (outward normals +x, -x, +y, -y, +z, -z); outside a
// box's plane the walk goes on with the next box, so the tree of n boxes
// repeats the later boxes below every face (keep n small). Solid leaf k (box
// k-1) carries the plane material 100 * k + face on each of its planes.
#include <algorithm>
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
    std::string Text(const std::string& extraLeaf = "") const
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
        Node(s, 0, 0, extraLeaf);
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

    void Node(std::ostringstream& s, size_t box, int face, const std::string& extraLeaf) const
    {
        if (box == boxes.size()) {
            s << "BSPNODE PLANE_NUM -1 TYPE 0 END_OF_BSPNODE\n";
            return;
        }
        if (face == 6) {
            const int type = int(box) + 1;
            s << "BSPNODE PLANE_NUM -1 PLANE_MAT 6";
            for (int f = 0; f < 6; ++f) s << " " << box * 6 + f << " " << 100 * type + f;
            s << "\n" << extraLeaf << "TYPE " << type << " END_OF_BSPNODE\n";
            return;
        }
        s << "BSPNODE PLANE_NUM " << box * 6 + face << "\nCHILD0 ";
        Node(s, box + 1, 0, extraLeaf);
        s << "CHILD1 ";
        Node(s, box, face + 1, extraLeaf);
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
