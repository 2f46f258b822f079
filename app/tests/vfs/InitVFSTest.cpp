/*
 * Builds small archives and checks that app::InitVFS installs them as the global file system,
 * patches over base, or installs nothing when it fails; a last test reads the built game archive
 * itself.
 */
#include "app/startup/InitVFS.h"
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

using vfstest::ReadAll;

namespace {

void BuildArchive(const char* name, const char* path, const std::string& bytes)
{
    tvk::CFatVirtualFileSystem fat(name, tvk::afRead | tvk::afWritable | tvk::afCreate);
    const int h = fat.Open(path, 23, 1);
    fat.Write(h, bytes.data(), static_cast<int>(bytes.size()));
    fat.Close(h);
}

}  // namespace

class InitVFSTest : public vfstest::TempDirTest {};

TEST_F(InitVFSTest, GameDataWithPatchesBecomesTheGlobalFileSystem)
{
    // Both archives hold the same path with different bytes, so reading "patched" proves that
    // mod1.vfs wins over GameData.vfs.
    BuildArchive("GameData.vfs", "config.txt", "base");
    BuildArchive("mod1.vfs", "config.txt", "patched");
    ASSERT_EQ(app::InitVFS(), 0);
    tvk::CVirtualFileSystem* fs = tvk::GetGlobalFileSystem();
    ASSERT_NE(fs, nullptr);
    EXPECT_TRUE(fs->HasPatches());
    EXPECT_EQ(ReadAll(*fs, "config.txt"), "patched");
    EXPECT_STREQ(fs->GetName(), "GameData.vfs");
    app::ReleaseVFS();
    EXPECT_EQ(tvk::GetGlobalFileSystem(), nullptr);
}

TEST_F(InitVFSTest, MissingOrDamagedGameDataInstallsNothing)
{
    // The missing case has to run first, while no GameData.vfs exists; the garbage file is written
    // only for the second call.
    EXPECT_EQ(app::InitVFS(), -1);
    EXPECT_EQ(tvk::GetGlobalFileSystem(), nullptr);
    vfstest::WritePlain("GameData.vfs", "garbage");
    EXPECT_EQ(app::InitVFS(), -1);
    EXPECT_EQ(tvk::GetGlobalFileSystem(), nullptr);
}

TEST(ContentArchiveTest, BuildPacksTheContentFolder)
{
    tvk::CFatVirtualFileSystem fat(VYX_GAME_DATA, tvk::afRead);
    ASSERT_TRUE(fat.IsOpen());
    EXPECT_EQ(fat.Verify(), 0);
    EXPECT_EQ(ReadAll(fat, "config.cfg").substr(0, 15), "#!TXT#CFG_FILE#");
}
