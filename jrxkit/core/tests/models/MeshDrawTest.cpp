/*
 * Draws small meshes in a hidden OpenGL context and judges the result from the pixels read back
 * and from the GL state left behind. The fixture opens the context, loads the extensions, selects
 * buffer objects and sets a view in which one unit is 16 pixels. Each test then builds a mesh from
 * a float list and index groups, draws it, and checks colours, memory ids or bindings. The first
 * test compares the drawing with a coverage count computed on the CPU from the same triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/tests/models/MeshTestSupport.h"
#include "platform/window/HiddenGLContext.h"

using jrx::MeshBase;
using jrx::SVec3;
using meshtest::AddGroup;
using meshtest::MakeMesh;

namespace {

constexpr int kMeshDrawSize = 64;
constexpr float kHalfView = 2.0f;  // the view shows -2 .. 2 on x and y

// Meshes drawn through vertex buffer objects into the 64 x 64 window, with
// an orthographic view along -z and white clearing.
class MeshDrawTest : public ::testing::Test {
protected:
    // The order matters: GL calls need the live context, the extension lookup needs its window,
    // and SetMode needs the extensions. A failed ASSERT here ends the set-up, and gtest then skips
    // the test body.
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        for (const char* name :
             {"GL_ARB_multitexture", "GL_ARB_vertex_program", "GL_ARB_shader_objects", "GL_ARB_vertex_shader"})
            ASSERT_TRUE(extensions.IsSupported(name)) << name;
        arrays.SetMode(extensions, false);
        ASSERT_EQ(arrays.GetMode(), 1);
        glViewport(0, 0, kMeshDrawSize, kMeshDrawSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The depth range of -10 to 10 keeps the tilted cube, whose corners lie within 1.4 of the
        // origin, clear of the clipping planes.
        glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // With depth test and culling off each face reaches the window whatever its winding, so
        // the drawn area is the union of all triangles, which is what CoveredPixels counts.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        Clear();
    }
    // GL keeps an error until it is read, so one invalid call anywhere in a test shows up here.
    // The context is still alive, since the members are destroyed after TearDown.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    static void Clear()
    {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Rows come bottom first, as GL delivers them, so y grows upwards as in the view. A row is 256
    // bytes, which fits the default pack alignment without padding.
    static std::vector<uint8_t> Pixels()
    {
        std::vector<uint8_t> pixels(size_t(kMeshDrawSize) * kMeshDrawSize * 4);
        glReadPixels(0, 0, kMeshDrawSize, kMeshDrawSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // Returns a pointer into the given vector, valid only as long as that vector lives. Pixel (16,
    // 32) starts at byte (32 * 64 + 16) * 4 = 8256.
    static const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y)
    {
        return &pixels[(size_t(y) * kMeshDrawSize + size_t(x)) * 4];
    }
    int Parameter(const char* name) const { return services.Parameter(name); }

    // Members are destroyed in reverse order of declaration: the services that point to the array
    // manager go first, then the manager, and the context last.
    plat::HiddenGLContext gl{kMeshDrawSize, kMeshDrawSize};
    jrx::CGLExtensions extensions;
    jrx::CVertexArrayManager arrays;
    meshtest::CMeshServicesScope services{&arrays};
    // One entry per texture unit, holding the texture set that feeds it; -1 means none.
    const int32_t noUnits[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// A unit cube turned about two axes, positions only: three faces as quads,
// three as a triangle list.
std::unique_ptr<MeshBase> TurnedCube()
{
    std::vector<float> vertices;
    const float a = 0.5f, b = 0.7f;  // radians about x, then z
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs of x, y and z: i = 5 gives (0.8, -0.8, 0.8).
        const float x = (i & 1) ? 0.8f : -0.8f, y = (i & 2) ? 0.8f : -0.8f, z = (i & 4) ? 0.8f : -0.8f;
        const float y1 = y * std::cos(a) - z * std::sin(a), z1 = y * std::sin(a) + z * std::cos(a);
        vertices.insert(vertices.end(), {x * std::cos(b) - y1 * std::sin(b), x * std::sin(b) + y1 * std::cos(b), z1});
    }
    auto mesh = MakeMesh({3, 0, 0, 0, 0, 0, 0}, vertices);
    // Bit numbering puts corners 2 and 3 in zigzag order, so a face is listed as 0, 1, 3, 2; the
    // order 0, 1, 2, 3 would give a quad that crosses itself.
    AddGroup(*mesh, jrx::gtQuads, {0, 1, 3, 2, 4, 5, 7, 6, 0, 1, 5, 4});
    AddGroup(*mesh, jrx::gtList, {2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5});
    return mesh;
}

// Pixel centres inside any triangle of the mesh, projected as the view does.
int CoveredPixels(const MeshBase& mesh)
{
    jrx::TriangleList triangles;
    mesh.BuildTriangleList(triangles);
    int covered = 0;
    for (int y = 0; y < kMeshDrawSize; ++y)
        for (int x = 0; x < kMeshDrawSize; ++x) {
            // Samples at the pixel centre, as GL rasterizes: column 0 gives 0.5 / 64 * 4 - 2 =
            // -1.96875.
            const float px = (x + 0.5f) / kMeshDrawSize * 2 * kHalfView - kHalfView;
            const float py = (y + 0.5f) / kMeshDrawSize * 2 * kHalfView - kHalfView;
            for (const jrx::STriangle& t : triangles) {
                float side[3];
                for (int k = 0; k < 3; ++k) {
                    const SVec3 p = mesh.GetPosition(int(t.v[k])), q = mesh.GetPosition(int(t.v[(k + 1) % 3]));
                    // The cross product of the edge p to q with the vector from p to the pixel;
                    // its sign tells the side of the edge. z plays no part, because the view looks
                    // straight along it.
                    side[k] = (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x);
                }
                // Both sign patterns count, since faces turned away from the viewer have the
                // opposite winding. A centre exactly on an edge is inside.
                if ((side[0] >= 0 && side[1] >= 0 && side[2] >= 0) || (side[0] <= 0 && side[1] <= 0 && side[2] <= 0)) {
                    ++covered;
                    // Front and back faces overlap in the projection; stopping at the first hit
                    // counts the pixel once.
                    break;
                }
            }
        }
    return covered;
}

// A pixel is dark only if red, green and blue are all below 128, so the white background, and any
// pixel with one bright channel, is left out.
int CountDark(const std::vector<uint8_t>& pixels)
{
    int dark = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) dark += pixels[i] < 128 && pixels[i + 1] < 128 && pixels[i + 2] < 128;
    return dark;
}

}  // namespace

TEST_F(MeshDrawTest, AnUntexturedCubeCoversWhatItsTrianglesCover)
{
    // Buffer objects, then system memory, where the blocks point into the mesh.
    for (const bool systemMemory : {false, true}) {
        SCOPED_TRACE(systemMemory ? "system memory" : "buffer objects");
        arrays.SetMode(extensions, systemMemory);
        Clear();
        // Created after SetMode and destroyed at the end of the pass, so a cube's memory blocks
        // belong to one mode only.
        auto cube = TurnedCube();
        jrx::CDummyMaterialManager materials(nullptr);
        // Switched on beforehand so that the check after the draw can tell whether Render restores
        // it.
        glEnable(GL_LIGHTING);
        cube->Render(materials, 0, 0, nullptr, 0);
        EXPECT_NE(cube->GetVertexMemId(), -1);
        EXPECT_NE(cube->GetIndexMemId(), -1);
        const int expected = CoveredPixels(*cube);
        // Keeps the comparison from passing with nothing drawn and nothing expected. The
        // silhouette is about 1.6 by 2.17 units, or some 890 pixels.
        ASSERT_GT(expected, 500);
        const int drawn = CountDark(Pixels());
        EXPECT_NEAR(drawn, expected, 12) << "pixels on the silhouette may round either way";
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting comes back";
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        glDisable(GL_LIGHTING);

        // A shorter count for the first group draws only its first face; the
        // list group still starts at its full offset.
        Clear();
        // One index count per group: 4 indices are one quad. That face projects to about 1.6 by
        // 1.4 units, some 575 pixels, and so stays below the whole cube.
        const int32_t counts[2] = {4, 0};
        cube->Render(materials, 0, -2, counts, 0);
        const int oneFace = CountDark(Pixels());
        EXPECT_GT(oneFace, 0);
        EXPECT_LT(oneFace, expected);
    }
    // Both cubes are gone by now, so their destructors must have given the buffers back.
    EXPECT_EQ(arrays.GetBufferCount(), 0);
}

TEST_F(MeshDrawTest, TextureSetZeroFeedsUnitsZeroAndThree)
{
    // Left half u = 0.25, right half u = 0.75 of a red | green texture on unit 3.
    std::vector<float> vertices;
    const float corners[4][2] = {{-2, -2}, {0, -2}, {0, 2}, {-2, 2}};
    // The two quads meet at x = 0 and together fill the view; all corners of a quad share one u,
    // so each half takes a single colour.
    for (const float shift : {0.0f, 2.0f})
        for (const auto& c : corners)
            vertices.insert(vertices.end(), {c[0] + shift, c[1], 0, shift ? 0.75f : 0.25f, 0.5f});
    auto mesh = MakeMesh({3, 2, 0, 0, 0, 0, 0}, vertices);
    AddGroup(*mesh, jrx::gtQuads, {0, 1, 2, 3, 4, 5, 6, 7});
    // Unit 3 exists only if the driver has at least four coordinate units.
    ASSERT_GE(arrays.GetTexCoordUnits(), 4);

    const uint8_t texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    GLuint texture = 0;
    jrx::glActiveTextureARB(GL_TEXTURE3_ARB);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps; with only level 0 loaded the texture would be
    // incomplete and not be applied. Nearest filtering also keeps red and green from blending.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    jrx::glActiveTextureARB(GL_TEXTURE0_ARB);
    // With unit 0 not texturing, any colour in the window must have come through the coordinates
    // of unit 3.
    glDisable(GL_TEXTURE_2D);

    int32_t units[16];
    std::copy(noUnits, noUnits + 16, units);
    units[0] = units[3] = 0;
    units[12] = 0;  // beyond the driver's coordinate units on some drivers: skipped there
    jrx::AttributeBindingList none;
    mesh->Draw(0, true, 0x2, units, none, 0);
    const std::vector<uint8_t> pixels = Pixels();
    // Column 16 lies at x = -0.97 in the left quad, column 48 at x = 1.03 in the right one.
    EXPECT_EQ(Pixel(pixels, 16, 32)[0], 255);
    EXPECT_EQ(Pixel(pixels, 16, 32)[1], 0);
    EXPECT_EQ(Pixel(pixels, 48, 32)[0], 0);
    EXPECT_EQ(Pixel(pixels, 48, 32)[1], 255);
    GLint active = 0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE0_ARB) << "unit 0 last";
    for (const int unit : {3, 0}) {
        // GL reports the coordinate array switch for the client active unit, so each unit is
        // selected before the query; taking unit 0 last leaves it selected.
        jrx::glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << "unit " << unit << " disabled again";
    }
    jrx::glActiveTextureARB(GL_TEXTURE3_ARB);
    glDisable(GL_TEXTURE_2D);
    jrx::glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glDeleteTextures(1, &texture);
}

TEST_F(MeshDrawTest, ATangentRequestAddsTangentsOnTheFirstDrawOnly)
{
    const int tangent = services.Programs().GetTangentParameter();
    ASSERT_GE(tangent, 0);
    std::vector<float> vertices;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Eight floats per corner: position, texture coordinates equal to x and y, and a normal along
    // z. As u grows with x, the expected tangent points along +x, hence the 1.0 below.
    for (const auto& c : corners) vertices.insert(vertices.end(), {c[0], c[1], 0, c[0], c[1], 0, 0, 1});
    auto mesh = MakeMesh({3, 2, 3, 0, 0, 0, 0}, vertices);
    AddGroup(*mesh, jrx::gtQuads, {0, 1, 2, 3});
    // The mesh has no tangents yet; this request alone makes the first Draw compute them and add
    // them as four floats per vertex.
    jrx::SAttributeBinding request;
    request.parameterIndex = tangent;
    request.location = 6;
    jrx::AttributeBindingList requests{request};

    mesh->Draw(0, true, 0x6, noUnits, requests, 0);
    ASSERT_TRUE(mesh->HasGenericAttrib(tangent));
    EXPECT_EQ(mesh->GetGenericStride(), 4);
    EXPECT_NE(mesh->GetGenericMemId(), -1);
    float* first = mesh->GetGenericAttribData(0, tangent);
    EXPECT_EQ(first[0], 1.0f);
    first[0] = 0.5f;  // a second draw must not compute them again
    mesh->Draw(0, true, 0x6, noUnits, requests, 0);
    EXPECT_EQ(mesh->GetGenericAttribData(0, tangent)[0], 0.5f);
    EXPECT_EQ(mesh->GetGenericStride(), 4);
    // Starts at 1 so that a query that writes nothing cannot pass as a disabled array.
    GLint enabled = 1;
    jrx::glGetVertexAttribivARB(6, GL_VERTEX_ATTRIB_ARRAY_ENABLED_ARB, &enabled);
    EXPECT_EQ(enabled, 0) << "the attribute array is disabled after the draw";

    // A state-only attribute is a constant: four values, the missing ones zero.
    const int coef = Parameter("udmgCoef");
    const float values[2] = {0.25f, 0.75f};
    mesh->AddGenericAttrib(coef, 1, values);
    jrx::SAttributeBinding constant;
    constant.parameterIndex = coef;
    constant.location = 7;
    jrx::AttributeBindingList constants{constant};
    mesh->Draw(0, true, 0x2, noUnits, constants, 0);
    float current[4] = {};
    // A constant goes through the current attribute value and not through an array. That value is
    // context state, so it can still be read after the draw.
    jrx::glGetVertexAttribfvARB(7, GL_CURRENT_VERTEX_ATTRIB_ARB, current);
    EXPECT_EQ(std::vector<float>(current, current + 2), (std::vector<float>{0.25f, 0.75f}));
    jrx::glGetVertexAttribivARB(7, GL_VERTEX_ATTRIB_ARRAY_ENABLED_ARB, &enabled);
    EXPECT_EQ(enabled, 0);
}

TEST_F(MeshDrawTest, OverlaysAloneAndRestoredState)
{
    std::vector<float> vertices;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) vertices.insert(vertices.end(), {c[0], c[1], 0, 0, 0, 1});
    auto mesh = MakeMesh({3, 0, 3, 0, 0, 0, 0}, vertices);
    AddGroup(*mesh, jrx::gtQuads, {0, 1, 2, 3});
    jrx::AttributeBindingList none;

    // 0x2 | 0x80 on a mesh without colours skips the solid pass: nothing at all.
    mesh->Draw(0x2 | 0x80, false, 0, noUnits, none, 0);
    EXPECT_EQ(CountDark(Pixels()), 0);

    // With the box overlay only its orange outline appears.
    mesh->Draw(0x2 | 0x80 | 0x100, false, 0, noUnits, none, 0);
    const std::vector<uint8_t> pixels = Pixels();
    // The centre is neither the dark of a solid pass nor the orange of the outline, whose green
    // stays below 160.
    EXPECT_EQ(Pixel(pixels, 32, 32)[1], 255) << "no solid pass";
    int orange = 0;
    for (int x = 0; x < kMeshDrawSize; ++x) {
        const uint8_t* p = Pixel(pixels, x, 32);
        orange += p[0] == 255 && p[1] > 100 && p[1] < 160 && p[2] == 0;
    }
    // The quad spans x = -1 to 1, so the sides of its box fall at (-1 + 2) * 16 = 16 and (1 + 2) *
    // 16 = 48.
    EXPECT_EQ(orange, 2) << "the two sides of the box cross the middle row";

    // Every overlay with the solid pass, on both paths: the state they
    // change comes back.
    for (const bool lighting : {true, false}) {
        for (const bool useArrays : {false, true}) {
            // Set anew before each draw, so a pass does not depend on what the one before left
            // behind.
            lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            Clear();
            mesh->Draw(0x1 | 0x8 | 0x100, useArrays, 0x4, noUnits, none, 0);
            EXPECT_EQ(bool(glIsEnabled(GL_LIGHTING)), lighting);
            EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
            // GL returns two values for the polygon mode, front and back, so the array needs both
            // places.
            GLint modes[2] = {};
            glGetIntegerv(GL_POLYGON_MODE, modes);
            EXPECT_EQ(modes[0], GL_FILL);
            EXPECT_EQ(modes[1], GL_FILL);
            GLint program = -1, buffer = -1, elements = -1;
            glGetIntegerv(GL_CURRENT_PROGRAM, &program);
            glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &buffer);
            glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB, &elements);
            EXPECT_EQ(program, 0);
            // A buffer left bound would make GL take later client memory pointers as offsets into
            // it.
            EXPECT_EQ(buffer, 0);
            EXPECT_EQ(elements, 0);
            EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
            if (!useArrays) {
                // Row and column 32 lie inside the quad, well away from the box sides, so the
                // sample sees the solid pass.
                EXPECT_LT(Pixel(Pixels(), 32, 32)[0], 128) << "the untextured solid pass is black";
            }
        }
    }
    glDisable(GL_LIGHTING);

    auto empty = MakeMesh({3, 0, 0, 0, 0, 0, 0}, {});
    empty->Draw(0x1 | 0x100, true, 0, noUnits, none, 0);
    EXPECT_EQ(empty->GetVertexMemId(), -1) << "a mesh without vertices draws nothing";
}
