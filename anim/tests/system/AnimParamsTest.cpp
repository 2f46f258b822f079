// The parameter file and parameter sets: types, interpretations, separated
// slots, fields carried from entry to entry, malformed files, scaling.
#include "anim/system/AnimParams.h"

#include <memory>

#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "anim/tests/types/AnimTreeFixture.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using anim_test::CAnimTreeTest;

// Starts the system on a parameter file given as text.
class AnimParamsTest : public CAnimTreeTest {
protected:
    // The file must be written before Open, which reads it. The result code of Open is passed on,
    // so tests can check failures as well.
    int OpenWith(const std::string& text)
    {
        Write("Units/Anims/AnimParams.txt", text);
        return Open();
    }
};

TEST_F(AnimParamsTest, EntriesCarryOmittedFieldsAndKeepFileOrder)
{
    // An omitted field takes the value of the entry before it, and the first entry starts from the
    // defaults. B names no TYPE and so becomes INT like A, and scalable as well. The last A says
    // nothing of PREVNEXT_SEPARATED and takes it from B. Flags are given both as words, in either
    // case, and as 1.
    ASSERT_EQ(OpenWith("ANIM_PARAMS\n"
                       " ANIM_PARAM END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME A TYPE INT INTERPRETATION NEAREST SCALABLE TRUE END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME B INTERPRETATION INTERPOLATION PREVNEXT_SEPARATED 1 END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME A TYPE FLOAT INTERPRETATION MATCH SCALABLE false END_OF_ANIM_PARAM\n"
                       "END_OF_ANIM_PARAMS\n"),
              0);
    struct SExpected {
        const char* name;
        int type, interpretation;
        bool separated, scalable;
    };
    const SExpected expected[] = {
        {"", SAnimParamDef::kFloat, SAnimParamDef::kMatch, false, false},
        {"A", SAnimParamDef::kInt, SAnimParamDef::kNearest, false, true},
        {"B", SAnimParamDef::kInt, SAnimParamDef::kInterpolation, true, true},
        {"A", SAnimParamDef::kFloat, SAnimParamDef::kMatch, true, false},
    };
    // The loop reads four definitions by index, so a smaller count has to stop the test.
    ASSERT_EQ(GetAnimParamCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const SAnimParamDef& def = g_animParamDefs[static_cast<size_t>(i)];
        EXPECT_STREQ(def.name.CStr(), expected[i].name) << i;
        EXPECT_EQ(def.type, expected[i].type) << i;
        EXPECT_EQ(def.interpretation, expected[i].interpretation) << i;
        EXPECT_EQ(def.prevNextSeparated, expected[i].separated) << i;
        EXPECT_EQ(def.scalable, expected[i].scalable) << i;
    }
    // The name A stands at 1 and at 3 and the first one is found. Case matters in the lookup.
    EXPECT_EQ(FindAnimParam("A"), 1);
    EXPECT_EQ(FindAnimParam("a"), -1);
    // Destroying the system also empties the global definitions and clears the global pointer.
    system.reset();
    EXPECT_EQ(GetAnimParamCount(), 0);
    EXPECT_EQ(g_animSystem, nullptr);
}

TEST_F(AnimParamsTest, MalformedFilesFailAndKeepWhatWasRead)
{
    struct SCase {
        const char* text;
        int count;  // definitions kept
    };
    // An entry counts from the moment it begins, so the one that breaks is kept too: the unknown
    // type DOUBLE leaves 1, and the stray MATCH in the second entry leaves 2. BOGUS stands between
    // entries and adds none. A file with the wrong first word, or an empty one, keeps none.
    const SCase cases[] = {
        {"ANIM_PARAMS ANIM_PARAM NAME A TYPE DOUBLE END_OF_ANIM_PARAM END_OF_ANIM_PARAMS", 1},
        {"ANIM_PARAMS ANIM_PARAM NAME A END_OF_ANIM_PARAM ANIM_PARAM MATCH END_OF_ANIM_PARAM END_OF_ANIM_PARAMS", 2},
        {"ANIM_PARAMS ANIM_PARAM NAME A END_OF_ANIM_PARAM BOGUS", 1},
        {"ANIM_PARAMS ANIM_PARAM NAME A INTERPRETATION", 1},
        {"PARAMS", 0},
        {"", 0},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(OpenWith(c.text), -1) << c.text;
        EXPECT_EQ(GetAnimParamCount(), c.count) << c.text;
        // Drops the definitions of this case, so that the next count starts from zero.
        system.reset();
    }
    // A list without entries is valid, and a parameter set made under it has no slots.
    EXPECT_EQ(OpenWith("ANIM_PARAMS END_OF_ANIM_PARAMS"), 0);
    EXPECT_EQ(AnimParams().GetCount(), 0);
}

TEST_F(AnimParamsTest, MissingFileIsReported)
{
    // No file was written. Open reports that, but the registry and its folder are set up all the
    // same.
    EXPECT_EQ(Open(), -1);
    EXPECT_NE(system->GetRegistry(), nullptr);
    EXPECT_STREQ(system->GetRegistry()->GetFolder().CStr(), "Units/Anims/");
}

TEST_F(AnimParamsTest, SlotsNextValuesAndScaling)
{
    ASSERT_EQ(OpenWith("ANIM_PARAMS\n"
                       " ANIM_PARAM NAME F TYPE FLOAT SCALABLE TRUE PREVNEXT_SEPARATED TRUE END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME F_NEXT PREVNEXT_SEPARATED FALSE SCALABLE FALSE END_OF_ANIM_PARAM\n"
                       " ANIM_PARAM NAME I TYPE INT END_OF_ANIM_PARAM\n"  // not scalable: carried from F_NEXT

                       " ANIM_PARAM NAME U TYPE FLOAT SCALABLE FALSE END_OF_ANIM_PARAM\n"
                       "END_OF_ANIM_PARAMS\n"),
              0);
    AnimParams params;
    EXPECT_EQ(params.SetFloat(0, 1.5f, 1, false), 0);
    EXPECT_EQ(params.SetFloat(0, 2.5f, 1, true), 1);
    EXPECT_EQ(params.SetInt(2, 7, 4, true), 2);
    params.SetFloat(3, 3.0f, 1, false);
    // Both reads end in slot 1: the first is led there from F, the second names it directly, as
    // F_NEXT has no next slot of its own.
    EXPECT_EQ(params.GetFloat(0, true), 2.5f);
    EXPECT_EQ(params.GetFloat(1, true), 2.5f);
    EXPECT_EQ(params.GetInt(2, true), 7);
    // An index outside the set reads as zero, and writing to one is refused with -1.
    EXPECT_EQ(params.GetFloat(9), 0.0f);
    EXPECT_EQ(params.SetInt(-1, 1, 1, false), -1);

    AnimParams copy(params);
    copy.Scale(1.0f);
    EXPECT_EQ(copy.GetFloat(0), 1.5f);
    // Scaling touches a slot only if it has a mark and its definition is scalable. F goes from 1.5
    // to 3.0; the other three are marked but not scalable.
    copy.Scale(2.0f);
    EXPECT_EQ(copy.GetFloat(0), 3.0f);  // marked, scalable
    EXPECT_EQ(copy.GetFloat(1), 2.5f);  // F_NEXT is not scalable
    EXPECT_EQ(copy.GetInt(2), 7);       // not scalable
    EXPECT_EQ(copy.GetFloat(3), 3.0f);  // not scalable

    // Scale looks at the definitions when it is called, so this change affects a set that was
    // filled earlier.
    g_animParamDefs[2].scalable = true;
    copy.Scale(1.5f);
    EXPECT_EQ(copy.GetInt(2), 11);  // 10.5 rounded as an integer
    copy.Reset();
    EXPECT_EQ(copy.GetMark(0), 0);
    EXPECT_EQ(copy.GetFloat(0), 0.0f);
    // The mark is 0 this time, so the slot is left alone although F is scalable.
    copy.SetFloat(0, 4.0f, 0, false);
    copy.Scale(2.0f);
    EXPECT_EQ(copy.GetFloat(0), 4.0f);  // unmarked

    SAnimParamHolder holder;
    EXPECT_EQ(holder.value, 0);
    // The holder's set is sized from the definitions loaded at that moment, four here.
    EXPECT_EQ(holder.params.GetCount(), 4);
}

// Uses no fixture and reads the globals as the program starts them, so a test that changes one
// must put it back.
TEST(AnimTuningTest, InitialValues)
{
    EXPECT_TRUE(g_animDiffSmoothing);
    EXPECT_EQ(g_animMaxDiffLength, 200u);
    EXPECT_EQ(g_animDiffLengthFactor, 0.25f);
    EXPECT_EQ(g_animFastQuatTolerance, 0.1f);
    EXPECT_EQ(g_animPhysRequestDefaultSpan, 10);
    EXPECT_FALSE(g_animSavePhysicsState);
    EXPECT_STREQ(g_animPacksFolderName, "_AnimPacks/");
}

// Four parameters: 2, 0, the float 1.0 and -1.
class AnimParamsRecordTest : public AnimParamsTest {
protected:
    void SetUp() override
    {
        AnimParamsTest::SetUp();
        ASSERT_EQ(OpenWith("ANIM_PARAMS\n"
                           " ANIM_PARAM NAME A TYPE INT END_OF_ANIM_PARAM\n"
                           " ANIM_PARAM NAME B TYPE INT END_OF_ANIM_PARAM\n"
                           " ANIM_PARAM NAME C TYPE FLOAT END_OF_ANIM_PARAM\n"
                           " ANIM_PARAM NAME D TYPE INT END_OF_ANIM_PARAM\n"
                           "END_OF_ANIM_PARAMS\n"),
                  0);
        // A set gets its slots from the definitions, so it can be made only after the file has
        // been read.
        saved = std::make_unique<AnimParams>();
        // The mark 8 differs from the 1 that loading gives, so a test can tell a slot that was
        // read from one that kept its old content.
        saved->SetInt(0, 2, 8, false);
        saved->SetInt(1, 0, 8, false);
        saved->SetFloat(2, 1.0f, 8, false);
        saved->SetInt(3, -1, 8, false);
    }
    static std::string Save(AnimParams& params)
    {
        jrx::CMemSaveStream stream(false);
        jrx::CMDSArchive archive(&stream);
        EXPECT_EQ(params.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString("params"), 2), 0);
        // The length comes from the stream, so nothing depends on a terminator in the buffer.
        return std::string(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    }
    // Loads `text` into `params`; the result and the token left next.
    static int Load(AnimParams& params, const std::string& text, std::string& next, int objFlags = 2)
    {
        jrx::CTextLoadStream stream(text.data(), text.size());
        jrx::CMDSArchive archive(&stream);
        const int result = params.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString("params"), objFlags);
        // The token after the record shows how far the load has read; at the end of the text there
        // is none, and next becomes empty.
        const char* token = archive.ReadToken();
        next = token ? token : "";
        return result;
    }

    std::unique_ptr<AnimParams> saved;  // sized once the parameters exist
};

TEST_F(AnimParamsRecordTest, ValuesStandOnOneLineAndReadBackBitForBit)
{
    const std::string text = Save(*saved);
    // A float is written as the integer with the same bits, and 1.0 has the bits 1065353216. That
    // avoids any loss through decimal digits.
    EXPECT_EQ(text, "params AnimParams RECORD\r\n  2 0 1065353216 -1\r\nEND_OF_AnimParams\r\n");
    AnimParams loaded;
    std::string next;
    ASSERT_EQ(Load(loaded, text, next), 0);
    for (int i = 0; i < 4; ++i) {
        // Reading the float slot as an integer compares its bits, not a rounded value.
        EXPECT_EQ(loaded.GetInt(i), saved->GetInt(i)) << i;
        EXPECT_EQ(loaded.GetMark(i), 1) << "every state word becomes 1 whatever the value";
    }
    EXPECT_EQ(loaded.GetFloat(2), 1.0f);
    EXPECT_EQ(next, "");
}

TEST_F(AnimParamsRecordTest, LinesLongerOrShorterThanTheRegistry)
{
    struct SCase {
        const char* what;
        std::string text;
        int code;
        std::string values;  // value:mark of the four slots after the load
        std::string next;
    };
    const std::string head = "params AnimParams RECORD\n";
    // The result is 0 on success, 1 when the field has another name, -1 for a word that is no
    // number and -2 for another class or a missing end line. Slots with mark 8 were not reached.
    // With "5 x 7 8" the first slot is loaded, x is consumed and 7 is the next token. 4294967295
    // becomes -1 because the word has 32 bits.
    const SCase cases[] = {
        {"longer: the words past the registry are skipped", head + "5 6 7 8 9 10\nEND_OF_AnimParams\nnext\n", 0,
         "5:1 6:1 7:1 8:1", "next"},
        {"shorter: the end line is never a number, the rest keep their words", head + "5 6\nEND_OF_AnimParams\n", 0,
         "5:1 6:1 1065353216:8 -1:8", ""},
        {"empty", head + "END_OF_AnimParams\n", 0, "2:8 0:8 1065353216:8 -1:8", ""},
        {"unsigned spelling of a word", head + "4294967295 0 0 0\nEND_OF_AnimParams\n", 0, "-1:1 0:1 0:1 0:1", ""},
        {"a word that is no number", head + "5 x 7 8\nEND_OF_AnimParams\n", -1, "5:1 0:8 1065353216:8 -1:8", "7"},
        {"another field name", "other AnimParams RECORD\n1 2 3 4\nEND_OF_AnimParams\n", 1, "2:8 0:8 1065353216:8 -1:8",
         "other"},
        {"another class", "params Other RECORD\nEND_OF_Other\n", -2, "2:8 0:8 1065353216:8 -1:8", "RECORD"},
        {"no end line", head + "1 2 3 4\n", -2, "1:1 2:1 3:1 4:1", ""},
    };
    for (const SCase& c : cases) {
        // Each case starts from a fresh copy of the saved set, so slots the line does not reach
        // show 2, 0, 1065353216 and -1 again.
        AnimParams params(*saved);
        std::string next;
        EXPECT_EQ(Load(params, c.text, next), c.code) << c.what;
        std::string values;
        for (int i = 0; i < 4; ++i)
            values += (i ? " " : "") + std::to_string(params.GetInt(i)) + ":" + std::to_string(params.GetMark(i));
        EXPECT_EQ(values, c.values) << c.what;
        EXPECT_EQ(next, c.next) << c.what;
    }
    AnimParams untouched(*saved);
    std::string next;
    // With the flag 4 instead of 2 the field is skipped: success is returned, the values stay and
    // not even the name is read, so params is still the next token.
    EXPECT_EQ(Load(untouched, head + "9 9 9 9\nEND_OF_AnimParams\n", next, 4), 0) << "not the save group";
    EXPECT_EQ(untouched.GetInt(0), 2);
    EXPECT_EQ(next, "params");
}

}  // namespace
