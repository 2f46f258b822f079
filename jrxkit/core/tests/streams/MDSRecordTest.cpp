/*
 * Checks how records and their items stand in the text form: saves are compared with exact texts,
 * loads by result code and by the members they leave. Save and Load each wrap a fresh stream round
 * one call, so a test passes just an object, a text and, where needed, flags or a group mask.
 * Round trips save an object, load the text into a second one and save that again. Malformed texts
 * come as tables, some through LoadOne, which puts a single field of a chosen type into a record.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/streams/MDSTestTypes.h"

namespace {

using namespace mdstest;

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) text.append(line).append("\r\n");
    return text;
}

// Reports a failed save without stopping, since a function that returns a value cannot use
// ASSERT_EQ. A mask that covers none of the fields gives 0 and an empty string.
template <typename T>
std::string Save(T& object, int groupMask = 2)
{
    jrx::CMemSaveStream stream(false);
    EXPECT_EQ(jrx::_MDSSave_ToStream(object, &stream, groupMask), 0);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// Hands back the raw code so that failures can be tested. With a field name the header is expected
// as "exp CUnitExperience RECORD"; null stands for a root, whose header starts with the class.
template <typename T>
int Load(T& object, const std::string& text, const char* fieldName = nullptr, int flags = jrx::kMDSLoadRoot,
         int groupMask = 2)
{
    jrx::CTextLoadStream stream(text.data(), text.size());
    CMDSArchive archive(&stream);
    return object.Serialize(flags, archive, tvk::CString(fieldName), groupMask);
}

// Serves both as expected save and as load input. Zero values are written too, as
// pointToDistributeCount shows.
const std::string kExperienceText = Lines({
    "CUnitExperience RECORD",
    "  experience INT 120",
    "  type INT 2",
    "  currentLevel INT 3",
    "  pointToDistributeCount INT 0",
    "  pointToDistributeCountTotal INT 4",
    "  trainingPoints INT 1",
    "END_OF_CUnitExperience",
});

TEST(MDSRecord, ExperienceMatchesItsGoldenTextBothWays)
{
    CUnitExperience saved;
    saved.experience = 120;
    saved.type = 2;
    saved.currentLevel = 3;
    saved.pointToDistributeCountTotal = 4;
    saved.trainingPoints = 1;
    EXPECT_EQ(Save(saved), kExperienceText);

    CUnitExperience loaded;
    EXPECT_EQ(Load(loaded, kExperienceText), 0);
    EXPECT_EQ(Save(loaded), kExperienceText);
}

TEST(MDSRecord, NestedRecordIsFramedUnderItsFieldName)
{
    CAllKinds object;
    object.exp.experience = 7;
    const std::string text = Save(object);
    // `exp` is the last field of the record, so its text can be compared as the end of the whole:
    // the nested frame, then the parent's end line.
    const std::string nested = Lines({
        "  exp CUnitExperience RECORD",
        "    experience INT 7",
        "    type INT 0",
        "    currentLevel INT 0",
        "    pointToDistributeCount INT 0",
        "    pointToDistributeCountTotal INT 0",
        "    trainingPoints INT 0",
        "  END_OF_CUnitExperience",
        "END_OF_CAllKinds",
    });
    // Needed before the subtraction: with a shorter text the unsigned difference would wrap round
    // and substr would throw.
    ASSERT_GE(text.size(), nested.size());
    EXPECT_EQ(text.substr(text.size() - nested.size()), nested);
}

TEST(MDSRecord, TrainingListMatchesItsGoldenTextBothWays)
{
    const std::string golden = Lines({
        "CUnitTrainingList RECORD",
        "  utl ARRAY 2",
        "    CUnitTraining RECORD",
        "      trainingStringId STR \"TRAIN_SNIPER\"",
        "      progress FLT 0.5",
        "      pointsSpent BOOL TRUE",
        "    END_OF_CUnitTraining",
        "    CUnitTraining RECORD",
        "      trainingStringId STR \"TRAIN \\\"MEDIC\\\"\"",
        "      progress FLT 0.1",
        "      pointsSpent BOOL FALSE",
        "    END_OF_CUnitTraining",
        "  END_OF_utl",
        "END_OF_CUnitTrainingList",
    });
    CUnitTrainingList saved;
    saved.utl = {{"TRAIN_SNIPER", 0.5f, true}, {"TRAIN \"MEDIC\"", 0.1f, false}};
    EXPECT_EQ(Save(saved), golden);

    CUnitTrainingList loaded;
    // Five elements held beforehand have to shrink to the two of the text, so this field must drop
    // what it held.
    loaded.utl.resize(5);
    EXPECT_EQ(Load(loaded, golden), 0);
    ASSERT_EQ(loaded.utl.size(), 2u);
    EXPECT_EQ(loaded.utl[1].trainingStringId, "TRAIN \"MEDIC\"");
    // An exact comparison: the short text 0.1 has to read back as the same float as the literal.
    EXPECT_EQ(loaded.utl[1].progress, 0.1f);
    EXPECT_EQ(Save(loaded), golden);
}

// Known entries load in the order they come until C, the last declared field, has been read; the
// rest up to the end line is dropped. "B A C" therefore fills all three, while "C B A" stops after
// C and leaves A and B at -1. A repeated "B B" is no error.
TEST(MDSRecord, FieldsInDeclaredAndShuffledOrder)
{
    const struct {
        const char* order;
        int A, B, C;
    } cases[] = {
        {"A B C", 1, 2, 3}, {"B A C", 1, 2, 3}, {"C B A", -1, -1, 3}, {"A C B", 1, -1, 3},
        {"B", -1, 2, -1},   {"", -1, -1, -1},   {"B B", -1, 2, -1},
    };
    for (const auto& c : cases) {
        std::string text = "CABC RECORD\n";
        // The value follows from the letter, not from its position: C gives "C INT 3" wherever it
        // stands. Blanks are separators.
        for (const char* p = c.order; *p; ++p)
            if (*p != ' ') text += std::string(1, *p) + " INT " + std::to_string(*p - 'A' + 1) + "\n";
        text += "END_OF_CABC\n";
        CABC abc;
        EXPECT_EQ(Load(abc, text), 0) << c.order;
        EXPECT_EQ(abc.A, c.A) << c.order;
        EXPECT_EQ(abc.B, c.B) << c.order;
        EXPECT_EQ(abc.C, c.C) << c.order;
    }
}

// An unknown entry is passed over whole: the array up to END_OF_list, the record together with the
// one nested in it up to END_OF_COther. The walk then goes on at B.
TEST(MDSRecord, SkipsEntriesItDoesNotKnow)
{
    const std::string text = Lines({
        "CABC RECORD",
        "  A INT 1",
        "  extra INT 5",
        "  old STR \"gone\"",
        "  title CMLSTR \"QQBCAA==\"",
        "  flag BOOL TRUE",
        "  ratio FLT 0.25",
        "  list ARRAY 2",
        "    INT 1",
        "    INT 2",
        "  END_OF_list",
        "  other COther RECORD",
        "    x INT 1",
        "    inner CDeeper RECORD",
        "    END_OF_CDeeper",
        "  END_OF_COther",
        "  B INT 2",
        "  C INT 3",
        "  A INT 9",
        "END_OF_CABC",
    });
    CABC abc;
    EXPECT_EQ(Load(abc, text), 0);
    EXPECT_EQ(abc.A, 1);  // entries after the last declared field are dropped
    EXPECT_EQ(abc.B, 2);
    EXPECT_EQ(abc.C, 3);
}

TEST(MDSRecord, ResultCodes)
{
    // Code 1 is for a header under another name: looking for "exp", the load meets
    // "CUnitExperience". Once the name fits, the codes are negative: -2 for another class or end
    // line, -5 for a word other than RECORD, -7 for a value with another type tag.
    const struct {
        const char* what;
        std::string text;
        const char* fieldName;
        int result;
    } cases[] = {
        {"root read as a field", kExperienceText, "exp", 1},
        {"field header as root", "exp CUnitExperience RECORD\nEND_OF_CUnitExperience\n", nullptr, -2},
        {"wrong class", "exp CWrongClass RECORD\nEND_OF_CWrongClass\n", "exp", -2},
        {"not RECORD", "exp CUnitExperience RECORDS\nEND_OF_CUnitExperience\n", "exp", -5},
        {"no end line", "CUnitExperience RECORD\n  experience INT 1\n", nullptr, -2},
        {"wrong end line", "CUnitExperience RECORD\nEND_OF_COther\n", nullptr, -2},
        {"int stored as FLT", "CUnitExperience RECORD\n  experience FLT 1.5\nEND_OF_CUnitExperience\n", nullptr, -7},
        {"entry that cannot be skipped", "CUnitExperience RECORD\n  weird PTR 1\nEND_OF_CUnitExperience\n", nullptr,
         -2},
        {"empty input", "", nullptr, -2},
    };
    for (const auto& c : cases) {
        CUnitExperience exp;
        EXPECT_EQ(Load(exp, c.text, c.fieldName), c.result) << c.what;
    }
}

TEST(MDSRecord, FlagsStreamsAndGroupMask)
{
    CUnitExperience exp;
    exp.experience = 5;
    // Mask 0 selects no field, so the load succeeds without reading and experience stays 5 instead
    // of becoming 120.
    EXPECT_EQ(Load(exp, kExperienceText, nullptr, jrx::kMDSLoadRoot, 0), 0);  // nothing read
    EXPECT_EQ(exp.experience, 5);
    EXPECT_EQ(Save(exp, 1), "");
    // These flags ask for the frame but name no direction, neither load nor save, which gives -1.
    EXPECT_EQ(Load(exp, kExperienceText, nullptr, jrx::kMDSHeader | jrx::kMDSEnd), -1);

    // An archive can be built on a load or on a save stream, so the cast says which kind of null
    // is meant. Both directions then answer -1.
    CMDSArchive noStream(static_cast<jrx::CLoadStream*>(nullptr));
    EXPECT_EQ(exp.Serialize(jrx::kMDSLoadRoot, noStream, tvk::CString(), 2), -1);
    EXPECT_EQ(exp.Serialize(jrx::kMDSSaveRoot, noStream, tvk::CString(), 2), -1);
}

TEST(MDSItems, EveryKindRoundTrips)
{
    CAllKinds saved;
    saved.name = "path\\to \"x\"";
    saved.title.GetWide().Assign(u"\x041F\x0440\x0438\x0432\x0435\x0442 \x263A");
    saved.wide = u"\x65E5\x672C";
    saved.colour = ecBlue;
    saved.small = -12;
    saved.position[0] = 1.5f;
    saved.position[2] = -0.1f;
    saved.grid[3] = 42;
    saved.weights[0] = 0.75f;
    saved.numbers = {3, 1, 2};
    saved.tags = {9, 4};
    saved.triples.resize(2);
    saved.triples.back().B = 8;
    // The null between two records checks that the entries after it keep their index.
    saved.pointers = {new CABC, nullptr, new CABC};
    saved.pointers[2]->C = 6;
    saved.single = new CABC;
    saved.single->A = 11;
    saved.fixed[1].A = 21;
    saved.exp.trainingPoints = 3;
    const std::string text = Save(saved);

    CAllKinds loaded;
    loaded.pointers = {new CABC, new CABC};  // the second is deleted by the null entry
    ASSERT_EQ(Load(loaded, text), 0) << text;
    // Comparing the texts covers fields that have no check of their own below, such as position,
    // grid and tags.
    EXPECT_EQ(Save(loaded), text);
    EXPECT_STREQ(loaded.name.GetText(), "path\\to \"x\"");
    EXPECT_EQ(std::u16string(loaded.title.GetWide().CStr()), u"\x041F\x0440\x0438\x0432\x0435\x0442 \x263A");
    EXPECT_EQ(loaded.wide, saved.wide);
    EXPECT_EQ(loaded.colour, ecBlue);
    EXPECT_EQ(loaded.weights[0], 0.75f);
    ASSERT_EQ(loaded.pointers.size(), 3u);
    EXPECT_EQ(loaded.pointers[1], nullptr);
    EXPECT_EQ(loaded.pointers[2]->C, 6);
    ASSERT_NE(loaded.single, nullptr);
    EXPECT_EQ(loaded.single->A, 11);
    EXPECT_EQ(loaded.triples.back().B, 8);
}

// Each fragment starts at a line break and includes the indentation, so it matches from the start
// of a line. The one with "PTR 0" and "fixed" also pins their order, since the line of a null
// pointer has no name to look for.
TEST(MDSItems, SavedFormsOfTheContainers)
{
    CAllKinds object;
    object.numbers = {5};
    object.tags = {2};
    object.pointers = {nullptr};
    object.grid[1] = 7;
    object.weights[1] = 0.5f;
    const std::string text = Save(object);
    for (const char* expected : {
             "\r\n  name STR \"\"\r\n",
             "\r\n  colour ERROR_SIMPLE_TYPE 0\r\n",
             "\r\n  position 0 0 0\r\n",
             "\r\n  grid ERROR_SIMPLE_TYPE 4 ARRAY 0 7 0 0\r\n",
             "\r\n  weights ERROR_SIMPLE_TYPE 2 ARRAY 0 0.5\r\n",
             "\r\n  numbers ARRAY 1\r\n    INT 5\r\n  END_OF_numbers\r\n",
             "\r\n  tags SET 1\r\n    INT 2\r\n  END_OF_tags\r\n",
             "\r\n  pointers PARRAY 1\r\n    PTR 0\r\n  END_OF_pointers\r\n",
             "\r\n  PTR 0\r\n  fixed 2 ARRAY",  // a pointer field's name is that of its record
             "\r\n  fixed 2 ARRAY fixed CABC RECORD\r\n    A INT -1\r\n",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
}

// Without the flag the three values overwrite the first three elements in place and 4, 5 remain;
// with it the vector ends up with the text's values alone.
TEST(MDSItems, VectorClearFlag)
{
    const std::string text = Lines({"CAllKinds RECORD", "  numbers ARRAY 3", "    INT 1", "    INT 2", "    INT 3",
                                    "  END_OF_numbers", "END_OF_CAllKinds"});
    CAllKinds keep;
    keep.numbers = {9, 9, 9, 4, 5};
    EXPECT_EQ(Load(keep, text), 0);
    EXPECT_EQ(keep.numbers, (std::vector<int>{1, 2, 3, 4, 5}));
    CAllKinds clear;
    clear.clearNumbers = true;
    clear.numbers = {9, 9, 9, 4, 5};
    EXPECT_EQ(Load(clear, text), 0);
    EXPECT_EQ(clear.numbers, (std::vector<int>{1, 2, 3}));
}

// No end line is added, because the body is meant to fail inside its field; the body that includes
// the line brings it along.
template <typename T>
int LoadOne(const std::string& body)
{
    COne<T> one;
    return Load(one, "COne RECORD\n" + body);
}

TEST(MDSItems, ContainerAndArrayFailures)
{
    using Numbers = std::vector<int>;
    using Pointers = std::vector<std::unique_ptr<CABC>>;
    // The loads run while the table is built, so `result` is the code obtained and the loop merely
    // compares. A failing element gives -6 in a vector or list but -1 in a fixed array of records.
    // A count that does not suit a fixed array gives -9, an absent container word -4. The huge
    // counts have to end at the first absent element, not after two billion have been built.
    const struct {
        const char* what;
        int result;
        int expected;
    } cases[] = {
        {"container without its tag", LoadOne<Numbers>("f 3\n"), -4},
        {"set stored as an array", LoadOne<std::set<int>>("f ARRAY 1\nINT 1\nEND_OF_f\n"), -4},
        {"element with another tag", LoadOne<Numbers>("f ARRAY 2\nINT 1\nFLT 2\nEND_OF_f\n"), -6},
        {"huge count, no elements", LoadOne<Numbers>("f ARRAY 2000000000\nEND_OF_f\nEND_OF_COne\n"), -6},
        {"huge list of records", LoadOne<std::list<CABC>>("f ARRAY 2000000000\nCABC RECORD\nEND_OF_CABC\n"), -6},
        {"pointer element without PTR", LoadOne<Pointers>("f PARRAY 1\nCABC RECORD\nEND_OF_CABC\nEND_OF_f\n"), -6},
        {"pointer field without PTR", LoadOne<CABC*>("f CABC RECORD\nEND_OF_CABC\n"), -2},
        {"pointed record of another field", LoadOne<CABC*>("PTR 1\ng CABC RECORD\nEND_OF_CABC\n"), 1},
        {"records array too short", LoadOne<CABC[2]>("f 1 ARRAY f CABC RECORD\nEND_OF_CABC\n"), -9},
        {"records array too long", LoadOne<CABC[2]>("f 3 ARRAY f CABC RECORD\nEND_OF_CABC\n"), -9},
        {"records array without ARRAY", LoadOne<CABC[2]>("f 2 f CABC RECORD\nEND_OF_CABC\n"), -4},
        {"records array element fails", LoadOne<CABC[2]>("f 2 ARRAY f CABC RECORD\nEND_OF_CABC\nf CXYZ RECORD\n"), -1},
        {"simple array without its tag", LoadOne<int[4]>("f INT 4 ARRAY 1 2 3 4\n"), -7},
        {"simple array without ARRAY", LoadOne<int[4]>("f ERROR_SIMPLE_TYPE 4 1 2 3 4\n"), -4},
        {"simple array too long", LoadOne<int[4]>("f ERROR_SIMPLE_TYPE 6 ARRAY 1 2 3 4 5 6\n"), -9},
        {"simple array with a huge count", LoadOne<int[4]>("f ERROR_SIMPLE_TYPE 2000000000 ARRAY 1 2 3 4 5\n"), -9},
        {"value missing at the end", LoadOne<tvk::CString>("f STR"), -1},
        {"count missing at the end", LoadOne<Numbers>("f ARRAY"), -1},
        {"pointer missing its number", LoadOne<CABC*>("PTR"), -1},
        {"vector missing at the end", LoadOne<Numbers>("f ARRAY 2\nINT 1\n"), -6},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(MDSItems, SimpleArrayWithALargerCountKeepsWhatFitsAndSkipsTheRest)
{
    COne<int[4]> one;
    // Values 5 and 6 are read past without being stored, and the load still answers -9 although
    // `f` is filled.
    EXPECT_EQ(Load(one, "COne RECORD\n  f ERROR_SIMPLE_TYPE 6 ARRAY 1 2 3 4 5 6\n  END_OF_COne\n"), -9);
    EXPECT_EQ(one.f[0], 1);
    EXPECT_EQ(one.f[3], 4);
}

TEST(MDSItems, RecordArrayOfAnotherLengthReadsNothingMore)
{
    COne<CABC[4]> one;
    one.f[0].A = 5;
    const std::string text = "COne RECORD\n  f 3 ARRAY f CABC RECORD\n    A INT 1\n  END_OF_CABC\nEND_OF_COne\n";
    // The stream is built here instead of by Load so that its position can be looked at
    // afterwards.
    jrx::CTextLoadStream stream(text.data(), text.size());
    CMDSArchive archive(&stream);
    EXPECT_EQ(one.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2), -9);
    EXPECT_EQ(one.f[0].A, 5);
    // The count 3 is refused for an array of four as soon as it is read: the word ARRAY is still
    // next, and f[0].A keeps its 5.
    EXPECT_STREQ(stream.ReadString(), "ARRAY");
}

TEST(MDSItems, EmptyStringsAndWideTexts)
{
    CAllKinds object;
    object.name = "kept";
    object.title.GetWide().Assign(u"old");
    // An empty STR, unlike the empty CMLSTR, does replace what the member held.
    EXPECT_EQ(Load(object, "CAllKinds RECORD\n  name STR \"\"\n  title CMLSTR \"\"\nEND_OF_CAllKinds\n"), 0);
    EXPECT_EQ(object.name.GetLength(), 0u);
    EXPECT_EQ(std::u16string(object.title.GetWide().CStr()), u"old");  // an empty encoded text leaves the wide text
    EXPECT_EQ(Load(object, "CAllKinds RECORD\n  title CMLSTR \"QQBCAA==\"\nEND_OF_CAllKinds\n"), 0);
    EXPECT_EQ(std::u16string(object.title.GetWide().CStr()), u"AB");
}

TEST(MDSItems, DeepNestingFailsInsteadOfExhaustingTheStack)
{
    // Each level is the one child of the level above and none is closed, so the text could not
    // load in any case. What counts is that the load returns an error at all; recursion this deep
    // might end the process instead.
    std::string text;
    const int depth = 5000;
    for (int i = 0; i < depth; ++i) text += "CNode RECORD\nvalue INT 1\nchildren PARRAY 1\nPTR 1\n";
    CNode root;
    EXPECT_NE(Load(root, text), 0);

    // Ordinary nesting, a null child included, still has to load.
    CNode shallow;
    shallow.children = {new CNode, nullptr};
    shallow.children[0]->children = {new CNode};
    const std::string saved = Save(shallow);
    CNode loaded;
    EXPECT_EQ(Load(loaded, saved), 0);
    EXPECT_EQ(Save(loaded), saved);
}

}  // namespace
