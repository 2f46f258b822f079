// Reads arbitrary bytes as one record into fresh objects, then saves what
// was read. The first byte chooses the record and the object flags (1, 2
// or 4): a record of every form and group of the save scheme (order-tolerant
// or strict, with hooks), or one of the strategic game's member records: the
// script manager, the clock, the hostility cycle, the diplomacy state, the
// territory setup, the resources, the store, the aqueduct and a globe point.
// A damaged record must end in a result code, never in a crash, a hang or a
// read out of bounds.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/fractions/Diplomacy.h"
#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/Aquaduct.h"
#include "StratGameLib/missions/Hostility.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/time/TimeAndDate.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/streams/MDSTestTypes.h"

namespace {

enum ESide : unsigned char { esNone, esOne, esTwo };

// A record of every field form, in every group arrangement, with hooks.
struct SEveryForm {
    bool strict = false;
    int number = 1;
    int item = 2;
    short asInt = 3;
    float vector[3] = {};
    std::string text = "text";
    std::vector<int> numbers = {1, 2, 3};
    std::list<mdstest::CABC*> pointers;
    std::set<ESide> sides = {esOne};
    int fixed[4] = {};
    mdstest::CABC fixedRecords[2];
    mdstest::CABC nested;
    mdstest::CABC* released = nullptr;
    mdstest::CABC* kept = nullptr;
    mdstest::CAllKinds allKinds;
    int again = 0;
    int hooks = 0;

    SEveryForm() = default;
    SEveryForm(const SEveryForm&) = delete;
    SEveryForm& operator=(const SEveryForm&) = delete;
    ~SEveryForm()
    {
        delete released;
        delete kept;
        for (mdstest::CABC* pointer : pointers) delete pointer;
    }

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        using jrx::MDSField;
        const auto fields = [&](auto record) {
            return record(MDSField("number", number), jrx::MDSIntegerItemField("item", item).InGroups(4),
                          jrx::MDSAsIntField("asInt", asInt).Ungrouped(), jrx::MDSVec3Field("vector", vector),
                          MDSField("text", text).InGroups(1 | 4), MDSField("numbers", numbers, true),
                          MDSField("pointers", pointers, true).Ungrouped(), MDSField("sides", sides),
                          MDSField("fixed", fixed), MDSField("fixedRecords", fixedRecords).InGroups(4),
                          jrx::MDSRecordField("nested", nested, 4).Ungrouped(), MDSField("released", released),
                          jrx::MDSKeptPointerField("kept", kept),
                          jrx::MDSRecordField("allKinds", allKinds, jrx::kMDSReceived), MDSField("number", again));
        };
        if (strict)
            return fields([&](const auto&... entries) {
                return jrx::MDSStrictRecordOf(this, flags, archive, "EveryForm", name, objFlags, entries...);
            });
        return fields([&](const auto&... entries) {
            return jrx::MDSRecordOf(this, flags, archive, "EveryForm", name, objFlags, entries...);
        });
    }
    void OnBeforeLoad(int) { ++hooks; }
    void OnAfterLoad(int, jrx::CMDSArchive&) { ++hooks; }
    void OnBeforeSave(int) { ++hooks; }
    void OnAfterSave(int) { ++hooks; }
};

// Loads the input into `record` and saves the record again.
template <typename Record>
void LoadAndSave(Record& record, const uint8_t* data, size_t size, int objFlags)
{
    {
        jrx::CTextLoadStream stream(reinterpret_cast<const char*>(data), size);
        jrx::CMDSArchive archive(&stream);
        record.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), objFlags);
    }
    jrx::CMemSaveStream stream(false);
    jrx::CMDSArchive archive(&stream);
    record.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), objFlags);
}

template <typename Record>
void Fresh(const uint8_t* data, size_t size, int objFlags)
{
    auto record = std::make_unique<Record>();
    LoadAndSave(*record, data, size, objFlags);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    constexpr int kRecords = 11;
    const int record = data[0] % kRecords;
    const int objFlags = 1 << (data[0] / kRecords % 3);
    ++data;
    --size;
    switch (record) {
    case 0:
    case 1: {
        SEveryForm every;
        every.strict = record == 1;
        LoadAndSave(every, data, size, objFlags);
        break;
    }
    case 2: {
        ScriptManager manager;
        manager.Open();
        LoadAndSave(manager, data, size, objFlags);
        break;
    }
    case 3: Fresh<CTimeAndDate>(data, size, objFlags); break;
    case 4: Fresh<CHostility>(data, size, objFlags); break;
    case 5: Fresh<CDiplomacy>(data, size, objFlags); break;
    case 6: Fresh<CTerritorySetup>(data, size, objFlags); break;
    case 7: Fresh<CResourceList>(data, size, objFlags); break;
    case 8: Fresh<Store>(data, size, objFlags); break;
    case 9: Fresh<CAquaduct>(data, size, objFlags); break;
    default: Fresh<CGeoPoint>(data, size, objFlags); break;
    }
    return 0;
}
