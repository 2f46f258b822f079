// The MODEL body of the dummy and the full model (see Model.h for its
// layout). Model files come from mods and maps, so the reader checks every
// table entry against the list it refers to before using it.
#include <algorithm>
#include <memory>
#include <utility>

#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {
namespace {

// What a keyword means, whichever variant's table gave its id.
enum EModelWord {
    wNone,
    wExportVersion,
    wTimestamp,
    wSourceFile,
    wMaterialList,
    wMaterialTable,
    wUses,
    wEndOfTable,
    wMesh,
    wAnimatedMesh,
    wHelper,
    wBasicHelper,
    wEndOfModel
};

constexpr int kFullCount = 12;
constexpr int kDummyCount = 10;
const char* const kFullNames[kFullCount] = {"EXPORT_VERSION", "TIMESTAMP", "SOURCE_FILE",           "MATERIAL_LIST",
                                            "MATERIAL_TABLE", "USES",      "END_OF_MATERIAL_TABLE", "MESH",
                                            "ANIMATED_MESH",  "HELPER",    "BASIC_HELPER",          "END_OF_MODEL"};
const char* const kDummyNames[kDummyCount] = {"EXPORT_VERSION", "TIMESTAMP",   "SOURCE_FILE",           "MATERIAL_LIST",
                                              "MATERIAL_TABLE", "USES",        "END_OF_MATERIAL_TABLE", "MESH",
                                              "HELPER",         "END_OF_MODEL"};
const int kModelKeywordIds[kFullCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Meaning of id 1 + i in each table.
const EModelWord kFullWords[kFullCount] = {wExportVersion, wTimestamp, wSourceFile,  wMaterialList,
                                           wMaterialTable, wUses,      wEndOfTable,  wMesh,
                                           wAnimatedMesh,  wHelper,    wBasicHelper, wEndOfModel};
const EModelWord kDummyWords[kDummyCount] = {wExportVersion, wTimestamp,  wSourceFile, wMaterialList, wMaterialTable,
                                             wUses,          wEndOfTable, wMesh,       wHelper,       wEndOfModel};
int gFullCounters[kFullCount];
int gDummyCounters[kDummyCount];

struct SVariant {
    bool full;
    template <class Stream>
    void Install(Stream& stream) const
    {
        if (full)
            stream.SetKeywordsEx(kFullNames, kModelKeywordIds, nullptr, gFullCounters, kFullCount);
        else
            stream.SetKeywordsEx(kDummyNames, kModelKeywordIds, nullptr, gDummyCounters, kDummyCount);
    }
    EModelWord Word(int id) const
    {
        const int count = full ? kFullCount : kDummyCount;
        if (id < 1 || id > count) return wNone;
        return full ? kFullWords[id - 1] : kDummyWords[id - 1];
    }
    // The id this variant writes for `word`.
    int Id(EModelWord word) const
    {
        const EModelWord* words = full ? kFullWords : kDummyWords;
        const int count = full ? kFullCount : kDummyCount;
        for (int i = 0; i < count; ++i)
            if (words[i] == word) return i + 1;
        return 0;
    }
};

// One table entry: mesh block `mesh` uses list position `position`.
using TableEntry = std::pair<int, int>;

// The state of one body read: the list just read and the table.
struct SBodyState {
    std::vector<int32_t> list;  // material id by list position
    bool haveList = false;
    std::vector<TableEntry> table;  // sorted by mesh index, indices distinct
    bool haveTable = false;
    int meshBlocks = 0;
};

// Reads entries up to END_OF_MATERIAL_TABLE. A negative or repeated mesh
// index, or a position outside the list just read (-1, no material, is
// allowed in the full model only), fails the table: left unchecked, gap
// filling would never end or a mesh would read past the list.
bool ReadTable(CLoadStream& stream, const SVariant& variant, SBodyState& state)
{
    if (!state.haveList) return false;
    std::vector<TableEntry> entries;
    const int lowest = variant.full ? -1 : 0;
    for (;;) {
        const EModelWord word = variant.Word(stream.ReadKeyword());
        if (word == wEndOfTable) break;
        if (word != wMesh) return false;
        bool failed = false;
        const int mesh = stream.ReadInt(&failed);
        if (failed || mesh < 0 || variant.Word(stream.ReadKeyword()) != wUses) return false;
        const int position = stream.ReadInt(&failed);
        if (failed || position < lowest || position >= int(state.list.size())) return false;
        entries.emplace_back(mesh, position);
    }
    std::sort(entries.begin(), entries.end());
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].first == entries[i - 1].first) return false;
    state.table = std::move(entries);
    state.haveTable = true;
    return true;
}

// The list position of mesh block `block`, or -1 for none. The full model
// fills the table's gaps with (p, -1), so that entry p describes mesh p;
// the dummy model takes the block-th entry whatever its mesh index.
int PositionOf(const SVariant& variant, const SBodyState& state, int block, bool& present)
{
    present = false;
    if (!state.haveTable) return -1;
    if (variant.full) {
        const auto found = std::lower_bound(state.table.begin(), state.table.end(), TableEntry(block, -2));
        present = true;
        return found != state.table.end() && found->first == block ? found->second : -1;
    }
    if (block >= int(state.table.size())) return -1;
    present = true;
    return state.table[size_t(block)].second;
}

}  // namespace

// Shared by both variants through this small friend-free helper class.
class ModelBodyReader {
public:
    ModelBodyReader(DummyModel& model, Model* full, CLoadStream& stream)
        : model(model), full(full), stream(stream), variant{full != nullptr}
    {}

    int Read()
    {
        variant.Install(stream);
        const char* token = stream.ReadString();
        if (!token) return -1;
        model.SetName(token);
        for (;;) {
            const int result = ReadItem(variant.Word(stream.ReadKeyword()));
            if (result < 0) return -1;
            if (result > 0) break;
        }
        if (model.materialManager) model.materialManager->PurgeLoadedMaterials();
        return 0;
    }

private:
    // 0 to go on, 1 at the end of the body, -1 for a damaged item.
    int ReadItem(EModelWord word)
    {
        bool failed = false;
        switch (word) {
        case wExportVersion: stream.ReadInt(&failed); return failed ? -1 : 0;
        case wTimestamp: {
            const char* text = stream.ReadString();
            model.timestamp.Assign(text && *text ? text : nullptr);
            return 0;
        }
        case wSourceFile: return stream.ReadString() ? 0 : -1;
        case wMaterialList: return ReadList();
        case wMaterialTable: return ReadTable(stream, variant, state) ? 0 : -1;
        case wMesh: return ReadMesh(0);
        case wAnimatedMesh: return ReadMesh(1);
        case wHelper:
            if (!full) return 1;
            return ReadHelper(std::make_unique<Helper>());
        case wBasicHelper: return ReadHelper(std::make_unique<BasicHelper>());
        default: return 1;
        }
    }

    int ReadList()
    {
        CBasicMaterialManager* materials = model.materialManager;
        if (!materials) return -1;
        const size_t before = materials->GetLoadedList().size();
        if (materials->ReadMaterialList(stream) != 0) return -1;
        variant.Install(stream);
        // The full manager's reader starts its list afresh; the dummy
        // manager's appends until the model's end of load. Guessing from the
        // sizes alone misreads a full list left behind by another reader
        // (a scene's material list) as one this read appended to.
        const std::vector<int32_t>& loaded = materials->GetLoadedList();
        const size_t first = variant.full ? 0 : std::min(before, loaded.size());
        state.list.assign(loaded.begin() + ptrdiff_t(first), loaded.end());
        state.haveList = true;
        return 0;
    }

    int ReadMesh(int type)
    {
        const int block = state.meshBlocks++;
        MeshManager* meshes = model.meshManager;
        MeshBase* mesh = meshes      ? meshes->CreateNamedMesh(type, model.materialManager, model.GetFileName(),
                                                               int32_t(model.meshes.size()))
                         : type == 0 ? new MeshBase
                                     : nullptr;
        if (!mesh) return -1;
        const int result = mesh->Read(stream);
        variant.Install(stream);
        bool present = false;
        const int position = PositionOf(variant, state, block, present);
        // A later list may be shorter than the one the table was checked against.
        const bool listed = position >= 0 && position < int(state.list.size());
        if (result != 0 || (position >= 0 && !listed) || (!variant.full && present && !listed)) {
            model.ReleaseMesh(mesh);
            return -1;
        }
        if (variant.full) {
            model.AddMesh(mesh, listed ? state.list[size_t(position)] : 0);
        } else if (present) {
            model.AddMesh(mesh, state.list[size_t(position)]);
        } else {
            model.ReleaseMesh(mesh);  // a dummy mesh without an entry is read, not kept
        }
        return 0;
    }

    int ReadHelper(std::unique_ptr<BasicHelper> helper)
    {
        const int result = helper->Load(stream);
        variant.Install(stream);
        if (result != 0) return -1;
        full->AddHelper(helper.release());
        return 0;
    }

    DummyModel& model;
    Model* full;
    CLoadStream& stream;
    SVariant variant;
    SBodyState state;
};

class ModelBodyWriter {
public:
    ModelBodyWriter(DummyModel& model, const Model* full, CSaveStream& stream)
        : model(model), full(full), stream(stream), variant{full != nullptr}
    {}

    int Write()
    {
        variant.Install(stream);
        stream.WriteQuotedLine(model.name.GetLength() > 0 ? model.GetName() : "noname model");
        stream.WriteKeywordIntLine(variant.Id(wExportVersion), 5);
        if (model.timestamp.GetLength() > 0)
            stream.WriteKeywordQuotedLine(variant.Id(wTimestamp), model.timestamp.CStr());
        stream.WriteKeywordQuotedLine(variant.Id(wSourceFile), "#jrxsave#");
        // Null entries of a hand-built model have no block to write.
        for (size_t i = 0; i < model.meshes.size(); ++i) {
            if (!model.meshes[i]) continue;
            written.push_back(model.meshes[i]);
            ids.push_back(model.materialIds[i]);
        }
        WriteListAndTable();
        if (full) WriteHelpers();
        for (const MeshBase* mesh : written) {
            const bool skinned = full && mesh->GetMeshType() == 1;
            stream.WriteKeyword(variant.Id(skinned ? wAnimatedMesh : wMesh));
            mesh->Write(stream);
            variant.Install(stream);
        }
        stream.WriteKeywordLine(variant.Id(wEndOfModel));
        return 0;
    }

private:
    void WriteListAndTable()
    {
        CBasicMaterialManager* materials = model.materialManager;
        if (!materials) return;  // nothing names the materials of a model without a manager
        stream.WriteKeywordLine(variant.Id(wMaterialList));
        std::vector<int32_t> positions(ids);
        materials->WriteMaterialList(stream, positions);
        variant.Install(stream);
        stream.WriteKeywordLine(variant.Id(wMaterialTable));
        stream.IndentIn();
        for (size_t i = 0; i < positions.size(); ++i) {
            if (full && positions[i] < 0) continue;  // read back as material 0 through gap filling
            stream.WriteKeywordInt(variant.Id(wMesh), int(i));
            stream.WriteKeywordIntLine(variant.Id(wUses), positions[i]);
        }
        stream.IndentOut();
        stream.WriteKeywordLine(variant.Id(wEndOfTable));
    }

    void WriteHelpers()
    {
        for (int i = 0; i < full->GetHelperCount(); ++i) {
            const BasicHelper* helper = full->GetHelper(i);
            const bool linked = helper->GetType() == BasicHelper::kLinked;
            stream.WriteKeyword(variant.Id(linked ? wHelper : wBasicHelper));
            helper->Save(stream);
            variant.Install(stream);
        }
    }

    DummyModel& model;
    const Model* full;
    CSaveStream& stream;
    SVariant variant;
    std::vector<const MeshBase*> written;
    std::vector<int32_t> ids;
};

int DummyModel::Load(CLoadStream& stream)
{
    ReleaseMeshes();
    return ModelBodyReader(*this, nullptr, stream).Read();
}

int DummyModel::Save(CSaveStream& stream) { return ModelBodyWriter(*this, nullptr, stream).Write(); }

int Model::Load(CLoadStream& stream)
{
    ReleaseMeshes();
    DeleteHelpers();
    return ModelBodyReader(*this, this, stream).Read();
}

int Model::Save(CSaveStream& stream) { return ModelBodyWriter(*this, this, stream).Write(); }

}  // namespace jrx
