/*
 * One process-wide flag holds whether an animation system exists; creating over an existing one
 * first logs its deletion, so the log pairs them up.
 */
#include "app/services/AnimationSystem.h"

#include <string>

#include "app/services/StandInCalls.h"

namespace standin {

namespace {

bool gExists = false;

}  // namespace

void CreateAnimationSystem(int argument)
{
    DeleteAnimationSystem();
    gExists = true;
    Record("anim create " + std::to_string(argument));
}

void DeleteAnimationSystem()
{
    if (!gExists) return;
    gExists = false;
    Record("anim delete");
}

bool HasAnimationSystem() { return gExists; }

}  // namespace standin
