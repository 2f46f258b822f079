#include "jrxkit/gui/log/LogManager.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/config/Options.h"
#include "jrxkit/gui/log/GUITreeLog.h"
#include "jrxkit/gui/log/LogType.h"

namespace {

CLogManager* instance = nullptr;

}  // namespace

CLogManager* GetLogManager() { return instance; }

CLogManager::CLogManager(ConfigFile* config)
    : root(std::make_unique<CLogNode>(kRootName, FindLogType(kRootName, nullptr))),
      current(root.get()),
      options(std::make_unique<COptions>(nullptr, config))
{
    instance = this;
    BindSwitch(config, kLogEnabledKey, &logEnabled);
    BindSwitch(config, kSyslogEnabledKey, &syslogEnabled);
}

CLogManager::~CLogManager()
{
    // The log tree shows our entries and the registry's types: it lets go
    // of them before either is deleted.
    if (treeLog) treeLog->OnLogManagerDeleted();
    root.reset();
    DeleteLogTypeRegistry();
    options.reset();
    if (instance == this) instance = nullptr;
}

// Registering an option writes its default into the tree, so the stored
// value is read first and put back: a player's "false" survives start-up.
void CLogManager::BindSwitch(ConfigFile* config, const char* key, bool* variable)
{
    const bool stored = config ? config->GetBoolDefault(key, true) : true;
    options->AddBoolOption(config, ommApp, key, true, variable);
    if (config) config->SetBool(key, stored);
    *variable = stored;
}

CLogNode* CLogManager::AddNode(const char* name, CLogType* type, CLogNode* parent)
{
    CLogNode* node = (parent ? parent : current)->AddChild(name, type);
    if (treeLog) treeLog->ShowLogNode(node);
    return node;
}
