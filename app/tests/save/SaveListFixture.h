#pragma once
// A profile "Ann" of a profile manager in a root of its own (a folder of
// the test's temporary folder, whose sentinel file beside the root must stay
// as it was), with its save manager, and the texts of save-list blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/options/OptionsTestSupport.h"
#include "app/profiles/ProfileManager.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace savetest {

inline constexpr const char* kSaves = "Profiles/Ann/Saves/";
inline constexpr const char* kSentinelText = "outside the root";

inline tvk::CMLString Name(const char16_t* wide)
{
    tvk::CMLString name;
    name.SetWide(tvk::CWString(wide));
    return name;
}

inline std::string Encoded(const char16_t* wide)
{
    tvk::CMLString name = Name(wide);
    name.EncodeWide();
    return name.GetEncoded().CStr();
}

// One SAVE_INFO block as the list writes it at indentation `indent`.
inline std::string Block(const char16_t* name, int realTime, int gameTime, const std::string& file, int number,
                         int type, const std::string& indent = "  ")
{
    const std::string in = indent + "  ";
    return indent + "SAVE_INFO\r\n" + in + "NAME \"" + Encoded(name) + "\"\r\n" + in + "REAL_TIME " +
           std::to_string(realTime) + "\r\n" + in + "GAME_TIME " + std::to_string(gameTime) + "\r\n" + in +
           "FILENAME \"" + file + "\"\r\n" + in + "FILENAME_NUMBER " + std::to_string(number) + "\r\n" + in +
           "SAVE_TYPE " + std::to_string(type) + "\r\n" + indent + "END_OF_SAVE_INFO\r\n";
}

// Sets the root up in SetUp and checks the sentinel in TearDown.
class RootTest : public optionstest::LoggedTest {
protected:
    void SetUp() override
    {
        optionstest::LoggedTest::SetUp();
        vfstest::WritePlain("sentinel", kSentinelText);
        std::filesystem::create_directory("root");
        std::filesystem::current_path("root");
    }
    void TearDown() override
    {
        std::filesystem::current_path(dir);
        tvk::CVirtualFileSystem plain;
        EXPECT_EQ(vfstest::ReadAll(plain, "sentinel"), kSentinelText);
        EXPECT_EQ(vfstest::FolderNames("."), (std::vector<std::string>{"root", "sentinel"}));
        optionstest::LoggedTest::TearDown();
    }
};

class SaveListTest : public RootTest {
protected:
    void SetUp() override
    {
        RootTest::SetUp();
        vfstest::WritePlain("Game/Configs/KeyMapping.txt", optionstest::TableFileText({{23, "t_menuopen", "Esc", ""}}));
        windowManager = std::make_unique<CVyxBasicWndManager>("", "", &plain);
        tree = std::make_unique<ConfigFile>();
        windowManager->BindConfiguration(tree.get());
        profiles = std::make_unique<CProfileManager>(*windowManager, [] { return 1000; });
        profiles->Init();
        ASSERT_TRUE(profiles->CreateProfile(Name(u"Ann"), 1, 1, false));
    }
    void TearDown() override
    {
        profiles.reset();
        windowManager.reset();
        tree.reset();
        RootTest::TearDown();
    }
    CVyxLoadSave& Saves() { return profiles->GetLoadSave(); }
    std::string ListFile() { return vfstest::ReadAll(plain, std::string(kSaves) + "savenfo.txt"); }
    // The list's display names in order.
    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> names;
        for (const SSaveInfo& info : Saves().GetSaveInfos()) names.push_back(info.name.GetWide().CStr());
        return names;
    }

    tvk::CVirtualFileSystem plain;
    std::unique_ptr<ConfigFile> tree;
    std::unique_ptr<CVyxBasicWndManager> windowManager;
    std::unique_ptr<CProfileManager> profiles;
};

}  // namespace savetest
