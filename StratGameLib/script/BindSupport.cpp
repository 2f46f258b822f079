/*
 * Formats numbers for error texts and refuses script indices that do not fit, before they become
 * integers.
 */
#include "StratGameLib/script/BindSupport.h"

#include "StratGameLib/script/StratScriptError.h"

#include <cmath>
#include <cstdio>

namespace strat_bind {

void Refuse(const char* call, const std::string& what) { RaiseScriptError(call, what); }

std::string NumberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.14g", value);
    return text;
}

int CheckedIndex(const char* call, double value, int count)
{
    // NaN fails both comparisons, so the negated test catches it. With count 3, 2 passes while 3
    // and 1.5 are refused.
    if (!(value >= 0.0 && value < count) || std::floor(value) != value)
        Refuse(call, "index " + NumberText(value) + " is outside 0 to " + std::to_string(count - 1));
    return static_cast<int>(value);
}

}  // namespace strat_bind
