// The records of the plan-step parameters: the base part with the shared id
// counter, the attack parameter and its single pointer field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// A plan step's pointer member under the field "attackParam".
struct SStepHolder {
    // The step owns its parameter. The field takes this pointer by reference, so a load can
    // create, replace or delete the object behind it.
    std::unique_ptr<CActionParam> param;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        return jrx::MDSRecordOf(this, flags, archive, "Step", name, objFlags,
                                AttackParamPointerField("attackParam", param));
    }
};

// EXPECT_EQ is used because a gtest ASSERT macro returns without a value and so cannot stand in a
// function that returns a string. A failed save is reported and the text goes back as it is.
std::string SaveParam(CAttackParam& param)
{
    std::string text;
    EXPECT_EQ(db::SaveRecordText(param, text, jrx::kMDSGroup), 0);
    return text;
}

// Loads into `param` its own record with its id replaced by `id`, as a
// damaged or edited save holds it. Answers the load's result.
int LoadParamWithId(CAttackParam& param, const std::string& id)
{
    std::string text = SaveParam(param);
    const std::string idLine = "id INT " + std::to_string(param.id);
    // The search is case-sensitive, so names that end in "Id" do not match "id INT". The line must
    // be present: std::string::replace throws when the position is npos.
    text.replace(text.find(idLine), idLine.size(), "id INT " + id);
    return db::LoadRecordText(param, text, jrx::kMDSGroup);
}

// Thirty-one parameters constructed after the save push the shared counter past the saved value.
// Finding the old value after the load shows that the load sets the counter back and does not keep
// the higher one.
TEST(ActionParamRecord, AnAttackParameterComesBackWithItsIdAndTheCounterOfTheSave)
{
    CAttackParam saved;
    saved.toDo = CAttackParam::kField;
    saved.targetUnitId = 4;
    saved.targetField = {3, 7, 1};
    saved.targetPoint = {1.5f, -2.0f, 300.0f};
    saved.registered = saved.hit = saved.criticalHit = true;
    saved.pelletCount = 6;
    saved.round = 2;
    saved.hitTargetUnitId = 9;
    saved.matId = 12;
    saved.sniperTargetId = 5;
    saved.sniperTargetItemId = 8;
    // Taken after `saved` was constructed, so the snapshot already counts that parameter's own id.
    const int32_t counter = CActionParam::lastId;
    const std::string text = SaveParam(saved);

    // A new battle constructed parameters of its own before the load.
    std::vector<std::unique_ptr<CSimpleActionParam>> others(30);
    for (auto& other : others) other = std::make_unique<CSimpleActionParam>();
    CAttackParam loaded;
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    EXPECT_EQ(loaded.id, saved.id);
    EXPECT_EQ(loaded.type, CActionParam::kAttack);
    EXPECT_EQ(CActionParam::lastId, counter) << "the next parameter takes the saved counter";
    // Saving again and comparing the whole text also covers the fields that have no check of their
    // own here.
    EXPECT_EQ(SaveParam(loaded), text);
    loaded.registered = false;
}

TEST(ActionParamRecord, PointsOfNoPointAreWrittenAsTheMarkerAndReadBackUnchanged)
{
    CAttackParam param;
    const std::string text = SaveParam(param);
    EXPECT_NE(text.find("targetPoint -1.5e+07 -1.5e+07 -1.5e+07"), std::string::npos) << text;
    CAttackParam loaded;
    // A new parameter already holds the marker in its points. Other values are set first, so the
    // marker found below can only come from the record.
    loaded.targetPoint = loaded.dirPoint = {1.0f, 2.0f, 3.0f};
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    for (const jrx::SVec3& point : {loaded.targetPoint, loaded.dirPoint}) {
        EXPECT_EQ(point.x, CAttackParam::kUnsetCoordinate);
        EXPECT_EQ(point.z, CAttackParam::kUnsetCoordinate);
    }
}

TEST(ActionParamRecord, IdsReadAboveTheSavedCounterRaiseTheCounter)
{
    CAttackParam param;
    ASSERT_EQ(LoadParamWithId(param, "5000000"), 0);
    EXPECT_EQ(param.id, 5000000);
    // The counter holds the id that the next parameter will take: reading id 5000000 under a lower
    // saved counter moves it to 5000001.
    EXPECT_EQ(CActionParam::lastId, 5000001);
    // The counter is static and outlives the test, so it is put back to a small number for the
    // tests that run after this one in the same process.
    CActionParam::lastId = 100;
}

// A load raises the counter at most to the top of its range; the ids
// taken after it start the count again, never a negative id.
TEST(ActionParamRecord, ACounterLoadedAtTheTopOfItsRangeStartsAgain)
{
    CAttackParam param;
    // Here the id plus one would not fit into int32_t, so the counter stops at 2147483647.
    ASSERT_EQ(LoadParamWithId(param, "2147483647"), 0);
    EXPECT_EQ(CActionParam::lastId, INT32_MAX);
    // The order of the two declarations matters: the first takes 2147483647 and makes the counter
    // wrap, the second gets kFirstId.
    const CSimpleActionParam last;
    const CSimpleActionParam next;
    EXPECT_EQ(last.id, INT32_MAX);
    EXPECT_EQ(next.id, CActionParam::kFirstId);
    CActionParam::lastId = 100;
}

TEST(ActionParamRecord, ARecordOutsideTheSaveGroupDoesNothing)
{
    CAttackParam param;
    std::string text;
    // The group passed is 1 and not kMDSGroup. Leaving the record out counts as success: the
    // result is 0 and the text stays empty.
    EXPECT_EQ(db::SaveRecordText(param, text, 1), 0);
    EXPECT_TRUE(text.empty()) << text;
}

TEST(ActionParamRecord, ThePointerFieldCreatesReplacesAndDeletesTheParameter)
{
    SStepHolder step;
    // A null member is still written, as an entry with PTR 0. This text later serves as the save
    // that deletes a parameter.
    std::string empty;
    ASSERT_EQ(db::SaveRecordText(step, empty, jrx::kMDSGroup), 0);
    EXPECT_NE(empty.find("PTR 0"), std::string::npos) << empty;

    step.param = std::make_unique<CAttackParam>();
    static_cast<CAttackParam*>(step.param.get())->round = 3;
    std::string full;
    ASSERT_EQ(db::SaveRecordText(step, full, jrx::kMDSGroup), 0);
    EXPECT_NE(full.find("PTR 1"), std::string::npos);
    EXPECT_NE(full.find("attackParam CAttackParam RECORD"), std::string::npos) << full;

    // `text` is a reference to `full` or `empty`, which must outlive the table. The unique_ptr
    // makes a case movable but not copyable.
    struct SCase {
        const char* what;
        std::unique_ptr<CActionParam> before;
        const std::string& text;
        bool attackAfter;
    };
    SCase cases[] = {
        {"null, PTR 1 creates", nullptr, full, true},
        {"another class, PTR 1 replaces", std::make_unique<CSimpleActionParam>(), full, true},
        {"an attack, PTR 0 deletes", std::make_unique<CAttackParam>(), empty, false},
        {"another class, PTR 0 deletes", std::make_unique<CSimpleActionParam>(), empty, false},
    };
    for (SCase& c : cases) {
        SStepHolder loaded;
        // Moves the parameter out of the table, which is why the loop takes its cases by non-const
        // reference. Each case can run only once.
        loaded.param = std::move(c.before);
        ASSERT_EQ(db::LoadRecordText(loaded, c.text, jrx::kMDSGroup), 0) << c.what;
        // This check has to be fatal, because the lines below dereference the pointer.
        ASSERT_EQ(loaded.param != nullptr, c.attackAfter) << c.what;
        if (c.attackAfter) {
            EXPECT_EQ(loaded.param->type, CActionParam::kAttack) << c.what;
            // Round 3 was set before the save, so it shows that the contents were read and not
            // just an object of the right class created.
            EXPECT_EQ(static_cast<CAttackParam&>(*loaded.param).round, 3) << c.what;
        }
    }
}

TEST(ActionParamRecord, APointerEntryWithoutPtrFailsAndKeepsTheMember)
{
    SStepHolder step;
    step.param = std::make_unique<CSimpleActionParam>(7);
    CActionParam* before = step.param.get();
    jrx::CTextLoadStream stream("attackParam CAttackParam RECORD\n", 31);
    jrx::CMDSArchive archive(&stream);
    // Called directly and not through the step's record, so the field's own result is seen. The
    // entry has its header but no PTR line: the load gives -2 and the old parameter stays, at the
    // same address.
    EXPECT_EQ(SerializeAttackParamPointer(jrx::kMDSLoad, archive, "attackParam", step.param, jrx::kMDSGroup), -2);
    EXPECT_EQ(step.param.get(), before);
}

}  // namespace
