#pragma once
// CLogNode: one entry of the log manager's tree of messages: a name (the
// text the log tree shows), its log type and its child entries. The value
// and the three flags are stored for the entry's owner and mean nothing to
// the engine. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "tvk/happystring.h"

class CLogType;

class CLogNode {
public:
    // `type` is borrowed from the type registry and may be null.
    CLogNode(const char* name, CLogType* type);
    ~CLogNode();
    CLogNode(const CLogNode&) = delete;
    CLogNode& operator=(const CLogNode&) = delete;

    // Appends a new child entry (owned by this node); answers it.
    CLogNode* AddChild(const char* name, CLogType* type);

    CLogNode* GetParent() const { return parent; }
    CLogType* GetType() const { return type; }
    const tvk::CHappyString& GetName() const { return name; }
    int GetChildCount() const { return int(children.size()); }
    // Null outside 0..count-1.
    CLogNode* GetChild(int index) const;

    int32_t GetValue() const { return value; }
    void SetValue(int32_t newValue) { value = newValue; }
    // Flags 0..2; other indexes read false and change nothing.
    bool GetFlag(int index) const { return index >= 0 && index < kFlagCount && flags[index]; }
    void SetFlag(int index, bool on)
    {
        if (index >= 0 && index < kFlagCount) flags[index] = on;
    }

private:
    static constexpr int kFlagCount = 3;

    CLogNode* parent = nullptr;
    CLogType* type;
    tvk::CHappyString name;
    std::vector<std::unique_ptr<CLogNode>> children;
    int32_t value = 0;
    bool flags[kFlagCount] = {true, true, true};
};
