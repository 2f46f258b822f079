/*
 * Keeps the type hierarchy behind one static root and answers questions about it. Replacing or
 * resetting that root deletes every type below it, so borrowed pointers must be dropped first.
 * Lookups walk down from a type, while show and expand choices are resolved by walking up.
 */
#include "jrxkit/gui/log/LogType.h"

#include <cstring>

namespace {

std::unique_ptr<CLogType>& Registry()
{
    static std::unique_ptr<CLogType> root;
    return root;
}

bool HasName(const CLogType& type, const char* name)
{
    const char* own = type.GetName().CStr();
    // Null texts compare as empty, since strcmp must not receive null.
    return std::strcmp(own ? own : "", name ? name : "") == 0;
}

// The state a choice resolves to: each ltsParent takes the parent's answer.
bool ResolveState(const CLogType* type, int32_t CLogTypeSettings::*choice)
{
    // A type set to 2 under a parent set to 0 moves up once and answers false.
    for (; type; type = type->GetParent()) {
        const int32_t state = type->Settings().*choice;
        if (state != ltsParent) return state == ltsYes;
    }
    return true;
}

}  // namespace

CLogType::CLogType(const char* typeName) : name(typeName), settings(std::make_unique<CLogTypeSettings>()) {}

CLogType::~CLogType() = default;

CLogType* CLogType::AddChild(const char* childName)
{
    auto child = std::make_unique<CLogType>(childName);
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

CLogType* CLogType::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? children[size_t(index)].get() : nullptr;
}

CLogType* GetLogTypeRegistry() { return Registry().get(); }

void SetLogTypeRegistry(std::unique_ptr<CLogType> root) { Registry() = std::move(root); }

void DeleteLogTypeRegistry() { Registry().reset(); }

CLogType* FindLogType(const char* name, const CLogType* start)
{
    // The recursion below passes existing children, so only an outside caller can fall back to the
    // registry.
    if (!start) start = GetLogTypeRegistry();
    if (!start) return nullptr;
    // The start itself is not compared. If A contains X and a sibling of A is also X, the sibling
    // wins.
    for (int i = 0; i < start->GetChildCount(); ++i)
        if (HasName(*start->GetChild(i), name)) return start->GetChild(i);
    for (int i = 0; i < start->GetChildCount(); ++i)
        if (CLogType* found = FindLogType(name, start->GetChild(i))) return found;
    return nullptr;
}

bool IsTypeShown(const CLogType* type) { return ResolveState(type, &CLogTypeSettings::showState); }

bool IsTypeExpanded(const CLogType* type) { return ResolveState(type, &CLogTypeSettings::expandState); }
