#pragma once
// An option set binds program variables to entries of a configuration tree.
// Registering an option writes its default into the variable and into the
// tree; LoadFromConfig copies entry values into the variables; SaveToConfig
// copies changed variables back into the tree, from where the tree's own
// saving writes them to the player's options file. Sets nest: a set may own
// subordinate sets bound to sub-structures. Used by the main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/config/StorageMasks.h"
#include "tvk/strings/String.h"

class ConfigFile;

class COptions {
public:
    // Type codes of option records. The array codes exist in records but no
    // option of those types can be added.
    enum EOptionType { otBool = 0, otInt = 1, otAInt = 2, otFloat = 3, otAFloat = 4, otString = 5 };

    // `owner` is kept for whoever made the set and never used by it. `node`
    // is not owned and may be null.
    COptions(COptions* owner, ConfigFile* node);
    // Deletes every option record and every subordinate set.
    virtual ~COptions();
    COptions(const COptions&) = delete;
    COptions& operator=(const COptions&) = delete;

    // Appends the storage-mask names option strings may use. The engine's
    // set gives its five; the game's set overrides this (FillGameStorageNames).
    virtual void FillStorageNames(StorageNameTable& table) const;
    // Hooks for derived sets; the base does nothing (MakeCurrent answers 0).
    virtual int MakeCurrent() { return 0; }
    virtual void Bind(ConfigFile* /*node*/) {}

    // Gives every option whose structure path equals `filter` (every option
    // for null) its default back. Groups: with null every subordinate set is
    // reset; otherwise a filter that begins with the group's name passes the
    // rest (after one "/" or "\") down, and other groups are skipped.
    virtual void ResetToDefaults(const char* filter);
    // Copies the entries of `node` (the set's own node when null) into the
    // variables of the options whose load flag is set, or of all with
    // `force`; a missing entry gives false / 0 / 0.0 / "". Subordinate sets
    // load from their structure below the node. Returns the options loaded.
    virtual int LoadFromConfig(ConfigFile* node, bool force);
    // Without `force`: writes each option with the save flag whose variable
    // changed since it was last loaded or saved, into an existing entry
    // only. With `force`: writes every option, creating its entry with the
    // option's storage mask. Returns the options written.
    virtual int SaveToConfig(ConfigFile* node, bool force);
    // Deletes every option record and every subordinate set.
    virtual void ClearOptions();

    // Register an option: when `replace` is set an option of the same name
    // and path is removed first. The default goes into the variable (when
    // there is one) and into `node` at "path/name" with the creating setter
    // and `mask`, so an existing entry is set to the default and gets the mask.
    void AddBoolOption(ConfigFile* node, int32_t mask, const char* name, bool def, bool* variable,
                       const char* path = "", bool load = true, bool save = true, bool replace = false);
    void AddIntOption(ConfigFile* node, int32_t mask, const char* name, int32_t def, int32_t* variable,
                      const char* path = "", bool load = true, bool save = true, bool replace = false);
    void AddFloatOption(ConfigFile* node, int32_t mask, const char* name, float def, float* variable,
                        const char* path = "", bool load = true, bool save = true, bool replace = false);
    void AddStringOption(ConfigFile* node, int32_t mask, const char* name, const char* def, tvk::CString* variable,
                         const char* path = "", bool load = true, bool save = true, bool replace = false);

    // True when an option of that name and path exists; a null name matches
    // any non-empty name, a null path any non-empty path (byte-exact).
    bool FindOption(const char* name, const char* path) const;
    // Removes the option FindOption finds; true when one was removed.
    bool RemoveOption(const char* name, const char* path);

    // Adds a subordinate set, which this set then owns. When this set has a
    // node and `sub` has none, `sub` is bound to the structure `name` below
    // it (created) and saves itself there with force, so all its entries
    // exist. Null is ignored.
    void AddSubOptions(const char* name, COptions* sub, bool load, bool save);

    // Reads an option string (configuration language, where GKEY may be
    // followed by a storage-mask name) into the structure `structName` below
    // the set's node (the node itself for ""). With `withoutHeader` the text
    // holds entries only; otherwise it opens with its own STRUCT line.
    // Returns the reader's result, 0 without a node, -1 for a text that
    // cannot be parsed (a failure report).
    int LoadOptionString(const char* structName, const char* text, bool withoutHeader);

    // Rewrites every "GKEY name" of `text` into "GKEY value" from `table`
    // (the engine's names when null). Returns result.c_str(), or null for a
    // null text or a name not in the table (a failure report).
    static const char* ParseOptionString(const char* text, std::string& result, const StorageNameTable* table);

    // Forgets the subordinate sets without deleting them, drops the option
    // and group records and clears the owner.
    void Release();

    ConfigFile* GetNode() const { return node; }
    void SetNode(ConfigFile* newNode) { node = newNode; }
    COptions* GetOwner() const { return owner; }

private:
    struct SValue {
        bool boolValue = false;
        int32_t intValue = 0;
        float floatValue = 0.0f;
        tvk::CString text;
    };
    struct SOption {
        EOptionType type;
        int32_t storageMask;
        tvk::CString name;
        tvk::CString path;
        void* variable;
        SValue def;
        SValue shadow;
        int32_t count = 1;
        bool load;
        bool save;
        std::string FullKey() const;
    };
    struct SGroup {
        tvk::CString name;
        COptions* sub;  // owned
        bool load;
        bool save;
    };

    void AddOption(ConfigFile* node, std::unique_ptr<SOption> option, bool replace);
    const SOption* Find(const char* name, const char* path) const;

    ConfigFile* node;
    COptions* owner;
    std::vector<std::unique_ptr<SOption>> options;
    std::vector<SGroup> groups;
};
