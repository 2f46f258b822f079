// Sprite models: canvas sizes and placement, the quad's corners with the
// flips, the turned picture and its texture name, and pictures that are
// not pictures.
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/sprites/SpriteModel.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/render/textures/TextureManager.h"

namespace scene_test {
namespace {

// The pictures are written into the test's folder, which serves as the
// global file system after the effect list was read from the archive.
class SpriteModelTest : public GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        // From here on names resolve in the test's folder, so a test that needs packed data has to
        // switch back to the archive.
        tvk::SetGlobalFileSystem(&folder);
    }

    // A 32-bit picture whose pixel (x, y) of memory row y has blue x and
    // green y (both modulo 256), red 7.
    void WritePicture(const char* name, int width, int height)
    {
        jrx::CTgaWriter writer(width, height, 32, 0, 0, 0);
        uint8_t* out = writer.GetPixels();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, out += 4) out[0] = uint8_t(x), out[1] = uint8_t(y), out[2] = 7;
        std::vector<uint8_t> bytes;
        writer.Encode(bytes);
        WriteBytes(name, bytes);
    }
    void WriteBytes(const char* name, const std::vector<uint8_t>& bytes)
    {
        const int handle = folder.Open(name, tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
        // A failed assertion leaves only this helper, not the calling test, which then goes on
        // without the file.
        ASSERT_GE(handle, 0) << name;
        folder.Write(handle, bytes.data(), int(bytes.size()));
        folder.Close(handle);
    }
    // The texture name of the model's first mesh.
    std::string TextureName(const jrx::Model& model) const
    {
        // Goes from the mesh's material to the texture id in its first slot, then to the texture
        // manager's record. Without a record the result is an empty string, so the comparison
        // fails instead of reading through null.
        const int texture = Materials().GetTextureName(model.GetMaterialId(0), 0);
        const jrx::CTextureManager::STexture* record = window->GetTextureManager()->GetTexture(texture);
        return record ? record->fileName : std::string();
    }

    tvk::CVirtualFileSystem folder;
};

// Each side is rounded up by itself: 640 gives 1024 and 480 gives 512. A side of 1 gives 2, the
// smallest canvas side seen here, while the turned picture below shows that a side of 2 stays 2.
TEST_F(SpriteModelTest, CanvasIsTheNextPowersOfTwoWithThePictureInItsCorner)
{
    struct SCase {
        int width, height, canvasWidth, canvasHeight;
    } cases[] = {{640, 480, 1024, 512}, {1, 1, 2, 2}, {3, 17, 4, 32}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // All cases reuse one file name, which works because WriteBytes truncates what the
        // previous case left.
        WritePicture("picture.tga", c.width, c.height);
        // These receive the size of the picture, not of the canvas; callers need both to work out
        // texture coordinates.
        int width = 0, height = 0;
        const std::unique_ptr<jrx::RawImageBase> canvas = LoadSpriteImage("picture.tga", width, height);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(canvas->width, c.canvasWidth);
        EXPECT_EQ(canvas->height, c.canvasHeight);
        // Rows are stepped by the canvas pitch, not by the picture's width. For 640 x 480 this is
        // pixel (639, 479), whose blue is 639 modulo 256 = 127 and whose green is 479 modulo 256 =
        // 223.
        const uint8_t* last = canvas->data.get() + size_t(c.height - 1) * canvas->pitch + size_t(c.width - 1) * 4;
        EXPECT_EQ(last[0], uint8_t(c.width - 1));
        EXPECT_EQ(last[1], uint8_t(c.height - 1));
        EXPECT_EQ(last[2], 7);
        // The second byte from the end is the red of the canvas's last pixel. Picture pixels all
        // have red 7, and the canvas exceeds the picture on both sides in every case, so 0 can
        // only come from clearing.
        EXPECT_EQ(canvas->data[size_t(canvas->dataSize) - 2], 0) << "the canvas outside the picture is cleared";
    }
}

TEST_F(SpriteModelTest, TheTurnedPictureSwapsItsSidesAndMovesEveryPixel)
{
    WritePicture("wide.tga", 3, 2);
    int width = 0, height = 0;
    const std::unique_ptr<jrx::RawImageBase> canvas = LoadSpriteImageRotated("wide.tga", width, height);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(canvas->width, 2);
    // The canvas is sized after the turn: the new height 3 rounds up to 4, while the new width 2
    // stays.
    EXPECT_EQ(canvas->height, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Pixel (x, y) moves to row 2 - x and column y. So (2, 0) lands in the first row's
            // first column and (0, 1) in the third row's second column.
            const uint8_t* pixel = canvas->data.get() + size_t(3 - 1 - x) * canvas->pitch + size_t(y) * 4;
            EXPECT_EQ(pixel[0], x) << x << " " << y;
            EXPECT_EQ(pixel[1], y) << x << " " << y;
        }
}

TEST_F(SpriteModelTest, TheQuadSpansThePictureAndFlipYRunsItDownwards)
{
    WritePicture("loading.tga", 640, 480);
    int width = 0, height = 0;
    std::unique_ptr<jrx::RawImageBase> canvas = LoadSpriteImage("loading.tga", width, height);
    ASSERT_NE(canvas, nullptr);
    // The texture coordinates end where the picture ends on its canvas: 640 / 1024 = 0.625 and 480
    // / 512 = 0.9375. The canvas is moved in and must not be used here afterwards.
    const std::unique_ptr<SMeshBuildDesc> desc = BuildSpriteMeshDesc(
        "loading.tga", std::move(canvas), 0.0f, 0.0f, 640.0f, 480.0f, false, true, 0.0f, 0.625f, 0.0f, 0.9375f);
    ASSERT_NE(desc, nullptr);
    ASSERT_EQ(desc->vertices.size(), 4u);
    // The texture's t grows from 0 at y 480 to 0.9375 at y 0. V0 and V2 lie on the diagonal that
    // both triangles share, hence two uses each; the uses add up to 6, three for each of the two
    // triangles.
    const struct {
        float x, y, s, t;
        int uses;
    } corners[] = {{0, 480, 0, 0, 2}, {640, 480, 0.625f, 0, 1}, {640, 0, 0.625f, 0.9375f, 2}, {0, 0, 0, 0.9375f, 1}};
    for (size_t i = 0; i < 4; ++i) {
        const SMeshBuildVertex& v = *desc->vertices[i];
        EXPECT_EQ(v.position[0], corners[i].x) << "V" << i;
        EXPECT_EQ(v.position[1], corners[i].y) << "V" << i;
        EXPECT_EQ(v.position[2], 0.0f) << "V" << i;
        EXPECT_EQ(v.texCoords[0][0], corners[i].s) << "V" << i;
        EXPECT_EQ(v.texCoords[0][1], corners[i].t) << "V" << i;
        EXPECT_EQ(v.useCount, corners[i].uses) << "V" << i;
    }
    ASSERT_EQ(desc->triangles.size(), 2u);
    // Compares addresses, not values: the second triangle starts at the very vertex object V2 that
    // the description owns.
    EXPECT_EQ(desc->triangles[1]->vertices[0], desc->vertices[2].get());
    EXPECT_STREQ(desc->meshName.CStr(), "DFAPXCVUQRST00000000_Mesh");
}

TEST_F(SpriteModelTest, ModelsKeepThePlainFileNameAndTheTurnedTextureIsNamed90)
{
    WritePicture("level.tga", 640, 480);
    struct SCase {
        int rotate90;
        const char* texture;
        float width, height;
    } cases[] = {{0, "level.tga", 640.0f, 480.0f}, {1, "90level.tga", 480.0f, 640.0f}};
    // Both cases start from the same file but need different pixels, so the turned texture carries
    // a name of its own while the model's file name stays plain.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.rotate90);
        jrx::CBasicModel* model = CreateSpriteModel("level.tga", false, true, c.rotate90);
        ASSERT_NE(model, nullptr);
        auto* sprite = static_cast<jrx::Model*>(model);
        EXPECT_STREQ(model->GetFileName(), "level.tga");
        ASSERT_EQ(sprite->GetMeshCount(), 1);
        EXPECT_EQ(TextureName(*sprite), c.texture);
        const jrx::MeshBase& mesh = *sprite->GetMesh(0);
        EXPECT_EQ(mesh.GetVertexCount(), 4);
        // The box measures the picture, not its 1024 x 512 canvas, and its sides swap with the
        // turn.
        EXPECT_FLOAT_EQ(mesh.GetBoxMax().x - mesh.GetBoxMin().x, c.width);
        EXPECT_FLOAT_EQ(mesh.GetBoxMax().y - mesh.GetBoxMin().y, c.height);
        // The model manager takes the model back, so the test must not delete it.
        window->GetModelManager()->ReleaseModel(model, true);
    }
}

TEST_F(SpriteModelTest, ThePackedLoadingPictureIsASprite)
{
    // SetUp left the test's folder as the global file system, where this packed picture does not
    // exist.
    tvk::SetGlobalFileSystem(&archive);
    int width = 0, height = 0;
    const std::unique_ptr<jrx::RawImageBase> canvas =
        LoadSpriteImage("Interface/Textures/Loading/Loading_01.tga", width, height);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(canvas->width, 1024);
    EXPECT_EQ(canvas->height, 512);
}

TEST_F(SpriteModelTest, WhatIsNoReadablePictureGivesNull)
{
    // These are 18 characters, exactly the length of a TGA header, so the reader gets a complete
    // header that makes no sense rather than a file that is too short.
    WriteBytes("text.tga", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '.', '.', '.', '.', '.'});
    WritePicture("fine.tga", 4, 4);
    std::vector<uint8_t> cut;
    {
        const int handle = folder.Open("fine.tga", tvk::fmRead);
        // Half the file keeps a believable header, but the data ends before the 4 x 4 pixels it
        // announces.
        cut.resize(size_t(folder.GetLength(handle)) / 2);
        folder.Read(handle, cut.data(), int(cut.size()));
        folder.Close(handle);
    }
    WriteBytes("cut.tga", cut);
    // All three entry points must answer null for a bad header, for cut data and for a missing
    // file.
    for (const char* name : {"text.tga", "cut.tga", "missing.tga"}) {
        int width = -1, height = -1;
        EXPECT_EQ(LoadSpriteImage(name, width, height), nullptr) << name;
        EXPECT_EQ(LoadSpriteImageRotated(name, width, height), nullptr) << name;
        EXPECT_EQ(CreateSpriteModel(name, false, true, 0), nullptr) << name;
    }
}

}  // namespace
}  // namespace scene_test
