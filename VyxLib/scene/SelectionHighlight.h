#pragma once
// The selection highlight of the globe and strategic views: the model
// leaves of a subtree take the variant of their material with the effects
// "sfxGuiHilight" and "sfxGuiSelected" switched as asked. Variants are
// registered shared, so the same flags give the same material ids again.
// Uses the scene services' material and program managers (main thread).
namespace jrx {
class SceneNode;
}

// Every model leaf (kind 0xa) of `node`'s subtree with a material id of at
// least 1 gets the variant with "sfxGuiHilight" on when `highlighted` and
// "sfxGuiSelected" on when `selected` (each off otherwise).
void SetNodeSelectionState(jrx::SceneNode* node, bool highlighted, bool selected);
