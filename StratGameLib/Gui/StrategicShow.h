#pragma once
// What the strategic management windows do when they are shown: the
// navigation button "ButtonSquads" is enabled only while the squads can be
// visited, that is while no battle result waits and the soldiers' craft is
// parked at home.
class CGUIWnd;
class CStratGame;

bool IsSquadsAvailable(CStratGame& game);
// Enables or disables `window`'s "ButtonSquads"; disabled without a game.
void UpdateSquadsButton(CGUIWnd& window);
