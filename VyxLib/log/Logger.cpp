#include "VyxLib/log/Logger.h"

#include <cstring>

#include "VyxLib/log/LogTypeKeywords.h"
#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/PathUtils.h"

namespace {

constexpr const char* kDefaultPackage = "LogMessages";

bool IsNullParent(const tvk::CString& name) { return name.GetLength() == 0 || name == "NULL" || name == "null"; }

// `type` and its ancestors, the root first.
std::vector<const CLogEventType*> PathFromRoot(const CLogEventType* type)
{
    std::vector<const CLogEventType*> path;
    for (; type; type = type->GetParent()) path.push_back(type);
    return {path.rbegin(), path.rend()};
}

// Whether `a` comes before `b` in depth-first order (a parent before its
// children, children in link order): where their paths part, the earlier
// child of the common ancestor leads.
bool ComesFirst(const CLogEventType* a, const CLogEventType* b)
{
    const std::vector<const CLogEventType*> pathA = PathFromRoot(a), pathB = PathFromRoot(b);
    size_t depth = 0;
    while (depth < pathA.size() && depth < pathB.size() && pathA[depth] == pathB[depth]) ++depth;
    if (depth == pathA.size()) return true;
    if (depth == pathB.size() || depth == 0) return false;
    const CLogEventType* common = pathA[depth - 1];
    for (int child = 0; child < common->GetChildCount(); ++child) {
        if (common->GetChild(child) == pathA[depth]) return true;
        if (common->GetChild(child) == pathB[depth]) return false;
    }
    return false;
}

}  // namespace

Logger::Logger(tvk::CVirtualFileSystem* fileSystem) : fileSystem(fileSystem), package(kDefaultPackage) {}

Logger::~Logger()
{
    // Events point at types: they go first.
    events.clear();
    root.reset();
}

bool Logger::SetEventTypesFile(const char* name)
{
    eventTypesFileName = name;
    return LoadEventTypesFile(name) == 0;
}

int Logger::LoadEventTypesFile(const char* name)
{
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(fileSystem, name));
    if (!stream) {
        tvk::LogPrintf("event types: cannot open \"%s\"\n", name);
        return -1;
    }
    const int result = ReadEventTypes(*stream);
    if (result != 0) tvk::LogPrintf("event types: \"%s\" is damaged\n", name);
    RefreshEventTypes();
    return result;
}

int Logger::ReadEventTypes(jrx::CLoadStream& stream)
{
    // Events point at types: they let go of the old tree and find their
    // types again by name in the new one.
    // Events loaded from a save and not resolved yet keep their names.
    for (auto& event : events)
        if (event->type) event->typeName = event->type->GetName();
    typesByName.clear();
    root.reset();
    const int result = ReadTypeTree(stream);
    ResolveEventTypes();
    return result;
}

void Logger::ResolveEventTypes()
{
    for (auto& event : events) {
        const char* name = event->typeName.GetText();
        event->type = name && *name ? FindType(name) : nullptr;
        event->typeName = tvk::CString();
    }
}

int Logger::ReadTypeTree(jrx::CLoadStream& stream)
{
    InstallLogTypeKeywords(stream);
    bool givenPackage = false;
    if (stream.ReadKeyword() != ltkLogEventTypes) return -1;
    for (;;) {
        const int keyword = stream.ReadKeyword();
        if (keyword == ltkPackage) {
            const char* name = stream.ReadString();
            if (!name) return -1;
            package = name;
            givenPackage = true;
        } else if (keyword == ltkEventType) {
            auto type = std::make_unique<CLogEventType>(this);
            if (type->Read(stream, package.GetText()) == 0) LinkType(std::move(type));
        } else if (keyword == ltkEndOfLogEventTypes) {
            if (!givenPackage) package = kDefaultPackage;
            return 0;
        } else {
            return -1;
        }
    }
}

CLogEventType* Logger::FindType(const char* name) const
{
    const auto found = name ? typesByName.find(name) : typesByName.end();
    return found == typesByName.end() ? nullptr : found->second;
}

void Logger::LinkType(std::unique_ptr<CLogEventType> type)
{
    CLogEventType* parent = nullptr;
    if (root && !IsNullParent(type->GetParentName())) parent = FindType(type->GetParentName().GetText());
    CLogEventType* linked = type.get();
    if (parent)
        parent->AddChild(std::move(type));
    else if (!root)
        root = std::move(type);
    else
        return;  // any other parentless type is dropped: the tree has one root
    const char* name = linked->GetName().GetText();
    const auto [entry, added] = typesByName.try_emplace(name ? name : "", linked);
    if (!added && ComesFirst(linked, entry->second)) entry->second = linked;
}

LogEvent* Logger::AddEvent(const char* typeName, int32_t time, std::span<const LogValue> values)
{
    CLogEventType* type = FindType(typeName);
    if (!type) return nullptr;
    auto event = std::make_unique<LogEvent>(this, type);
    BasicApp* app = BasicApp::GetApp();
    if (time != 0)
        event->time = time;
    else
        event->time = clock ? clock() : app ? app->GetFrameTime() : 0;
    if (!TakeValues(*event, values)) {
        ReportMismatch(*type, typeName);
        return nullptr;
    }
    event->unshown = true;
    if (type->IsShown()) event->BuildText(scratch);
    events.push_back(std::move(event));
    return events.back().get();
}

// The values a data file declares are matched kind by kind, so that a type
// file cannot decide how a value is read.
bool Logger::TakeValues(LogEvent& event, std::span<const LogValue> values) const
{
    const CLogEventType& type = *event.type;
    const size_t count = static_cast<size_t>(type.GetParamCount());
    if (values.size() < count) return false;
    event.params.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const LogValue& value = values[i];
        if (static_cast<int>(value.index()) != type.GetParamType(static_cast<int>(i))) return false;
        SLogEventParam& param = event.params[i];
        if (const auto* number = std::get_if<int32_t>(&value))
            param.intValue = *number;
        else if (const auto* real = std::get_if<double>(&value))
            param.SetFloat(static_cast<float>(*real));
        else
            param.stringValue = std::get<std::u16string_view>(value);
    }
    return true;
}

void Logger::ReportMismatch(CLogEventType& type, const char* typeName) const
{
    if (type.mismatchReported) return;
    type.mismatchReported = true;
    tvk::LogPrintf("event log: values for \"%s\" do not match its parameters in \"%s\"\n", typeName,
                   eventTypesFileName.GetText() ? eventTypesFileName.GetText() : "");
}

void Logger::RefreshEventTypes()
{
    if (root) root->RefreshShown(GetGameOptions());
    changed = true;
}

void Logger::ClearEvents() { events.clear(); }

void Logger::TrimEvents()
{
    const size_t keep = static_cast<size_t>(std::max(maxEvents, 0));
    if (events.size() <= keep) return;
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(events.size() - keep));
}

int Logger::GetFirstPrintIndex() const
{
    int first = -1;
    int counted = 0;
    for (int i = static_cast<int>(events.size()) - 1; i >= 0 && counted < maxEventsToPrint; --i) {
        const CLogEventType* type = events[static_cast<size_t>(i)]->type;
        if (!type || !type->IsShown()) continue;
        first = i;
        ++counted;
    }
    return first;
}

int Logger::GetFirstUnshownIndex() const
{
    int first = static_cast<int>(events.size());
    while (first > 0 && events[static_cast<size_t>(first - 1)]->unshown) --first;
    return first;
}

int Logger::PostLoad()
{
    if (!root) {
        // The name comes from a save: it may only name a file of the game's own tree.
        const char* name = eventTypesFileName.GetText();
        if (!name || !tvk::IsRelativePathBelow(name)) {
            tvk::LogPrintf("event types: refused file name \"%s\" from a save\n", name ? name : "");
            return -1;
        }
        if (LoadEventTypesFile(name) != 0) return -1;  // resolves the events' types
    } else {
        ResolveEventTypes();
    }
    for (auto& event : events) {
        event->owner = this;
        event->unshown = true;
        event->built = false;
        if (!event->type) event->color[0] = event->color[1] = event->color[2] = -1.0f;
    }
    RefreshEventTypes();
    for (auto& event : events)
        if (event->type && event->type->IsShown()) event->BuildText(scratch);
    return 0;
}

int Logger::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    const int32_t keptMaxEventsToPrint = maxEventsToPrint;
    const int32_t keptMaxEvents = maxEvents;
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "Logger", fieldName, groupMask, jrx::MDSField("maxEventsToPrint", maxEventsToPrint),
        jrx::MDSField("maxEvents", maxEvents), jrx::MDSField("eventTypesFileName", eventTypesFileName),
        jrx::MDSField("events", events, true));
    // Also after a failed load, which keeps what was read: a negative cap
    // means nothing the log could do.
    if (maxEventsToPrint < 0) maxEventsToPrint = keptMaxEventsToPrint;
    if (maxEvents < 0) maxEvents = keptMaxEvents;
    // The record reads nothing (and so does PostLoad) for groups without its own.
    if (!(flags & jrx::kMDSLoad) || !(groupMask & jrx::kMDSGroup)) return result;
    // Also after a read that broke off: what draws the log until the game
    // goes never meets an empty event.
    if (std::erase(events, nullptr) != 0) {
        tvk::LogPrintf("event log: a saved event is empty; the log does not load\n");
        return -1;
    }
    if (result != 0) return result;
    PostLoad();
    return 0;
}
