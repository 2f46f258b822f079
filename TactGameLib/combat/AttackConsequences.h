#pragma once
// What follows the roll of an attack (AttackResolution.h), each a separate
// step of ExecuteAttack: hit units flinch, speak or fall; suits may tear in
// a hostile environment; explosions and cones damage destructible scene
// parts, items on the ground and mines; a ranged shot that hit nobody flies
// on past its target; particles and sounds show the shot; log messages tell
// the player what happened. Missing pieces end a step silently. Main thread.
#include <cstdint>

#include "TactGameLib/combat/AttackResolution.h"

// The speech kinds of a hit unit: the first hit, and hits within kHitSpeechWindowMs after it.
inline constexpr int32_t kSpeechHit = 18;
inline constexpr int32_t kSpeechHitAgain = 3;
inline constexpr uint32_t kHitSpeechWindowMs = 10000;
// How far a missed shot flies on, in world units.
inline constexpr float kMissFlight = 15000.0f;

// Flinch, speech or fall of every hit unit, its death, the player's notification.
void ApplyHitReactions(CAttackResolution& attack);
// The suit test of one hit unit in a hostile environment.
void DamageSuit(const CAttackResolution& attack, TactUnit& unit);
// Scene, ground and mine damage of area attacks and the miss trajectory.
void ApplyEnvironmentEffects(CAttackResolution& attack, bool hit);
// The particle effects and sounds of the attack.
void PlayAttackEffects(CAttackResolution& attack, bool hit);
// The log messages of a hit or a miss.
void LogAttack(const CAttackResolution& attack, bool hit);
// The amount of the first entry of `type` in the outcome's applied list.
bool FindEffectAmount(const SUnitOutcome& outcome, int32_t type, float& amount);
// Where the attack's reactions and effects start: the aimed point of a
// ranged-area attack, the source point of an autonomous weapon, else the
// attacker's fire point (its head position when the weapon has none).
jrx::SVec3 AttackOrigin(const CAttackResolution& attack);
