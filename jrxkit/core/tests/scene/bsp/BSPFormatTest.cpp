/*
 * Reads BSP trees from text, writes them out again and compares the results as strings, so equal
 * text stands for equal trees. Tests that need the full set of records start from kDetailTwoTree:
 * ReadTree parses it and WriteText or Save puts it out at detail 1 or 2. Short and damaged texts
 * built with WithRoot check the return code, 0 or -1, and that a failed read leaves an empty tree.
 * The remaining tests cover the highest leaf type, the clip flags, copying a tree, and linking
 * surfaces to scene nodes through their saved ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using bsptest::ReadTree;
using jrx::BSPNode;
using jrx::BSPTree;

// A leaf with every record the format knows, below one splitting plane.
const char* const kDetailTwoTree =
    "BSPTREE\n"
    "BOUNDBOX 0 0 0 1 1 1\n"
    "PLANES 2\nPLANE 1 0 0 -0.5\nPLANE 0 0 1 -1\nEND_OF_PLANES\n"
    "POINTS 3\n0 0 1\n1 0 1\n0 1 1\nEND_OF_POINTS\n"
    "EDGES 3\n0 1\n1 2\n2 0\nEND_OF_EDGES\n"
    "BSPNODE PLANE_NUM 0 CLIP_TYPE 1 CENTER 0.5 0.5 0.5 HALF_DIAG 0.5 0.5 0.5\n"
    " CHILD0 BSPNODE PLANE_NUM -1 TYPE 0 CLIP_TYPE 0 END_OF_BSPNODE\n"
    " CHILD1 BSPNODE PLANE_NUM -1 PLANE_MAT 2 0 7 1 9\n"
    "  PLANE_MAT_POINTS PLANE_NUM -2147483647 MAT_ID 12 POINTS 3 0 0 1 1 0 1 0 1 1 END_OF_PLANE_MAT_POINTS\n"
    "  TYPE 3\n"
    "  SURFACES 2\n"
    "   SURFACE OPTIMIZED_MESHES_ID 0 STREAM_ID 5 INDEX 6 NUM_INDICES 9 END_OF_SURFACE\n"
    "   SURFACE OPTIMIZED_MESHES_ID -1 END_OF_SURFACE\n"
    "  END_OF_SURFACES\n"
    "  CLIP_TYPE 2 CENTER 0 0 0 HALF_DIAG 3 4 0\n"
    "  POLYHEDR 1 POLY PLANE_AND_REAL -2147483647 EDGES 3 0 1 2 END_OF_EDGES END_OF_POLY END_OF_POLYHEDR\n"
    " END_OF_BSPNODE\n"
    "END_OF_BSPNODE\n"
    "END_OF_BSPTREE\n";

// Returns the tree's text form at the given detail. A failed write is reported with EXPECT because
// ASSERT returns from the function and so needs a void return type.
std::string WriteText(const BSPTree& tree, int detail)
{
    jrx::CMemSaveStream out(false);
    EXPECT_EQ(tree.Write(out, detail), 0);
    // The length comes from the stream, so the copy does not rely on a closing zero byte in the
    // buffer.
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

// Gives a test a file named after itself, so two tests do not write over each other's file. The
// destructor removes it even when an ASSERT ended the test early. fs can still be used there,
// since members are destroyed after the destructor's body.
class BSPFileTest : public testing::Test {
protected:
    ~BSPFileTest() override { fs.Remove(name.c_str()); }
    tvk::CVirtualFileSystem fs;
    std::string name = std::string("bsp_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".bspt";
};

TEST(BSPFormat, TextRoundTripsAtBothDetails)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, kDetailTwoTree), 0);
    EXPECT_EQ(tree.GetMaxType(), 3);
    EXPECT_EQ(tree.GetPoints().size(), 3u);
    const BSPNode& leaf = *tree.GetRoot()->child1;
    // Derived from HALF_DIAG 3 4 0: sqrt(9 + 16 + 0) = 5.
    EXPECT_FLOAT_EQ(leaf.radius, 5.0f);
    ASSERT_EQ(leaf.polyhedron.size(), 1u);
    // The text's -2147483647 has the bit pattern 0x80000001: plane index 1 with the top bit set as
    // a flag.
    EXPECT_EQ(uint32_t(leaf.polyhedron[0].planeRef), 0x80000001u);
    ASSERT_EQ(leaf.surfaces.size(), 2u);
    EXPECT_EQ(leaf.surfaces[0].ownerId, 5);

    for (const int detail : {1, 2}) {
        SCOPED_TRACE(detail);
        const std::string first = WriteText(tree, detail);
        BSPTree again;
        ASSERT_EQ(ReadTree(again, first), 0) << first;
        // The second write must repeat the first exactly, so the reader may not lose or alter
        // anything the writer puts out at this detail.
        EXPECT_EQ(WriteText(again, detail), first);
        const bool hasPolyhedra = first.find("POLYHEDR") != std::string::npos;
        EXPECT_EQ(hasPolyhedra, detail == 2);
        // Detail 1 leaves out the point list as well as the polyhedra. The search text includes
        // the line end, which the writer puts out as CR LF.
        EXPECT_EQ(first.find("POINTS 3\r\n0 0 1") != std::string::npos, detail == 2) << first;
    }
    // Inner nodes never write a polyhedron; a CLIP_TYPE 0 node has no box.
    const std::string text = WriteText(tree, 2);
    // First and last match coincide only when there is a single one; the loop above has shown that
    // detail 2 writes the word. The 1 keeps END_OF_POLYHEDR from matching.
    EXPECT_EQ(text.find("POLYHEDR 1"), text.rfind("POLYHEDR 1"));
    const size_t clipNone = text.find("CLIP_TYPE 0");
    ASSERT_NE(clipNone, std::string::npos);
    // The leaf without a box is CHILD0, so the next CENTER has to come after that leaf's end. With
    // no later CENTER, find returns npos, the largest size_t, and the check holds too.
    EXPECT_LT(text.find("END_OF_BSPNODE", clipNone), text.find("CENTER", clipNone)) << text;
}

TEST_F(BSPFileTest, BinaryAndTextFilesReadBackTheSameTree)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, kDetailTwoTree), 0);
    for (const bool binary : {false, true})
        for (const int detail : {1, 2}) {
            SCOPED_TRACE(testing::Message() << binary << " " << detail);
            // All four passes use one name, so a save has to replace the file of the pass before.
            ASSERT_EQ(tree.Save(name.c_str(), binary, detail, &fs), 0);
            BSPTree loaded;
            ASSERT_EQ(loaded.Load(name.c_str(), &fs), 0);
            // Both sides are written at the file's own detail, since a detail 1 file has no
            // polyhedra to give back.
            EXPECT_EQ(WriteText(loaded, detail), WriteText(tree, detail));
        }
    EXPECT_EQ(BSPTree().Load("bsp_missing.bspt", &fs), -1);
    EXPECT_EQ(BSPTree().Save(name.c_str(), false, 1, &fs), -1);  // no root
}

// One text for ReadTree and the code it must return; name only labels a failure.
struct SFormatCase {
    const char* name;
    std::string text;
    int result;
};

// Builds a tree whose root is a single leaf: head goes before the node, where the plane, point and
// edge lists belong, and leaf becomes the node's body. Texts that break off early or have an inner
// node as root are spelled out in the table instead.
std::string WithRoot(const std::string& head, const std::string& leaf = "TYPE 1")
{
    return "BSPTREE " + head + " BSPNODE PLANE_NUM -1 " + leaf + " END_OF_BSPNODE END_OF_BSPTREE";
}

TEST(BSPFormat, EdgeCasesAndDamagedTrees)
{
    // An inner node left open on plane 0; the case adds the children and the closing words.
    const std::string planeNode = "PLANES 1 PLANE 1 0 0 0 END_OF_PLANES BSPNODE PLANE_NUM 0 ";
    // Indices are checked against the lists of the same text. PLANE_MAT 1 0 4 fails because it
    // names plane 0 in a tree without planes, and PLANE_NUM 1 fails with one plane because only
    // index 0 exists. For a face, -1 means no plane and is accepted. Counts must match the entries
    // that follow, both too few and too many being errors, and a count such as 2000000000 must end
    // in -1 when the text runs out.
    const SFormatCase cases[] = {
        {"plain leaf", WithRoot(""), 0},
        {"first keyword", "BSPNODE PLANE_NUM -1 END_OF_BSPNODE END_OF_BSPTREE", -1},
        {"empty points", WithRoot("POINTS 0 END_OF_POINTS"), 0},
        {"short points", WithRoot("POINTS 2 1 2 3 END_OF_POINTS"), -1},
        {"points cut off", "BSPTREE POINTS 2 1 2 3 4", -1},
        {"ignored extras",
         WithRoot("",
                  "ID 4 TYPE 1 SURFACES 1 SURFACE REND_MODE_TYPE 3 HIDDEN TRUE "
                  "END_OF_SURFACE END_OF_SURFACES"),
         0},
        {"unknown keyword", WithRoot("", "TYPE 1 COLOR 3"), -1},
        {"no root", "BSPTREE BOUNDBOX 0 0 0 1 1 1 END_OF_BSPTREE", -1},
        {"negative plane count", WithRoot("PLANES -1 END_OF_PLANES"), -1},
        {"extra plane line", WithRoot("PLANES 1 PLANE 1 0 0 0 PLANE 0 1 0 0 END_OF_PLANES"), -1},
        {"missing plane line", WithRoot("PLANES 2 PLANE 1 0 0 0 END_OF_PLANES"), -1},
        {"node plane out of range",
         "BSPTREE BSPNODE PLANE_NUM 0 CHILD0 BSPNODE END_OF_BSPNODE "
         "CHILD1 BSPNODE END_OF_BSPNODE END_OF_BSPNODE END_OF_BSPTREE",
         -1},
        {"inner node missing child",
         "BSPTREE " + planeNode +
             "CHILD0 BSPNODE END_OF_BSPNODE "
             "END_OF_BSPNODE END_OF_BSPTREE",
         -1},
        {"leaf with child", WithRoot("", "TYPE 1 CHILD0 BSPNODE END_OF_BSPNODE"), -1},
        {"negative leaf type", WithRoot("", "TYPE -2"), -1},
        {"plane material plane", WithRoot("", "PLANE_MAT 1 0 4 TYPE 1"), -1},
        {"material polygon plane",
         WithRoot("PLANES 1 PLANE 1 0 0 0 END_OF_PLANES",
                  "PLANE_MAT_POINTS PLANE_NUM 1 MAT_ID 2 POINTS 0 END_OF_PLANE_MAT_POINTS"),
         -1},
        {"face plane", WithRoot("", "POLYHEDR 1 POLY PLANE_AND_REAL 3 END_OF_POLY END_OF_POLYHEDR"), -1},
        {"face without plane", WithRoot("", "POLYHEDR 1 POLY PLANE_AND_REAL -1 END_OF_POLY END_OF_POLYHEDR"), 0},
        {"edge reference", WithRoot("", "POLYHEDR 1 POLY EDGES 1 0 END_OF_EDGES END_OF_POLY END_OF_POLYHEDR"), -1},
        {"edge point", WithRoot("POINTS 1 0 0 0 END_OF_POINTS EDGES 1 0 1 END_OF_EDGES"), -1},
        {"surface list cut off", "BSPTREE BSPNODE SURFACES 2000000000 SURFACE END_OF_SURFACE", -1},
        {"huge polygon count", WithRoot("", "PLANE_MAT_POINTS POINTS 2000000000 1 2 3"), -1},
        {"end inside plane list", "BSPTREE PLANES 1000000000 PLANE 1 0", -1},
    };
    for (const SFormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        BSPTree tree;
        // The tree is filled first, so that contents left over from an earlier read would show up
        // in the checks below.
        ASSERT_EQ(ReadTree(tree, kDetailTwoTree), 0);
        EXPECT_EQ(ReadTree(tree, c.text), c.result);
        if (c.result != 0) {
            // This holds even for a text refused at its first keyword: the old tree is gone, not
            // kept.
            EXPECT_EQ(tree.GetRoot(), nullptr);
            EXPECT_TRUE(tree.GetPlanes().empty());
            EXPECT_TRUE(tree.GetPoints().empty());
            EXPECT_TRUE(tree.GetEdges().empty());
        }
    }
}

TEST(BSPFormat, MaxTypeAndClipTypes)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, bsptest::CBoxTreeText({{{0, 0, 0}, {1, 1, 1}}, {{4, 0, 0}, {5, 1, 1}}}).Text()), 0);
    EXPECT_EQ(tree.GetMaxType(), 2);
    // The second read has to start the maximum again; the 2 of the tree before must not survive.
    ASSERT_EQ(ReadTree(tree, WithRoot("", "TYPE 0")), 0);
    EXPECT_EQ(tree.GetMaxType(), 0);

    // CLIP_TYPE 1 adds flag 0x8, 2 adds 0x10, 0 clears both, and an unknown value such as 7
    // changes nothing.
    const struct {
        const char* clip;
        int before;
        int after;
    } clips[] = {
        {"CLIP_TYPE 0", 0x18, 0}, {"CLIP_TYPE 1", 0x10, 0x18}, {"CLIP_TYPE 2", 0x8, 0x18},
        {"CLIP_TYPE 1", 0, 0x8},  {"CLIP_TYPE 7", 0x10, 0x10},
    };
    for (const auto& c : clips) {
        // The starting flags are set up by earlier CLIP_TYPE words in the same leaf. For before =
        // 0x10 the text is CLIP_TYPE 0 CLIP_TYPE 2 CLIP_TYPE 1, which gives 0, then 0x10, then
        // 0x18.
        const std::string text = std::string("CLIP_TYPE ") + (c.before & 0x8 ? "1" : "0") + " " +
                                 (c.before & 0x10 ? "CLIP_TYPE 2 " : "") + c.clip + " TYPE 0";
        ASSERT_EQ(ReadTree(tree, WithRoot("", text)), 0);
        EXPECT_EQ(tree.GetRoot()->flags, c.after) << text;
    }
}

TEST(BSPFormat, CloneSharesNothingAndDropsSurfaces)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, kDetailTwoTree), 0);
    tree.SetDebugDraw(3, 2, true, true);
    // Clone returns a pointer to a base type, hence the cast; the caller owns the copy.
    std::unique_ptr<BSPTree> copy(static_cast<BSPTree*>(tree.Clone()));
    EXPECT_NE(copy->GetRoot(), tree.GetRoot());
    EXPECT_NE(copy->GetRoot()->child1.get(), tree.GetRoot()->child1.get());
    EXPECT_TRUE(copy->GetRoot()->child1->surfaces.empty());
    EXPECT_EQ(copy->GetDebugDrawMode(), 3);
    EXPECT_TRUE(copy->GetDebugDrawOnlyDepth());
    // Editing the source leaves the copy as it was.
    tree.GetPlanes()[0].d = 42.0f;
    // PLANE_MAT 2 0 7 1 9 holds two pairs of plane and material, so entry 0 is plane 0 with
    // material 7.
    tree.GetRoot()->child1->planeMaterials[0].material = 99;
    EXPECT_EQ(copy->GetPlanes()[0].d, -0.5f);
    EXPECT_EQ(copy->GetRoot()->child1->planeMaterials[0].material, 7);
    tree.SetRoot(nullptr);
    // With the source's root taken away, the copy must still write from its own nodes. The blank
    // after SURFACE keeps a SURFACES header from matching.
    EXPECT_EQ(WriteText(*copy, 2).find("SURFACE "), std::string::npos);

    CMemoryStats stats;
    copy->ReportMemory(stats);  // walks the copy without touching the source
}

// A scene node whose saved id the test chooses.
class CIdNode : public jrx::SceneNode {
public:
    explicit CIdNode(int id) { streamId = id; }
    void SetId(int id) { streamId = id; }
};

TEST(BSPFormat, ResolveSurfaceNodesAndWriteTheirIds)
{
    BSPTree tree;
    ASSERT_EQ(ReadTree(tree, kDetailTwoTree), 0);
    CIdNode root(1);
    auto* owner = new CIdNode(5);
    root.AddChild(owner, nullptr, false);
    // Looks for the saved ids among the nodes under the given root; STREAM_ID 5 finds owner.
    tree.ResolveSurfaceNodes(&root);
    const auto& surfaces = tree.GetRoot()->child1->surfaces;
    EXPECT_EQ(surfaces[0].ownerNode, owner);
    EXPECT_EQ(surfaces[1].ownerNode, nullptr);  // id 0: no owner

    // The writer names the owner by the id it carries now.
    owner->SetId(17);
    EXPECT_NE(WriteText(tree, 1).find("STREAM_ID 17"), std::string::npos);

    CIdNode other(2);
    tree.ResolveSurfaceNodes(&other);  // id 5 is not under this root
    // A lookup that finds nothing must clear the pointer set by the first call, or the surface
    // would go on pointing into the other scene.
    EXPECT_EQ(tree.GetRoot()->child1->surfaces[0].ownerNode, nullptr);
}

}  // namespace
