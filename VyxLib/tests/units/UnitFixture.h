#pragma once
// The unit tests' fixture: a fresh small unit database (UnitDatabase.h)
// for every test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/tests/units/UnitDatabase.h"

namespace unittest {

class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = CreateSharedData(nullptr);
        BuildUnitDatabase(*data);
    }

    void TearDown() override { DestroySharedData(); }

    template <typename Record>
    static Record& Add(std::vector<Record>& list, const std::string& name)
    {
        return AddRecord(list, name);
    }
    SubSubrace& AddSubRace(const char* name, int kind, int raceIndex)
    {
        return unittest::AddSubRace(*data, name, kind, raceIndex);
    }
    int AddEffect(int kind, float strength, bool temporary = false)
    {
        return unittest::AddEffect(*data, kind, strength, temporary);
    }
    SubEffect& Effect(int index) { return data->effect.list[static_cast<size_t>(index)]; }

    // A unit of sub-race `subRace` with the database as it is now.
    std::unique_ptr<CVYXUnit> MakeUnit(int subRace = kMan) { return MakeBareUnit(subRace); }

    CSharedData* data = nullptr;
};

}  // namespace unittest
