#pragma once
// The configuration tree: a node holds typed entries addressed by name, and
// STRUCT entries hold child nodes, so every value has a "/" path such as
// "system/resolution_x". Trees are read from and written to files of the
// typed configuration language through the keyword streams.
//
// Names are compared byte for byte; two entries of different types may share
// a name, and every lookup names the type. Each entry carries a storage mask
// (a bit set, -1 for "every file"): it is written only where it shares a bit
// with the writing node's save mask, so one tree feeds several files.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CMemoryStats;

namespace tvk {
class CVirtualFileSystem;
}
namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

// Entry types with the codes files and callers use.
enum EConfigType {
    cftNone = 0,
    cftString = 1,
    cftFloat = 2,
    cftAFloat = 3,
    cftBool = 4,
    cftInt = 5,
    cftAInt = 6,
    cftStruct = 7,
};

class ConfigFile {
public:
    // An empty node named "root": saves structures, saves on destruction,
    // save mask and default storage mask -1.
    ConfigFile();
    // Saves to the file name through the global file system when the
    // save-on-destroy flag is set and a file name is given.
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // --- names, structures and files -------------------------------------
    void SetName(std::string_view name) { structName = name; }
    const std::string& GetName() const { return structName; }
    void SetFileName(std::string_view name) { fileName = name; }
    const std::string& GetFileName() const { return fileName; }
    ConfigFile* GetParent() const { return parent; }

    // The node at a structure path ("" is this node), created level by level
    // when `create` is set; null when missing and not created.
    ConfigFile* GetStruct(std::string_view path, bool create);
    ConfigFile* FindStruct(std::string_view path) const;

    // Removes the first STRUCT entry called `name` from this node, with its
    // subtree. True when one was removed.
    bool RemoveStruct(std::string_view name);
    // Deletes every entry.
    void Clear();

    // --- the configuration language ------------------------------------------
    // Every reader applies entries by the merge mask `mergeMask`: 0 applies
    // every entry; otherwise an entry is applied only when the node says
    // LOAD_ANYWAY, or when an entry of that name and type exists and its
    // mask shares a bit with `mergeMask`. Reading never removes entries.

    // Reads `fileName` of `fileSystem` (the global file system when null)
    // into this node. Its first line must be STRUCT with this node's name;
    // then the file becomes the node's file. An unreadable file is the
    // failure report "\"%s\": can't open config file\n" (-1 when reports
    // return). The save-on-destroy flag becomes `saveOnDestroy` in every
    // case. Returns the reader's result, or -1 when the first line does not
    // match (nothing is read then).
    int Open(tvk::CVirtualFileSystem* fileSystem, std::string_view fileName, int32_t mergeMask, bool saveOnDestroy);
    // As Open, but an unreadable file answers -1 quietly, the structure name
    // in the file becomes this node's name, the file name is not changed and
    // the node no longer saves itself on destruction.
    int LoadFrom(tvk::CVirtualFileSystem* fileSystem, std::string_view fileName, int32_t mergeMask);
    // The same over a text in memory (its STRUCT line names the node).
    int LoadFromString(const char* text, int32_t mergeMask);
    // Reads entries from a text that has no STRUCT line before them.
    int ReadFromString(const char* text, int32_t mergeMask);
    // Merges a text that Write made (its STRUCT line naming this node) as
    // outside input, such as a save game's options: only entries this tree
    // already holds whose own storage mask (not -1) shares a bit with `mask`
    // take the text's values. Nothing is created, and what the text claims
    // (masks, LOAD_ANYWAY) changes nothing. 0, or -1 for a text that does
    // not read whole or names another node (what it held before the damage
    // is still merged).
    int MergeOwnMasked(const char* text, int32_t mask);
    // Writes the node to its file (text). -1 when it has no file name or the
    // file cannot be created.
    int SaveToFile(tvk::CVirtualFileSystem* fileSystem);
    // Reads this node's content up to its END_OF_STRUCT line (or the end of
    // input). 0, or -1 for a stray token, an unknown type keyword or an
    // END_OF_STRUCT with another name; entries read before stay.
    int Read(jrx::CLoadStream& stream, int32_t mergeMask);
    // Writes the header, the STRUCT block of this node and, where both nodes
    // allow it, its children (inline, or to their own files). Entries are
    // written only when their mask shares a bit with the save mask.
    int Write(jrx::CSaveStream& stream);

    // --- flags and masks ----------------------------------------------------
    // Child structures are written only when this flag and the child's are set.
    void SetSkipStructures(bool skip) { saveStructures = !skip; }
    bool GetSaveStructures() const { return saveStructures; }
    void SetSkipSaveOnDestroy(bool skip) { saveOnDestroy = !skip; }
    bool GetSaveOnDestroy() const { return saveOnDestroy; }
    // Returns the old mask.
    int32_t SetSaveMask(int32_t mask, bool recursive);
    int32_t GetSaveMask() const { return saveMask; }
    // Children with their own file name are written into the parent's file.
    void SetInlineStructures(bool inlined, bool recursive);
    // Sets the mask given to entries created without one, in this node and
    // every descendant, and gives it to every entry whose mask is -1.
    void SetDefaultStorageMask(int32_t mask);
    int32_t GetDefaultStorageMask() const { return defaultStorageMask; }
    bool GetLoadAnyway() const { return loadAnyway; }

    // The storage mask of the entry of that path and type: 0 when missing.
    int32_t GetStorageMask(std::string_view path, EConfigType type) const;
    // Replaces it; returns the old mask, or -1 (nothing changed) when missing.
    int32_t SetStorageMask(std::string_view path, EConfigType type, int32_t mask);

    // --- getters: the value, or 0 / false / "" / no values when missing ----
    int32_t GetInt(std::string_view path) const;
    bool GetBool(std::string_view path) const;
    float GetFloat(std::string_view path) const;
    // Valid until the entry changes.
    const char* GetString(std::string_view path) const;
    // Points `values` at the entry's values and returns their count (0 and
    // null when missing). Valid until the entry changes.
    int32_t GetAFloat(std::string_view path, const float*& values) const;
    int32_t GetAInt(std::string_view path, const int32_t*& values) const;

    bool IsInt(std::string_view path) const { return HasEntry(path, cftInt) != 0; }
    bool IsBool(std::string_view path) const { return HasEntry(path, cftBool) != 0; }
    bool IsString(std::string_view path) const { return HasEntry(path, cftString) != 0; }
    // `type` when such an entry exists, otherwise cftNone.
    EConfigType HasEntry(std::string_view path, EConfigType type) const;

    // --- setters of existing entries (nothing is created) -------------------
    // Each returns the value stored, or for a missing entry 0 / false / 0.0 /
    // null, and "#undef" from SetString.
    int32_t SetInt(std::string_view path, int32_t value);
    bool SetBool(std::string_view path, bool value);
    float SetFloat(std::string_view path, float value);
    const char* SetString(std::string_view path, std::string_view value);
    const int32_t* SetAInt(std::string_view path, const int32_t* values, int32_t count);
    const float* SetAFloat(std::string_view path, const float* values, int32_t count);

    // --- creating setters ---------------------------------------------------
    // A missing entry (and missing structures on its path) is created at the
    // end of its node; an existing one gets the value. `mask` -1 keeps the
    // mask of an existing entry and gives a new one the node's default
    // storage mask. Each returns the value stored.
    int32_t AddOrSetInt(std::string_view path, int32_t value, int32_t mask = -1);
    bool AddOrSetBool(std::string_view path, bool value, int32_t mask = -1);
    bool AddOrSetBoolInStruct(std::string_view structPath, std::string_view key, bool value, int32_t mask = -1);
    float AddOrSetFloat(std::string_view path, float value, int32_t mask = -1);
    const char* AddOrSetString(std::string_view path, std::string_view value, int32_t mask = -1);
    const int32_t* AddOrSetAInt(std::string_view path, const int32_t* values, int32_t count, int32_t mask = -1);
    const float* AddOrSetAFloat(std::string_view path, const float* values, int32_t count, int32_t mask = -1);

    // --- getters with a default ---------------------------------------------
    // The value of an existing entry of that type; otherwise the entry is
    // created with `def` and the default storage mask (so the default is
    // saved with the tree), and `def` is returned.
    int32_t GetIntDefault(std::string_view path, int32_t def);
    bool GetBoolDefault(std::string_view path, bool def);
    bool GetBoolDefaultInStruct(std::string_view structPath, std::string_view key, bool def);
    float GetFloatDefault(std::string_view path, float def);
    const char* GetStringDefault(std::string_view path, std::string_view def);

    // Adds "ConfigFile" for this node and each descendant: the node and the
    // size of its entries, names and values.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

private:
    struct SEntry;
    struct SNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using NameIndex = std::unordered_map<std::string, std::vector<SEntry*>, SNameHash, std::equal_to<>>;

    SEntry* FindEntry(std::string_view name, EConfigType type) const;
    SEntry* AppendEntry(std::string_view name, EConfigType type, int32_t mask);
    ConfigFile* AppendStruct(std::string_view name, int32_t mask);
    ConfigFile* ResolveStruct(std::string_view structPath, bool create) const;
    // Finds the entry at `path`; with `create` makes it (and the structures
    // on its way) when missing. `created` tells which happened.
    SEntry* Locate(std::string_view path, EConfigType type, bool create, bool* created = nullptr);
    const SEntry* Lookup(std::string_view path, EConfigType type) const;
    SEntry* Store(std::string_view path, EConfigType type, int32_t mask);
    void RebuildIndex();
    int ReadNode(jrx::CLoadStream& stream, int32_t mergeMask);
    void ReadEntry(jrx::CLoadStream& stream, int32_t mergeMask, int32_t mask);
    int ReadHeaderLine(jrx::CLoadStream& stream, bool rename);
    void TakeOwnMasked(const ConfigFile& source, int32_t mask);
    void WriteEntry(jrx::CSaveStream& stream, const SEntry& entry) const;
    void SaveOnDestroy();

    std::vector<std::unique_ptr<SEntry>> entries;
    NameIndex index;  // name -> entries of that name, in order
    std::string fileName;
    std::string structName = "root";
    bool saveStructures = true;
    bool saveOnDestroy = true;
    int32_t saveMask = -1;
    int32_t defaultStorageMask = -1;
    bool loadAnyway = false;
    ConfigFile* parent = nullptr;
    int depth = 0;  // structures above this node
    bool inlineStructures = false;
};
