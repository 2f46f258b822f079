/*
 * Draws meshes through real OpenGL into a hidden window and judges them by the pixels read back.
 * The fixture sets up the context, the buffer object mode and a flat view. Each test then reads a
 * mesh, binds it to a skeleton, updates its link to a time and only then draws, because the draw
 * shows the pose of the last update. Upload counts tell when skinning ran, and pixel comparisons
 * tell whether the result is right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/tests/models/MeshTestSupport.h"
#include "jrxkit/core/tests/models/SkinFixture.h"
#include "platform/window/HiddenGLContext.h"

namespace jrx {
namespace {

constexpr int kMeshAnimDrawSize = 64;

// Skinned meshes drawn untextured (black) through vertex buffer objects
// into a white 64 x 64 window, looking along -z.
class MeshAnimDrawTest : public ::testing::Test {
protected:
    // The order matters: the extensions are read from the context's window, the array mode is
    // chosen from the extensions, and the GL state calls need a current context. A failed ASSERT
    // here ends the set-up, and the test body is then not run.
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        arrays.SetMode(extensions, false);
        ASSERT_EQ(arrays.GetMode(), 1);
        glViewport(0, 0, kMeshAnimDrawSize, kMeshAnimDrawSize);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Without depth test and culling, neither the winding nor the z of a posed triangle can
        // hide it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        View(-2.0f, 2.0f, -2.0f, 2.0f);
        ASSERT_EQ(rig.LoadFromText(tvk::CString(skintest::RigText().c_str())), 0);
    }
    // GL keeps an error flag until it is read, so one check at the end catches an error raised
    // anywhere in the test.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    // Leaves GL_MODELVIEW as the current matrix mode, so matrix calls made while drawing do not
    // land on the projection.
    static void View(float left, float right, float bottom, float top)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(left, right, bottom, top, -100, 100);
        glMatrixMode(GL_MODELVIEW);
    }
    // Clears, draws and returns the window as RGBA bytes, bottom row first: 64 * 64 * 4 = 16384 of
    // them. A row is 256 bytes, a multiple of GL's default pack alignment of 4, so there is no
    // padding between rows.
    std::vector<uint8_t> DrawAndRead(MeshBase& mesh)
    {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        AttributeBindingList none;
        mesh.Draw(0, false, 0, noUnits, none, 0);
        std::vector<uint8_t> pixels(size_t(kMeshAnimDrawSize) * kMeshAnimDrawSize * 4);
        glReadPixels(0, 0, kMeshAnimDrawSize, kMeshAnimDrawSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // Looks at the red byte alone, which is enough for black on white. Pixel (10, 2) starts at
    // byte (2 * 64 + 10) * 4 = 552. Both coordinates must lie in 0..63.
    static bool Dark(const std::vector<uint8_t>& pixels, int x, int y)
    {
        return pixels[(size_t(y) * kMeshAnimDrawSize + x) * 4] < 128;
    }
    // Ask only after a draw: a mesh without a vertex block has the id -1, and the buffer found is
    // used without a null check.
    int Uploads(const MeshBase& mesh) const { return arrays.GetBufferOf(mesh.GetVertexMemId())->uploadCount; }

    // Members are destroyed in reverse order, so the context outlives the vertex arrays, and those
    // outlive the services that hold their address.
    plat::HiddenGLContext gl{kMeshAnimDrawSize, kMeshAnimDrawSize};
    CGLExtensions extensions;
    CVertexArrayManager arrays;
    meshtest::CMeshServicesScope services{&arrays};
    Skeleton rig;
    const int32_t noUnits[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

TEST_F(MeshAnimDrawTest, DrawsSkinOnlyAfterAnUpdateAndKeepEveryGroup)
{
    MeshAnim mesh;
    ASSERT_EQ(meshtest::ReadBytes(mesh, skintest::SkinMeshText(), false), 0);
    ASSERT_EQ(mesh.BindSkeleton(rig), 0);
    mesh.UpdateLink(1.0f);
    DrawAndRead(mesh);
    EXPECT_EQ(arrays.GetBufferOf(mesh.GetVertexMemId())->usage, 0) << "skinned vertices are streamed";
    const int first = Uploads(mesh);
    DrawAndRead(mesh);
    EXPECT_EQ(Uploads(mesh), first) << "a second draw without an update skins nothing";
    // Each update must cost exactly one further upload, even when time runs backwards from 1.0 to
    // 0.75.
    for (float time : {0.5f, 1.0f, 0.75f}) {
        mesh.UpdateLink(time);
        DrawAndRead(mesh);
    }
    EXPECT_EQ(Uploads(mesh), first + 3);

    // What shows is the posed mesh with both of its groups, as a plain mesh
    // of the same vertices and indices draws it.
    std::vector<float> posed(mesh.GetVertices(), mesh.GetVertices() + 8 * mesh.GetVertexSize());
    // Three position, two texture and three normal floats make the eight floats per vertex that
    // were copied from the posed mesh.
    auto plain = meshtest::MakeMesh({3, 2, 3, 0, 0, 0, 0}, posed);
    for (int g = 0; g < mesh.GetGroupCount(); ++g) {
        std::vector<uint32_t> indices;
        for (int i = 0; i < mesh.GetGroup(g).indexCount; ++i) indices.push_back(mesh.GetGroup(g).Index(i));
        meshtest::AddGroup(*plain, mesh.GetGroup(g).type, indices);
    }
    // Frames the posed box with a margin of 1 on each side. Both meshes are drawn under this same
    // view, so their images can be compared byte by byte.
    View(plain->GetBoxMin().x - 1, plain->GetBoxMax().x + 1, plain->GetBoxMin().y - 1, plain->GetBoxMax().y + 1);
    const std::vector<uint8_t> expected = DrawAndRead(*plain);
    // Guards against two blank images passing as equal. It counts bytes, not pixels: a black pixel
    // gives at least three.
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](uint8_t c) { return c < 128; }), 100);
    EXPECT_EQ(DrawAndRead(mesh), expected);
}

TEST_F(MeshAnimDrawTest, ARigidLinkDrawsUnderItsBoneMatrix)
{
    Skeleton hand;
    ASSERT_EQ(hand.LoadFromText("SKELETON \"S\" BONE \"Hand\" PIVOT 1 0 0 1  0 1 0 0.5  0 0 1 0  0 0 0 1 "
                                "END_OF_BONE \"Hand\" END_OF_SKELETON"),
              0);
    MeshAnim mesh;
    ASSERT_EQ(meshtest::ReadBytes(mesh,
                                  "\"q\" LINKINFO LINK_TYPE NORMAL PARENT \"Hand\" PIVOT 1 0 0 0  0 1 0 0  0 0 1 0  "
                                  "0 0 0 1 END_OF_PARENT END_OF_LINKINFO FIXED_VERTEX_ATTRIBS 7 3 0 0 0 0 0 0 "
                                  "VERTS 4 -0.5 -0.5 0  0.5 -0.5 0  0.5 0.5 0  -0.5 0.5 0 "
                                  "PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_QUADS COUNT 4 0 1 2 3 END_OF_GROUP 0 "
                                  "END_OF_MESH \"q\"",
                                  false),
              0);
    ASSERT_EQ(mesh.BindSkeleton(hand), 0);
    mesh.UpdateLink(0.0f);
    const SMat4_4& bone = *mesh.GetLink()->GetBoneMatrix(0);
    const SVec3 centre = bone.TransformPoint({0.0f, 0.0f, 0.0f});
    ASSERT_GT(centre.x, 0.5f) << "the bone moves the quad off the origin";
    const std::vector<uint8_t> pixels = DrawAndRead(mesh);
    // Maps -2..2 to 0..64. For a centre at (1, 0.5) this gives pixel (48, 40). The unit quad then
    // covers columns 40 to 55, so the probe 0.8 to the left, at column 35, must stay white. A quad
    // left at the origin would cover columns 24 to 39 and fail both checks.
    const auto pixel = [](float v) { return int((v + 2.0f) / 4.0f * kMeshAnimDrawSize); };
    EXPECT_TRUE(Dark(pixels, pixel(centre.x), pixel(centre.y)));
    EXPECT_FALSE(Dark(pixels, pixel(centre.x - 0.8f), pixel(centre.y)));
    EXPECT_EQ(mesh.GetPosition(0).x, -0.5f) << "a rigid mesh's vertices are not moved";
    GLint depth = 0;
    // The depth of an unpushed stack is 1, so a push without its pop would read 2.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1) << "the bone matrix is popped again";
}

}  // namespace
}  // namespace jrx
