/*
 * Numbers speech events as constants with internal linkage, so several sources can include them
 * without clashing definitions; the numbering has gaps.
 */
#pragma once
// The speech events a unit voices.
#include <cstdint>

constexpr int32_t kSpeechFall = 5, kSpeechStandUp = 7, kSpeechDeath = 8;
constexpr int32_t kSpeechSelected = 10;
constexpr int32_t kVoiceRefused = 11, kVoiceMove = 12, kVoiceAttack = 13, kVoiceDone = 14;
constexpr int32_t kSpeechFinished = 15, kSpeechFailed = 16;
constexpr int32_t kSpeechComradeDeath = 19;
constexpr int32_t kSpeechEnemyKilled = 20;
constexpr int32_t kSpeechChanged = 23;
