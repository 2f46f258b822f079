#pragma once
// AreasManager: the battle's one owner of its map areas (Area.h), created and
// destroyed with the other managers. It keeps the areas in file order,
// indexes them by id (the first of several areas with one id wins), reads
// the map's area file, draws the areas' debug squares and takes part in the
// tactical save.
//
// The area file and the save entry "AreasMng" are one MDS text record,
// written and read by Serialize with objFlags kAreaRecordFlags:
//   AreasManager RECORD
//     areas PARRAY n
//       PTR 1
//       Area RECORD
//         id STR "text"
//         fields ARRAY m
//           Field RECORD
//             id SFieldId RECORD
//               x INT ..  y INT ..  posInList INT ..
//             END_OF_SFieldId
//             pos x y z
//           END_OF_Field
//         END_OF_fields
//         marked BOOL FALSE
//       END_OF_Area
//     END_OF_areas
//   END_OF_AreasManager
// Members may come in any order and unknown ones are skipped. An entry
// "PTR 0" is dropped, so that the list never holds a null area. A record
// that fails keeps the areas read before the fault, unnumbered and without
// an index. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "TactGameLib/map/Area.h"

class AreasManager {
public:
    AreasManager() = default;
    virtual ~AreasManager();
    AreasManager(const AreasManager&) = delete;
    AreasManager& operator=(const AreasManager&) = delete;

    // The first area of that id in list order; null when absent.
    CArea* GetArea(const std::string& id) const;
    // GetArea("entry").
    CArea* GetEntryArea() const;
    int GetAreaCount() const { return static_cast<int>(areas.size()); }
    // Null outside the list.
    CArea* GetAreaAt(int index) const;
    // Appends an area made elsewhere (tools and tests), numbered and indexed.
    CArea& AddArea(std::unique_ptr<CArea> area);
    // Deletes every area and empties the index.
    void Clear();

    // Clears, then reads the area file `path` of the global file system: 0,
    // or the framing's negative code (-1 when the file cannot be opened).
    int LoadAreaFile(const char* path);

    // DrawDebug of every area.
    void DrawAll();
    // RefreshMarkers of every area (after a saved battle was loaded).
    void RefreshAllMarkers();
    // Empties the index and inserts every area's (id, index) in list order;
    // a repeated id keeps its first area.
    void RebuildIndex();

    // The record and its hooks (objFlags kAreaRecordFlags).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    void OnBeforeSave(int objFlags);
    void OnAfterLoad(int objFlags);

private:
    // index = list position for every area.
    void Renumber();
    // Takes out the entries "PTR 0" left.
    void DropNullAreas();

    std::vector<std::unique_ptr<CArea>> areas;
    std::unordered_map<std::string, int32_t> idIndex;
};
