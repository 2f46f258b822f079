#pragma once
// The keywords of the event-type file, shared by the file reader (Logger)
// and the block reader (CLogEventType).
namespace jrx {
class CLoadStream;
}

enum ELogTypeKeyword : int {
    ltkLogEventTypes = 1,
    ltkEndOfLogEventTypes,
    ltkPackage,
    ltkEventType,
    ltkEndOfEventType,
    ltkName,
    ltkParent,
    ltkColor,
    ltkFull,
    ltkBrief,
    ltkOption,
    ltkMessageId,
    ltkMessage,
    ltkParam,
};

// Makes `stream` read the keywords above.
void InstallLogTypeKeywords(jrx::CLoadStream& stream);
