// Every message box of the strategic game, asked for its texts as the
// game's message dialog asks: each caption and text id, looked up in the
// shipped localisation pack under the name the dialog's window file gives
// the dialog, has a text of its own (never the id shown raw), and so has
// the caption of a moon mission's objective, which the transport localises
// itself.
#include <gtest/gtest.h>

#include <string>

#include "StratGameLib/game/StratMessageBoxes.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

// The name after the window file's first WINDOW keyword: the dialog's name,
// which is its texts' section.
std::string WindowName(const std::string& file)
{
    const size_t keyword = file.find("WINDOW \"");
    if (keyword == std::string::npos) return {};
    const size_t start = keyword + 8;
    return file.substr(start, file.find('"', start) - start);
}

std::string Narrow(const tvk::CWString& wide)
{
    std::string text;
    for (const char16_t* unit = wide.GetText(); unit && *unit; ++unit) text += char(*unit);
    return text;
}

// What the pack holds for `id` in `section`, or "" when it lacks it.
std::string Text(const LocalizationPack& pack, const std::string& section, const char* id)
{
    tvk::CWString text;
    return pack.Lookup(section.c_str(), id, text, false) ? Narrow(text) : std::string();
}

TEST(StratMessageBoxes, EveryCaptionAndTextHasItsLocalisedText)
{
    tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, tvk::afRead);
    ASSERT_TRUE(archive.IsOpen()) << VYX_GAME_DATA;
    const std::string section = WindowName(vfstest::ReadAll(archive, CVyxBasicWndManager::kGameDialogFile));
    ASSERT_FALSE(section.empty()) << CVyxBasicWndManager::kGameDialogFile;
    const LocalizationPack pack(VYX_LOCALIZATION_PACK);
    ASSERT_GT(pack.GetLanguageCount(), 0u) << VYX_LOCALIZATION_PACK;

    int box = 0;
    for (const SMessageBoxIds& ids : AllStratBoxes()) {
        for (const char* id : {ids.captionId, ids.textId}) {
            if (!id) continue;
            const std::string text = Text(pack, section, id);
            EXPECT_FALSE(text.empty()) << "box " << box << ": " << section << "/" << id << " has no text";
            EXPECT_NE(text, id) << "box " << box;
        }
        EXPECT_NE(ids.textId, nullptr) << "box " << box << " says nothing";
        ++box;
    }
    EXPECT_FALSE(Text(pack, kObjectiveCaptionSection, kObjectiveCaptionId).empty())
        << kObjectiveCaptionSection << "/" << kObjectiveCaptionId;
}

}  // namespace
