/*
 * Keeps program variables in step with entries of a configuration tree and turns option strings
 * with named storage masks into text the tree can read. Each option holds a default and a shadow,
 * the value last exchanged with the tree. Loading goes from entry to shadow to variable and saving
 * from variable to shadow to entry; a variable equal to its shadow is passed over by an unforced
 * save. Loading, saving and resetting also descend into the subordinate sets, which are deleted
 * with their parent unless Release has dropped them.
 */
#include "jrxkit/core/config/Options.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/report/LogFacility.h"

#include <cctype>
#include <cstring>

std::string COptions::SOption::FullKey() const
{
    // An empty path must not leave a leading slash: name "volume" alone gives "volume", and with
    // path "sound" it gives "sound/volume".
    if (path.GetLength() == 0) return name.CStr();
    return std::string(path.CStr()) + "/" + name.CStr();
}

// The per-type steps of loading and saving, one switch each, so every
// operation handles the four types the same way.
namespace {

// Option and Value are template parameters because COptions::SOption and SValue are private: a
// free function cannot name them but can deduce them. The casts hold only while `type` matches the
// pointer registered with the option, as the typed Add...Option methods ensure.
template <typename Option, typename Value>
void ToVariable(const Option& option, const Value& value)
{
    switch (option.type) {
    case COptions::otBool: *static_cast<bool*>(option.variable) = value.boolValue; break;
    case COptions::otInt: *static_cast<int32_t*>(option.variable) = value.intValue; break;
    case COptions::otFloat: *static_cast<float*>(option.variable) = value.floatValue; break;
    case COptions::otString: static_cast<tvk::CString*>(option.variable)->AssignString(value.text); break;
    default: TVK_REPORT("Unknown option type"); break;
    }
}

template <typename Option, typename Value>
void FromVariable(const Option& option, Value& value)
{
    switch (option.type) {
    case COptions::otBool: value.boolValue = *static_cast<const bool*>(option.variable); break;
    case COptions::otInt: value.intValue = *static_cast<const int32_t*>(option.variable); break;
    case COptions::otFloat: value.floatValue = *static_cast<const float*>(option.variable); break;
    case COptions::otString: value.text.AssignString(*static_cast<const tvk::CString*>(option.variable)); break;
    default: TVK_REPORT("Unknown option type"); break;
    }
}

template <typename Option>
bool VariableUnchanged(const Option& option)
{
    switch (option.type) {
    case COptions::otBool: return *static_cast<const bool*>(option.variable) == option.shadow.boolValue;
    case COptions::otInt: return *static_cast<const int32_t*>(option.variable) == option.shadow.intValue;
    case COptions::otFloat: return *static_cast<const float*>(option.variable) == option.shadow.floatValue;
    case COptions::otString: return static_cast<const tvk::CString*>(option.variable)->EqualsString(option.shadow.text);
    default: TVK_REPORT("Unknown option type"); return true;
    }
}

template <typename Option, typename Value>
void ReadEntry(const ConfigFile& node, const Option& option, Value& value)
{
    const std::string key = option.FullKey();
    switch (option.type) {
    case COptions::otBool: value.boolValue = node.GetBool(key); break;
    case COptions::otInt: value.intValue = node.GetInt(key); break;
    case COptions::otFloat: value.floatValue = node.GetFloat(key); break;
    case COptions::otString: value.text.Assign(node.GetString(key)); break;
    default: TVK_REPORT("Unknown option type"); break;
    }
}

// With `create` the entry is made when missing and gets the option's mask;
// otherwise only an existing entry changes.
template <typename Option, typename Value>
void WriteEntry(ConfigFile& node, const Option& option, const Value& value, bool create)
{
    const std::string key = option.FullKey();
    const int32_t mask = option.storageMask;
    switch (option.type) {
    case COptions::otBool:
        create ? node.AddOrSetBool(key, value.boolValue, mask) : node.SetBool(key, value.boolValue);
        break;
    case COptions::otInt:
        create ? node.AddOrSetInt(key, value.intValue, mask) : node.SetInt(key, value.intValue);
        break;
    case COptions::otFloat:
        create ? node.AddOrSetFloat(key, value.floatValue, mask) : node.SetFloat(key, value.floatValue);
        break;
    case COptions::otString:
        create ? node.AddOrSetString(key, value.text.CStr(), mask) : node.SetString(key, value.text.CStr());
        break;
    default: TVK_REPORT("Unknown option type"); break;
    }
}

}  // namespace

COptions::COptions(COptions* ownerSet, ConfigFile* configNode) : node(configNode), owner(ownerSet) {}

// In a base destructor the virtual call reaches COptions::ClearOptions, never an override, so a
// derived set must release its own resources in its own destructor.
COptions::~COptions() { ClearOptions(); }

void COptions::FillStorageNames(StorageNameTable& table) const { FillEngineStorageNames(table); }

void COptions::ClearOptions()
{
    options.clear();
    // Deleting a set runs its destructor and thereby clears the sets below it, so a set may have
    // one parent only and nobody else may delete it.
    for (SGroup& group : groups) delete group.sub;
    groups.clear();
}

void COptions::Release()
{
    options.clear();
    // The group records hold plain pointers, so clearing them deletes no set; the caller must
    // still hold the pointers to delete them. The node stays.
    groups.clear();
    owner = nullptr;
}

// --- registering -------------------------------------------------------------

void COptions::AddOption(ConfigFile* target, std::unique_ptr<SOption> option, bool replace)
{
    // Removal has to precede the push: with no older record, a search afterwards would find and
    // delete the new one. Without `replace`, equal records can stand side by side.
    if (replace) RemoveOption(option->name.CStr(), option->path.CStr());
    // Shadow and variable start equal, so an unforced save writes nothing until the variable
    // changes: with default 5 the shadow is 5, and once the variable holds 7 the next save writes
    // 7 and makes the shadow 7.
    option->shadow = option->def;
    if (option->variable) ToVariable(*option, option->def);
    if (target) WriteEntry(*target, *option, option->def, true);
    options.push_back(std::move(option));
}

namespace {

// Leaves `def` to the caller, since its member depends on the type; it must be set before
// AddOption, which copies it to shadow, variable and entry.
template <typename Option>
std::unique_ptr<Option> MakeOption(COptions::EOptionType type, int32_t mask, const char* name, void* variable,
                                   const char* path, bool load, bool save)
{
    auto option = std::make_unique<Option>();
    option->type = type;
    option->storageMask = mask;
    option->name.Assign(name);
    option->path.Assign(path);
    option->variable = variable;
    option->load = load;
    option->save = save;
    return option;
}

}  // namespace

void COptions::AddBoolOption(ConfigFile* target, int32_t mask, const char* name, bool def, bool* variable,
                             const char* path, bool load, bool save, bool replace)
{
    auto option = MakeOption<SOption>(otBool, mask, name, variable, path, load, save);
    option->def.boolValue = def;
    AddOption(target, std::move(option), replace);
}

void COptions::AddIntOption(ConfigFile* target, int32_t mask, const char* name, int32_t def, int32_t* variable,
                            const char* path, bool load, bool save, bool replace)
{
    auto option = MakeOption<SOption>(otInt, mask, name, variable, path, load, save);
    option->def.intValue = def;
    AddOption(target, std::move(option), replace);
}

void COptions::AddFloatOption(ConfigFile* target, int32_t mask, const char* name, float def, float* variable,
                              const char* path, bool load, bool save, bool replace)
{
    auto option = MakeOption<SOption>(otFloat, mask, name, variable, path, load, save);
    option->def.floatValue = def;
    AddOption(target, std::move(option), replace);
}

void COptions::AddStringOption(ConfigFile* target, int32_t mask, const char* name, const char* def,
                               tvk::CString* variable, const char* path, bool load, bool save, bool replace)
{
    auto option = MakeOption<SOption>(otString, mask, name, variable, path, load, save);
    option->def.text.Assign(def);
    AddOption(target, std::move(option), replace);
}

const COptions::SOption* COptions::Find(const char* name, const char* path) const
{
    // Registration order decides between equal records: the oldest is returned. An option with the
    // empty default path is found by passing "", not null.
    for (const auto& option : options) {
        const bool nameMatches = name ? option->name.Equals(name) : option->name.GetLength() > 0;
        const bool pathMatches = path ? option->path.Equals(path) : option->path.GetLength() > 0;
        if (nameMatches && pathMatches) return option.get();
    }
    return nullptr;
}

bool COptions::FindOption(const char* name, const char* path) const { return Find(name, path) != nullptr; }

bool COptions::RemoveOption(const char* name, const char* path)
{
    const SOption* found = Find(name, path);
    if (!found) return false;
    for (auto it = options.begin(); it != options.end(); ++it) {
        if (it->get() == found) {
            options.erase(it);
            return true;
        }
    }
    return false;
}

void COptions::AddSubOptions(const char* name, COptions* sub, bool load, bool save)
{
    if (!sub) return;
    if (node && !sub->node && name && *name) {
        sub->node = node->GetStruct(name, true);
        // The null target makes the set use the node just given to it. This stores the present
        // variable values, not the defaults, and covers only options registered so far.
        sub->SaveToConfig(nullptr, true);
    }
    groups.push_back({tvk::CString(name), sub, load, save});
}

// --- resetting, loading, saving -------------------------------------------------

void COptions::ResetToDefaults(const char* filter)
{
    for (const auto& option : options) {
        if (filter && !option->path.Equals(filter)) continue;
        // The shadow is left alone, so a reset value that differs from it counts as a change, and
        // an option with the save flag reaches the tree with the next save.
        if (option->variable) ToVariable(*option, option->def);
    }
    for (const SGroup& group : groups) {
        if (!group.sub) continue;
        if (!filter) {
            group.sub->ResetToDefaults(nullptr);
            continue;
        }
        // For a group "sound" the filter "sound/music" leaves "music" for the subordinate set. The
        // filter "sound" leaves "", which is not null and so selects only those of its own options
        // that have an empty path.
        const size_t length = group.name.GetLength();
        if (std::strncmp(filter, group.name.CStr(), length) != 0) continue;
        const char* rest = filter + length;
        if (*rest == '/' || *rest == '\\') ++rest;
        group.sub->ResetToDefaults(rest);
    }
}

int COptions::LoadFromConfig(ConfigFile* from, bool force)
{
    ConfigFile* source = from ? from : node;
    int loaded = 0;
    for (const auto& option : options) {
        if (!source || !option->variable || !(option->load || force)) continue;
        // The entry goes through the shadow so that variable and shadow agree afterwards and an
        // unforced save does not write the value straight back.
        ReadEntry(*source, *option, option->shadow);
        ToVariable(*option, option->shadow);
        ++loaded;
    }
    for (const SGroup& group : groups) {
        if (!group.sub || !(group.load || force)) continue;
        ConfigFile* below = source && group.name.GetLength() > 0 ? source->FindStruct(group.name.CStr()) : source;
        loaded += group.sub->LoadFromConfig(below, force);
    }
    return loaded;
}

int COptions::SaveToConfig(ConfigFile* to, bool force)
{
    ConfigFile* target = to ? to : node;
    int saved = 0;
    for (const auto& option : options) {
        if (!target || !option->variable) continue;
        if (!force && (!option->save || VariableUnchanged(*option))) continue;
        FromVariable(*option, option->shadow);
        WriteEntry(*target, *option, option->shadow, force);
        ++saved;
    }
    for (const SGroup& group : groups) {
        if (!group.sub || !(group.save || force)) continue;
        ConfigFile* below = target;
        // Only a forced save asks for the structure to be created; otherwise it is looked up, and
        // a null result sends the subordinate set to its own node.
        if (target && group.name.GetLength() > 0)
            below = force ? target->GetStruct(group.name.CStr(), true) : target->FindStruct(group.name.CStr());
        saved += group.sub->SaveToConfig(below, force);
    }
    return saved;
}

// --- option strings ----------------------------------------------------------------

const char* COptions::ParseOptionString(const char* text, std::string& result, const StorageNameTable* table)
{
    // The returned pointer belongs to `result` and lasts until that string changes. On failure
    // `result` is left empty, so no half-rewritten text can be used.
    result.clear();
    if (!text) return nullptr;
    StorageNameTable engineNames;
    if (!table) {
        FillEngineStorageNames(engineNames);
        table = &engineNames;
    }
    const std::string_view source(text);
    size_t pos = 0;
    for (;;) {
        const size_t key = source.find("GKEY", pos);
        if (key == std::string_view::npos) {
            result.append(source.substr(pos));
            return result.c_str();
        }
        // "GKEY" and the separator after it are kept as written.
        size_t cursor = std::min(key + 5, source.size());
        // The five characters are GKEY and one separator. "GKEY   ommAppPers;" becomes "GKEY 3;":
        // further blanks are dropped, the name is replaced and the semicolon is copied on the next
        // round. The min above keeps the cut inside a text that ends right after GKEY.
        result.append(source.substr(pos, cursor - pos));
        while (cursor < source.size() && std::isspace(static_cast<unsigned char>(source[cursor]))) ++cursor;
        size_t nameEnd = cursor;
        while (nameEnd < source.size() && std::isalnum(static_cast<unsigned char>(source[nameEnd]))) ++nameEnd;
        // The name ends at the first character that is neither letter nor digit. A number is
        // looked up as a name too, so "GKEY 3" fails unless the table holds "3".
        const std::string name(source.substr(cursor, nameEnd - cursor));
        const SStorageName* found = nullptr;
        for (const SStorageName& entry : *table) {
            if (entry.name == name) {
                found = &entry;
                break;
            }
        }
        if (!found) {
            TVK_REPORT("Unknown GKEY '%s' in COptions::ParseOptionString", name.c_str());
            result.clear();
            return nullptr;
        }
        result += std::to_string(found->value);
        pos = nameEnd;
    }
}

int COptions::LoadOptionString(const char* structName, const char* text, bool withoutHeader)
{
    if (!node) return 0;
    if (!structName || !text) {
        TVK_REPORT("structName && str");
        return -1;
    }
    StorageNameTable table;
    FillStorageNames(table);
    std::string parsed;
    if (!ParseOptionString(text, parsed, &table)) {
        TVK_REPORT("Error in option string during parse");
        return -1;
    }
    ConfigFile* target = *structName ? node->GetStruct(structName, true) : node;
    if (!target) {
        TVK_REPORT("subCfg");
        return -1;
    }
    return withoutHeader ? target->ReadFromString(parsed.c_str(), 0) : target->LoadFromString(parsed.c_str(), 0);
}
