#pragma once
// The event types of an event log: a tree read from the layer's event-type
// file (Logger reads the file; this class reads one "EVENT_TYPE" block).
// A type carries its colour, its message with parameter references ("##n",
// the 1-based parameter), the kinds of its parameters and whether events of
// that type are shown, which follows the game options.
#include <memory>
#include <vector>

#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

namespace jrx {
class CLoadStream;
}

class CGameOptions;
class Logger;

// Parameter kinds as the type file declares them ("INT", "FLOAT", "STRING").
enum ELogParamType : int { lptInt = 0, lptFloat = 1, lptString = 2 };

struct SLogParamDecl {
    int type = lptInt;
    float color[3] = {-1.0f, -1.0f, -1.0f};  // 0..1 each; -1 for none
    bool HasColor() const { return color[0] >= 0.0f; }
};

class CLogEventType {
public:
    explicit CLogEventType(Logger* owner) : owner(owner) {}
    // Deletes the descendants one by one, so a deep tree needs no deep stack.
    virtual ~CLogEventType();
    CLogEventType(const CLogEventType&) = delete;
    CLogEventType& operator=(const CLogEventType&) = delete;

    // Reads the block after its "EVENT_TYPE" keyword up to "END_OF_EVENT_TYPE";
    // message ids are looked up in `package`. 0, or -1 for an unknown
    // keyword or input that ends inside the block.
    int Read(jrx::CLoadStream& stream, const char* package);

    // Depth first: this type, then each child in order; null when none has
    // `name`. Walks the tree without recursion.
    CLogEventType* FindByName(const char* name);
    void AddChild(std::unique_ptr<CLogEventType> child);
    // Hands `child` back to the caller, null when it is not a child.
    std::unique_ptr<CLogEventType> RemoveChild(CLogEventType* child);

    int GetParamCount() const { return static_cast<int>(params.size()); }
    // The kind of parameter `index`, -1 out of range.
    int GetParamType(int index) const;
    // The colour of parameter `index`; (-1, -1, -1) out of range or without one.
    void GetParamColor(int index, float color[3]) const;
    const SLogParamDecl* GetParam(int index) const;

    // Re-evaluates the shown state of this type and its descendants from
    // `options` (null: nothing is shown); true when any state changed. Walks
    // the tree without recursion.
    bool RefreshShown(const CGameOptions* options);
    bool IsShown() const { return enabled; }

    Logger* GetOwner() const { return owner; }
    const tvk::CString& GetName() const { return name; }
    const tvk::CString& GetParentName() const { return parentName; }
    CLogEventType* GetParent() const { return parent; }
    const tvk::CMLString& GetMessage() const { return message; }
    const float* GetColor() const { return color; }
    int GetChildCount() const { return static_cast<int>(children.size()); }
    // Child `index` in link order, null out of range.
    CLogEventType* GetChild(int index) const
    {
        return index >= 0 && index < GetChildCount() ? children[static_cast<size_t>(index)].get() : nullptr;
    }

    // Set once the first mismatched AddEvent of this type was logged.
    bool mismatchReported = false;

private:
    // This type's own shown state; true when it changed.
    bool RefreshOwnShown(const CGameOptions* options);
    // Calls `visit` for this type and every descendant, depth first, until
    // it answers true; answers that type, null when none.
    template <typename Visit>
    CLogEventType* VisitDepthFirst(Visit visit);
    int ReadEntry(jrx::CLoadStream& stream, int keyword, const char* package);
    void ReadParam(const char* declaration);
    void ReadOption(const char* word);

    Logger* owner;
    tvk::CString name;
    tvk::CMLString message;
    tvk::CString messageId;
    float color[3] = {1.0f, 1.0f, 1.0f};
    bool enabled = true;  // the shown state once refreshed
    CLogEventType* parent = nullptr;
    tvk::CString parentName;
    std::vector<std::unique_ptr<CLogEventType>> children;
    std::vector<SLogParamDecl> params;
    int option = -1;  // the event kind whose Log switch it follows, -1 none
    bool full = true;
    bool brief = true;
};
