#include "jrxkit/core/config/ConfigFile.h"

#include "jrxkit/core/config/ConfigEntry.h"
#include "jrxkit/core/memory/MemoryStats.h"

#include <algorithm>

namespace {

// Deeper structures are refused, so neither a file nor a path can nest the
// tree deep enough to exhaust the stack of the recursive walks.
constexpr int kMaxDepth = 256;

// Splits "a/b/key" into the structure path "a/b" and the key.
void SplitPath(std::string_view path, std::string_view& structPath, std::string_view& key)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        structPath = {};
        key = path;
        return;
    }
    structPath = path.substr(0, slash);
    key = path.substr(slash + 1);
}

template <typename T>
void AssignValues(std::vector<T>& target, const T* values, int32_t count)
{
    if (values == nullptr || count <= 0) {
        target.clear();
        return;
    }
    target.assign(values, values + count);
}

}  // namespace

ConfigFile::ConfigFile() = default;

ConfigFile::~ConfigFile() { SaveOnDestroy(); }

// --- structure -------------------------------------------------------------

ConfigFile::SEntry* ConfigFile::FindEntry(std::string_view name, EConfigType type) const
{
    const auto found = index.find(name);
    if (found == index.end()) return nullptr;
    for (SEntry* entry : found->second) {
        if (entry->type == type) return entry;
    }
    return nullptr;
}

ConfigFile::SEntry* ConfigFile::AppendEntry(std::string_view name, EConfigType type, int32_t mask)
{
    auto entry = std::make_unique<SEntry>();
    entry->name = name;
    entry->type = type;
    entry->storageMask = mask;
    SEntry* raw = entry.get();
    entries.push_back(std::move(entry));
    auto slot = index.find(name);
    if (slot == index.end()) slot = index.emplace(std::string(name), std::vector<SEntry*>()).first;
    slot->second.push_back(raw);
    return raw;
}

ConfigFile* ConfigFile::AppendStruct(std::string_view name, int32_t mask)
{
    if (depth >= kMaxDepth) return nullptr;
    SEntry* entry = AppendEntry(name, cftStruct, mask);
    entry->child = std::make_unique<ConfigFile>();
    ConfigFile* child = entry->child.get();
    child->structName = name;
    child->parent = this;
    child->depth = depth + 1;
    // A structure made after SetDefaultStorageMask gives its entries the same
    // mask as the rest of the tree.
    child->defaultStorageMask = defaultStorageMask;
    return child;
}

ConfigFile* ConfigFile::ResolveStruct(std::string_view structPath, bool create) const
{
    // Only a creating caller reaches the mutating branch, and creating
    // callers hold a non-const tree.
    ConfigFile* node = const_cast<ConfigFile*>(this);
    while (!structPath.empty()) {
        const size_t slash = structPath.find('/');
        const std::string_view part = structPath.substr(0, slash);
        structPath = slash == std::string_view::npos ? std::string_view() : structPath.substr(slash + 1);
        if (part.empty()) continue;
        const SEntry* entry = node->FindEntry(part, cftStruct);
        if (entry) {
            node = entry->child.get();
        } else if (create) {
            node = node->AppendStruct(part, node->defaultStorageMask);
            if (!node) return nullptr;
        } else {
            return nullptr;
        }
    }
    return node;
}

ConfigFile* ConfigFile::GetStruct(std::string_view path, bool create) { return ResolveStruct(path, create); }

ConfigFile* ConfigFile::FindStruct(std::string_view path) const { return ResolveStruct(path, false); }

ConfigFile::SEntry* ConfigFile::Locate(std::string_view path, EConfigType type, bool create, bool* created)
{
    if (created) *created = false;
    std::string_view structPath, key;
    SplitPath(path, structPath, key);
    ConfigFile* node = ResolveStruct(structPath, create);
    if (!node) return nullptr;
    SEntry* entry = node->FindEntry(key, type);
    if (entry || !create) return entry;
    if (created) *created = true;
    return node->AppendEntry(key, type, node->defaultStorageMask);
}

const ConfigFile::SEntry* ConfigFile::Lookup(std::string_view path, EConfigType type) const
{
    return const_cast<ConfigFile*>(this)->Locate(path, type, false);
}

ConfigFile::SEntry* ConfigFile::Store(std::string_view path, EConfigType type, int32_t mask)
{
    SEntry* entry = Locate(path, type, true);
    if (entry && mask != -1) entry->storageMask = mask;
    return entry;
}

void ConfigFile::RebuildIndex()
{
    index.clear();
    for (const auto& entry : entries) index[entry->name].push_back(entry.get());
}

bool ConfigFile::RemoveStruct(std::string_view name)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const std::unique_ptr<SEntry>& e) {
        return e->type == cftStruct && e->name == name;
    });
    if (found == entries.end()) return false;
    entries.erase(found);
    RebuildIndex();
    return true;
}

void ConfigFile::Clear()
{
    index.clear();
    entries.clear();
}

// --- flags and masks --------------------------------------------------------

int32_t ConfigFile::SetSaveMask(int32_t mask, bool recursive)
{
    const int32_t old = saveMask;
    saveMask = mask;
    if (recursive) {
        for (const auto& entry : entries) {
            if (entry->child) entry->child->SetSaveMask(mask, true);
        }
    }
    return old;
}

void ConfigFile::SetInlineStructures(bool inlined, bool recursive)
{
    inlineStructures = inlined;
    if (!recursive) return;
    for (const auto& entry : entries) {
        if (entry->child) entry->child->SetInlineStructures(inlined, true);
    }
}

void ConfigFile::SetDefaultStorageMask(int32_t mask)
{
    defaultStorageMask = mask;
    for (const auto& entry : entries) {
        if (entry->storageMask == -1) entry->storageMask = mask;
        if (entry->child) entry->child->SetDefaultStorageMask(mask);
    }
}

int32_t ConfigFile::GetStorageMask(std::string_view path, EConfigType type) const
{
    const SEntry* entry = Lookup(path, type);
    return entry ? entry->storageMask : 0;
}

int32_t ConfigFile::SetStorageMask(std::string_view path, EConfigType type, int32_t mask)
{
    SEntry* entry = Locate(path, type, false);
    if (!entry) return -1;
    const int32_t old = entry->storageMask;
    entry->storageMask = mask;
    return old;
}

// --- getters -----------------------------------------------------------------

int32_t ConfigFile::GetInt(std::string_view path) const
{
    const SEntry* entry = Lookup(path, cftInt);
    return entry ? entry->intValue : 0;
}

bool ConfigFile::GetBool(std::string_view path) const
{
    const SEntry* entry = Lookup(path, cftBool);
    return entry ? entry->boolValue : false;
}

float ConfigFile::GetFloat(std::string_view path) const
{
    const SEntry* entry = Lookup(path, cftFloat);
    return entry ? entry->floatValue : 0.0f;
}

const char* ConfigFile::GetString(std::string_view path) const
{
    const SEntry* entry = Lookup(path, cftString);
    return entry ? entry->text.c_str() : "";
}

int32_t ConfigFile::GetAFloat(std::string_view path, const float*& values) const
{
    const SEntry* entry = Lookup(path, cftAFloat);
    values = entry && !entry->floats.empty() ? entry->floats.data() : nullptr;
    return values ? entry->Count() : 0;
}

int32_t ConfigFile::GetAInt(std::string_view path, const int32_t*& values) const
{
    const SEntry* entry = Lookup(path, cftAInt);
    values = entry && !entry->ints.empty() ? entry->ints.data() : nullptr;
    return values ? entry->Count() : 0;
}

EConfigType ConfigFile::HasEntry(std::string_view path, EConfigType type) const
{
    return Lookup(path, type) ? type : cftNone;
}

// --- setters of existing entries ------------------------------------------------

int32_t ConfigFile::SetInt(std::string_view path, int32_t value)
{
    SEntry* entry = Locate(path, cftInt, false);
    if (!entry) return 0;
    return entry->intValue = value;
}

bool ConfigFile::SetBool(std::string_view path, bool value)
{
    SEntry* entry = Locate(path, cftBool, false);
    if (!entry) return false;
    return entry->boolValue = value;
}

float ConfigFile::SetFloat(std::string_view path, float value)
{
    SEntry* entry = Locate(path, cftFloat, false);
    if (!entry) return 0.0f;
    return entry->floatValue = value;
}

const char* ConfigFile::SetString(std::string_view path, std::string_view value)
{
    SEntry* entry = Locate(path, cftString, false);
    if (!entry) return "#undef";
    entry->text = value;
    return entry->text.c_str();
}

const int32_t* ConfigFile::SetAInt(std::string_view path, const int32_t* values, int32_t count)
{
    SEntry* entry = Locate(path, cftAInt, false);
    if (!entry) return nullptr;
    AssignValues(entry->ints, values, count);
    return entry->ints.data();
}

const float* ConfigFile::SetAFloat(std::string_view path, const float* values, int32_t count)
{
    SEntry* entry = Locate(path, cftAFloat, false);
    if (!entry) return nullptr;
    AssignValues(entry->floats, values, count);
    return entry->floats.data();
}

// --- creating setters ------------------------------------------------------------

// A path nested deeper than the tree allows stores nothing; the creating
// setters then answer as the setters of missing entries do.

int32_t ConfigFile::AddOrSetInt(std::string_view path, int32_t value, int32_t mask)
{
    SEntry* entry = Store(path, cftInt, mask);
    return entry ? (entry->intValue = value) : 0;
}

bool ConfigFile::AddOrSetBool(std::string_view path, bool value, int32_t mask)
{
    SEntry* entry = Store(path, cftBool, mask);
    return entry ? (entry->boolValue = value) : false;
}

bool ConfigFile::AddOrSetBoolInStruct(std::string_view structPath, std::string_view key, bool value, int32_t mask)
{
    ConfigFile* node = GetStruct(structPath, true);
    return node ? node->AddOrSetBool(key, value, mask) : false;
}

float ConfigFile::AddOrSetFloat(std::string_view path, float value, int32_t mask)
{
    SEntry* entry = Store(path, cftFloat, mask);
    return entry ? (entry->floatValue = value) : 0.0f;
}

const char* ConfigFile::AddOrSetString(std::string_view path, std::string_view value, int32_t mask)
{
    SEntry* entry = Store(path, cftString, mask);
    if (!entry) return "#undef";
    entry->text = value;
    return entry->text.c_str();
}

const int32_t* ConfigFile::AddOrSetAInt(std::string_view path, const int32_t* values, int32_t count, int32_t mask)
{
    SEntry* entry = Store(path, cftAInt, mask);
    if (!entry) return nullptr;
    AssignValues(entry->ints, values, count);
    return entry->ints.data();
}

const float* ConfigFile::AddOrSetAFloat(std::string_view path, const float* values, int32_t count, int32_t mask)
{
    SEntry* entry = Store(path, cftAFloat, mask);
    if (!entry) return nullptr;
    AssignValues(entry->floats, values, count);
    return entry->floats.data();
}

// --- getters with a default -----------------------------------------------------

// A path too deep to be stored answers its default.

int32_t ConfigFile::GetIntDefault(std::string_view path, int32_t def)
{
    bool created = false;
    SEntry* entry = Locate(path, cftInt, true, &created);
    if (!entry) return def;
    if (created) entry->intValue = def;
    return entry->intValue;
}

bool ConfigFile::GetBoolDefault(std::string_view path, bool def)
{
    bool created = false;
    SEntry* entry = Locate(path, cftBool, true, &created);
    if (!entry) return def;
    if (created) entry->boolValue = def;
    return entry->boolValue;
}

bool ConfigFile::GetBoolDefaultInStruct(std::string_view structPath, std::string_view key, bool def)
{
    ConfigFile* node = GetStruct(structPath, true);
    return node ? node->GetBoolDefault(key, def) : def;
}

float ConfigFile::GetFloatDefault(std::string_view path, float def)
{
    bool created = false;
    SEntry* entry = Locate(path, cftFloat, true, &created);
    if (!entry) return def;
    if (created) entry->floatValue = def;
    return entry->floatValue;
}

const char* ConfigFile::GetStringDefault(std::string_view path, std::string_view def)
{
    bool created = false;
    SEntry* entry = Locate(path, cftString, true, &created);
    if (!entry) return "#undef";
    if (created) entry->text = def;
    return entry->text.c_str();
}

// --- memory report ------------------------------------------------------------------

CMemoryStats& ConfigFile::ReportMemory(CMemoryStats& stats) const
{
    size_t bytes = sizeof(ConfigFile) + fileName.size() + structName.size();
    for (const auto& entry : entries) {
        bytes += sizeof(SEntry) + entry->name.size() + entry->text.size();
        bytes += entry->floats.size() * sizeof(float) + entry->ints.size() * sizeof(int32_t);
    }
    stats.Add(static_cast<int32_t>(bytes), "ConfigFile");
    for (const auto& entry : entries) {
        if (entry->child) entry->child->ReportMemory(stats);
    }
    return stats;
}
