/*
 * Generates database records in memory, turns them into the text of each table file and packs
 * those texts into an archive. FillGeneratedContent appends the rows, WriteGeneratedContent runs
 * every table's serializer over a database filled that way, and GeneratedContentArchive packs the
 * result and keeps it for later calls with the same name. Records refer to each other by name, so
 * a name changed in one table has to change wherever it is used.
 */
#include "bench/database/GeneratedContent.h"

#include <map>
#include <memory>
#include <string>

#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/FullRecords.h"

namespace benchdb {

namespace {

template <typename Table>
void AddNamed(Table& table, std::initializer_list<const char*> names)
{
    // Rows are appended, so their positions follow the order of the names; only the name is set
    // here.
    for (const char* name : names) table.list.emplace_back().name = name;
}

// The small tables that the full records name.
void FillNamedTables(CSharedData& data)
{
    AddNamed(data.atomicskill, {"aim", "dodge", "hurt", "speed", "range", "calm"});
    AddNamed(data.visibilitytype, {"Seeing", "Infra"});
    AddNamed(data.detectiongroup, {"quiet", "loud"});
    AddNamed(data.material, {"Sand", "Metal"});
    AddNamed(data.normalslot, {"Belt"});
    AddNamed(data.attribute, {"Strength"});
    AddNamed(data.technologyorigin, {"Human"});
    AddNamed(data.stationtype, {"Mine"});
    AddNamed(data.faction, {"Ferals"});
    AddNamed(data.dmgtype, {"Projectile", "Fire", "Cut"});
    AddNamed(data.training, {"Mechanics"});
    // Follows the Mechanics row, so in a table that began empty it lands at position 1.
    data.training.list.push_back(dbtest::FullTraining(1));
    data.race.list.push_back(dbtest::FullRace(1));
    data.subrace.list.push_back(dbtest::FullSubrace(1));
    data.enemyunit.list.push_back(dbtest::FullEnemyUnit(1));
    data.squad.list.push_back(dbtest::FullSquad(1));
    data.snipertarget.list.push_back(dbtest::FullSniperTarget(1));
    // The bound must match the length of both name arrays; each id equals the row's position in an
    // initially empty table.
    for (int kind = 0; kind < 8; ++kind) {
        static const char* const kSources[] = {"None",  "Water",    "Fuel",      "Metal",
                                               "Noble", "Crystals", "Chemicals", "Energy"};
        static const char* const kLevels[] = {"None",       "Tiny",  "Small",      "Limited",
                                              "Sufficient", "Large", "Impressive", "Opulent"};
        SubSource& source = data.source.list.emplace_back();
        source.id = kind;
        source.name = kSources[kind];
        SubSourcelevel& level = data.sourcelevel.list.emplace_back();
        level.id = kind;
        level.name = kLevels[kind];
    }
}

// Half of the templates have a story entity of their name; the rest of the
// entities are the ones the full records name and plain ones, every fourth
// with a source.
void FillEntities(CSharedData& data, const SContentSize& size)
{
    for (int i = 0; i < size.entities; ++i) {
        SubEntity& entity = data.entity.list.emplace_back();
        entity.id = i;
        // With the default sizes, entities 0 to 299 share template names, 300 is Workshop and 301
        // to 399 are plain. With 300 entities or fewer, no Workshop is made.
        if (i < size.itemTemplates / 2)
            entity.name = dbtest::Name("item", i);
        else if (i == size.itemTemplates / 2)
            entity.name = "Workshop";
        else
            entity.name = dbtest::Name("entity", i);
        // Here i % 8 can only be 3 or 7: entity 3 gets {3, 8, 3, 8}, entity 7 gets {7, 8, 7, 8}.
        if (i % 4 == 3) entity.ListOfSource.push_back({i % 8, 8, i % 8, 8});
    }
}

}  // namespace

void FillGeneratedContent(CSharedData& data, const SContentSize& size)
{
    for (int i = 0; i < size.itemTemplates; ++i) data.itemTemplate.list.push_back(dbtest::FullItemTemplate(i));
    for (int i = 0; i < size.effects; ++i) data.effect.list.push_back(dbtest::FullEffect(i));
    for (int i = 0; i < size.characters; ++i) data.character.list.push_back(dbtest::FullCharacter(i));
    for (int i = 0; i < size.territories; ++i) {
        SubTerritory& territory = data.territory.list.emplace_back();
        territory.id = i;
        territory.name = dbtest::Name("territory", i);
        // Both names must stay among kSources, where they have ids 3 and 5.
        territory.majorsource = "Metal";
        territory.minorsource = "Crystals";
    }
    FillEntities(data, size);
    FillNamedTables(data);
}

TableTexts WriteGeneratedContent(const SContentSize& size)
{
    CSharedData data(nullptr);
    FillGeneratedContent(data, size);
    TableTexts texts;
    // Each entry holds the path pointer itself, not a copy, which works because kTableFiles is
    // static.
    for (const CSharedData::STableFile& table : CSharedData::kTableFiles)
        texts.emplace_back(table.path, db::ArchiveText([&](jrx::CMDSArchive& archive) {
                               table.serialize(data, jrx::kMDSSaveRoot, archive);
                           }));
    return texts;
}

tvk::CFatVirtualFileSystem& GeneratedContentArchive(const char* name)
{
    static std::map<std::string, std::unique_ptr<tvk::CFatVirtualFileSystem>> archives;
    // A new name inserts a null pointer, which marks the archive as not yet built. Map nodes don't
    // move, so references returned earlier stay valid as names are added.
    std::unique_ptr<tvk::CFatVirtualFileSystem>& archive = archives[name];
    if (!archive) archive.reset(PackTables(name, WriteGeneratedContent()));
    return *archive;
}

}  // namespace benchdb
