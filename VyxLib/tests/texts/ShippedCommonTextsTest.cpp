// The shipped "Common" texts of items and missions, read from the packed
// localisation pack: each exists, and each format takes its values.
#include <gtest/gtest.h>

#include "VyxLib/tests/texts/CommonFormats.h"
#include "jrxkit/core/localization/LocalizationPack.h"

namespace {

TEST(ShippedCommonTexts, EveryItemAndMissionTextExistsAndTakesItsValues)
{
    LocalizationPack pack(VYX_LOCALIZATION_PACK);
    ASSERT_GT(pack.GetLanguageCount(), 0u);
    for (const char* key : texttest::CommonPlainTexts()) {
        tvk::CWString text;
        EXPECT_TRUE(pack.Lookup("Common", key, text, false)) << key;
    }
    for (const texttest::SCommonFormat& format : texttest::CommonFormats()) {
        tvk::CWString text;
        ASSERT_TRUE(pack.Lookup("Common", format.key, text, false)) << format.key;
        EXPECT_FALSE(db::FormatChecked(text, format.values, format.key) == text) << format.key;
    }
}

}  // namespace
