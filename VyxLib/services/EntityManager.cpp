/*
 * Holds the installed manager as a borrowed pointer, which is never deleted here.
 */
#include "VyxLib/services/EntityManager.h"

namespace {
CEntityManager* gEntityManager = nullptr;
}

CEntityManager* GEntityManager() { return gEntityManager; }

void SetEntityManager(CEntityManager* manager) { gEntityManager = manager; }
