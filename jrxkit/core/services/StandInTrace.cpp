/*
 * Holds one observer in a function-local static, built on first use, and hands it each traced text
 * while set.
 */
#include "jrxkit/core/services/StandInTrace.h"

namespace jrx::services {
namespace {

StandInObserver& Observer()
{
    static StandInObserver observer;
    return observer;
}

}  // namespace

void SetStandInObserver(StandInObserver observer) { Observer() = std::move(observer); }

void TraceStandIn(const char* what)
{
    if (Observer()) Observer()(what);
}

}  // namespace jrx::services
