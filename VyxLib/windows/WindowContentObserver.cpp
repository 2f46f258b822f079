/*
 * Keeps a single global pointer to the observer constructed last; destroying an older one leaves
 * it unchanged.
 */
#include "VyxLib/windows/WindowContentObserver.h"

namespace {
WindowContentObserver* gObserver = nullptr;
}

WindowContentObserver::WindowContentObserver() { gObserver = this; }

WindowContentObserver::~WindowContentObserver()
{
    if (gObserver == this) gObserver = nullptr;
}

WindowContentObserver* WindowContentObserver::Get() { return gObserver; }
