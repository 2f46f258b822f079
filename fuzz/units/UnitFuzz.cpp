// Fills a unit's saved fields (template names, experience, training and
// effect entries) from the input, loads them through the save record with
// its after-load hook, then recomputes, changes effects and adds experience
// and training progress as the game would.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/tests/units/UnitSaveSupport.h"

namespace {

// Names the loader resolves, names it does not, and damaged text.
const char* const kNames[] = {"Man",     "Woman", "RobotWalking", "Nobody",   "",   "Armour", "effect0",
                              "effect3", "drill", "attr1",        "Strength", "\"", "%d"};

// Large enough that an expansion without memory of visited groups would take millions of visits,
// while the list itself grows by only 24 records.
constexpr int kFanOutDepth = 24;

// Holds no data of its own: the constructor fills the shared data that the unit code reads through
// GSharedData. It must therefore run before a unit is loaded, and only once per process.
struct SDatabase {
    SDatabase()
    {
        CSharedData& data = *CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(data);
        // One record per kind, in ascending order, because the statements below index the list by
        // kind. Every third kind (0, 3, 6 and so on) gets true as its last argument.
        for (int kind = 0; kind <= kEffectUnresolved; ++kind) unittest::AddEffect(data, kind, 1.5f, kind % 3 == 0);
        // A group holding itself and a counter effect aimed at group types.
        data.effect.list[kEffectGroup].ListOfChildEffect = {kEffectGroup, kEffectCoverMod, kEffectUnresolved + 5};
        data.effect.list[kEffectCounterEffectsOfType].atomic->countereffectsIndex = kEffectCoverMod;
        // A fan-out: each group lists the next twice, so expanding the first
        // by listing alone would visit 2^kFanOutDepth leaves.
        const int fanOutFirst = static_cast<int>(data.effect.list.size());
        for (int depth = 0; depth < kFanOutDepth; ++depth) unittest::AddEffect(data, kEffectGroup, 1.0f);
        // Links are list indices, so all groups can be added first and joined afterwards. If
        // fanOutFirst were 40, record 40 would list 41 twice, and so on up to 62 listing 63;
        // record 63 gets its single child below.
        for (int depth = 0; depth + 1 < kFanOutDepth; ++depth)
            data.effect.list[size_t(fanOutFirst + depth)].ListOfChildEffect = {fanOutFirst + depth + 1,
                                                                               fanOutFirst + depth + 1};
        data.effect.list[size_t(fanOutFirst + kFanOutDepth - 1)].ListOfChildEffect = {kEffectCoverMod};
        // The name is also in kNames, so a generated training entry can resolve to this record.
        SubTraining& training = unittest::AddRecord(data.training.list, "drill");
        training.pointsneeded = 2;
        training.isallowedforscientist = true;
        training.permanentEffectIndex = kEffectAttributeMod;
    }
};

std::string Name(FuzzedDataProvider& input) { return input.PickValueInArray(kNames); }

// The name is inserted without escaping, so the entry holding a lone quote yields three quotes in
// a row and tests how the loader reads a damaged string.
std::string Text(FuzzedDataProvider& input, const std::string& field)
{
    return field + " STR \"" + Name(input) + "\"\n";
}

// An empty field name leaves just " INT " and the number, which is how IntList writes its unnamed
// elements.
std::string Int(FuzzedDataProvider& input, const std::string& field)
{
    return field + " INT " + std::to_string(input.ConsumeIntegral<int>()) + "\n";
}

// A list field of `element` records, each made by `make`, with a count that may not match.
template <typename Make>
std::string List(FuzzedDataProvider& input, const std::string& field, const std::string& element, Make make)
{
    // The number of records written and the number declared are separate draws. With 2 and 5 the
    // text says ARRAY 5 but holds two records before the end marker; with 5 and 2 it holds more
    // than declared.
    const int count = input.ConsumeIntegralInRange<int>(0, 6);
    std::string text = field + " ARRAY " + std::to_string(input.ConsumeIntegralInRange<int>(0, 6)) + "\n";
    for (int i = 0; i < count; ++i) text += element + " RECORD\n" + make() + "END_OF_" + element + "\n";
    return text + "END_OF_" + field + "\n";
}

// A list of whole numbers, with a count that may not match.
std::string IntList(FuzzedDataProvider& input, const std::string& field)
{
    std::string text = field + " ARRAY " + std::to_string(input.ConsumeIntegralInRange<int>(0, 6)) + "\n";
    // The loop start is drawn once, independently of the declared count above; an exhausted input
    // gives zero elements.
    for (int i = input.ConsumeIntegralInRange<int>(0, 6); i > 0; --i) text += Int(input, "");
    return text + "END_OF_" + field + "\n";
}

// Builds the record text from the outside in: each nested record closes with its own END_OF_
// marker, so the damage is confined to names, numbers and list counts and the loader gets deep
// into the unit.
std::string UnitText(FuzzedDataProvider& input)
{
    std::string text = "VYXUnit RECORD\n" + Int(input, "id") + Text(input, "subRaceStringId") +
                       Text(input, "characterTemplateStringId") + Text(input, "enemyUnitTemplateStringId") +
                       Text(input, "defaultArmourStringId") + Text(input, "enemyArmourStringId");
    text += "trainings CUnitTrainingList RECORD\n" +
            List(input, "utl", "CUnitTraining",
                 [&] {
                     // std::to_string writes fixed notation with six decimals, so 1e-9 arrives as
                     // 0.000000 and 1e30 as a long row of digits.
                     return Text(input, "trainingStringId") + "progress FLT " +
                            std::to_string(input.ConsumeFloatingPoint<float>()) + "\n";
                 }) +
            "END_OF_CUnitTrainingList\n";
    text += "attrSkillList CUnitAttrSkillList RECORD\n" +
            List(input, "unitAttributeList", "CUnitAttribute",
                 [&] { return Text(input, "attributeStringId") + Int(input, "level") + Int(input, "distLevel"); }) +
            "END_OF_CUnitAttrSkillList\n";
    text += "health CUnitHealth RECORD\n" + IntList(input, "healthVec") + "END_OF_CUnitHealth\n";
    text += "experienceMng CUnitExperienceMng RECORD\n" +
            List(input, "unitExperienceList", "CUnitExperience",
                 [&] {
                     return Int(input, "experience") + Int(input, "type") + Int(input, "currentLevel") +
                            Int(input, "trainingPoints");
                 }) +
            "END_OF_CUnitExperienceMng\n";
    text += "effectMng CEffectManager RECORD\n" +
            List(input, "effects", "CEffect",
                 [&] {
                     return Text(input, "templateStringId") + Int(input, "usage") + "isCastedEffect BOOL " +
                            (input.ConsumeBool() ? "TRUE" : "FALSE") + "\n" + IntList(input, "casterTactUnitIds");
                 }) +
            "END_OF_CEffectManager\n";
    return text + Int(input, "robotNumber") + "END_OF_VYXUnit\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static SDatabase database;
    FuzzedDataProvider input(bytes, size);
    CVYXUnit unit;
    // The unit is used below in whatever state the load left it, including unresolved names and
    // short lists.
    unittest::LoadRecord(unit, UnitText(input));
    unit.RecomputeDerived();
    // Read once as the upper bound of the draw below. Since the range is inclusive, -1 and the
    // index just past the last effect are drawn as well as the valid ones.
    const int effects = static_cast<int>(GSharedData()->effect.list.size());
    // Each pass draws at least one byte for the effect, so the loop ends when the input does.
    while (input.remaining_bytes() > 0) {
        const int effect = input.ConsumeIntegralInRange<int>(-1, effects);
        const int caster = input.ConsumeIntegralInRange<int>(-1, 3);
        switch (input.ConsumeIntegralInRange<int>(0, 4)) {
        case 0: unit.GetEffectMng().AddEffectByIndex(effect, caster); break;
        case 1: unit.GetEffectMng().RemoveEffectByIndex(effect, caster); break;
        case 2:
            // In C++ the remainder keeps the sign of the dividend, so -1 % 3 is -1 and is mapped
            // to 0. The index is then 0, 1 or 2; effect 7 gives 1.
            unit.GetExperienceMng()
                .GetExperience(effect % 3 < 0 ? 0 : effect % 3)
                ->AddExperience(input.ConsumeFloatingPoint<float>());
            break;
        case 3: unit.GetTrainings().GetTraining(0)->AddProgress(input.ConsumeFloatingPoint<float>()); break;
        default: unit.GetAttrSkillList().DistributePoints(); break;
        }
    }
    // Recomputed after the changes, so that the record is saved from a unit with its effects,
    // experience and training altered.
    unit.GetCombatValues().Recompute();
    unittest::SaveRecord(unit);
    return 0;
}
