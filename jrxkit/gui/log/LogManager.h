#pragma once
// CLogManager: the single log manager: the tree of log entries under the
// entry "ROOT", the current entry new entries go under, the two switches
// "logEnabled" and "syslogEnabled" of the configuration (both default true;
// stored for the application, the engine reads neither) and the log tree
// control that shows the entries, if one is attached.
//
// The manager owns its entries and, from its destruction on, the whole log
// type registry: destroying it deletes both and clears the registry. An
// attached log tree forgets the manager, its rows and its types first.
// Main thread only.
#include <memory>

#include "jrxkit/gui/log/LogNode.h"

class COptions;
class ConfigFile;
class CGUITreeLog;

class CLogManager {
public:
    static constexpr const char* kRootName = "ROOT";
    static constexpr const char* kLogEnabledKey = "logEnabled";
    static constexpr const char* kSyslogEnabledKey = "syslogEnabled";

    // Becomes the process-wide manager. The root entry's type is the
    // registry's type named "ROOT" (null without one). `config` (borrowed,
    // may be null) holds the two switches: a missing entry is created with
    // true, an existing one keeps its value.
    explicit CLogManager(ConfigFile* config);
    ~CLogManager();
    CLogManager(const CLogManager&) = delete;
    CLogManager& operator=(const CLogManager&) = delete;

    // Appends an entry named `name` of `type` (borrowed from the registry,
    // may be null) below `parent` (the current entry when null) and hands it
    // to the attached log tree. Answers the entry.
    CLogNode* AddNode(const char* name, CLogType* type, CLogNode* parent);

    CLogNode* GetRootNode() const { return root.get(); }
    CLogNode* GetCurrentNode() const { return current; }
    // Null makes the root current again.
    void SetCurrentNode(CLogNode* node) { current = node ? node : root.get(); }

    bool IsLogEnabled() const { return logEnabled; }
    bool IsSyslogEnabled() const { return syslogEnabled; }
    COptions* GetOptions() const { return options.get(); }

    // Kept by CGUITreeLog::SetLogManager; use that to attach.
    CGUITreeLog* GetTreeLog() const { return treeLog; }
    void SetTreeLog(CGUITreeLog* control) { treeLog = control; }

private:
    void BindSwitch(ConfigFile* config, const char* key, bool* variable);

    std::unique_ptr<CLogNode> root;
    CLogNode* current;
    std::unique_ptr<COptions> options;
    bool logEnabled = true;
    bool syslogEnabled = true;
    CGUITreeLog* treeLog = nullptr;
};

// The process-wide manager, or null while none exists.
CLogManager* GetLogManager();
