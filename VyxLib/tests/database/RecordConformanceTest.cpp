// The record machinery of the game database against the rules every
// generated serializer follows: one table of small texts with the code, the
// fields after the load and the token left next in the stream.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/EveryKindRecord.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

using dbtest::LoadText;

// Element of the list in SProbe. It is a record of its own, so in the text it stands as an
// "SProbeElement RECORD" block inside the array, and a failure inside it comes out of the list as
// -6, whatever the element itself met.
struct SProbeElement {
    int value = 0;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        // The class name passed here has to match the word before RECORD and the one after END_OF_
        // in the texts built by Elements.
        return db::DBRecord(this, flags, archive, "SProbeElement", fieldName, objectFlags,
                            jrx::MDSField("value", value));
    }
};

// An order-tolerant record with a field of every kind the database uses.
struct SProbe {
    int first = 0;
    float second = 0.0f;
    tvk::CString third;
    // Written as a "PTR 0" or "PTR 1" line; only after "PTR 1" does a record block follow.
    std::shared_ptr<Temporaryeffect> held;
    std::vector<SProbeElement> list;
    // Counts the runs of OnLoaded and is not a field of the text. A load that fails leaves it
    // unchanged, which tells a complete record from one that was only partly filled.
    int loads = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        using jrx::MDSField;
        // The order of these entries matters more than that of the members. The three plain fields
        // may come shuffled, but once the pointer field is next a plain one is refused, and after
        // the list, the last entry, whatever follows up to the end line is skipped. The final true
        // empties the list before it is read.
        return db::DBRecord(this, flags, archive, "SProbe", fieldName, objectFlags, MDSField("first", first),
                            MDSField("second", second), MDSField("third", third), MDSField("Temporaryeffect", held),
                            MDSField("ListOfElement", list, true));
    }
    void OnLoaded(int) { ++loads; }
};

// The counterpart of SProbe, built with DBStrictRecord: a missing or misplaced field is an error
// here instead of being tolerated.
struct SStrictProbe {
    int a = 0;
    int b = 0;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return db::DBStrictRecord(this, flags, archive, "SStrictProbe", fieldName, objectFlags, jrx::MDSField("a", a),
                                  jrx::MDSField("b", b));
    }
};

const std::string kFirstEntry = "first INT 1\n";
const std::string kSecondEntry = "second FLT 2.5\n";
const std::string kThird = "third STR \"x\"\n";
// The PTR line carries no field name. The name comes on the line after it, followed by the class
// name; both are the same word here, while the end line repeats the class.
const std::string kHeld = "PTR 1\nTemporaryeffect Temporaryeffect RECORD\nduration INT 7\nEND_OF_Temporaryeffect\n";

// Builds the list block of SProbe. Each value brings its own type word, so a caller can plant a
// wrong one: {"INT 1", "FLT 2"} gives a good element followed by one that fails.
std::string Elements(const std::string& count, const std::vector<std::string>& values)
{
    std::string text = "ListOfElement ARRAY " + count + "\n";
    for (const std::string& value : values) text += "SProbeElement RECORD\nvalue " + value + "\nEND_OF_SProbeElement\n";
    return text + "END_OF_ListOfElement\n";
}

const std::string kList = Elements("2", {"INT 1", "INT 2"});

// Wraps fields in the header and end line of SProbe; an empty argument gives a record without
// fields.
std::string Probe(const std::string& fields) { return "SProbe RECORD\n" + fields + "END_OF_SProbe\n"; }

// One text with the full state expected after it, failures included, since a failed load keeps
// what it had read so far.
struct SProbeCase {
    const char* what;
    std::string text;
    int code;
    // After the load (the probe starts with four list elements): the fields
    // (held: the duration of the held record, -1 without one), the list's
    // size, the after-load runs and the token left next.
    int first;
    float second;
    const char* third;
    int held;
    // 4 means the list was left untouched, as no case loads four elements.
    size_t listSize;
    int loads;
    // nullptr stands for a stream that is used up. After a failure this word shows how far the
    // reader had gone.
    const char* next;
};

TEST(RecordConformance, OrderTolerantRecordReadsAsTheSchemeSays)
{
    const std::string inOrder = kFirstEntry + kSecondEntry + kThird + kHeld + kList;
    // Stops exactly where the pointer field is due, so a case can put something else in that
    // place.
    const std::string beforePointer = kFirstEntry + kSecondEntry + kThird;
    // One entry of several unknown kinds. The blocks test where skipping ends: the array closes
    // with its field name (END_OF_u6), the record u7 with its class name (END_OF_Other), and the
    // last block has no field name at all.
    const std::string unknown =
        "u1 INT 3\nu2 FLT 1.5\nu3 BOOL TRUE\nu4 STR \"s\"\nu5 WSTR \"YQA=\"\nu6 ARRAY 1\nINT 4\nEND_OF_u6\n"
        "u7 Other RECORD\nx INT 1\nEND_OF_Other\nOther RECORD\nEND_OF_Other\n";
    // Missing fields keep their old values: the empty field list returns 0 with four elements
    // still in the list. With "PTR 1" under another name the record is created before its header
    // is checked, so held is 0, the default duration, and not -1. In the array of 3, the second
    // element's FLT is consumed and rejected, which leaves "2" next; the failed element is removed
    // and only the first one stays.
    const SProbeCase cases[] = {
        {"in order", Probe(inOrder), 0, 1, 2.5f, "x", 7, 2, 1, nullptr},
        {"reverse order reads the last field only", Probe(kList + kHeld + kThird + kSecondEntry + kFirstEntry), 0, 0,
         0.0f, "", -1, 2, 1, nullptr},
        {"shuffled before the pointer field", Probe(kSecondEntry + kFirstEntry + kThird + kHeld + kList), 0, 1, 2.5f,
         "x", 7, 2, 1, nullptr},
        {"a known field where PTR stands", Probe(kSecondEntry + kThird + kFirstEntry + kHeld + kList), -2, 0, 2.5f, "x",
         -1, 4, 0, "first"},
        {"unknown entries and blocks skipped", Probe(kFirstEntry + unknown + kSecondEntry + kThird + kHeld + kList), 0,
         1, 2.5f, "x", 7, 2, 1, nullptr},
        {"an unknown CMLSTR entry", Probe(kFirstEntry + "u CMLSTR \"YQA=\"\n" + kSecondEntry), -2, 1, 0.0f, "", -1, 4,
         0, "YQA="},
        {"a field given twice, the later wins",
         Probe(kFirstEntry + "first INT 9\n" + kSecondEntry + kThird + kHeld + kList), 0, 9, 2.5f, "x", 7, 2, 1,
         nullptr},
        {"an earlier field after the last is dropped", Probe(inOrder + "first INT 9\n"), 0, 1, 2.5f, "x", 7, 2, 1,
         nullptr},
        {"no end line: the next one of the class ends it", "SProbe RECORD\n" + inOrder + Probe("first INT 5\n"), 0, 1,
         2.5f, "x", 7, 2, 1, nullptr},
        {"no end line and none further", "SProbe RECORD\n" + kFirstEntry + "u INT 3\n", -2, 1, 0.0f, "", -1, 4, 0,
         nullptr},
        {"empty field list", Probe(""), 0, 0, 0.0f, "", -1, 4, 1, nullptr},
        {"PTR 1 creates the record", Probe(kHeld), 0, 0, 0.0f, "", 7, 4, 1, nullptr},
        {"PTR 0", Probe("PTR 0\n" + kList), 0, 0, 0.0f, "", -1, 2, 1, nullptr},
        {"PTR 2 counts as 0", Probe("PTR 2\n" + kList), 0, 0, 0.0f, "", -1, 2, 1, nullptr},
        {"PTR 1 under another field name",
         Probe(beforePointer + "PTR 1\nOther Temporaryeffect RECORD\nEND_OF_Temporaryeffect\n" + kList), 1, 1, 2.5f,
         "x", 0, 4, 0, "Other"},
        {"an unknown entry where PTR stands", Probe(beforePointer + "u INT 3\n" + kHeld), -2, 1, 2.5f, "x", -1, 4, 0,
         "u"},
        {"a later field found past the pointer field", Probe(kList + kFirstEntry), 0, 0, 0.0f, "", -1, 2, 1, nullptr},
        {"array of 3 failing at the second",
         Probe(beforePointer + "PTR 0\n" + Elements("3", {"INT 1", "FLT 2", "INT 3"})), -6, 1, 2.5f, "x", -1, 1, 0,
         "2"},
        {"empty array runs the step", Probe(Elements("0", {})), 0, 0, 0.0f, "", -1, 0, 1, nullptr},
    };
    for (const SProbeCase& c : cases) {
        SCOPED_TRACE(c.what);
        jrx::CTextLoadStream stream(c.text.data(), c.text.size());
        jrx::CMDSArchive archive(&stream);
        SProbe probe;
        // Four old elements show whether a load emptied the list: two read elements give size 2,
        // not 4.
        probe.list.resize(4);
        EXPECT_EQ(probe.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), db::kDBObjectFlags), c.code);
        EXPECT_EQ(probe.first, c.first);
        EXPECT_FLOAT_EQ(probe.second, c.second);
        EXPECT_STREQ(probe.third.CStr(), c.third);
        // Turns a missing record into -1, which keeps it apart from a created record whose
        // duration stayed 0.
        EXPECT_EQ(probe.held ? probe.held->duration : -1, c.held);
        EXPECT_EQ(probe.list.size(), c.listSize);
        EXPECT_EQ(probe.loads, c.loads);
        // Has to come after Serialize, as it takes the next word off the same stream.
        EXPECT_STREQ(archive.ReadToken(), c.next);
    }
}

TEST(RecordConformance, ObjectFlagsWithoutBitZeroReadNothing)
{
    const std::string text = Probe(kFirstEntry);
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive archive(&stream);
    SProbe probe;
    // 2 has bit 0 clear. The call reports success, yet it neither runs OnLoaded nor takes the
    // header, so "SProbe" is still next in the stream.
    EXPECT_EQ(probe.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2), 0);
    EXPECT_EQ(probe.loads, 0);
    EXPECT_STREQ(archive.ReadToken(), "SProbe");
}

// "PTR 1" reads into the record already held (members it omits keep their
// values); "PTR 0" lets it go.
TEST(RecordConformance, PointerFieldReadsIntoItsRecordOrDropsIt)
{
    SProbe probe;
    probe.held = std::make_shared<Temporaryeffect>();
    // A member that kHeld does not mention, set to a value that would be lost if the load replaced
    // the record or reset it first.
    probe.held->drawbackeffectIndex = 5;
    const Temporaryeffect* const before = probe.held.get();
    ASSERT_EQ(dbtest::LoadRecord(probe, Probe(kHeld)), 0);
    // The same address proves that the record was filled in place, so other holders of the pointer
    // would see the new duration as well.
    EXPECT_EQ(probe.held.get(), before);
    EXPECT_EQ(probe.held->duration, 7);
    EXPECT_EQ(probe.held->drawbackeffectIndex, 5);
    // This text goes into the same probe, which still holds the record from the first load.
    ASSERT_EQ(dbtest::LoadRecord(probe, Probe("PTR 0\n")), 0);
    EXPECT_EQ(probe.held, nullptr);
}

// A strict record takes every field once, in declared order.
TEST(RecordConformance, StrictRecordFailsOnAFieldOutOfPlace)
{
    const auto strict = [](const std::string& fields) {
        return "SStrictProbe RECORD\n" + fields + "END_OF_SStrictProbe\n";
    };
    // Code 1 means that another name stood where a field was due. For "a INT 1" alone that name is
    // the end line, found in place of b. A right name with a wrong type word gives -7 instead.
    const struct {
        std::string fields;
        int code;
    } cases[] = {{"a INT 1\nb INT 2\n", 0}, {"b INT 2\na INT 1\n", 1}, {"a INT 1\n", 1}, {"a FLT 1\nb INT 2\n", -7}};
    for (const auto& c : cases) {
        SStrictProbe probe;
        EXPECT_EQ(dbtest::LoadRecord(probe, strict(c.fields)), c.code) << c.fields;
    }

    // The table's name makes up the outer header and the "ListOf" line, while the elements keep
    // the class name from their own Serialize, here with the leading S.
    db::CDatabaseTable<SStrictProbe, "StrictProbe"> table;
    const std::string file = "StrictProbe RECORD\nListOfStrictProbe ARRAY 2\n" + strict("a INT 1\nb INT 2\n") +
                             strict("b INT 2\na INT 1\n") + "END_OF_ListOfStrictProbe\nEND_OF_StrictProbe\n";
    // Alone, the second element would give 1, as in the cases above; read through the table's list
    // it becomes -6. The element before it is kept and the failed one is not.
    EXPECT_EQ(LoadText(table, file), -6);
    EXPECT_EQ(table.list.size(), 1u);
}

// The container fields of a record, read one entry at a time by the reader
// each case names; the record starts with five elements valued 100 to 104.
using dbtest::SEveryKind;

// Reads only the list and not the record around it, so the code returned is the list reader's own.
// The last argument, true, empties the vector first.
int ReadCleared(jrx::CMDSArchive& archive, SEveryKind& record)
{
    return db::_MDSLoad_ComplexVector(jrx::kMDSLoadRoot, archive, "ListOfElement", record.elements, 1, true);
}

// Same reader without emptying: elements are overwritten in place from the front, and those beyond
// the count keep their values.
int ReadKept(jrx::CMDSArchive& archive, SEveryKind& record)
{
    return db::_MDSLoad_ComplexVector(jrx::kMDSLoadRoot, archive, "ListOfElement", record.elements, 1, false);
}

// Calls the load function stored in the field entry directly. Through the enclosing record its
// code would be hidden, because the parent answers 1 where this one answers 2.
int ReadInner(jrx::CMDSArchive& archive, SEveryKind& record)
{
    const jrx::SMDSEntry inner = db::MDSNestedField("Inner", record.inner);
    return inner.load(jrx::kMDSLoadRoot, archive, inner.name, inner.value, 1, false);
}

int ReadRecord(jrx::CMDSArchive& archive, SEveryKind& record)
{
    return record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 1);
}

// Object flags 0 have bit 0 clear, just like the 2 used for SProbe above.
int ReadWithoutObjectFlags(jrx::CMDSArchive& archive, SEveryKind& record)
{
    return record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 0);
}

// The value may carry further lines, which then become more fields of the element, and the header
// can be replaced to test a malformed one.
std::string Element(const std::string& value, const std::string& header = "SElement RECORD")
{
    return header + "\nvalue " + value + "\nEND_OF_SElement\n";
}

// The count is a separate text and need not agree with the number of blocks; the tag can be
// replaced as well.
std::string ElementList(const std::string& count, const std::string& elements, const char* tag = "ARRAY")
{
    return "ListOfElement " + std::string(tag) + " " + count + "\n" + elements + "END_OF_ListOfElement\n";
}

std::string EveryKind(const std::string& fields) { return "SEveryKind RECORD\n" + fields + "END_OF_SEveryKind\n"; }

// The fields before "Inner", in order.
const std::string kBeforeInner =
    "number INT 4\nratio FLT 1\nflag BOOL TRUE\nlabel STR \"l\"\npath STR \"p\"\nListOfCount ARRAY 0\n"
    "END_OF_ListOfCount\nListOfWeight ARRAY 0\nEND_OF_ListOfWeight\nListOfName ARRAY 1\nSTR \"n\"\n"
    "END_OF_ListOfName\nPTR 0\n";

TEST(RecordConformance, ContainersReadAsTheSchemeSays)
{
    const std::string three = Element("INT 1") + Element("INT 2") + Element("INT 3");
    // With count 2 and three blocks the load still succeeds: after two elements one word is taken
    // as the end line without comparing it. That word is the third block's "SElement", so "RECORD"
    // is next. PARRAY and a wrong field name are refused before the list is emptied, so all five
    // old values survive.
    const struct {
        const char* what;
        // A plain function pointer lets one table run different readers over the same starting
        // record.
        int (*read)(jrx::CMDSArchive&, SEveryKind&);
        std::string text;
        int code;
        std::vector<int> values;  // of the elements after the load
        const char* next;
    } cases[] = {
        {"three into five, cleared", ReadCleared, ElementList("3", three), 0, {1, 2, 3}, nullptr},
        {"three into five, kept", ReadKept, ElementList("3", three), 0, {1, 2, 3, 103, 104}, nullptr},
        {"count 2 with three blocks", ReadCleared, ElementList("2", three), 0, {1, 2}, "RECORD"},
        {"an empty list", ReadCleared, ElementList("0", ""), 0, {}, nullptr},
        {"PARRAY", ReadCleared, ElementList("1", Element("INT 1"), "PARRAY"), -4, {100, 101, 102, 103, 104}, "1"},
        {"another field name", ReadCleared, "ListOfOther ARRAY 0\n", 1, {100, 101, 102, 103, 104}, "ListOfOther"},
        {"a foreign word in an element header",
         ReadCleared,
         ElementList("2", Element("INT 1") + Element("INT 2", "Foreign SElement RECORD")),
         -6,
         {1},
         "SElement"},
        {"a float element tagged INT",
         ReadCleared,
         ElementList("1", Element("INT 1\nListOfWeight ARRAY 2\nFLT 1\nINT 2\nEND_OF_ListOfWeight")),
         -6,
         {},
         "2"},
        {"a nested record under another field name",
         ReadInner,
         "Other SPart RECORD\nEND_OF_SPart\n",
         2,
         {100, 101, 102, 103, 104},
         "Other"},
        {"...its parent ends with 1",
         ReadRecord,
         EveryKind(kBeforeInner + "Other SPart RECORD\nEND_OF_SPart\n"),
         1,
         {100, 101, 102, 103, 104},
         "Other"},
        {"object flags 0 read nothing",
         ReadWithoutObjectFlags,
         EveryKind(ElementList("0", "")),
         0,
         {100, 101, 102, 103, 104},
         "SEveryKind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        jrx::CTextLoadStream stream(c.text.data(), c.text.size());
        jrx::CMDSArchive archive(&stream);
        SEveryKind record;
        // Values from 100 up cannot be confused with the 1, 2 and 3 in the texts, so a kept
        // element is recognisable in the result.
        for (int i = 0; i < 5; ++i) record.elements.emplace_back().value = 100 + i;
        EXPECT_EQ(c.read(archive, record), c.code);
        std::vector<int> values;
        for (const dbtest::SElement& element : record.elements) values.push_back(element.value);
        EXPECT_EQ(values, c.values);
        EXPECT_STREQ(archive.ReadToken(), c.next);
    }
}

// Fills the record with awkward values: a quoted label, an empty name, negative numbers. The
// fractions are exact in binary, so writing them as text need not round them.
SEveryKind FilledRecord()
{
    SEveryKind record;
    record.number = -12;
    record.ratio = 0.375f;
    record.flag = true;
    record.label = "a \"quoted\" label";
    record.path = "Units/Configs/x.txt";
    record.counts = {3, -1};
    record.weights = {1.5f, -0.25f};
    record.names = {"one", ""};
    record.held = std::make_shared<dbtest::SPart>(dbtest::SPart{"held.bmp", 2.0f});
    record.inner = {"inner.bmp", 0.5f};
    record.elements.resize(2);
    record.elements[0] = {7, {0.5f}, std::make_shared<dbtest::SPart>(dbtest::SPart{"e.bmp", 1.0f})};
    // Gets no part and no weights, so the list covers both a held and an absent record.
    record.elements[1].value = 8;
    return record;
}

// Compares by content, since a loaded part is a different object from the saved one. Two null
// pointers count as equal.
void ExpectSameParts(const dbtest::SPart* a, const dbtest::SPart* b)
{
    // Stops this helper when just one side is null, before the lines below dereference it; the
    // calling test goes on.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    EXPECT_STREQ(a->file.CStr(), b->file.CStr());
    EXPECT_FLOAT_EQ(a->scale, b->scale);
}

TEST(RecordConformance, EveryFieldKindLoadsBackAsSaved)
{
    SEveryKind saved = FilledRecord();
    SEveryKind loaded;
    loaded.held = std::make_shared<dbtest::SPart>();  // dropped: the saved record's is read into it
    // More elements than were saved. The list has to shrink to 2, which also makes the indexed
    // comparison below valid.
    loaded.elements.resize(5);
    ASSERT_EQ(dbtest::LoadRecord(loaded, dbtest::SaveText(saved)), 0);
    EXPECT_EQ(loaded.number, saved.number);
    EXPECT_FLOAT_EQ(loaded.ratio, saved.ratio);
    EXPECT_EQ(loaded.flag, saved.flag);
    EXPECT_STREQ(loaded.label.CStr(), saved.label.CStr());
    EXPECT_EQ(loaded.path, saved.path);
    EXPECT_EQ(loaded.counts, saved.counts);
    EXPECT_EQ(loaded.weights, saved.weights);
    EXPECT_EQ(loaded.names, saved.names);
    ExpectSameParts(loaded.held.get(), saved.held.get());
    ExpectSameParts(&loaded.inner, &saved.inner);
    ASSERT_EQ(loaded.elements.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(loaded.elements[i].value, saved.elements[i].value);
        EXPECT_EQ(loaded.elements[i].weights, saved.elements[i].weights);
        ExpectSameParts(loaded.elements[i].part.get(), saved.elements[i].part.get());
    }
}

// Pins the exact layout: two spaces per level, a bare "PTR 0" for an absent record, and no PTR
// line before Inner, which is held by value.
TEST(RecordConformance, NestedRecordsAreWrittenInTheirTextForm)
{
    SEveryKind record;
    record.held = std::make_shared<dbtest::SPart>(dbtest::SPart{"h", 1.0f});
    record.elements.resize(1);
    std::string expected;
    // The lines are listed without their ends; the loop adds a carriage return and a line feed to
    // each, the last one included.
    for (const char* line : {
             "SEveryKind RECORD",
             "  number INT 0",
             "  ratio FLT 0",
             "  flag BOOL FALSE",
             "  label STR \"\"",
             "  path STR \"\"",
             "  ListOfCount ARRAY 0",
             "  END_OF_ListOfCount",
             "  ListOfWeight ARRAY 0",
             "  END_OF_ListOfWeight",
             "  ListOfName ARRAY 0",
             "  END_OF_ListOfName",
             "  PTR 1",
             "  Held SPart RECORD",
             "    file STR \"h\"",
             "    scale FLT 1",
             "  END_OF_SPart",
             "  Inner SPart RECORD",
             "    file STR \"\"",
             "    scale FLT 0",
             "  END_OF_SPart",
             "  ListOfElement ARRAY 1",
             "    SElement RECORD",
             "      value INT 0",
             "      ListOfWeight ARRAY 0",
             "      END_OF_ListOfWeight",
             "      PTR 0",
             "    END_OF_SElement",
             "  END_OF_ListOfElement",
             "END_OF_SEveryKind",
         })
        expected.append(line).append("\r\n");
    EXPECT_EQ(dbtest::SaveText(record), expected);
}

}  // namespace
