#pragma once
// The relation of one side towards another. Relations are kept per
// direction: side A's relation towards B and B's towards A are separate.
#include <cstdint>
#include <string_view>

enum ERelation : int32_t {
    kRelationFriend = 0,
    kRelationNeutral = 1,
    kRelationEnemy = 2,
    kRelationUnknown = 3,
};

// The code of "friend", "neutral", "enemy" or "unknown", letter case
// ignored; kRelationUnknown for any other text.
int32_t RelationFromName(std::string_view name);
// The name of codes 0 to 3; "" for any other code.
const char* RelationName(int32_t relation);
