#pragma once
// The game flow over the packed content with a current profile "Ann", its
// save manager's dialogs recorded (answered with `answer`), and a sentinel
// file outside the working folder that must stay as it was.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/save/SaveArchive.h"
#include "jrxkit/core/app/BasicApp.h"
#include "app/tests/flow/FlowTestSupport.h"
#include "app/tests/save/SaveListFixture.h"

namespace savetest {

// A dialog the save manager showed.
struct SShownDialog {
    int style;
    std::u16string caption, text;
    bool overWindow;
};

class SaveManagerTest : public flowtest::CFlowTest {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vyx_outside_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        outside = pattern;
        sentinel = (outside / "sentinel").string();
        vfstest::WritePlain(sentinel, kSentinelText);
        flowtest::CFlowTest::SetUp();
        ASSERT_TRUE(manager->GetProfileManager().CreateProfile(Name(u"Ann"), 1, 1, false));
        Saves().SetDialog([this](int style, const tvk::CMLString& caption, const tvk::CMLString& text, CGUIWnd* w) {
            dialogs.push_back({style, caption.GetWide().CStr(), text.GetWide().CStr(), w != nullptr});
            return answer;
        });
    }
    void TearDown() override
    {
        flowtest::CFlowTest::TearDown();
        tvk::CVirtualFileSystem plain;
        EXPECT_EQ(vfstest::ReadAll(plain, sentinel), kSentinelText);
        std::error_code ignored;
        std::filesystem::remove_all(outside, ignored);
    }

    static std::string Archive(const char* base) { return std::string(kSaves) + base + ".vfs"; }
    static std::string Bytes(const std::string& path)
    {
        tvk::CVirtualFileSystem plain;
        return vfstest::ReadAll(plain, path);
    }
    static SaveEntries Entries(const std::string& path)
    {
        SaveEntries entries;
        EXPECT_EQ(ReadSaveArchive(path.c_str(), true, entries), 0) << path;
        return entries;
    }
    // Rewrites the archive with `change` made to its entries; the seal is
    // made anew with this root's key unless `reseal` is false.
    static void Rewrite(const std::string& path, const std::function<void(SaveEntries&)>& change, bool reseal)
    {
        SaveEntries entries = Entries(path);
        change(entries);
        SSaveKey key;
        ASSERT_EQ(ReadSaveKey(key), 0);
        if (reseal) entries[kSealEntryName] = ComputeSeal(entries, key);
        ASSERT_EQ(WriteSaveArchiveFile(path.c_str(), {entries.begin(), entries.end()}), 0);
    }

    // The dialog's text of `id`, localised as the save manager does.
    static std::u16string Localised(const char* id)
    {
        tvk::CMLString text(id);
        text.Localize("VYXDialogWnd", jrx::GetLocalizationPack(), false);
        return text.GetWide().CStr();
    }
    // The one dialog shown since `dialogs` was emptied: its caption and its
    // text localised from their ids, the text followed by `path`.
    void ExpectDialog(const char* captionId, const char* textId, const std::string& path, const std::string& what)
    {
        ASSERT_EQ(dialogs.size(), 1u) << what;
        EXPECT_EQ(dialogs[0].caption, Localised(captionId)) << what;
        EXPECT_EQ(dialogs[0].text, Localised(textId) + std::u16string(path.begin(), path.end())) << what;
    }

    std::filesystem::path outside;
    std::string sentinel;
    std::vector<SShownDialog> dialogs;
    int answer = 4;
};

}  // namespace savetest
