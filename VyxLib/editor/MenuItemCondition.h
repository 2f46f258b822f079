#pragma once
// The mark-up by which an item of the developers' menu says when it shows
// and when it can be used, read character by character:
// - "e", "g" or "t" (either case) is a term with the value of the editor
//   mode, the game mode or the third state; any other letter is a false
//   term;
// - a lower-case letter adds its term to the visibility expression, an
//   upper-case one to the enable expression;
// - "&" makes the next term combine by AND with its expression (otherwise
//   OR), "^" negates the next term; both apply to the next letter only;
// - both expressions start false; other characters are skipped.
// An item shows when it has no lower-case term or its visibility is true;
// a shown item is disabled when it has an upper-case term and its enable
// expression is false; a hidden item is disabled too.
struct SMenuItemStates {
    bool editorMode;
    bool gameMode;
    bool thirdState;
};

struct SMenuItemCondition {
    bool hidden;
    bool disabled;
};

// Null reads as the empty condition (shown and enabled).
SMenuItemCondition EvaluateMenuItemCondition(const char* condition, const SMenuItemStates& states);
