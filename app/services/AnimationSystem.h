#pragma once
// Stand-in for the unit animation's global animation system (subsystem 17),
// as far as the game context creates and deletes it; replaced by the unit
// animation's own creation and deletion. Records "anim create <argument>" and
// "anim delete" (only when one existed).
namespace standin {

// Deletes an existing system, then creates a new one.
void CreateAnimationSystem(int argument);
// Nothing when none exists.
void DeleteAnimationSystem();
bool HasAnimationSystem();

}  // namespace standin
