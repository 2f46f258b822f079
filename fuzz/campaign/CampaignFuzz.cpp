// Reads arbitrary bytes as campaign state from outside: the first byte picks
// the form.
//  - Even: the rest is an event-type file (as a mod would ship it); every
//    type then gets events whose values come from the bytes, of the kinds
//    its parameters declare and sometimes of other kinds, is composed and
//    trimmed, and the log is saved and loaded again.
//  - Odd: the rest is a saved story-entity record, fitted to a small entity
//    and trigger table and ticked, with triggers fired in between.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/log/Logger.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

// Values taken from the input in turn; zeros once it is used up.
class CValueSource {
public:
    CValueSource(const uint8_t* data, size_t size) : data(data), size(size) {}
    uint8_t Byte() { return position < size ? data[position++] : 0; }
    int32_t Int()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
        return static_cast<int32_t>(value);
    }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

void AddEventsOfEveryType(Logger& log, CLogEventType& type, CValueSource& values)
{
    std::vector<std::u16string> texts;
    std::vector<LogValue> list;
    texts.reserve(static_cast<size_t>(type.GetParamCount()) + 1);
    for (int i = 0; i <= type.GetParamCount(); ++i) {
        // Mostly the declared kind; every eighth value another one.
        const int kind = (values.Byte() & 7) == 0 ? values.Byte() % 3 : type.GetParamType(i);
        if (kind == lptInt)
            list.emplace_back(values.Int());
        else if (kind == lptFloat)
            list.emplace_back(static_cast<double>(values.Int()) / 7.0);
        else {
            texts.emplace_back(values.Byte() % 40, static_cast<char16_t>(u'#' + values.Byte() % 20));
            list.emplace_back(std::u16string_view(texts.back()));
        }
    }
    log.AddEvent(type.GetName().CStr(), values.Int(), list);
    for (int i = 0; i < type.GetChildCount(); ++i) AddEventsOfEveryType(log, *type.GetChild(i), values);
}

void FuzzEventTypes(const uint8_t* data, size_t size)
{
    ConfigFile tree;
    CGameOptions options(nullptr, &tree);
    options.game->tact->combatLogLevel = static_cast<int>(size % 3);
    vfstest::CMemoryFileSystem files;
    files.files["types.txt"].assign(data, data + size);
    Logger log(&files);
    log.maxEvents = 8;
    log.SetEventTypesFile("types.txt");
    CValueSource values(data, size);
    if (CLogEventType* root = log.GetRootType()) AddEventsOfEveryType(log, *root, values);
    log.TrimEvents();
    log.GetFirstPrintIndex();
    log.GetFirstUnshownIndex();

    jrx::CMemSaveStream saved(false);
    jrx::CMDSArchive out(&saved);
    log.Serialize(jrx::kMDSSaveRoot, out, tvk::CString(), jrx::kMDSGroup);
    const std::string text(saved.GetBuffer(), static_cast<size_t>(saved.GetSize()));
    Logger loaded(&files);
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive in(&stream);
    loaded.Serialize(jrx::kMDSLoadRoot, in, tvk::CString(), jrx::kMDSGroup);  // binds the types after a load
}

void FillStoryTables(CSharedData& data)
{
    const char* const names[] = {"NoneEntity",
                                 "A",
                                 "B",
                                 "AB",
                                 "ZealotShare",
                                 "ZealotNotShare",
                                 "OrinVictory",
                                 "SkarnianMaterialAvailable",
                                 "T_VeskaranPlanetology",
                                 "MoonTravelRequest"};
    for (const char* name : names) data.entity.list.emplace_back().name = name;
    data.entity.list[3].ListOfChildEntity = {1, 2};
    data.entity.list[1].ListOfChildEntity = {3};  // a cycle through AB
    for (const char* name : {"OrinVictory", "SkarnianMaterialAvailable", "MoonTravelRequest", "Ghost", "A"}) {
        SubTrigger& trigger = data.trigger.list.emplace_back();
        trigger.name = name;
        trigger.timedelay = 0.5f;
    }
    data.triggertype.list.emplace_back().name = "AfterStart";
}

void FuzzStoryRecord(const uint8_t* data, size_t size)
{
    FillStoryTables(*CreateSharedData(nullptr));
    {
        CEntityManager story;
        jrx::CTextLoadStream stream(reinterpret_cast<const char*>(data), size);
        jrx::CMDSArchive archive(&stream);
        // The record's after-load step runs only when it loaded; the steps
        // below hold either way.
        story.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup);
        CValueSource values(data, size);
        for (int step = 0; step < 16; ++step) {
            story.Tick(values.Int());
            const char* const triggers[] = {"OrinVictory", "ZealotShare", "Ghost", "A", "T_VeskaranPlanetology"};
            const char* name = triggers[values.Byte() % 5];
            if (values.Byte() & 1)
                story.ActivateTrigger(name);
            else
                story.FireTrigger(name);
            story.Activate(name);
        }
    }
    DestroySharedData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        FuzzEventTypes(data + 1, size - 1);
    else
        FuzzStoryRecord(data + 1, size - 1);
    return 0;
}
