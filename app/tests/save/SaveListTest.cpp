// The save list: "savenfo.txt" read, reconciled with the archives of the
// folder, written, sorted and searched; damaged lists and entries.
#include <gtest/gtest.h>

#include "app/save/SaveArchive.h"
#include "app/tests/save/SaveListFixture.h"

using savetest::Block;
using savetest::kSaves;
using savetest::Name;
using vfstest::WritePlain;

namespace {

// The tests lay out a saves folder by hand, have the save manager read it, then compare the listed
// names, the log and the bytes of the list file. ReadSaveInfos takes the entries of "savenfo.txt"
// first and then matches them with the archives found. An archive with an entry is not opened, so
// an empty file is enough for it, while one without an entry must supply its own "info". What the
// manager lists lives in memory: the file changes only through WriteSaveInfos or DeleteSave, so
// tests check both sides.
class SaveList : public savetest::SaveListTest {
protected:
    // The text goes out exactly as given, which lets a test place a damaged list as easily as a
    // good one.
    void WriteList(const std::string& text) { WritePlain(std::string(kSaves) + "savenfo.txt", text); }
    // An archive of that name holding only "info".
    void WriteArchive(const std::string& archive, const std::string& info)
    {
        const std::string path = std::string(kSaves) + archive;
        // A failing ASSERT leaves only this helper, not the calling test, which then goes on
        // without the archive.
        ASSERT_EQ(WriteSaveArchiveFile(path.c_str(), {{"info", info}}), 0);
    }
};

}  // namespace

TEST_F(SaveList, TheEmptyListAndOneEntryAreWrittenByteForByte)
{
    Saves().ReadSaveInfos();
    EXPECT_TRUE(Saves().GetSaveInfos().empty());
    ASSERT_EQ(Saves().WriteSaveInfos(), 0);
    EXPECT_EQ(ListFile(), "SAVE_INFOS 0\r\nEND_OF_SAVE_INFOS\r\n");

    // Accented letters and quotes in the name make the round trip cover the encoding of names too.
    // After the name, Block takes the real time, game time, base file name, number and save type.
    const std::string one = "SAVE_INFOS 1\r\n" + Block(u"\u00C9t\u00E9 \"1\"", 5, 6, "t_1", 2, 1) + "END_OF_SAVE_INFOS\r\n";
    WriteList(one);
    // The entry's base name "t_1" and number 2 give "t_1#2.vfs"; without that file the entry would
    // be dropped. Its content is no archive, so the name checked below can only have come from the
    // list.
    WritePlain(std::string(kSaves) + "t_1#2.vfs", "not read");
    Saves().ReadSaveInfos();
    ASSERT_EQ(Names(), std::vector<std::u16string>{u"\u00C9t\u00E9 \"1\""});
    ASSERT_EQ(Saves().WriteSaveInfos(), 0);
    EXPECT_EQ(ListFile(), one);
}

TEST_F(SaveList, ALostListIsMadeFromTheArchivesNewestFirstEqualTimesByName)
{
    // The expected order follows the real times: 300, then 200 twice, then 100. "b" is written
    // before "a", so their order in the result comes from the name and not from the order of
    // creation.
    WriteArchive("old.vfs", Block(u"old", 100, 7, "old", 0, 0, ""));
    WriteArchive("new.vfs", Block(u"new", 300, 7, "new", 0, 1, ""));
    WriteArchive("b.vfs", Block(u"b", 200, 7, "b", 0, 0, ""));
    WriteArchive("a#4.vfs", Block(u"a", 200, 7, "a", 4, 0, ""));
    // Save type 5 and, in the next line, an "info" naming another archive keep a save out of the
    // list altogether. Their time of 400 would otherwise put them first.
    WriteArchive("odd.vfs", Block(u"odd type", 400, 7, "odd", 0, 5, ""));
    WriteArchive("moved.vfs", Block(u"names another archive", 400, 7, "elsewhere", 0, 0, ""));
    // The extension is matched in upper case too. This "info" stops after a keyword, so the
    // archive opens but its block does not parse.
    WriteArchive("x.VFS", "SAVE_INFO NAME");
    WritePlain(std::string(kSaves) + "cut.vfs", "VFS\x01");
    Saves().ReadSaveInfos();
    // The archives whose "info" does not read come last, under their names.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"new", u"a", u"b", u"old", u"cut.vfs", u"x.VFS"}));
    // Index 1 is "a", from "a#4.vfs".
    EXPECT_EQ(Saves().GetSaveInfo(1).fileNameNumber, 4);
    EXPECT_EQ(Saves().GetSaveInfo(0).saveType, 1);
    for (const char* unreadable : {"x.VFS", "cut.vfs"})
        EXPECT_NE(log.lines.find(std::string(kSaves) + unreadable + "\": can't open save info file"), std::string::npos)
            << unreadable << "\n" << log.lines;
    EXPECT_EQ(ListFile(), "<missing>") << "reading writes nothing";
}

// An archive whose "info" cannot be read is listed under its own file name,
// is never written into the list file (each reading meets it again), steers
// a new save of a like name to another number, is refused when loaded with
// its own message, and can be deleted.
TEST_F(SaveList, AnUnreadableArchiveIsListedNeverStoredRefusedAndDeletable)
{
    const std::string good = Block(u"good", 100, 7, "good", 0, 0);
    WriteList("SAVE_INFOS 1\r\n" + good + "END_OF_SAVE_INFOS\r\n");
    WritePlain(std::string(kSaves) + "good.vfs", "");
    WritePlain(std::string(kSaves) + "cut#2.vfs", "VFS\x01");
    Saves().ReadSaveInfos();
    // ReadSaveInfos has already scanned the folder. A second scan must recognise the unreadable
    // entry by its file and not add it again.
    Saves().ScanSaveArchives();
    ASSERT_EQ(Names(), (std::vector<std::u16string>{u"good", u"cut#2.vfs"})) << "listed once";
    const SSaveInfo& cut = Saves().GetSaveInfo(1);
    EXPECT_TRUE(cut.IsUnreadable());
    // The path of an unreadable entry is built from the file name as found, with its "#2", since
    // no block supplies a base name and number.
    EXPECT_STREQ(cut.GetArchivePath(Saves().GetSavesFolder()).CStr(), "Profiles/Ann/Saves/cut#2.vfs");

    ASSERT_EQ(Saves().WriteSaveInfos(), 0);
    // Two saves are listed, but the count written is 1: the count must leave out what is not
    // stored, or the next reading would find fewer blocks than counted and reject the list.
    EXPECT_EQ(ListFile(), "SAVE_INFOS 1\r\n" + good + "END_OF_SAVE_INFOS\r\n");
    Saves().ReadSaveInfos();
    ASSERT_EQ(Names(), (std::vector<std::u16string>{u"good", u"cut#2.vfs"}));

    SSaveInfo named;
    named.name = Name(u"cut#2.vfs");
    // Matching the shown name would give 2, the place of the entry counted from one. The result 0
    // means a new file without a number.
    EXPECT_EQ(Saves().FindSaveByName(named, "cut_2_vfs"), 0) << "never overwritten by its shown name";
    // "cut#2.vfs" holds number 2 of the base name "cut", so the next is 3, returned as -3.
    EXPECT_EQ(Saves().FindSaveByName(named, "cut"), -3) << "a new save of its base name takes the next number";

    std::vector<std::u16string> shown;
    Saves().SetDialog([&](int, const tvk::CMLString&, const tvk::CMLString& text, CGUIWnd*) {
        shown.push_back(text.GetWide().CStr());
        return 4;
    });
    // One selection serves the three calls below: a refusal leaves it standing, and each call
    // shows its own dialog, hence three texts.
    Saves().SelectSave(1);
    EXPECT_FALSE(Saves().CheckSelectedSave(stStrategic));
    EXPECT_FALSE(Saves().LoadSelectedStrategicGame());
    EXPECT_FALSE(Saves().LoadSelectedTacticalGame());
    ASSERT_EQ(shown.size(), 3u);
    for (const std::u16string& text : shown) EXPECT_TRUE(text.ends_with(u"Profiles/Ann/Saves/cut#2.vfs"));
    EXPECT_NE(log.lines.find("cut#2.vfs\": refused: its save info cannot be read"), std::string::npos) << log.lines;

    // Deleting removes the file as well as the entry. The reading that follows proves it, because
    // a remaining archive would be found by the scan again.
    Saves().DeleteSave(1);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"good"});
    EXPECT_EQ(ListFile(), "SAVE_INFOS 1\r\n" + good + "END_OF_SAVE_INFOS\r\n");
    Saves().ReadSaveInfos();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"good"}) << "the archive is gone";
}

TEST_F(SaveList, AnEntryWithoutItsArchiveLeavesTheListAndMissingFieldsKeepThePreviousBlocks)
{
    // The list holds two groups, of three blocks and of one, before the single end keyword.
    // "second" gives no times and takes 10 and 500 from "kept"; "third" gives no name and is
    // listed with an empty one.
    WriteList("SAVE_INFOS 3\r\n" + Block(u"kept", 10, 500, "kept", 0, 0) +
              " SAVE_INFO SAVE_TYPE 1 FILENAME \"second\" NAME \"" + savetest::Encoded(u"second") +
              "\" END_OF_SAVE_INFO" + Block(u"gone", 30, 9, "gone", 0, 0) + "SAVE_INFOS 1 " +
              " SAVE_INFO FILENAME \"third\" END_OF_SAVE_INFO END_OF_SAVE_INFOS");
    // "gone.vfs" is left out on purpose, so its entry is parsed and then dropped.
    for (const char* archive : {"kept.vfs", "second.vfs", "third.vfs"}) WritePlain(std::string(kSaves) + archive, "");
    Saves().ReadSaveInfos();
    ASSERT_EQ(Names(), (std::vector<std::u16string>{u"kept", u"second", u""}));
    const SSaveInfo& second = Saves().GetSaveInfo(1);
    EXPECT_EQ(second.gameTime, 500) << "the previous block's value";
    EXPECT_EQ(second.realTime, 10);
    EXPECT_EQ(second.saveType, 1);
    // Had values carried over from "gone", the last block of the first group, this would be 9.
    EXPECT_EQ(Saves().GetSaveInfo(2).gameTime, 0) << "a new group starts from the new-entry values";
}

TEST_F(SaveList, ADamagedListCountsAsMissing)
{
    const std::string block = Block(u"listed", 50, 0, "listed", 0, 0);
    // Each text is wrong in one place, and one fault rejects the whole list, good blocks included.
    // In the fourth, BOGUS stands where a field keyword or the end of the block is due.
    const std::string cases[] = {
        "SAVE_INFOS 1\r\n" + block,                                  // no end
        "SAVE_INFOS 2\r\n" + block + "END_OF_SAVE_INFOS\r\n",        // fewer blocks than counted
        "SAVE_INFOS -1\r\nEND_OF_SAVE_INFOS\r\n",                    // negative count
        "SAVE_INFOS 1 SAVE_INFO REAL_TIME 3 BOGUS 1 END_OF_SAVE_INFO END_OF_SAVE_INFOS",
        "SAVE_INFOS 1 SAVE_INFO NAME",                               // ends after a keyword
        "SAVE_INFOS 1 INFO END_OF_SAVE_INFO END_OF_SAVE_INFOS",      // no block header
        "save_infos 0 END_OF_SAVE_INFOS",                            // keywords keep their case
    };
    WriteArchive("archived.vfs", Block(u"archived", 20, 0, "archived", 0, 0, ""));
    // Were the damaged list read in part, this save would be listed by its
    // block's name; met by the scan alone, its empty archive is unreadable.
    WritePlain(std::string(kSaves) + "listed.vfs", "");
    for (const std::string& text : cases) {
        WriteList(text);
        // Emptied for each case, so that an earlier parse error cannot satisfy the check below.
        log.lines.clear();
        Saves().ReadSaveInfos();
        EXPECT_EQ(Names(), (std::vector<std::u16string>{u"archived", u"listed.vfs"})) << text;
        EXPECT_NE(log.lines.find("savenfo.txt\": parse error"), std::string::npos) << text;
    }
}

TEST_F(SaveList, EntriesWhoseFileIsNoPlainNameAreDropped)
{
    // The last case has a plain name but a negative number; the good entry uses the same name with
    // number 0 and must survive.
    const struct {
        const char* file;
        int number;
    } cases[] = {{"../x", 0}, {"a/b", 0}, {"a\\b", 0}, {"", 0}, {"..", 0}, {".", 0}, {"c:x", 0}, {"ok", -3}};
    // The count includes the good entry, 8 + 1 = 9. A count above the blocks present would reject
    // the whole list and hide what is tested here.
    std::string text = "SAVE_INFOS " + std::to_string(std::size(cases) + 1) + "\r\n";
    for (const auto& c : cases) text += Block(u"bad", 1, 0, c.file, c.number, 0);
    text += Block(u"good", 1, 0, "ok", 0, 0) + "END_OF_SAVE_INFOS\r\n";
    WriteList(text);
    WritePlain(std::string(kSaves) + "ok.vfs", "");
    Saves().ReadSaveInfos();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"good"});
    for (const auto& c : cases)
        EXPECT_NE(log.lines.find(std::string("save \"") + c.file + "\" #" + std::to_string(c.number)),
                  std::string::npos)
            << c.file;
}

// Each archive of the folder meets the first entry of its base name and
// number, the number read as written after the last '#'; names match
// exactly, letter case counting.
TEST_F(SaveList, ArchivesMeetTheFirstEntryOfTheirNameAndNumber)
{
    // Real times from 5 down to 1 keep the entries in the order written.
    WriteList("SAVE_INFOS 5\r\n" + Block(u"first", 5, 0, "twice", 0, 0) + Block(u"second", 4, 0, "twice", 0, 0) +
              Block(u"numbered", 3, 0, "n", 2, 0) + Block(u"lower", 2, 0, "case", 0, 0) +
              Block(u"hashed", 1, 0, "a#b", 7, 0) + "END_OF_SAVE_INFOS\r\n");
    // "n#02" reads as number 2 and meets "n"; "a#b#7" splits at its last '#' into "a#b" and 7.
    // "CASE.vfs" does not meet "case" and, being empty, is listed as unreadable.
    for (const char* archive : {"twice.vfs", "n#02.vfs", "CASE.vfs", "a#b#7.vfs"})
        WritePlain(std::string(kSaves) + archive, "");
    Saves().ReadSaveInfos();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"first", u"numbered", u"hashed", u"CASE.vfs"}))
        << "the second entry of an archive and one whose archive differs in case leave the list; the archive "
           "of no entry is listed as found";
}

TEST_F(SaveList, FileNamesAndTheirNumbers)
{
    // Letters and digits stay, while the space, the accented letter, '-' and the four signs of the
    // last case each become one underscore. Different names can therefore share a file name, which
    // the numbers then tell apart.
    const struct {
        const char16_t* name;
        const char* file;
    } names[] = {{u"Quick save 1", "Quick_save_1"}, {u"\u00E9z-Z9", "_z_Z9"}, {u"", ""}, {u"{|}~", "____"}};
    for (const auto& c : names) {
        tvk::CString file;
        MakeFileName(Name(c.name), file);
        EXPECT_STREQ(file.CStr(), c.file);
    }

    WriteList("SAVE_INFOS 3\r\n" + Block(u"a b", 3, 0, "a_b", 0, 0) + Block(u"a+b", 2, 0, "a_b", 2, 0) +
              Block(u"0ther", 1, 0, "other", 0, 0) + "END_OF_SAVE_INFOS\r\n");
    for (const char* archive : {"a_b.vfs", "a_b#2.vfs", "other.vfs"}) WritePlain(std::string(kSaves) + archive, "");
    Saves().ReadSaveInfos();
    ASSERT_EQ(Names(), (std::vector<std::u16string>{u"a b", u"a+b", u"0ther"}));
    // A positive result is the entry's index plus one, 0 means a new file without a number, and -n
    // means a new file with number n. For "a-b" the numbers 0 and 2 are taken, so the result is
    // -3: the gap at 1 is not filled.
    const struct {
        const char16_t* name;
        const char* file;
        int found;
    } searches[] = {
        {u"A B", "x", 1},      // the name in another letter case: that entry
        {u"a-b", "a_b", -3},   // one more than the highest number in use
        {u"a-b", "A_B", -3},   // file names differing in case alone share a file
        {u"new", "new", 0},    // a new file name
        {u"0THER", "x", 3},
    };
    for (const auto& c : searches) {
        SSaveInfo entry;
        entry.name = Name(c.name);
        EXPECT_EQ(Saves().FindSaveByName(entry, c.file), c.found) << c.file;
    }
    // Here the result is the plain index, with -1 for none, unlike FindSaveByName. A leading
    // folder is accepted but not needed.
    EXPECT_EQ(Saves().FindSaveByArchiveName("Profiles/Ann/Saves/a_b#2.vfs"), 1);
    EXPECT_EQ(Saves().FindSaveByArchiveName("a_b.vfs"), 0);
    EXPECT_EQ(Saves().FindSaveByArchiveName("a_b#1.vfs"), -1);
    EXPECT_EQ(Saves().FindSaveByRealTime(1), 2);
    EXPECT_EQ(Saves().FindSaveByRealTime(4), -1);
    // Setting the kind sorts at once. The space comes before '+', so "a b" stays ahead of "a+b".
    Saves().SetSortKind(sskByName);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"0ther", u"a b", u"a+b"}));
    // An index past the three entries clears the selection.
    Saves().SelectSave(7);
    EXPECT_EQ(Saves().GetSelected(), -1);
}
