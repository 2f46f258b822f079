#pragma once
// One event of an event log: its type, time, typed parameter values and the
// coloured line composed from its type's message.
//
// Save record "LogEvent": "typeName", "time", "color" (three floats without
// a tag) and "params" (records "paramValue" with "intValue" and
// "stringValue", emptied before they are read). The type is saved by name
// (filled before saving, freed after) and found again by the log's
// PostLoad.
#include <cstdint>
#include <string>
#include <vector>

#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}

class CLogEventType;
class Logger;

// A parameter value: a 32-bit integer or the bits of a float, and a text.
struct SLogEventParam {
    int32_t intValue = 0;
    std::u16string stringValue;

    float GetFloat() const;
    void SetFloat(float value);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

class LogEvent {
public:
    LogEvent() = default;
    LogEvent(Logger* owner, CLogEventType* type) : owner(owner), type(type) {}
    virtual ~LogEvent() = default;

    // Composes the line once (only for a type that has a parent): the colour
    // tag of the event (red -1: the type's colour), the message with each
    // "##n" replaced by parameter n (in its own colour when declared), and
    // "</COLOR>". `scratch` is working space the caller may reuse.
    void BuildText(std::u16string& scratch);
    // Sets `typeName` from the type, or empties it.
    void PrepareSave();
    // Marks unshown and forgets the line and the type.
    void Invalidate();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    // Hook points of the record.
    void OnBeforeSave(int /*objFlags*/) { PrepareSave(); }
    void OnAfterLoad(int /*objFlags*/) { Invalidate(); }
    void OnAfterSave(int /*objFlags*/) { typeName = tvk::CString(); }

    Logger* owner = nullptr;
    CLogEventType* type = nullptr;  // not saved
    tvk::CString typeName;          // only while saving and loading
    int32_t time = 0;
    float color[3] = {-1.0f, -1.0f, -1.0f};
    std::vector<SLogEventParam> params;
    tvk::CMLString text;
    bool built = false;
    bool unshown = true;
};
