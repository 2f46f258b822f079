/*
 * Builds small localization packs on disk, loads them and compares the texts, counts and return
 * values with tables of cases. A pack holds an index that lists languages with their string files,
 * and each string file adds texts under package and identifier. The constructor already loads the
 * pack, so a test has to write the file first and calls Load only to see its result or to load
 * again. Lookups go to the selected language, which makes the selection a state that later checks
 * in a test depend on.
 */
#include "jrxkit/core/localization/LocalizationPack.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/tests/localization/PackFixture.h"
#include "tvk/strings/MLString.h"
#include "tvk/vfs/OsFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using packtest::StringFile;
using packtest::Wide;

constexpr char kPack[] = "pack.vfs";

// English gets index 0 and two files, Deutsch index 1 and one file. The damaged cases cut or
// replace this text.
const std::string kIndex =
    "LOCALIZATION_PACK\r\n"
    "  LANGUAGE \"English\" FILE \"a.txt\" FILE \"b.txt\" END_OF_LANGUAGE\r\n"
    "  LANGUAGE \"Deutsch\" FILE \"c.txt\" END_OF_LANGUAGE\r\n"
    "END_OF_LOCALIZATION_PACK\r\n";

// English: a.txt and b.txt share the package Menu; b.txt repeats ID_START.
packtest::Files GoodFiles()
{
    // Covers the special cases in few entries: a text with ENGLISH before LOCALE, an identifier
    // with a slash of its own, characters beyond ASCII and an empty text, which has to count as
    // found.
    return {{"LanguageIndex.txt", kIndex},
            {"a.txt", StringFile({u"ID \"Menu/ID_START\" ENGLISH \"Start\" LOCALE \"Start game\"",
                                  u"ID \"Globe/Region/North\" LOCALE \"North \u00e9\u4e2d\"",
                                  u"ID \"Menu/ID_EMPTY\" LOCALE \"\""})},
            {"b.txt", StringFile({u"ID \"Menu/ID_START\" LOCALE \"Second\"", u"ID \"Menu/ID_QUIT\" LOCALE \"Quit\""})},
            {"c.txt", StringFile({u"ID \"Menu/ID_START\" LOCALE \"Spiel starten\""})}};
}

packtest::Files With(packtest::Files files, const std::string& name, const std::string& bytes)
{
    // Works on its own copy, so the caller's set is unchanged. An existing file keeps its place in
    // the list; an unknown name is added at the end.
    for (auto& [fileName, content] : files) {
        if (fileName == name) {
            content = bytes;
            return files;
        }
    }
    files.emplace_back(name, bytes);
    return files;
}

packtest::Files Without(packtest::Files files, const std::string& name)
{
    std::erase_if(files, [&](const auto& file) { return file.first == name; });
    return files;
}

// The text found for `identifier` in `package` of language `index`, or none.
std::optional<std::u16string> Find(LocalizationPack& pack, int index, const char* package, const char* identifier)
{
    // Changes the selected language and does not restore it. An index that does not exist leaves
    // the selection alone, so the lookup then searches the language selected before.
    pack.SetLanguage(index);
    tvk::CWString text;
    // The last argument turns reporting off, since many cases expect a miss.
    if (!pack.Lookup(package, identifier, text, false)) return std::nullopt;
    return std::u16string(text.CStr());
}

const std::u16string kStart = u"Start game";

TEST(LocalizationPack, LoadsEveryLanguageAndResolvesAsTheFormatSays)
{
    packtest::WritePack(kPack, GoodFiles());
    LocalizationPack pack(kPack);
    ASSERT_EQ(pack.GetLanguageCount(), 2u);
    EXPECT_STREQ(pack.GetCurrentLanguage().CStr(), "English") << "the first language is selected";
    // a.txt brings Menu and Globe, and b.txt adds to the same Menu, which gives 2 and not 3.
    EXPECT_EQ(pack.GetLanguage(0)->packages.size(), 2u) << "Menu of both files is one package";

    struct Case {
        int language;
        const char* package;
        const char* identifier;
        std::optional<std::u16string> text;
    } cases[] = {
        {0, "Menu", "ID_START", kStart},  // the first file read wins over b.txt
        {0, "Menu", "ID_QUIT", u"Quit"},
        {0, "Menu", "ID_EMPTY", u""},
        {0, "Globe", "Region/North", u"North \u00e9\u4e2d"},  // only the first slash splits
        {0, "Globe", "North", std::nullopt},
        {0, "menu", "ID_START", std::nullopt},  // names are case-sensitive
        {0, "Menu", "id_start", std::nullopt},
        {0, "Nowhere", "ID_START", std::nullopt},
        {1, "Menu", "ID_START", u"Spiel starten"},
        {1, "Menu", "ID_QUIT", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.package) + "/" + c.identifier);
        // An empty text and a missing one stay apart here: ID_EMPTY gives an empty string, a miss
        // gives nullopt.
        EXPECT_EQ(Find(pack, c.language, c.package, c.identifier), c.text);
    }
    // The last case above selected Deutsch, so the check below can tell a kept selection from a
    // reset to the first language.
    EXPECT_EQ(pack.Load(false), 0) << "loading again replaces the languages";
    EXPECT_EQ(pack.GetLanguageCount(), 2u);
    EXPECT_STREQ(pack.GetCurrentLanguage().CStr(), "Deutsch") << "without selectFirst the choice stays";
}

TEST(LocalizationPack, MissingTextsShowTheirIdentifierWidenedByteByByte)
{
    packtest::WritePack(kPack, GoodFiles());
    LocalizationPack loaded(kPack);
    LocalizationPack unloaded(nullptr);
    LocalizationPack fresh("");
    // A pack with languages, one with a null path and one with an empty path must all fall back in
    // the same way.
    for (LocalizationPack* pack : {&loaded, &unloaded, &fresh}) {
        // The old content shows that a failed lookup overwrites the text and does not leave it as
        // it was.
        tvk::CWString text(u"old");
        // Each byte becomes one code unit, 0xE9 to U+00E9 and 0x80 to U+0080. Nothing is decoded
        // as UTF-8, and sign extension would give 0xFFE9 instead.
        EXPECT_FALSE(pack->Lookup("Nowhere", "ID_\xe9\x80", text, true));
        EXPECT_EQ(std::u16string(text.CStr()), u"ID_\u00e9\u0080") << "unsigned bytes";
        EXPECT_FALSE(pack->Lookup(nullptr, nullptr, text, false));
        EXPECT_EQ(std::u16string(text.CStr()), u"");
    }
    EXPECT_EQ(unloaded.Load(true), -1) << "no pack path";
}

TEST(LocalizationPack, ReportedMissesReadTheSuppressionOption)
{
    packtest::WritePack(kPack, GoodFiles());
    // The pack is never handed this app, yet its reported misses show up in the app's
    // configuration.
    BasicApp app(nullptr, "");
    ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
    LocalizationPack pack(kPack);
    tvk::CWString text;
    ConfigFile& config = *app.GetConfig();
    EXPECT_TRUE(pack.Lookup("Menu", "ID_START", text, true));
    EXPECT_FALSE(pack.Lookup("Menu", "ID_NONE", text, false));
    // The option's presence serves as a trace: it is still absent after a hit with reporting on
    // and a miss with reporting off, and appears with the first reported miss, with the value
    // false.
    EXPECT_FALSE(config.IsBool("supresslocalizationerrors")) << "found, or not reported";
    EXPECT_FALSE(pack.Lookup("Menu", "ID_NONE", text, true));
    EXPECT_TRUE(config.IsBool("supresslocalizationerrors"));
    EXPECT_FALSE(config.GetBool("supresslocalizationerrors"));

    // Through the string helpers' hook as the windows use it.
    LocalizationPack::InstallLookup();
    tvk::CMLString key("ID_QUIT");
    // The key holds only the identifier; the package and the pack come with the call, and the text
    // found is then read from the key.
    EXPECT_TRUE(key.Localize("Menu", &pack, false));
    EXPECT_EQ(std::u16string(key.GetWide().CStr()), u"Quit");
}

TEST(LocalizationPack, DamagedPacksFailTheLoadAndKeepWhatWasRead)
{
    // The block is correct up to NAME, which is no keyword of a language.
    const std::string badIndexBlock = "LOCALIZATION_PACK LANGUAGE \"English\" FILE \"a.txt\" NAME \"x\"";
    // The index is read to its end before any string file. The truncated one stops after 60
    // characters, inside the name b.txt, so English is listed but has 0 packages. A damaged string
    // file is milder: entries read before the damage stay, and the following files are still
    // loaded. That is why b.txt's "Second" appears whenever a.txt gives no ID_START of its own.
    struct Case {
        const char* what;
        packtest::Files files;
        std::vector<int> packages;              // per language loaded
        std::optional<std::u16string> english;  // Menu/ID_START in English
        std::optional<std::u16string> german;
    } cases[] = {
        {"good", GoodFiles(), {2, 1}, kStart, u"Spiel starten"},
        {"no index", Without(GoodFiles(), "LanguageIndex.txt"), {}, {}, {}},
        {"index of another kind", With(GoodFiles(), "LanguageIndex.txt", "LANGUAGE \"English\""), {}, {}, {}},
        {"truncated index", With(GoodFiles(), "LanguageIndex.txt", kIndex.substr(0, 60)), {0}, {}, {}},
        {"unknown keyword in a language", With(GoodFiles(), "LanguageIndex.txt", badIndexBlock), {0}, {}, {}},
        {"unknown keyword in the index",
         With(GoodFiles(), "LanguageIndex.txt", "LOCALIZATION_PACK LANGUAGE \"E\" END_OF_LANGUAGE FILE"),
         {0},
         {},
         {}},
        // A file that cannot be opened ends the load at once: b.txt and
        // Deutsch are never read.
        {"missing file", Without(GoodFiles(), "a.txt"), {0, 0}, {}, {}},
        // ENGLISH without LOCALE fails a.txt after its first entry; b.txt
        // and the next language are still read.
        {"english without locale",
         With(GoodFiles(), "a.txt",
              StringFile(
                  {u"ID \"Menu/ID_START\" LOCALE \"Start game\"", u"ID \"Menu/ID_X\" ENGLISH \"x\" END_OF_STR_RES"})),
         {1, 1},
         kStart,
         u"Spiel starten"},
        {"no slash",
         With(GoodFiles(), "a.txt", StringFile({u"ID \"ID_START\" LOCALE \"Start game\""})),
         {1, 1},
         u"Second",
         u"Spiel starten"},
        {"unclosed list",
         With(GoodFiles(), "a.txt", StringFile({u"ID \"Menu/ID_START\" LOCALE \"Start game\""}, false)),
         {1, 1},
         kStart,
         u"Spiel starten"},
        {"missing end of entry",
         With(GoodFiles(), "a.txt", Wide(u"LIST_OF_STR_RES STR_RES ID \"Menu/ID_START\" LOCALE \"Start game\"")),
         {1, 1},
         kStart,
         u"Spiel starten"},
        {"wrong first keyword",
         With(GoodFiles(), "a.txt", Wide(u"STR_RES ID \"Menu/ID_START\" LOCALE \"S\"")),
         {1, 1},
         u"Second",
         u"Spiel starten"},
        {"no byte-order mark",
         With(GoodFiles(), "a.txt", Wide(u"LIST_OF_STR_RES END_OF_LIST_OF_STR_RES", false)),
         {1, 1},
         u"Second",
         u"Spiel starten"},
        {"8-bit string file",
         With(GoodFiles(), "a.txt", "LIST_OF_STR_RES END_OF_LIST_OF_STR_RES"),
         {1, 1},
         u"Second",
         u"Spiel starten"},
        {"odd length",
         With(GoodFiles(), "c.txt", StringFile({u"ID \"Menu/ID_START\" LOCALE \"S\""}) + "x"),
         {2, 0},
         kStart,
         {}},
        {"empty file", With(GoodFiles(), "c.txt", ""), {2, 0}, kStart, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so the pack has to be written before the constructor
        // reads it.
        packtest::WritePack(kPack, c.files);
        LocalizationPack pack(kPack);
        const bool good = std::string(c.what) == "good";
        // The constructor returns no result, so the pack is loaded a second time to see it. The
        // counts below also show that the second load does not add to the first.
        EXPECT_EQ(pack.Load(true), good ? 0 : -1);
        // Asserted, because the loop below reads a language for each expected count.
        ASSERT_EQ(pack.GetLanguageCount(), c.packages.size());
        for (size_t i = 0; i < c.packages.size(); ++i)
            EXPECT_EQ(pack.GetLanguage(i)->packages.size(), size_t(c.packages[i])) << "language " << i;
        EXPECT_EQ(Find(pack, 0, "Menu", "ID_START"), c.english);
        // Where the index gave only one language, index 1 is refused and this searches English
        // again. Those cases have no packages, so the answer is still none.
        EXPECT_EQ(Find(pack, 1, "Menu", "ID_START"), c.german);
    }
}

TEST(LocalizationPack, AMissingOrForeignPackFileFailsSilently)
{
    const int fd = tvk::os::OpenFile("garbage.vfs", tvk::os::kWrite | tvk::os::kCreate | tvk::os::kTruncate);
    // The rest of the array is zero, and all 64 bytes are written, so the file is neither empty
    // nor shorter than its text.
    const char garbage[64] = "not an archive";
    tvk::os::WriteFile(fd, garbage, sizeof(garbage));
    tvk::os::CloseFile(fd);
    // Three ways to fail: no file, a file that is no archive, and a directory.
    for (const char* file : {"missing.vfs", "garbage.vfs", "."}) {
        SCOPED_TRACE(file);
        LocalizationPack pack(file);
        EXPECT_EQ(pack.Load(true), -1);
        EXPECT_EQ(pack.GetLanguageCount(), 0u);
        // The path is kept after a failed load, so the pack still says which file it was meant to
        // read.
        EXPECT_STREQ(pack.GetPackPath().CStr(), file);
    }
}

TEST(LocalizationPack, SetLanguageAnswersWhetherTheLanguageChanged)
{
    packtest::WritePack(kPack, GoodFiles());
    LocalizationPack pack(kPack);
    // The rows share one pack and build on each other: each starts with the language the row
    // before left. The result is 1 only when the selection moves, so choosing Deutsch twice gives
    // 1 and then 0. Indices 2 and -1 are out of range and change nothing.
    struct Case {
        int index;
        int result;
        const char* current;
    } cases[] = {{0, 0, "English"}, {1, 1, "Deutsch"},  {1, 0, "Deutsch"},
                 {2, 0, "Deutsch"}, {-1, 0, "Deutsch"}, {0, 1, "English"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(pack.SetLanguage(c.index), c.result);
        EXPECT_STREQ(pack.GetCurrentLanguage().CStr(), c.current);
    }
}

TEST(LocalizationPack, MemoryReportGrowsWithTheTexts)
{
    LocalizationPack empty(nullptr);
    packtest::WritePack(kPack, GoodFiles());
    LocalizationPack loaded(kPack);
    // Each pack reports into its own statistics, so the two rows cannot add up. The entries found
    // below are pointers, so both objects must stay alive until the comparison.
    CMemoryStats emptyStats, loadedStats;
    const CMemoryStats::SEntry* emptyRow = empty.ReportMemory(emptyStats).Find("LocalizationPack");
    const CMemoryStats::SEntry* loadedRow = loaded.ReportMemory(loadedStats).Find("LocalizationPack");
    ASSERT_NE(emptyRow, nullptr);
    ASSERT_NE(loadedRow, nullptr);
    // The margin of 100 bytes asks for more than a small difference in bookkeeping; the loaded
    // languages and texts have to be counted.
    EXPECT_GT(loadedRow->bytes, emptyRow->bytes + 100);
    loaded.Clear();
    EXPECT_EQ(loaded.GetLanguageCount(), 0u);
}

}  // namespace
