#pragma once
// The base of the game's option sets: options may name the game's storage
// modes after GKEY (ommGame ... ommEdPers) besides the engine's, and the
// base binding registers nothing; each set binds its own options.
#include "jrxkit/core/config/Options.h"

class CGameOptionSet : public COptions {
public:
    CGameOptionSet(COptions* owner, ConfigFile* node) : COptions(owner, node) {}

    void FillStorageNames(StorageNameTable& table) const override { FillGameStorageNames(table); }
    void Bind(ConfigFile* /*node*/) override {}
};
