/*
 * Checks how a ConfigFile tree is written as text, saved to files and read back. The first tests
 * write to a memory stream and compare the text or parse it again. The fixture tests use real
 * files in a folder of their own, through a plain file system that is also installed as the global
 * one, because ParseCommandLine is given no file system. A tree with a file name can save itself
 * when destroyed, so several tests switch that off to keep the files as they left them.
 */
#include "jrxkit/core/config/CommandLine.h"
#include "jrxkit/core/config/ConfigFile.h"

#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/FatVirtualFileSystem.h"
#include "tvk/vfs/VirtualFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string WriteToText(ConfigFile& tree)
{
    jrx::CMemSaveStream stream(false);
    EXPECT_EQ(tree.Write(stream), 0);
    // Built from pointer and size, so the text needs no terminating zero and stays valid after the
    // local stream is gone.
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

TEST(ConfigWrite, GoldenText)
{
    // The input already has the layout that Write produces, four blanks a level and CRLF line
    // ends, so it must come back unchanged below the header line.
    const char* file = "STRUCT \"root\"\r\n    KEY \"a\" INT 5\r\nEND_OF_STRUCT \"root\"\r\n";
    ConfigFile tree;
    ASSERT_EQ(tree.LoadFromString(file, 0), 0);
    EXPECT_EQ(WriteToText(tree), std::string("#!TXT#CFG_FILE#\r\n") + file);

    ConfigFile typed;
    // Entries given a mask come out as GKEY with that number, here 3 and 12, the others as plain
    // KEY. Entries and structures keep the order in which they were created, which is why system
    // stands between text and n. Arrays put their count before the values.
    typed.AddOrSetString("text", "say \"hi\"", 3);
    typed.AddOrSetBool("system/on", false);
    typed.AddOrSetFloat("system/gamma", 0.5f);
    const float floats[] = {1.0f, 2.5f};
    typed.AddOrSetAFloat("system/v", floats, 2);
    const int32_t ints[] = {-1, 7, 8};
    typed.AddOrSetAInt("n", ints, 3, 12);
    EXPECT_EQ(WriteToText(typed),
              "#!TXT#CFG_FILE#\r\n"
              "STRUCT \"root\"\r\n"
              "    GKEY 3 \"text\" STRING \"say \\\"hi\\\"\"\r\n"
              "    STRUCT \"system\"\r\n"
              "        KEY \"on\" BOOL FALSE\r\n"
              "        KEY \"gamma\" FLOAT 0.5\r\n"
              "        KEY \"v\" AFLOAT 2 1 2.5\r\n"
              "    END_OF_STRUCT \"system\"\r\n"
              "    GKEY 12 \"n\" AINT 3 -1 7 8\r\n"
              "END_OF_STRUCT \"root\"\r\n");
}

TEST(ConfigWrite, RoundTripKeepsEveryValue)
{
    ConfigFile tree;
    tree.AddOrSetString("s", "two words \\ and \"quotes\"", 3);
    tree.AddOrSetFloat("deep/er/f", 0.1f);
    // The smallest int32 is spelled as a difference because 2147483648 does not fit an int.
    tree.AddOrSetInt("deep/i", -2147483647 - 1);
    tree.AddOrSetBool("b", true);
    const float floats[] = {1e-7f, 3.40282e38f};
    tree.AddOrSetAFloat("af", floats, 2);

    ConfigFile copy;
    ASSERT_EQ(copy.LoadFromString(WriteToText(tree).c_str(), 0), 0);
    EXPECT_EQ(WriteToText(copy), WriteToText(tree));
    EXPECT_STREQ(copy.GetString("s"), "two words \\ and \"quotes\"");
    // Compared exactly, without a tolerance: the written digits must be enough to restore the same
    // float.
    EXPECT_EQ(copy.GetFloat("deep/er/f"), 0.1f);
    EXPECT_EQ(copy.GetInt("deep/i"), -2147483647 - 1);
    const float* values = nullptr;
    ASSERT_EQ(copy.GetAFloat("af", values), 2);
    EXPECT_EQ(values[0], 1e-7f);
}

TEST(ConfigWrite, SaveMaskAndStructureFlags)
{
    ConfigFile tree;
    ASSERT_EQ(
        tree.ReadFromString("GKEY 3 \"pers\" INT 1 GKEY 1 \"app\" INT 2 KEY \"key\" INT 3 GKEY 0 \"never\" INT 4", 0),
        0);
    tree.AddOrSetInt("child/x", 1, 3);
    tree.GetStruct("empty", true);
    // The expected text follows from a shared-bit test of entry mask and save mask. 3 & 10890 is
    // 2, so pers is written; 1 & 10890 is 0, so app is not. A mask of -1 has all bits set and
    // passes, a mask of 0 cannot pass.
    tree.SetSaveMask(10890, true);
    std::string text = WriteToText(tree);
    EXPECT_NE(text.find("\"pers\""), std::string::npos);
    EXPECT_EQ(text.find("\"app\""), std::string::npos);
    EXPECT_NE(text.find("\"key\""), std::string::npos) << "KEY entries carry -1 until a default mask is given";
    EXPECT_EQ(text.find("\"never\""), std::string::npos);
    EXPECT_NE(text.find("STRUCT \"child\""), std::string::npos);
    EXPECT_EQ(text.find("\"empty\""), std::string::npos) << "a structure without entries is not written";

    // The default replaces the -1 of key by 1, which shares no bit with 10890, so the entry drops
    // out of the next text.
    tree.SetDefaultStorageMask(1);  // ommApp
    text = WriteToText(tree);
    EXPECT_EQ(text.find("\"key\""), std::string::npos);

    // The flag is set on the child, not on the root, and takes the child itself out of its
    // parent's text.
    tree.FindStruct("child")->SetSkipStructures(true);
    EXPECT_EQ(WriteToText(tree).find("child"), std::string::npos);
}

// A plain-folder file system on a fresh folder below the test's directory.
class ConfigFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so that the tests of this fixture do not share files.
        // Removing the folder first clears what an aborted run may have left.
        folder = std::string("config_files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        tvk::SetGlobalFileSystem(&fs);
    }
    void TearDown() override
    {
        // The global pointer must be cleared before the fixture goes, since fs is a member and
        // dies with it.
        tvk::SetGlobalFileSystem(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::string Path(const char* name) const { return folder + "/" + name; }
    void WriteFile(const char* name, const std::string& text)
    {
        const int handle = fs.Open(Path(name).c_str(), 22, 1);
        // A positive handle means success. On failure the assertion returns from this helper only,
        // and the calling test runs on.
        ASSERT_GT(handle, 0);
        fs.Write(handle, text.data(), static_cast<int>(text.size()));
        fs.Close(handle);
    }

    tvk::CVirtualFileSystem fs;
    std::string folder;
};

TEST_F(ConfigFiles, SaveOpenAndLoadFrom)
{
    {
        // The inner scope makes the destructor run here, so the file exists before it is opened
        // below.
        ConfigFile tree;
        tree.SetFileName(Path("config.cfg"));
        tree.AddOrSetInt("system/resolution_x", 1280);
        tree.AddOrSetString("language", "english");
        // Saved by the destructor: file name and save-on-destroy are set.
    }
    ConfigFile opened;
    ASSERT_EQ(opened.Open(&fs, Path("config.cfg"), 0, false), 0);
    EXPECT_EQ(opened.GetFileName(), Path("config.cfg"));
    EXPECT_EQ(opened.GetInt("system/resolution_x"), 1280);

    ConfigFile loaded;
    // LoadFrom takes the structure name from the file, so other becomes root, but it does not bind
    // the tree to that file: the file name stays empty and nothing is saved on destruction. Open,
    // used above, keeps the file name.
    loaded.SetName("other");
    ASSERT_EQ(loaded.LoadFrom(&fs, Path("config.cfg"), 0), 0);
    EXPECT_EQ(loaded.GetName(), "root");
    EXPECT_TRUE(loaded.GetFileName().empty());
    EXPECT_FALSE(loaded.GetSaveOnDestroy());
    EXPECT_STREQ(loaded.GetString("language"), "english");
    EXPECT_EQ(loaded.LoadFrom(&fs, Path("missing.cfg"), 0), -1);
}

TEST_F(ConfigFiles, AnotherStructureIsNotRead)
{
    // Open wants the structure in the file to carry the tree's own name. A new tree is called root
    // and this file holds options, so no entry is read and the file name is not taken. LoadFrom
    // further down accepts any name.
    WriteFile("options.cfg", "STRUCT \"options\" KEY \"a\" INT 1 END_OF_STRUCT \"options\"");
    ConfigFile tree;
    EXPECT_EQ(tree.Open(&fs, Path("options.cfg"), 0, true), -1);
    EXPECT_FALSE(tree.IsInt("a"));
    EXPECT_TRUE(tree.GetFileName().empty());
    EXPECT_EQ(tree.Open(&fs, Path("missing.cfg"), 0, true), -1) << "the report returns without a log facility";

    ConfigFile renamed;
    ASSERT_EQ(renamed.LoadFrom(&fs, Path("options.cfg"), 0), 0);
    EXPECT_EQ(renamed.GetName(), "options");
}

TEST_F(ConfigFiles, ChildWithItsOwnFile)
{
    ConfigFile tree;
    tree.AddOrSetInt("keys/jump", 32);
    // A child with its own file name is saved there when the parent is saved, and is left out of
    // the parent's file.
    tree.FindStruct("keys")->SetFileName(Path("keys.cfg"));
    tree.FindStruct("keys")->SetSkipSaveOnDestroy(true);
    tree.SetFileName(Path("main.cfg"));
    tree.SetSkipSaveOnDestroy(true);
    ASSERT_EQ(tree.SaveToFile(&fs), 0);

    ConfigFile keys;
    // Without this the tree would be called root and Open would refuse the structure keys.
    keys.SetName("keys");
    ASSERT_EQ(keys.Open(&fs, Path("keys.cfg"), 0, false), 0);
    EXPECT_EQ(keys.GetInt("jump"), 32);
    ConfigFile main;
    ASSERT_EQ(main.Open(&fs, Path("main.cfg"), 0, false), 0);
    EXPECT_FALSE(main.IsInt("keys/jump")) << "the child went to its own file";

    // Inlining puts the child back into the parent's file, although it still has a file name of
    // its own.
    tree.SetInlineStructures(true, false);
    ASSERT_EQ(tree.SaveToFile(&fs), 0);
    ConfigFile inlined;
    ASSERT_EQ(inlined.Open(&fs, Path("main.cfg"), 0, false), 0);
    EXPECT_EQ(inlined.GetInt("keys/jump"), 32);
}

TEST_F(ConfigFiles, ConfigFileSwitchAdoptsOnlyTheTreesOwnFile)
{
    WriteFile("mine.cfg", "STRUCT \"root\" KEY \"a\" INT 1 END_OF_STRUCT \"root\"");
    WriteFile("theirs.cfg", "STRUCT \"options\" KEY \"b\" INT 2 END_OF_STRUCT \"options\"");
    // Named strings, because the argument arrays below hold their c_str() pointers.
    const std::string mine = Path("mine.cfg"), theirs = Path("theirs.cfg"), missing = Path("none.cfg");

    ConfigFile tree;
    tree.SetSkipSaveOnDestroy(true);
    const char* adopt[] = {"game", "--config-file", mine.c_str()};
    // The 1 reports that --config-file was given, not that the file was accepted: the refused
    // files below return 1 as well.
    EXPECT_EQ(ParseCommandLine(tree, 3, adopt), 1);
    EXPECT_EQ(tree.GetFileName(), mine);
    EXPECT_EQ(tree.GetInt("a"), 1);
    EXPECT_TRUE(tree.GetSaveStructures());

    // One file exists but holds another structure, the other does not exist. If the tree took
    // either name, a later save could write over a file it had not read.
    for (const std::string& refused : {theirs, missing}) {
        ConfigFile other;
        other.SetSkipSaveOnDestroy(true);
        const char* args[] = {"game", "--config-file", refused.c_str()};
        EXPECT_EQ(ParseCommandLine(other, 3, args), 1);
        EXPECT_TRUE(other.GetFileName().empty()) << refused;
        EXPECT_FALSE(other.GetSaveOnDestroy());
    }
}

TEST_F(ConfigFiles, ConfigFileSwitchReadsWhatTheGameDataLacksFromTheFolders)
{
    const std::string archive = Path("GameData.vfs");
    {
        // Scoped so that the writing archive is gone before the same file is opened for reading.
        tvk::CFatVirtualFileSystem fat(archive.c_str(), tvk::afRead | tvk::afWritable | tvk::afCreate);
        const std::string text = "STRUCT \"root\" KEY \"fromData\" INT 1 END_OF_STRUCT \"root\"";
        const int handle = fat.Open("game.cfg", 23, 1);
        fat.Write(handle, text.data(), static_cast<int>(text.size()));
        fat.Close(handle);
    }
    WriteFile("game.cfg", "STRUCT \"root\" KEY \"fromFolder\" INT 3 END_OF_STRUCT \"root\"");
    WriteFile("mine.cfg", "STRUCT \"root\" KEY \"mine\" INT 2 END_OF_STRUCT \"root\"");
    tvk::CFatVirtualFileSystem gameData(archive.c_str(), tvk::afRead | tvk::afNoDigest);
    ASSERT_TRUE(gameData.IsOpen());
    tvk::SetGlobalFileSystem(&gameData);
    const std::string mine = Path("mine.cfg");
    ConfigFile fromData, fromFolder;
    for (ConfigFile* tree : {&fromData, &fromFolder}) tree->SetSkipSaveOnDestroy(true);
    const char* dataArgs[] = {"game", "--config-file", "game.cfg"};
    EXPECT_EQ(ParseCommandLine(fromData, 3, dataArgs), 1);
    EXPECT_EQ(fromData.GetInt("fromData"), 1) << "the game data comes first";
    const char* folderArgs[] = {"game", "--config-file", mine.c_str()};
    // mine.cfg is not in the archive, so the lookup has to go on from the game data to the plain
    // folders.
    EXPECT_EQ(ParseCommandLine(fromFolder, 3, folderArgs), 1);
    EXPECT_EQ(fromFolder.GetInt("mine"), 2);
    EXPECT_EQ(fromFolder.GetFileName(), mine);
    // gameData dies at the end of this test, before TearDown runs, so the global pointer must not
    // be left on it.
    tvk::SetGlobalFileSystem(&fs);
}

}  // namespace
