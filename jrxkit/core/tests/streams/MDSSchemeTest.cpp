// The record scheme of the save games against one table of small texts: the
// code each load answers, the members after it and the token left next.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using jrx::CMDSArchive;
using jrx::MDSField;

// The hooks that ran, in order: "bs", "bl", "al", "as".
struct SHookLog {
    std::string text;
    // Puts a blank between entries but none before the first: "bs" with 2 and then "as" with 2
    // give "bs2 as2". The number is the mask the hook was handed.
    void Add(const char* point, int objFlags) { text += std::string(text.empty() ? "" : " ") + point + std::to_string(objFlags); }
};

// Serves as nested record, as pointed record and as list element. Expressions like SInner{42} set
// x, so x has to stay the first member.
struct SInner {
    int x = -1;
    // Borrowed, and null unless a test sets it; pointed at the parent's log, it puts both records'
    // hooks into one sequence.
    SHookLog* log = nullptr;
    bool failsToSave = false;

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        // Stands for a nested save that fails before it writes anything; loads are not affected.
        // No other place here uses -3, so a test can see it come through the parent unchanged.
        if (failsToSave && (flags & jrx::kMDSSave)) return -3;
        return jrx::MDSRecordOf(this, flags, archive, "Inner", fieldName, objFlags, MDSField("x", x));
    }
    // Takes the mask alone, while SProbe's hook of the same name also takes the archive; both
    // forms are found and called.
    void OnAfterLoad(int objFlags)
    {
        if (log) log->Add("inner", objFlags);
    }
};

// The values are written as numbers, so esTwo stands as "ERROR_SIMPLE_TYPE 2"; an enumerator put
// in between would change the expected texts.
enum ESide { esNone, esOne, esTwo, esThree };

// The field lists a probe can declare.
enum ELayout {
    lySimple,        // a, b, f, s: all in the record's group
    lyGroups,        // a (2), b (4), f (no group)
    lyRecordFirst,   // inner, a
    lyPointerFirst,  // ptr (releasing), a
    lyKeptPointer,   // ptr (keeping), a
    lyStrict,        // a, b, strictly
    lyList,          // list, a
    lyClearedList,   // list (clear flag), a
    lyFixed,         // fixed[4], a
    lySet,           // sides
    lyNameTwice,     // a, b, then "a" again for s
    lyIntegerItem,   // "a" as ERROR_SIMPLE_TYPE
};

// One record type whose field list is picked at run time, so a single table can cover many forms.
// The start values are spelled out in kUntouched: a change to one of them has to be made there and
// in the `after` strings too.
struct SProbe {
    ELayout layout = lySimple;
    int a = -1;
    int b = -1;
    float f = -1.0f;
    std::string s = "old";
    SInner inner;
    // Owned: the destructor deletes it, and so does a load that meets "PTR 0" in lyPointerFirst.
    SInner* ptr = nullptr;
    std::vector<SInner> list;
    int fixed[4] = {-1, -1, -1, -1};
    // Starts non-empty so that the set row can show the emptying: the text brings 2, 1, 2, 0 and
    // the result is 0,1,2 without the 3.
    std::set<ESide> sides = {esThree};
    SHookLog log;

    SProbe()
    {
        // Five elements, 100 to 104, are more than the lists of the table bring, so the tail shows
        // whether a load cleared the vector.
        for (int i = 0; i < 5; ++i) list.push_back(SInner{100 + i});
    }
    // A copy would share `ptr`, and both destructors would delete it.
    SProbe(const SProbe&) = delete;
    SProbe& operator=(const SProbe&) = delete;
    ~SProbe() { delete ptr; }

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        using jrx::MDSRecordOf;
        // The same class name in each layout lets one helper, Probe(), frame the texts.
        const char* tag = "Probe";
        // A layout names just the fields it uses; the other members take no part and must come out
        // of a load with their start values.
        switch (layout) {
        case lySimple:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, MDSField("a", a), MDSField("b", b),
                               MDSField("f", f), MDSField("s", s));
        // A field outside the groups asked for is left out on saving, and on loading its entry
        // counts as unknown. Here `a` goes with mask 2, `b` with 4, and `f` with either and even
        // with 1.
        case lyGroups:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, MDSField("a", a),
                               MDSField("b", b).InGroups(4), MDSField("f", f).Ungrouped());
        case lyRecordFirst:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, jrx::MDSRecordField("inner", inner),
                               MDSField("a", a));
        // A plain pointer field deletes its record on "PTR 0"; the kept form in the next case
        // leaves it.
        case lyPointerFirst:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, MDSField("ptr", ptr), MDSField("a", a));
        case lyKeptPointer:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, jrx::MDSKeptPointerField("ptr", ptr),
                               MDSField("a", a));
        // The strict walk expects the fields one after another: an absent or displaced one stops
        // it with code 1 instead of being passed over.
        case lyStrict:
            return jrx::MDSStrictRecordOf(this, flags, archive, tag, name, objFlags, MDSField("a", a),
                                          MDSField("b", b));
        case lyList:
        case lyClearedList:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags,
                               MDSField("list", list, layout == lyClearedList), MDSField("a", a));
        case lyFixed:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, MDSField("fixed", fixed), MDSField("a", a));
        case lySet:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, MDSField("sides", sides));
        // Two fields share the name "a" but not the type: the first takes "a INT 1", the one after
        // `b` takes the STR. Reordering these arguments would change which entry goes where.
        case lyNameTwice:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, MDSField("a", a), MDSField("b", b),
                               MDSField("a", s));
        // An int written with the tag ERROR_SIMPLE_TYPE; "a INT 12" then fails with -7, though the
        // number itself would fit.
        case lyIntegerItem:
            return MDSRecordOf(this, flags, archive, tag, name, objFlags, jrx::MDSIntegerItemField("a", a));
        }
        return -1;
    }

    void OnBeforeSave(int objFlags) { log.Add("bs", objFlags); }
    void OnBeforeLoad(int objFlags) { log.Add("bl", objFlags); }
    void OnAfterLoad(int objFlags, CMDSArchive&) { log.Add("al", objFlags); }
    void OnAfterSave(int objFlags) { log.Add("as", objFlags); }

    // The members as one line: a b f s inner ptr list fixed sides | hooks.
    std::string Describe() const
    {
        // %g writes 2.5 as "2.5" and -1.0 as "-1", where std::to_string would add zeros up to six
        // decimals.
        char number[32];
        std::snprintf(number, sizeof number, "%g", static_cast<double>(f));
        // A null pointer prints as "p-", a record with its start value as "p-1"; the digit alone
        // tells them apart.
        std::string text = "a" + std::to_string(a) + " b" + std::to_string(b) + " f" + number + " s:" + s + " i" +
                           std::to_string(inner.x) + " p" + (ptr ? std::to_string(ptr->x) : std::string("-")) + " l";
        for (const SInner& element : list) text += std::to_string(element.x) + ",";
        text += " x";
        for (int value : fixed) text += std::to_string(value) + ",";
        text += " t";
        for (ESide side : sides) text += std::to_string(side) + ",";
        // The log follows the bar without a blank, which is why kUntouched + "bl2" works as an
        // expected string.
        return text + " |" + log.text;
    }
};

std::string CrLfLines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) text.append(line).append("\r\n");
    return text;
}

std::string Probe(const std::string& fields) { return "Probe RECORD\n" + fields + "END_OF_Probe\n"; }

// What Describe() gives for a new probe. It has to stand above kCases, as does kInner: these
// constants are initialised in the order of their definitions, and the table is built from them.
const std::string kUntouched = "a-1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |";

struct SCase {
    const char* what;
    ELayout layout;
    int objFlags;
    std::string text;
    int code;
    std::string after;  // Describe() after the load
    // Shows how far the load read. The first row answers 0 with "Probe" still next, as nothing was
    // read; a wrong tag on `a` leaves "1" next, as the tag itself was taken.
    const char* next;   // the token next in the stream, null at its end
    // Last and with a default, so that rows without a pointer can leave it out.
    bool startWithPointer = false;
};

const std::string kInner = "inner Inner RECORD\nx INT 7\nEND_OF_Inner\n";

// The hook log tells how far a load came. "bl" runs ahead of the header, so even a wrong header
// leaves "bl2". "al" runs once the fields are done but before the end line is confirmed: the row
// "no end line" has "al2" together with -2. A failing field leaves "bl2" alone. In an empty record
// the first field decides: a simple one is passed over, a nested record answers 1, a pointer -2.
const SCase kCases[] = {
    // The early return and the groups.
    {"all in group 2, objFlags 4: nothing read, no hook", lySimple, 4, Probe("a INT 1\n"), 0, kUntouched, "Probe"},
    {"groups, objFlags 2: the group-4 entry is unknown and passed over", lyGroups, 2,
     Probe("a INT 1\nb INT 2\nf FLT 2.5\n"), 0, "a1 b-1 f2.5 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2",
     nullptr},
    {"groups, objFlags 4: only b and the ungrouped f", lyGroups, 4, Probe("a INT 1\nb INT 2\nf FLT 2.5\n"), 0,
     "a-1 b2 f2.5 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl4 al4", nullptr},
    {"groups, objFlags 1: framed, hooks, the ungrouped field", lyGroups, 1, Probe("f FLT 2.5\n"), 0,
     "a-1 b-1 f2.5 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl1 al1", nullptr},
    // Header straight to the end line.
    {"empty record, simple first field", lySimple, 2, Probe(""), 0,
     "a-1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"empty record, record first field", lyRecordFirst, 2, Probe(""), 1, kUntouched + "bl2", "END_OF_Probe"},
    {"empty record, pointer first field", lyPointerFirst, 2, Probe(""), -2, kUntouched + "bl2", "END_OF_Probe"},
    // The field loop.
    {"a missing field keeps its value", lySimple, 2, Probe("a INT 1\nf FLT 2.5\ns STR \"x\"\n"), 0,
     "a1 b-1 f2.5 s:x i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"an unknown INT is passed over", lySimple, 2, Probe("a INT 1\nu INT 5\nb INT 2\n"), 0,
     "a1 b2 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"an unknown CMLSTR cannot be", lySimple, 2, Probe("a INT 1\nu CMLSTR \"YQA=\"\nb INT 2\n"), -2,
     "a1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2", "YQA="},
    {"an unknown ERROR_SIMPLE_TYPE cannot be", lySimple, 2, Probe("a INT 1\nu ERROR_SIMPLE_TYPE 3\nb INT 2\n"), -2,
     "a1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2", "b"},
    {"an unknown vector cannot be", lySimple, 2, Probe("a INT 1\nu 1 2 3\nb INT 2\n"), -2,
     "a1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2", "3"},
    {"tokens after the last field are passed over", lySimple, 2,
     Probe("a INT 1\nb INT 2\nf FLT 3\ns STR \"x\"\nstray words 1 2\n"), 0,
     "a1 b2 f3 s:x i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"no end line", lySimple, 2, "Probe RECORD\na INT 1\nb INT 2\nf FLT 3\ns STR \"x\"\n", -2,
     "a1 b2 f3 s:x i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"a field twice: the later value stays", lySimple, 2, Probe("a INT 1\na INT 9\n"), 0,
     "a9 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"a root header with a field name", lySimple, 2, "p Probe RECORD\nEND_OF_Probe\n", -2, kUntouched + "bl2",
     "Probe"},
    {"a wrong type tag where the walk expects the field", lySimple, 2, Probe("a FLT 1\n"), -7, kUntouched + "bl2",
     "1"},
    {"a FLT that is no finite number loads as 0", lySimple, 2, Probe("b INT 2\nf FLT nan\n"), 0,
     "a-1 b2 f0 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"an infinite FLT too", lySimple, 2, Probe("f FLT -inf\n"), 0,
     "a-1 b-1 f0 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"a nested record in order", lyRecordFirst, 2, Probe(kInner + "a INT 1\n"), 0,
     "a1 b-1 f-1 s:old i7 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"a nested record under another name stops the record", lyRecordFirst, 2,
     Probe("other Inner RECORD\nEND_OF_Inner\n"), 1, kUntouched + "bl2", "other"},
    // The strict walk.
    {"strict, in order", lyStrict, 2, Probe("a INT 1\nb INT 2\n"), 0,
     "a1 b2 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"strict, out of order: 1", lyStrict, 2, Probe("b INT 2\na INT 1\n"), 1, kUntouched + "bl2", "b"},
    {"strict, a missing field: 1", lyStrict, 2, Probe("a INT 1\n"), 1,
     "a1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2", "END_OF_Probe"},
    // Vectors of records: three elements into five.
    {"3 into 5 without clearing", lyList, 2,
     Probe("list ARRAY 3\nInner RECORD\nx INT 1\nEND_OF_Inner\nInner RECORD\nx INT 2\nEND_OF_Inner\n"
           "Inner RECORD\nx INT 3\nEND_OF_Inner\nEND_OF_list\n"),
     0, "a-1 b-1 f-1 s:old i-1 p- l1,2,3,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"3 into 5 with clearing", lyClearedList, 2,
     Probe("list ARRAY 3\nInner RECORD\nx INT 1\nEND_OF_Inner\nInner RECORD\nx INT 2\nEND_OF_Inner\n"
           "Inner RECORD\nx INT 3\nEND_OF_Inner\nEND_OF_list\n"),
     0, "a-1 b-1 f-1 s:old i-1 p- l1,2,3, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"an element that fails: -6, the earlier ones read", lyClearedList, 2,
     Probe("list ARRAY 2\nInner RECORD\nx INT 1\nEND_OF_Inner\nOther RECORD\nEND_OF_Other\nEND_OF_list\n"), -6,
     "a-1 b-1 f-1 s:old i-1 p- l1, x-1,-1,-1,-1, t3, |bl2", "RECORD"},
    // Single pointer fields.
    {"PTR 1 into null creates the record", lyPointerFirst, 2, Probe("PTR 1\nptr Inner RECORD\nx INT 5\nEND_OF_Inner\n"),
     0, "a-1 b-1 f-1 s:old i-1 p5 l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"PTR 0 releases", lyPointerFirst, 2, Probe("PTR 0\na INT 1\n"), 0,
     "a1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr, true},
    {"PTR 0 keeps a keeping field's record", lyKeptPointer, 2, Probe("PTR 0\na INT 1\n"), 0,
     "a1 b-1 f-1 s:old i-1 p42 l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr, true},
    {"PTR 1 loads into the kept record", lyKeptPointer, 2, Probe("PTR 1\nptr Inner RECORD\nx INT 5\nEND_OF_Inner\n"),
     0, "a-1 b-1 f-1 s:old i-1 p5 l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr, true},
    {"a pointed record under another name: 1, the created record stays", lyPointerFirst, 2,
     Probe("PTR 1\nother Inner RECORD\nEND_OF_Inner\n"), 1,
     "a-1 b-1 f-1 s:old i-1 p-1 l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2", "other"},
    // Fixed arrays of values, N = 4.
    {"fixed array of 3", lyFixed, 2, Probe("fixed ERROR_SIMPLE_TYPE 3 ARRAY 1 2 3\na INT 1\n"), 0,
     "a1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x1,2,3,-1, t3, |bl2 al2", nullptr},
    {"fixed array of N", lyFixed, 2, Probe("fixed ERROR_SIMPLE_TYPE 4 ARRAY 1 2 3 4\na INT 1\n"), 0,
     "a1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x1,2,3,4, t3, |bl2 al2", nullptr},
    {"fixed array of N+1: N read, the rest skipped, -9", lyFixed, 2,
     Probe("fixed ERROR_SIMPLE_TYPE 5 ARRAY 1 2 3 4 5\na INT 1\n"), -9,
     "a-1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x1,2,3,4, t3, |bl2", "a"},
    {"fixed array tagged INT", lyFixed, 2, Probe("fixed INT 4 ARRAY 1 2 3 4\n"), -7, kUntouched + "bl2", "4"},
    // Sets: any order, duplicates collapse, always emptied first.
    {"a set with duplicates", lySet, 2,
     Probe("sides SET 4\nERROR_SIMPLE_TYPE 2\nERROR_SIMPLE_TYPE 1\nERROR_SIMPLE_TYPE 2\nERROR_SIMPLE_TYPE 0\n"
           "END_OF_sides\n"),
     0, "a-1 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t0,1,2, |bl2 al2", nullptr},
    // One field name several times: told apart by their place.
    {"one name twice, in write order", lyNameTwice, 2, Probe("a INT 1\nb INT 2\na STR \"x\"\n"), 0,
     "a1 b2 f-1 s:x i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    // The integer item "ERROR_SIMPLE_TYPE".
    {"an integer item", lyIntegerItem, 2, Probe("a ERROR_SIMPLE_TYPE 12\n"), 0,
     "a12 b-1 f-1 s:old i-1 p- l100,101,102,103,104, x-1,-1,-1,-1, t3, |bl2 al2", nullptr},
    {"an integer item tagged INT: -7", lyIntegerItem, 2, Probe("a INT 12\n"), -7, kUntouched + "bl2", "12"},
};

TEST(MDSScheme, ConformanceTable)
{
    for (const SCase& c : kCases) {
        SProbe probe;
        probe.layout = c.layout;
        // Released by the load in the "PTR 0 releases" row, otherwise by the probe's destructor.
        if (c.startWithPointer) probe.ptr = new SInner{42};
        jrx::CTextLoadStream stream(c.text.data(), c.text.size());
        CMDSArchive archive(&stream);
        EXPECT_EQ(probe.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), c.objFlags), c.code) << c.what;
        // Compared after failures as well: fields read before the error keep their new values.
        EXPECT_EQ(probe.Describe(), c.after) << c.what;
        // Has to come after Serialize and use the same archive, as it takes the token at which the
        // load stopped. EXPECT_STREQ accepts null and counts two nulls as equal, which the rows
        // that end at the stream's end rely on.
        const char* next = archive.ReadToken();
        EXPECT_STREQ(next, c.next) << c.what;
    }
}

// The mask is a parameter because one record is saved for several groups. A mask outside the
// record's groups still counts as success, with an empty text, so 0 is expected there too.
template <typename T>
std::string SaveMDSScheme(T& record, int objFlags)
{
    jrx::CMemSaveStream stream(false);
    CMDSArchive archive(&stream);
    EXPECT_EQ(record.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), objFlags), 0);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

TEST(MDSScheme, SavingWritesTheFieldsOfTheGroupsAsked)
{
    SProbe probe;
    probe.layout = lyGroups;
    probe.a = 1;
    probe.b = 2;
    probe.f = 2.5f;
    EXPECT_EQ(SaveMDSScheme(probe, 2), "Probe RECORD\r\n  a INT 1\r\n  f FLT 2.5\r\nEND_OF_Probe\r\n");
    EXPECT_EQ(SaveMDSScheme(probe, 4), "Probe RECORD\r\n  b INT 2\r\n  f FLT 2.5\r\nEND_OF_Probe\r\n");
    EXPECT_EQ(SaveMDSScheme(probe, 1), "Probe RECORD\r\n  f FLT 2.5\r\nEND_OF_Probe\r\n");
    // The log is not cleared between the saves, so it lists three pairs. Mask 1 runs the hooks
    // although it selects just the ungrouped field.
    EXPECT_EQ(probe.log.text, "bs2 as2 bs4 as4 bs1 as1");

    // lySimple has no ungrouped field, so mask 4 leaves nothing to write, not even the frame.
    SProbe early;
    EXPECT_EQ(SaveMDSScheme(early, 4), "");
    EXPECT_EQ(early.log.text, "") << "a record wholly in group 2 runs no hook without it";
}

TEST(MDSScheme, HooksRunInOrderAndNoneAfterAFailure)
{
    SProbe probe;
    probe.layout = lyRecordFirst;
    // `inner` and its parent now log into one string, which makes their relative order visible.
    // The pointer stays valid because both live in `probe`.
    probe.inner.log = &probe.log;
    probe.inner.x = 3;
    const std::string text = SaveMDSScheme(probe, 2);
    EXPECT_EQ(probe.log.text, "bs2 as2");
    probe.log.text.clear();
    jrx::CTextLoadStream stream(text.data(), text.size());
    CMDSArchive archive(&stream);
    EXPECT_EQ(probe.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2), 0);
    EXPECT_EQ(probe.log.text, "bl2 inner2 al2") << "the nested record's hook runs inside its parent's walk";

    probe.log.text.clear();
    probe.inner.failsToSave = true;
    jrx::CMemSaveStream failed(false);
    CMDSArchive failedArchive(&failed);
    // The parent has written its header by the time `inner` fails; the code goes up as it is, and
    // neither the end line nor the "as" hook follows.
    EXPECT_EQ(probe.Serialize(jrx::kMDSSaveRoot, failedArchive, tvk::CString(), 2), -3);
    EXPECT_EQ(probe.log.text, "bs2");
    EXPECT_EQ(std::string(failed.GetBuffer(), static_cast<size_t>(failed.GetSize())), "Probe RECORD\r\n")
        << "no end line after a failure";
}

// The text of FillEveryForm's record: CR LF line ends, two columns a level,
// a tab for each eight columns past the first eight, quoted strings.
const std::string kEveryFormText = CrLfLines({
    "EveryForm RECORD",
    "  i INT -3",
    "  f FLT 0.25",
    "  b BOOL TRUE",
    "  s STR \"say \\\"hi\\\" \\\\ there\"",
    "  ml CMLSTR \"aADpAGwAbABvACAAFk4=\"",
    "  w WSTR \"dwBpAGQAZQAgAPwA\"",
    "  e ERROR_SIMPLE_TYPE 2",
    "  t ERROR_SIMPLE_TYPE 88740",
    "  v 1.5 0 -2",
    "  ints ARRAY 2",
    "    INT 4",
    "    INT 5",
    "  END_OF_ints",
    "  leaves ARRAY 2",
    "    Leaf RECORD",
    "      n INT 1",
    "    END_OF_Leaf",
    "    Leaf RECORD",
    "      n INT 2",
    "    END_OF_Leaf",
    "  END_OF_leaves",
    "  pointers PARRAY 2",
    "    PTR 1",
    "    Leaf RECORD",
    "      n INT 3",
    "    END_OF_Leaf",
    "    PTR 0",
    "  END_OF_pointers",
    "  PTR 1",
    "  one Leaf RECORD",
    "    n INT 4",
    "  END_OF_Leaf",
    "  fixed ERROR_SIMPLE_TYPE 3 ARRAY 0 7 0",
    "  fixedLeaves 2 ARRAY fixedLeaves Leaf RECORD",
    "    n INT 0",
    "  END_OF_Leaf",
    "  fixedLeaves Leaf RECORD",
    "    n INT 8",
    "  END_OF_Leaf",
    "",
    "  sides SET 2",
    "    ERROR_SIMPLE_TYPE 1",
    "    ERROR_SIMPLE_TYPE 3",
    "  END_OF_sides",
    "  deep Deep RECORD",
    "    inner Deep RECORD",
    "      inner Deep RECORD",
    "        inner Deep RECORD",
    "\t  inner Leaf RECORD",
    "\t    n INT 9",
    "\t  END_OF_Leaf",
    "        END_OF_Deep",
    "      END_OF_Deep",
    "    END_OF_Deep",
    "  END_OF_Deep",
    "END_OF_EveryForm",
});

struct SLeaf {
    int n = 0;
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Leaf", fieldName, objFlags, MDSField("n", n));
    }
};

// Records nested `Depth` levels below their first.
template <int Depth>
struct SDeep {
    // Unrolls down to SDeep<0>: SDeep<4> is four Deep records, one inside the other, with a Leaf
    // at the bottom.
    SDeep<Depth - 1> inner;
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Deep", fieldName, objFlags,
                                jrx::MDSRecordField("inner", inner));
    }
};

// Ends the recursion. It inherits SLeaf's Serialize, so the innermost record is named Leaf, not
// Deep.
template <>
struct SDeep<0> : SLeaf {};

// A field of every form.
struct SEveryForm {
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string s;
    tvk::CMLString ml;
    std::u16string w;
    ESide e = esNone;
    int t = 0;
    float v[3] = {};
    std::vector<int> ints;
    std::vector<SLeaf> leaves;
    // The record owns these elements; the destructor deletes them as it does `one`, and null
    // entries do no harm there.
    std::vector<SLeaf*> pointers;
    SLeaf* one = nullptr;
    int fixed[3] = {};
    SLeaf fixedLeaves[2];
    std::set<ESide> sides;
    // Four levels bring the Leaf past column eight, where the indentation begins to use a tab.
    SDeep<4> deep;

    // Has to be declared, because the deleted copy constructor below suppresses the implicit
    // default one.
    SEveryForm() = default;
    SEveryForm(const SEveryForm&) = delete;
    SEveryForm& operator=(const SEveryForm&) = delete;
    ~SEveryForm()
    {
        for (SLeaf* pointer : pointers) delete pointer;
        delete one;
    }

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        // The fields stand in the order of the lines in kEveryFormText. MDSIntegerItemField gives
        // `t` the tag that enums have, and MDSVec3Field writes three bare numbers, whereas the
        // plain array `fixed` carries a tag, its length and ARRAY. The flag `true` makes a load
        // clear the container first.
        return jrx::MDSRecordOf(
            this, flags, archive, "EveryForm", fieldName, objFlags, MDSField("i", i), MDSField("f", f),
            MDSField("b", b), MDSField("s", s), MDSField("ml", ml), MDSField("w", w), MDSField("e", e),
            jrx::MDSIntegerItemField("t", t), jrx::MDSVec3Field("v", v), MDSField("ints", ints, true),
            MDSField("leaves", leaves, true), MDSField("pointers", pointers, true), MDSField("one", one),
            MDSField("fixed", fixed), MDSField("fixedLeaves", fixedLeaves), MDSField("sides", sides),
            jrx::MDSRecordField("deep", deep));
    }
};

// Gives each member a value that differs from its default, so a field lost on the way would show.
void FillEveryForm(SEveryForm& every)
{
    every.i = -3;
    every.f = 0.25f;
    every.b = true;
    every.s = "say \"hi\" \\ there";
    every.ml.GetWide().Assign(u"h\u00e9llo \u4e16");
    every.w = u"wide \u00fc";
    every.e = esTwo;
    every.t = 88740;
    every.v[0] = 1.5f;
    every.v[2] = -2.0f;
    every.ints = {4, 5};
    every.leaves = {SLeaf{1}, SLeaf{2}};
    every.pointers = {new SLeaf{3}, nullptr};
    every.one = new SLeaf{4};
    every.fixed[1] = 7;
    every.fixedLeaves[1].n = 8;
    // Inserted as 3, 1 yet written as 1, 3, because std::set keeps its elements sorted.
    every.sides = {esThree, esOne};
    every.deep.inner.inner.inner.inner.n = 9;
}

TEST(MDSScheme, ARecordOfEveryFormMatchesItsGoldenTextAndReadsBack)
{
    SEveryForm saved;
    FillEveryForm(saved);
    const std::string text = SaveMDSScheme(saved, 2);
    // The whole text is compared, down to the blank line after the last `fixedLeaves` element, so
    // a change in spacing fails here even if the loader could still read it.
    EXPECT_EQ(text, kEveryFormText);

    SEveryForm loaded;
    jrx::CTextLoadStream stream(text.data(), text.size());
    CMDSArchive archive(&stream);
    ASSERT_EQ(loaded.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2), 0);
    // `loaded` started from the defaults, so equal texts mean that each field came back.
    EXPECT_EQ(SaveMDSScheme(loaded, 2), text);
}

}  // namespace
