#pragma once
// Log types: a process-wide hierarchy of message kinds, each with its own
// settings for whether its messages are logged, shown and expanded (each
// may defer to the parent type), a priority and two colours. The registry
// is one root type, null while no type is registered; its children are the
// top-level types the log tree lists. Nothing in the engine registers a
// type: the game or a test builds the hierarchy. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "tvk/happystring.h"

// The value of a log, show or expand choice.
enum ELogTypeState : int32_t { ltsNo = 0, ltsYes = 1, ltsParent = 2 };

// A colour of red, green and blue in 0..1; a negative red means not set.
struct SLogTypeColour {
    float rgb[3] = {-1.0f, 0.0f, 0.0f};
    bool IsSet() const { return rgb[0] >= 0.0f; }
};

struct CLogTypeSettings {
    int32_t logState = ltsParent;
    int32_t showState = ltsParent;
    int32_t expandState = ltsParent;
    int32_t priority = 0;
    // The type's rows stay visible even under collapsed rows.
    bool showForce = false;
    SLogTypeColour textColour;
    SLogTypeColour backColour;
};

class CLogType {
public:
    // A type without parent; a registry root or a type about to be added.
    explicit CLogType(const char* name);
    ~CLogType();
    CLogType(const CLogType&) = delete;
    CLogType& operator=(const CLogType&) = delete;

    // Appends a new child type named `name` (owned by this type); answers it.
    CLogType* AddChild(const char* name);

    CLogType* GetParent() const { return parent; }
    const tvk::CHappyString& GetName() const { return name; }
    CLogTypeSettings& Settings() { return *settings; }
    const CLogTypeSettings& Settings() const { return *settings; }
    int GetChildCount() const { return int(children.size()); }
    // Null outside 0..count-1.
    CLogType* GetChild(int index) const;

private:
    CLogType* parent = nullptr;
    tvk::CHappyString name;
    std::unique_ptr<CLogTypeSettings> settings;
    std::vector<std::unique_ptr<CLogType>> children;
};

// The registry root, or null when no type is registered.
CLogType* GetLogTypeRegistry();
// Makes `root` the registry (owned from now on); the previous tree is deleted.
// Whoever shows types (the log tree) must forget them first.
void SetLogTypeRegistry(std::unique_ptr<CLogType> root);
// Deletes the whole hierarchy; the registry is empty afterwards.
void DeleteLogTypeRegistry();

// The type named `name` (exact text) below `start`, the registry root when
// null: the start's direct children first, then each child's subtree depth
// first, in order. Null when there is none (or the registry is empty).
CLogType* FindLogType(const char* name, const CLogType* start);

// Follows ltsParent up the chain: true for ltsYes, false for ltsNo. A type
// whose chain ends in ltsParent without a parent counts as yes, and a null
// type as yes, so a message of unknown kind is never lost from view.
bool IsTypeShown(const CLogType* type);
bool IsTypeExpanded(const CLogType* type);
