#pragma once
// The event log of a game layer: events of named types, oldest first, and
// the tree of event types read from the layer's event-type file
// ("Game/Configs/Strategic/LogEventTypes.txt",
// "Game/Configs/Tactical/LogEventTypes.txt"; mods may replace them).
//
// The file is one block:
//   LOG_EVENT_TYPES
//     PACKAGE "LogMessages"                   (optional; the default)
//     EVENT_TYPE
//       NAME "..."  PARENT "..."|"NULL"  COLOR r g b  FULL b  BRIEF b
//       OPTION true|false|tactical/...|strategic/...
//       MESSAGE_ID "..."  MESSAGE "..."  PARAM "INT|FLOAT|STRING [r g b]" ...
//     END_OF_EVENT_TYPE
//   END_OF_LOG_EVENT_TYPES
// Parents come before their children; the first parentless type is the root
// and later parentless types are dropped, as are blocks that fail.
//
// Save record "Logger": "maxEventsToPrint", "maxEvents",
// "eventTypesFileName", "events" (pointers to records "LogEvent", emptied
// before they are read). Main thread only.
#include <cstdint>
#include <initializer_list>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "VyxLib/log/LogEvent.h"
#include "VyxLib/log/LogEventType.h"

namespace jrx {
class CLoadStream;
}
namespace tvk {
class CVirtualFileSystem;
}

// A value for AddEvent: INT, FLOAT or STRING in the order of the type's
// parameters (the variant's index is the parameter kind).
using LogValue = std::variant<int32_t, double, std::u16string_view>;

class Logger {
public:
    // Type files are read from `fileSystem` (the global one when null).
    explicit Logger(tvk::CVirtualFileSystem* fileSystem = nullptr);
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Remembers `name` and loads it; true on success.
    bool SetEventTypesFile(const char* name);
    // Replaces the type tree with the file's: -1 when it cannot be opened,
    // else the reader's result (0 on success). Refreshes and sets changed.
    int LoadEventTypesFile(const char* name);
    // Replaces the type tree with what `stream` holds: 0, or -1 when it does
    // not begin with "LOG_EVENT_TYPES" or does not reach its end keyword
    // (the types read before stay).
    int ReadEventTypes(jrx::CLoadStream& stream);

    // A new event of the type `typeName` (found from the root) at `time`
    // (0: the log's clock, see SetClock), its parameters taken from `values`
    // in order. Null without such a type, or when `values` are too few or of
    // another kind than declared (reported to the log once per type). The
    // event's line is composed at once when its type is shown.
    LogEvent* AddEvent(const char* typeName, int32_t time, std::span<const LogValue> values);
    LogEvent* AddEvent(const char* typeName, int32_t time, std::initializer_list<LogValue> values)
    {
        return AddEvent(typeName, time, std::span<const LogValue>(values.begin(), values.size()));
    }

    // The time an event of time 0 is stamped with: the owning game's own
    // time, which its save restores and which stands still while the game
    // is paused, so that a game continued from a save stamps its events as
    // the game saved does. Without one, the application's clock.
    void SetClock(std::function<int32_t()> gameTime) { clock = std::move(gameTime); }

    // Re-evaluates every type's shown state from the game options; sets changed.
    void RefreshEventTypes();
    void ClearEvents();
    // With at least `maxEvents` events, drops the oldest down to `maxEvents`.
    void TrimEvents();
    // The oldest of the last `maxEventsToPrint` shown events, -1 when none is shown.
    int GetFirstPrintIndex() const;
    // The first of the trailing run of unshown events (the count when the
    // newest was shown).
    int GetFirstUnshownIndex() const;
    // Composes the line of `event` (once), reusing the log's working text.
    void BuildText(LogEvent& event) { event.BuildText(scratch); }

    // After loading: reads the type file when no tree exists (-1 when that
    // fails; a name that is absolute or holds ".." counts as missing), gives
    // each event its owner and type (an unknown type leaves none and colour
    // -1), composes the shown ones, refreshes and sets changed.
    int PostLoad();
    // Record "Logger" (see the top); a negative "maxEvents" or
    // "maxEventsToPrint" keeps the log's value. A load that read the record
    // runs PostLoad, unless an entry of "events" is "PTR 0": no event is
    // ever empty, so that is damage (-1, logged; the empty entries dropped).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    const std::deque<std::unique_ptr<LogEvent>>& GetEvents() const { return events; }
    CLogEventType* GetRootType() const { return root.get(); }
    // The type the root's FindByName finds (the first in depth-first order),
    // through the name index: no search, however deep the tree.
    CLogEventType* FindType(const char* name) const;
    const tvk::CString& GetPackage() const { return package; }
    const tvk::CString& GetEventTypesFileName() const { return eventTypesFileName; }

    int32_t maxEventsToPrint = 200;
    int32_t maxEvents = 1000;
    bool changed = false;

private:
    int ReadTypeTree(jrx::CLoadStream& stream);
    // Each event takes the type its `typeName` names (none when absent).
    void ResolveEventTypes();
    void LinkType(std::unique_ptr<CLogEventType> type);
    bool TakeValues(LogEvent& event, std::span<const LogValue> values) const;
    void ReportMismatch(CLogEventType& type, const char* typeName) const;

    tvk::CVirtualFileSystem* fileSystem;
    std::function<int32_t()> clock;
    // A queue: a battle log drops its oldest event on nearly every addition.
    std::deque<std::unique_ptr<LogEvent>> events;
    std::unique_ptr<CLogEventType> root;
    // Each name's first type in depth-first order; rebuilt with the tree.
    std::unordered_map<std::string, CLogEventType*> typesByName;
    tvk::CString eventTypesFileName;
    tvk::CString package;
    std::u16string scratch;
};
