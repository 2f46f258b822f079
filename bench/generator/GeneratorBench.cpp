// The map generator: reading a large version-16 components configuration
// against tokenising the same file, and the variant walks over a large tree
// against a plain recursive walk of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "VyxLib/generator/Generator.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

// Must stay at or above two: the last tree also refers to the component after its own, and the
// names wrap round this count.
constexpr int kComponents = 2000;
constexpr int kTrees = 500;

// Components with two variants, two slots, a property and a sound; trees of
// three nodes, the last ones naming the tree before them as an option.
std::string GeneratedConfig()
{
    std::string text = "CONFIG_VERSION 16\nCOMPONENTS_CONFIG\n  COMPONENTS\n";
    for (int i = 0; i < kComponents; ++i) {
        const std::string n = std::to_string(i);
        text += "    COMPONENT\n      NAME c" + n +
                "\n      XSIZE 100\n      YSIZE 200\n      ZSIZE 300\n      LEVELS 1\n      MODELS\n";
        // Component 5 gets the models "models/c5_0.mdl" and "models/c5_1.mdl", so no two variants
        // in the file share a model name.
        for (int v = 0; v < 2; ++v)
            text +=
                "        MDL_VARIANT\n          MODEL_ROT 90\n          MODEL_MIRROR 0\n          MODEL_PARTICLE "
                "FALSE\n          MODEL \"models/c" +
                n + "_" + std::to_string(v) +
                ".mdl\"\n          LMAP_MDL \"\"\n          BSP_MDL \"models/c.txt\"\n          LIGHTS \"\"\n"
                "        END_OF_MDL_VARIANT\n";
        text +=
            "      END_OF_MODELS\n      SUBCOMPONENTS ; desc posx posy posz xsize ysize zsize startlevel levels\n"
            "        SUBCOMPONENT left 0 0 0 50 200 300 0 1\n        SUBCOMPONENT right 50 0 0 50 200 300 0 1\n"
            "      END_OF_SUBCOMPONENTS\n      PROPERTIES ; name type count data\n        PROPERTY hp CPT_INT 2 "
            "100 200\n      END_OF_PROPERTIES\n      SOUNDS\n        SOUND\n          FILE_NAME \"snd/a.wav\"\n"
            "          POS 1 2 3\n          VOLUME 1\n        END_OF_SOUND\n      END_OF_SOUNDS\n"
            "    END_OF_COMPONENT\n";
    }
    text += "  END_OF_COMPONENTS\n  TREES\n";
    for (int t = 0; t < kTrees; ++t) {
        // The remainders keep both names within the components written above, even if there were
        // more trees than components. With 500 trees nothing wraps: tree 7 uses c7 and c8.
        const std::string a = "c" + std::to_string(t % kComponents), b = "c" + std::to_string((t + 1) % kComponents);
        // Tree 0 has no tree before it and names its own component in that place; tree 3 names t2.
        // References only go backwards, so no tree can contain itself.
        text += "    TREE t" + std::to_string(t) + " 0 1 0 LOGICAL_TYPE Building\n" + "      NODE\n        NAME " + b +
                "\n        SUBCOMPONENTS\n          SUBCOMPONENT 0\n"
                "          SUBCOMPONENT 0\n        END_OF_SUBCOMPONENTS\n      END_OF_NODE\n"
                "      NODE\n        NAME " +
                a + "\n        SUBCOMPONENTS\n          SUBCOMPONENT 1 COMP " + b +
                " 90 0 0 0 0 LOGICAL_TYPE None SCALE 2\n          SUBCOMPONENT 1 " +
                (t > 0 ? "TREE t" + std::to_string(t - 1) : "COMP " + a) +
                " 0 0 0 0 0 LOGICAL_TYPE Ground\n        END_OF_SUBCOMPONENTS\n      END_OF_NODE\n    END_OF_TREE\n";
    }
    text += "  END_OF_TREES\nEND_OF_COMPONENTS_CONFIG\nCAMERA_LIMITS\nEND_OF_CAMERA_LIMITS\n";
    return text;
}

// The first call builds the file and installs the file system; later calls return the same one. It
// is never deleted, so the pointer handed to SetGlobalFileSystem stays valid until the process
// ends.
vfstest::CMemoryFileSystem& Files()
{
    static vfstest::CMemoryFileSystem* const files = [] {
        auto* made = new vfstest::CMemoryFileSystem;
        const std::string text = GeneratedConfig();
        made->files["map.txt"].assign(text.begin(), text.end());
        tvk::SetGlobalFileSystem(made);
        return made;
    }();
    return *files;
}

void BM_ReadConfig(benchmark::State& state)
{
    // Called for its side effect, and ahead of the loop so that generating the text is not timed.
    Files();
    for (auto _ : state) {
        // A new generator each time keeps one load from building on the last; its construction and
        // destruction are part of the measured time.
        Generator generator;
        benchmark::DoNotOptimize(generator.LoadComponentsConfig("map.txt", 0));
    }
}
BENCHMARK(BM_ReadConfig)->Unit(benchmark::kMillisecond);

void BM_TokeniseConfig(benchmark::State& state)
{
    Files();
    for (auto _ : state) {
        // Reading uses the stream up, so each iteration opens its own, and the opening is timed as
        // it is for the generator.
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, "map.txt"));
        int tokens = 0;
        while (stream->ReadString()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_TokeniseConfig)->Unit(benchmark::kMillisecond);

// A tree of `count` nodes, three slots of one option each, breadth first;
// every component has two variants.
struct STree {
    // All nodes point at this one component, so an STree must not be moved or copied once its
    // nodes exist.
    Component component;
    std::unique_ptr<GeneratorNode> root;
};

STree& Tree()
{
    static STree* const tree = [] {
        auto* made = new STree;
        made->component.variants.resize(2);
        made->root = std::make_unique<GeneratorNode>();
        made->root->component = &made->component;
        // The queue of the breadth-first build. It only borrows the nodes: each is owned by its
        // parent's slot, and the root by the tree.
        std::vector<GeneratorNode*> open{made->root.get()};
        int count = 1;
        // The count starts at 1 for the root, so 9,999 children are added, three to each of the
        // first 3,333 nodes; the rest stay leaves. Each pass adds at least one node, so `next`
        // cannot run past the queue.
        for (size_t next = 0; count < 10000; ++next) {
            GeneratorNode* parent = open[next];
            for (int slot = 0; slot < 3 && count < 10000; ++slot, ++count) {
                auto child = std::make_unique<GeneratorNode>();
                child->component = &made->component;
                child->parent = parent;
                // The plain pointer has to be taken before the move below empties `child`.
                open.push_back(child.get());
                parent->slots.emplace_back().push_back(std::move(child));
                // Kept in step with `slots`: one entry per slot, naming option 0, the only one
                // there is.
                parent->chosenOptions.push_back(0);
            }
        }
        return made;
    }();
    return *tree;
}

void BM_ChooseAndApply(benchmark::State& state)
{
    Generator generator;
    generator.SetMapSeed(1);
    // Fetched before the loop, so building the tree is not timed. BM_PlainWalk uses the same tree,
    // which makes the two times comparable.
    GeneratorNode* root = Tree().root.get();
    for (auto _ : state) {
        const std::string variants = generator.ChooseNode(root);
        // Each iteration applies a newly chosen string, so the position starts again at its
        // beginning.
        size_t position = 0;
        benchmark::DoNotOptimize(generator.ApplyNode(root, position, variants.size(), variants));
    }
}
BENCHMARK(BM_ChooseAndApply)->Unit(benchmark::kMicrosecond);

// Counts the node itself and, recursively, the chosen option of each slot; a slot without one adds
// nothing. A leaf gives 1. The 10,000 nodes fill nine levels and part of a tenth, so the recursion
// stays shallow.
int PlainWalk(const GeneratorNode* node)
{
    int visited = 1;
    for (size_t slot = 0; slot < node->slots.size(); ++slot)
        if (const GeneratorNode* option = node->ChosenOption(slot)) visited += PlainWalk(option);
    return visited;
}

void BM_PlainWalk(benchmark::State& state)
{
    const GeneratorNode* root = Tree().root.get();
    for (auto _ : state) benchmark::DoNotOptimize(PlainWalk(root));
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
