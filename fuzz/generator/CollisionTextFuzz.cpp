// Reads arbitrary bytes as a collision text file of a map model, as the map
// generator's collision build reads it: a BSP tree in text form followed by
// its "MATS" material block; a tree that reads is then moved, merged into a
// copy of itself and given its polyhedra, as the build does with it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/generator/Generator.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/LoadStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text reader reads to a terminator, as a file's text is handed to it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    if (!stream) return 0;
    jrx::SceneNode owner;
    std::vector<jrx::STreeConvEntry> table;
    std::unique_ptr<jrx::BSPTree> tree = Generator::ReadCollisionStream(*stream, &owner, table);
    if (!tree) return 0;
    const jrx::SMat4_4 moved(100.0f, -50.0f, 25.0f);
    jrx::BSPTree copy(*tree);
    tree->Transform(&moved);
    tree->Merge(copy, &moved);
    tree->BuildPolyhedra();
    return 0;
}
