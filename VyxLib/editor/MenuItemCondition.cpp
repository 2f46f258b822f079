/*
 * Reduces an item's condition string to its hidden and disabled flags in one pass from left to
 * right, with no precedence or grouping.
 */
#include "VyxLib/editor/MenuItemCondition.h"

#include <cctype>

namespace {

struct SExpression {
    bool value = false;
    bool used = false;
};

bool TermValue(char lower, const SMenuItemStates& states)
{
    switch (lower) {
    case 'e': return states.editorMode;
    case 'g': return states.gameMode;
    case 't': return states.thirdState;
    default: return false;
    }
}

}  // namespace

SMenuItemCondition EvaluateMenuItemCondition(const char* condition, const SMenuItemStates& states)
{
    SExpression visible, enabled;
    bool andNext = false, negateNext = false;
    for (const char* p = condition ? condition : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '&') {
            andNext = true;
        } else if (c == '^') {
            negateNext = true;
        } else if (std::isalpha(c)) {
            const bool term = TermValue(char(std::tolower(c)), states) != negateNext;
            SExpression& expression = std::islower(c) ? visible : enabled;
            // With editor mode and the third state on, "eg&^t" goes true, true, then false, as (e
            // or g) and not t. A leading "&" always gives false, because the expression starts
            // false.
            expression.value = andNext ? expression.value && term : expression.value || term;
            expression.used = true;
            andNext = negateNext = false;
        }
    }
    const bool hidden = visible.used && !visible.value;
    return {hidden, hidden || (enabled.used && !enabled.value)};
}
