// Reads arbitrary bytes as a BSPTREE block, as text when the first byte is
// even and as a binary stream otherwise. A tree that loads answers point,
// ray and segment queries at points spread over its bound box, is cloned and
// written back at both details, and the text is read once more.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

void Query(const jrx::BSPTree& tree)
{
    const jrx::SAABox3 box = tree.GetBoundBox();
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    jrx::SVec3 corners[2];
    for (int k = 0; k < 3; ++k) {
        corners[0].SetComponent(k, lo[k] - 1.0f);
        corners[1].SetComponent(k, hi[k] + 1.0f);
    }
    jrx::SVec3 hit{}, normal{};
    int material = 0;
    const std::vector<int> ignored = {0, 1, 2};
    tree.FindCell(corners[0], nullptr);
    tree.FindCell((corners[0] + corners[1]) * 0.5f, nullptr);
    tree.RayCast(corners[0], corners[1], hit, normal, material, nullptr);
    tree.RayCastFiltered(corners[1], corners[0], hit, normal, material, nullptr, ignored, true);
    tree.SegmentHitsMaterial(corners[0], corners[1], 1, nullptr, true);
    jrx::BSPTree::CountTriangles(*tree.GetRoot());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    jrx::BSPTree tree;
    int result = -1;
    if ((data[0] & 1) == 0) {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        if (text.find('\0') != std::string::npos) return 0;
        std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        if (!in) return 0;
        result = tree.Read(*in);
    } else {
        jrx::CBinLoadStream in(data + 1, size - 1);
        result = tree.Read(in);
    }
    if (result != 0) return 0;
    Query(tree);
    std::unique_ptr<jrx::Tree> copy(tree.Clone());
    for (const int detail : {1, 2}) {
        jrx::CMemSaveStream out(false);
        tree.Write(out, detail);
        const std::string text(out.GetBuffer() ? out.GetBuffer() : "", size_t(out.GetSize()));
        std::unique_ptr<jrx::CLoadStream> again(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        jrx::BSPTree reread;
        if (again && reread.Read(*again) != 0) __builtin_trap();  // whatever loads must read back
    }
    return 0;
}
