// The list and count-sized array forms of the tactical records, and the two
// record texts that show how lists and null pointers stand in a save.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "jrxkit/core/streams/MDSListForms.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using jrx::CMDSArchive;
using jrx::MDSField;

// Element record of the list tests. An element that was built but not read would show its start
// value as "-1," in Describe(); the expected strings of the table hold none.
struct SItem {
    int x = -1;
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Item", fieldName, objFlags, MDSField("x", x));
    }
};

// The first two share one MDSListField call and differ in its clear flag; lfCounted sizes the
// array by a count stored as a field of its own.
enum EListForm { lfList, lfClearedList, lfCounted };

// A record of one list or count-sized array and an int after it; loading
// resets `a` first (the load reset hook).
struct SHolder {
    // Not part of the text, so it must be set before Serialize, and alike on the saving and the
    // loading side.
    EListForm layout = lfList;
    // 100 and 101 occur in no table text, so an expected string shows which elements were kept and
    // which were read.
    std::vector<SItem> items{SItem{100}, SItem{101}};
    int count = 2;
    int a = -1;
    int resets = 0;

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        // The count has to stand before the array, which uses the value read one field earlier:
        // with "count INT 3" and two held items, two elements load in place and a third is
        // appended.
        if (layout == lfCounted)
            return jrx::MDSRecordOf(this, flags, archive, "Holder", fieldName, objFlags, MDSField("count", count),
                                    jrx::MDSCountedArrayField("items[i]", jrx::SMDSCounted<SItem>{items, count}),
                                    MDSField("a", a));
        return jrx::MDSRecordOf(this, flags, archive, "Holder", fieldName, objFlags,
                                jrx::MDSListField("items", items, layout == lfClearedList), MDSField("a", a));
    }
    // Runs before the fields are read, so a later "a INT 5" still wins, and a text without `a`
    // leaves 0 instead of the initial -1.
    void OnBeforeLoad(int)
    {
        ++resets;
        a = 0;
    }

    // A fresh holder gives "n2 a-1 r0 [100,101,]". Each element brings its own comma, so an empty
    // list is "[]".
    std::string Describe() const
    {
        std::string text =
            "n" + std::to_string(count) + " a" + std::to_string(a) + " r" + std::to_string(resets) + " [";
        for (const SItem& item : items) text += std::to_string(item.x) + ",";
        return text + "]";
    }
};

// Unless empty, `fields` must end with a line break, or END_OF_Holder would join its last token.
// These texts use bare LF and no indentation, which the loader takes as well as the saved form.
std::string Holder(const std::string& fields) { return "Holder RECORD\n" + fields + "END_OF_Holder\n"; }

std::string Items(const std::string& body) { return "Item RECORD\n" + body + "END_OF_Item\n"; }

struct SMDSListFormsCase {
    const char* what;
    EListForm layout;
    std::string text;
    int code;
    // What Describe() gives after the load; it is compared on failures too, as elements read
    // before an error stay.
    std::string after;
};

// The list form adds at the end (100,101 then 1,2), while the counted form overwrites from index
// 0. In the "count INT 9" row three entries are present: the fourth read fails with -6, the vector
// holds 3 elements rather than 9, and `a` still has the 0 of the reset. A wrong first name leaves
// the vector as it was, although the count has been read.
const SMDSListFormsCase kMDSListFormsCases[] = {
    {"a list without clearing appends after what it held", lfList,
     Holder("items ARRAY 2\n" + Items("x INT 1\n") + Items("x INT 2\n") + "END_OF_items\na INT 5\n"), 0,
     "n2 a5 r1 [100,101,1,2,]"},
    {"a list with clearing holds what the text holds", lfClearedList,
     Holder("items ARRAY 1\n" + Items("x INT 1\n") + "END_OF_items\n"), 0, "n2 a0 r1 [1,]"},
    {"a list whose count passes its entries: -6, the elements read stay", lfClearedList,
     Holder("items ARRAY 3\n" + Items("x INT 1\n") + "END_OF_items\n"), -6, "n2 a0 r1 [1,]"},
    {"a list of 0 with clearing empties", lfClearedList, Holder("items ARRAY 0\nEND_OF_items\na INT 3\n"), 0,
     "n2 a3 r1 []"},
    {"an empty record still runs the reset and keeps the list", lfList, Holder(""), 0, "n2 a0 r1 [100,101,]"},
    {"[i]: in place, then appended", lfCounted,
     Holder("count INT 3\n" + std::string("items[i] ") + Items("x INT 1\n") + "items[i] " + Items("x INT 2\n") +
            "items[i] " + Items("x INT 3\n") + "a INT 4\n"),
     0, "n3 a4 r1 [1,2,3,]"},
    {"[i]: a count below the vector cuts it", lfCounted,
     Holder("count INT 1\n" + std::string("items[i] ") + Items("x INT 7\n")), 0, "n1 a0 r1 [7,]"},
    {"[i]: a count of 0 empties and reads nothing", lfCounted, Holder("count INT 0\na INT 2\n"), 0, "n0 a2 r1 []"},
    {"[i]: a count past the entries: -6, nothing built ahead", lfCounted,
     Holder("count INT 9\n" + std::string("items[i] ") + Items("x INT 1\n") + "items[i] " + Items("x INT 2\n") +
            "items[i] " + Items("x INT 3\n")),
     -6, "n9 a0 r1 [1,2,3,]"},
    {"[i]: a first element under another name: the array is absent", lfCounted,
     Holder("count INT 2\nother " + Items("x INT 1\n") + "a INT 6\n"), 0, "n2 a6 r1 [100,101,]"},
    {"[i]: a count that is negative empties", lfCounted, Holder("count INT -4\n"), 0, "n-4 a0 r1 []"},
};

TEST(MDSListForms, ConformanceTable)
{
    for (const SMDSListFormsCase& c : kMDSListFormsCases) {
        SHolder holder;
        holder.layout = c.layout;
        jrx::CTextLoadStream stream(c.text.data(), c.text.size());
        CMDSArchive archive(&stream);
        // The empty field name goes with a root, whose header starts with the class name. The last
        // argument is the group mask; 2 covers the fields declared here.
        EXPECT_EQ(holder.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2), c.code) << c.what;
        EXPECT_EQ(holder.Describe(), c.after) << c.what;
    }
}

// A template because the test records share no base class. A function that returns a value cannot
// use ASSERT_EQ, so a failing save is reported and whatever was written still comes back.
template <typename T>
std::string SaveMDSListForms(T& record)
{
    jrx::CMemSaveStream stream(false);
    CMDSArchive archive(&stream);
    EXPECT_EQ(record.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), 2), 0);
    return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
}

// Saved lines end with CR LF, the last one included, so expected texts are built the same way.
std::string CrLfLinesMDSListForms(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) text.append(line).append("\r\n");
    return text;
}

TEST(MDSListForms, ACountedArrayReadsBackItsText)
{
    SHolder saved;
    saved.layout = lfCounted;
    const std::string text = SaveMDSListForms(saved);
    // Each element is written under the literal name "items[i]", with no index in place of the i.
    // No line closes the array; its end follows from the count alone.
    EXPECT_EQ(text, CrLfLinesMDSListForms({"Holder RECORD", "  count INT 2", "  items[i] Item RECORD", "    x INT 100",
                                           "  END_OF_Item", "  items[i] Item RECORD", "    x INT 101", "  END_OF_Item",
                                           "  a INT -1", "END_OF_Holder"}));
    SHolder loaded;
    loaded.layout = lfCounted;
    // Emptied because a default holder already has 100 and 101; otherwise the comparison below
    // would hold even if no element were read.
    loaded.items.clear();
    jrx::CTextLoadStream stream(text.data(), text.size());
    CMDSArchive archive(&stream);
    ASSERT_EQ(loaded.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2), 0);
    EXPECT_EQ(SaveMDSListForms(loaded), text);
}

// A door's schedule entries, three records deep: the entries' fields stand
// at column 10, one tab and two blanks.
struct SState {
    int state = 0;
    int tactUnitId = -1;
    int tick = -1;
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "State", fieldName, objFlags, MDSField("state", state),
                                MDSField("tactUnitId", tactUnitId), MDSField("tick", tick));
    }
};

struct SSchedule {
    std::vector<SState> stateList;
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Door", fieldName, objFlags,
                                jrx::MDSListField("stateList", stateList, true));
    }
};

struct SDoors {
    SSchedule door;
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Doors", fieldName, objFlags, jrx::MDSRecordField("door", door));
    }
};

struct SRoot {
    SDoors doors;
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Root", fieldName, objFlags, jrx::MDSRecordField("doors", doors));
    }
};

TEST(MDSListForms, AListOfRecordsStandsAsTheSaveWritesIt)
{
    SRoot root;
    root.doors.door.stateList = {SState{1, 12, 4410}, SState{0, 12, 4475}};
    const std::string text = SaveMDSListForms(root);
    // List elements carry their class but no field name. "State RECORD" at column 8 is still eight
    // blanks; the tab appears one level deeper.
    EXPECT_EQ(text, CrLfLinesMDSListForms({"Root RECORD", "  doors Doors RECORD", "    door Door RECORD",
                                           "      stateList ARRAY 2", "        State RECORD", "\t  state INT 1",
                                           "\t  tactUnitId INT 12", "\t  tick INT 4410", "        END_OF_State",
                                           "        State RECORD", "\t  state INT 0", "\t  tactUnitId INT 12",
                                           "\t  tick INT 4475", "        END_OF_State", "      END_OF_stateList",
                                           "    END_OF_Door", "  END_OF_Doors", "END_OF_Root"}));
    SRoot loaded;
    jrx::CTextLoadStream stream(text.data(), text.size());
    CMDSArchive archive(&stream);
    ASSERT_EQ(loaded.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2), 0);
    EXPECT_EQ(SaveMDSListForms(loaded), text);
}

// A nested record followed by a null pointer field, as in a unit's record.
struct SMindControl {
    // Field names go into the text as spelled here, double l included, and are matched on load, so
    // renaming one changes the format.
    int mindControllsUnit = -1;
    int isMindControlledByUnit = -1;
    int squadIdBeforeMC = -1;
    int slotIdBeforeMC = -1;
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "SMindControllInfo", fieldName, objFlags,
                                MDSField("mindControllsUnit", mindControllsUnit),
                                MDSField("isMindControlledByUnit", isMindControlledByUnit),
                                MDSField("squadIdBeforeMC", squadIdBeforeMC),
                                MDSField("slotIdBeforeMC", slotIdBeforeMC));
    }
};

struct SUnit {
    SMindControl mindControllInfo;
    // Owned by the unit, so it must come from `new`: a load may delete it, and the destructor
    // deletes what is left.
    SItem* savedInventory = nullptr;
    ~SUnit() { delete savedInventory; }
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Unit", fieldName, objFlags,
                                jrx::MDSRecordField("mindControllInfo", mindControllInfo),
                                MDSField("savedInventory", savedInventory));
    }
};

TEST(MDSListForms, ANullPointerFieldLeavesOnlyItsMarker)
{
    SUnit unit;
    const std::string text = SaveMDSListForms(unit);
    // "PTR 0" carries no field name, so "savedInventory" occurs nowhere in the text and the loader
    // knows the field by its place alone.
    EXPECT_EQ(text, CrLfLinesMDSListForms({"Unit RECORD", "  mindControllInfo SMindControllInfo RECORD",
                                           "    mindControllsUnit INT -1", "    isMindControlledByUnit INT -1",
                                           "    squadIdBeforeMC INT -1", "    slotIdBeforeMC INT -1",
                                           "  END_OF_SMindControllInfo", "  PTR 0", "END_OF_Unit"}));
    SUnit loaded;
    // Starts non-null so that the load has a record to release; with a null start the check below
    // would prove nothing.
    loaded.savedInventory = new SItem{3};
    jrx::CTextLoadStream stream(text.data(), text.size());
    CMDSArchive archive(&stream);
    ASSERT_EQ(loaded.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), 2), 0);
    EXPECT_EQ(loaded.savedInventory, nullptr) << "PTR 0 deletes the record the pointer held";
}

}  // namespace
