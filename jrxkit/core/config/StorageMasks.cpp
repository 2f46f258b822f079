/*
 * Appends mask names and their values to a table the caller owns, the game's list building on the
 * engine's. Nothing is cleared and duplicates are not checked; ParseOptionString takes the first
 * match, so the earlier entry of a name wins.
 */
#include "jrxkit/core/config/StorageMasks.h"

void FillEngineStorageNames(StorageNameTable& table)
{
    table.insert(table.end(), {
                                  {"ommApp", ommApp},
                                  {"ommAppPers", ommAppPers},
                                  {"ommSystem", ommSystem},
                                  {"ommSystemPers", ommSystemPers},
                                  {"ommNoSave", ommNoSave},
                              });
}

void FillGameStorageNames(StorageNameTable& table)
{
    // The engine's names go in first and therefore take precedence over equal names added below.
    FillEngineStorageNames(table);
    table.insert(table.end(), {
                                  {"ommGame", ommGame},
                                  {"ommGamePers", ommGamePers},
                                  {"ommScene", ommScene},
                                  {"ommScenePers", ommScenePers},
                                  {"ommCamera", ommCamera},
                                  {"ommCameraPers", ommCameraPers},
                                  {"ommEditor", ommEditor},
                                  {"ommEdPers", ommEdPers},
                              });
}
