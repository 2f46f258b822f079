// The field grid's files: the FIELD_MANAGER block (a whole grid) and the
// LOGIC_FIELDS block (logic types of cells), text or binary keyword streams.
#include <algorithm>
#include <memory>

#include "TactGameLib/map/FieldMng.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// The values are one-based positions in kFieldNames, so a new keyword goes at the same place in
// both lists and the table size of 18 grows with them.
enum EFieldKeyword {
    kwFieldManager = 1,
    kwStartX,
    kwStartY,
    kwWidth,
    kwHeight,
    kwNumNotNullFields,
    kwField,
    kwPos,
    kwNorm,
    kwNeighb,
    kwPass,
    kwPassable,
    kwCeil,
    kwLvl,
    kwNodeId,
    kwMat,
    kwEndOfField,
    kwEndOfFieldManager,
};

const char* const kFieldNames[] = {"FIELD_MANAGER", "STARTX",       "STARTY", "WIDTH",  "HEIGHT",
                                   "NUM_NOTNULL_FIELDS", "FIELD",   "POS",    "NORM",   "NEIGHB",
                                   "PASS",          "PASSABLE",     "CEIL",   "LVL",    "NODEID",
                                   "MAT",           "END_OF_FIELD", "END_OF_FIELD_MANAGER"};
jrx::SKeywordTable<18> fieldKeywords(kFieldNames);

const char* const kLogicNames[] = {"LOGIC_FIELDS", "END_OF_LOGIC_FIELDS"};
jrx::SKeywordTable<2> logicKeywords(kLogicNames);

// The smallest FIELD block (two keyword ids in binary): a file cannot hold
// more cells than its remaining bytes over this.
constexpr int64_t kSmallestCellBytes = 4;

// Has to run before the first keyword is written or read on a stream. SaveFieldManagerFile passes
// its binary flag as idMode, so its binary files go through InstallEx and its text files through
// Install.
template <class Stream>
void InstallFieldKeywords(Stream& stream, bool idMode)
{
    if (idMode)
        fieldKeywords.InstallEx(stream);
    else
        fieldKeywords.Install(stream);
}

// 16-bit values are printed unsigned in the text form.
void WriteUInt16(jrx::CSaveStream& stream, uint16_t value)
{
    // In binary 40000 goes out as the short -25536, and the cast in ReadUInt16 turns it back into
    // 40000. In text the value goes through WriteInt, so the file shows 40000 and no negative
    // number.
    if (stream.IsBinary())
        stream.WriteShort(static_cast<short>(value));
    else
        stream.WriteInt(value);
}

uint16_t ReadUInt16(jrx::CLoadStream& stream) { return static_cast<uint16_t>(stream.ReadShort()); }
uint8_t ReadUInt8(jrx::CLoadStream& stream) { return static_cast<uint8_t>(stream.ReadChar()); }

// The neighbours' searchCost must already hold their sequence numbers, which WriteFieldManager
// sees to. ReadCell takes the keyword lines in whatever order they come, but the values behind one
// keyword are positional and must match its reads.
void WriteCell(jrx::CSaveStream& stream, const Field& cell)
{
    stream.WriteKeywordLine(kwField);
    stream.IndentIn();
    stream.WriteKeyword(kwPos);
    WriteUInt16(stream, cell.x);
    WriteUInt16(stream, cell.y);
    stream.WriteFloat2Line(cell.height, cell.overlayHeight);
    stream.WriteKeywordFloat3Line(kwNorm, cell.normal.x, cell.normal.y, cell.normal.z);
    stream.WriteKeyword(kwNeighb);
    // A link to cells[12] is written as 12 and a missing link as -1; the reader takes a negative
    // number as no link.
    for (const Field* neighbour : cell.neighb) stream.WriteInt(neighbour ? neighbour->searchCost : -1);
    stream.EndLine();
    stream.WriteKeyword(kwPass);
    for (const uint8_t code : cell.pass) stream.WriteChar(code);
    stream.EndLine();
    stream.WriteKeywordCharLine(kwPassable, cell.passable);
    stream.WriteKeyword(kwCeil);
    WriteUInt16(stream, cell.ceil);
    stream.EndLine();
    stream.WriteKeywordCharLine(kwLvl, cell.level);
    stream.WriteKeywordIntLine(kwNodeId, cell.nodeId);
    stream.WriteKeyword(kwMat);
    WriteUInt16(stream, cell.mat);
    stream.EndLine();
    stream.IndentOut();
    stream.WriteKeywordLine(kwEndOfField);
}

}  // namespace

// Returns -1 for an empty grid before anything is written. The searchCost of the cells is borrowed
// for the numbering, so this must not run while a search still relies on it.
int FieldMng::WriteFieldManager(jrx::CSaveStream& stream, bool idMode)
{
    if (IsEmpty()) return -1;
    InstallFieldKeywords(stream, idMode);
    // A link is written as its target's sequence number: the cells' order here.
    for (size_t i = 0; i < cells.size(); ++i) cells[i].searchCost = static_cast<int32_t>(i);
    stream.WriteKeywordLine(kwFieldManager);
    stream.IndentIn();
    // The origin and the size have to come before NUM_NOTNULL_FIELDS, because the reader creates
    // its grid at that keyword from the values it has read so far.
    stream.WriteKeywordIntLine(kwStartX, startX);
    stream.WriteKeywordIntLine(kwStartY, startY);
    stream.WriteKeywordIntLine(kwWidth, width);
    stream.WriteKeywordIntLine(kwHeight, height);
    stream.WriteKeywordIntLine(kwNumNotNullFields, static_cast<int>(cells.size()));
    for (const Field& cell : cells) WriteCell(stream, cell);
    stream.IndentOut();
    stream.WriteKeywordLine(kwEndOfFieldManager);
    // searchCost still holds the sequence numbers here; without the reset a later search would
    // find them in place of its own marks.
    ResetSearchMarks();
    return 0;
}

int FieldMng::SaveFieldManagerFile(const char* path, bool binary)
{
    // Written on a temporary renamed over the file: a failed write leaves
    // the file as it was.
    return jrx::SaveStreamWhole(nullptr, path, binary, [this, binary](jrx::CSaveStream& stream) {
        // Readers tell the binary form by its header; the text form has none.
        if (binary) stream.WriteHeader("");
        return WriteFieldManager(stream, binary);
    });
}

// Reads keywords until END_OF_FIELD; a field whose keyword is missing keeps the value it had in
// the new cell. The links go to the caller's array as plain numbers, since a neighbour may come
// later in the file and has no final address yet. An unexpected keyword gives false, and the
// caller then drops the whole grid.
bool FieldMng::ReadCell(jrx::CLoadStream& stream, Field& cell, int32_t links[kDirectionCount])
{
    // A cell without NEIGHB has no links.
    std::fill(links, links + kDirectionCount, -1);
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kwPos:
            cell.x = ReadUInt16(stream);
            cell.y = ReadUInt16(stream);
            cell.height = stream.ReadFloat();
            cell.overlayHeight = stream.ReadFloat();
            break;
        case kwNorm: stream.ReadFloats(&cell.normal.x, 3); break;
        case kwNeighb: stream.ReadInts(links, kDirectionCount); break;
        case kwPass:
            for (uint8_t& code : cell.pass) code = ReadUInt8(stream);
            break;
        // Brought down to 0 or 1, so a stored 7 becomes 1.
        case kwPassable: cell.passable = ReadUInt8(stream) != 0 ? 1 : 0; break;
        case kwCeil: cell.ceil = ReadUInt16(stream); break;
        case kwLvl: cell.level = ReadUInt8(stream); break;
        case kwNodeId: cell.nodeId = stream.ReadInt(); break;
        case kwMat: cell.mat = ReadUInt16(stream); break;
        case kwEndOfField: return true;
        default: return false;
        }
    }
}

// Cells and links are first gathered in local vectors, then placed in the grid, and the links
// become pointers last of all. If the first keyword is a different one, the old grid stays; from
// Clear() on it is gone, whatever the result.
int FieldMng::ReadFieldManager(jrx::CLoadStream& stream, bool idMode)
{
    InstallFieldKeywords(stream, idMode);
    if (stream.ReadKeyword() != kwFieldManager) {
        // Puts the keyword back, so that the caller can go on reading the stream from that same
        // token.
        stream.UnreadToken();
        return -1;
    }
    Clear();
    int32_t fileStartX = 0, fileStartY = 0, fileWidth = 0, fileHeight = 0;
    bool gridMade = false;
    std::vector<Field> fileCells;
    std::vector<int32_t> links;  // eight sequence numbers per cell of the file
    for (bool open = true; open;) {
        switch (stream.ReadKeyword()) {
        case kwStartX: fileStartX = stream.ReadInt(); break;
        case kwStartY: fileStartY = stream.ReadInt(); break;
        case kwWidth: fileWidth = stream.ReadInt(); break;
        case kwHeight: fileHeight = stream.ReadInt(); break;
        case kwNumNotNullFields: {
            // The count only sizes the reservations; the FIELD blocks decide how many cells there
            // are. The bound keeps a damaged count from asking for huge memory: with 1000 bytes
            // left, a count of 1000000 is cut to 250, and a negative one becomes 0.
            const int64_t count = std::clamp<int64_t>(stream.ReadInt(), 0, stream.BytesLeft() / kSmallestCellBytes);
            if (!CreateGrid(fileStartX, fileStartY, fileWidth, fileHeight)) return -1;
            gridMade = true;
            fileCells.reserve(static_cast<size_t>(count));
            links.reserve(static_cast<size_t>(count) * kDirectionCount);
            break;
        }
        case kwField: {
            fileCells.emplace_back();
            // Grows in step with fileCells, so the links of file cell 3 are elements 24 to 31. The
            // pointer for ReadCell is taken after the resize, which may move the storage.
            links.resize(links.size() + kDirectionCount);
            if (!ReadCell(stream, fileCells.back(), &links[links.size() - kDirectionCount])) {
                Clear();
                return -1;
            }
            break;
        }
        case kwEndOfFieldManager: open = false; break;
        default: Clear(); return -1;
        }
    }
    // Without NUM_NOTNULL_FIELDS no grid was created, so the cells that were read are dropped and
    // the steps below work on the cleared manager.
    if (gridMade) {
        // The file's cells join the grid in file order as AddCell takes them,
        // without moving each one.
        for (size_t i = 0; i < fileCells.size(); ++i) fileCells[i].searchCost = static_cast<int32_t>(i);
        pending = std::move(fileCells);
        // Refused cells leave gaps in the numbering, which was set before this step. If cell 1 is
        // dropped, cell 2 keeps the number 2 and still finds its own links at elements 16 to 23.
        std::erase_if(pending, [this](const Field& cell) { return !TakeColumnPlace(cell); });
    }
    // The order matters: ResolveNeighbourIds stores pointers to the cells in their columns, so
    // these must be in their final place, and it needs the file numbers in searchCost, so the
    // marks are reset only at the end.
    CompactColumns();
    ResolveNeighbourIds(links);
    ComputeStepLengths();
    ComputeStatistics();
    ResetSearchMarks();
    return 0;
}

int FieldMng::LoadFieldManagerFile(const char* path, bool idMode)
{
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    return stream ? ReadFieldManager(*stream, idMode) : -1;
}

// Expects searchCost to hold each cell's number in the file. For a cell at (5, 7) and a direction
// with the step (1, 0), column (6, 7) is searched for the cell with the linked number. Numbers are
// compared and not used as an index, so one that names a dropped cell, a cell elsewhere or no cell
// leaves the link null.
void FieldMng::ResolveNeighbourIds(const std::vector<int32_t>& fileLinks)
{
    for (Field& cell : cells) {
        const size_t first = static_cast<size_t>(cell.searchCost) * kDirectionCount;
        for (int d = 0; d < kDirectionCount; ++d) {
            const int32_t number = fileLinks[first + static_cast<size_t>(d)];
            cell.neighb[d] = nullptr;
            if (number < 0) continue;
            // Only a cell of the adjacent column in that direction can be linked.
            for (Field& other : Column(cell.x + kDirectionSteps[d].dx, cell.y + kDirectionSteps[d].dy))
                if (other.searchCost == number) cell.neighb[d] = &other;
        }
    }
}

// The records are applied only after the end keyword has been read, so a cut or malformed block
// changes no cell.
int FieldMng::ReadLogicFields(jrx::CLoadStream& stream)
{
    logicKeywords.Install(stream);
    // The ids 1 and 2 are the one-based positions of the two names in kLogicNames.
    if (stream.ReadKeyword() != 1) return -1;
    struct SRecord {
        jrx::SVec3 position;
        int32_t logicType;
    };
    std::vector<SRecord> records;
    const int32_t count = stream.ReadInt();
    // The count reserves nothing, and the loop ends at the first incomplete record, so an
    // oversized count costs no memory. A negative count reads no records.
    for (int32_t i = 0; i < count; ++i) {
        bool failed = false;
        short ids[3];
        float position[3];
        // The three shorts are read only to move the stream on to the position, which alone
        // decides the cell.
        const bool whole = stream.ReadShorts(ids, 3) == 3 && stream.ReadFloats(position, 3) == 3;
        const short logicType = stream.ReadShort(&failed);
        if (!whole || failed) return -1;
        records.push_back({{position[0], position[1], position[2]}, logicType});
    }
    if (stream.ReadKeyword() != 2) return -1;
    // A record with no nearest cell is skipped; when two records lead to the same cell, the later
    // one wins.
    for (const SRecord& record : records)
        if (const Field* cell = GetNearestFieldAtPosition(record.position))
            const_cast<Field*>(cell)->logicType = record.logicType;
    return 0;
}

int FieldMng::LoadLogicFieldsFile(const char* path)
{
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    return stream ? ReadLogicFields(*stream) : -1;
}
