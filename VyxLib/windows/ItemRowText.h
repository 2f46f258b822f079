#pragma once
// What a list row of the equipment and storage windows tells of an item
// besides its name and count: its kind in the words of the localisation
// package "Common", and the pictures of the add-ons fitted to a weapon.
// Main thread only.
class CGUIControl;
class CGUIWnd;
class CItem;
struct SubItemTemplate;

// The label shows the kind of the item (or, without item, of the
// template), localised through the pack of `window`'s desktop; nothing
// without label or template.
void SetItemKindText(const CGUIWnd& window, CGUIControl* label, const CItem* item,
                     const SubItemTemplate* itemTemplate);
// The children of `container`'s "ContainerAttachments" show, in the order
// visor, muzzle, additional, one picture per add-on place of the weapon
// (cleared for an empty place); pictures left over are hidden. Nothing for
// an item that is not a weapon.
void ShowWeaponAttachments(CGUIWnd* container, const CItem* item);
