#pragma once
// The generated content set of the database load benchmarks: 600 item
// templates, 300 effects, 400 story entities, 120 characters and 200
// territories, every record with every optional part, their names
// cross-linked so that the link passes find what they look up (half of the
// templates have a story entity of their name, every effect, skill, slot and
// training they name exists), together with the small tables they name. The
// 65 table files are written by the tables' own writers and packed,
// compressed, into an archive as the game reads them.
#include "bench/database/PackedTables.h"

class CSharedData;

namespace benchdb {

struct SContentSize {
    int itemTemplates = 600;
    int effects = 300;
    int entities = 400;
    int characters = 120;
    int territories = 200;
};

// Fills the tables of `data`, which must be empty, with the content set.
void FillGeneratedContent(CSharedData& data, const SContentSize& size = {});

// The 65 table files of the content set, in load order, as the writers write them.
TableTexts WriteGeneratedContent(const SContentSize& size = {});

// The content set packed into an archive (see PackTables); `name` tells the
// archives of several benchmarks apart. Built once per name and program.
tvk::CFatVirtualFileSystem& GeneratedContentArchive(const char* name);

}  // namespace benchdb
