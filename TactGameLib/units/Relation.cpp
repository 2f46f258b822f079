/*
 * Translates between relation codes and their names, with the table index as the code.
 */
#include "TactGameLib/units/Relation.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kRelationNames[] = {"friend", "neutral", "enemy", "unknown"};
constexpr int32_t kRelationCount = 4;

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

int32_t RelationFromName(std::string_view name)
{
    for (int32_t code = 0; code < kRelationCount; ++code)
        if (EqualIgnoringCase(name, kRelationNames[code])) return code;
    // An unlisted name gives the unknown code, whereas RelationName answers a bad code with empty
    // text.
    return kRelationUnknown;
}

const char* RelationName(int32_t relation)
{
    return relation >= 0 && relation < kRelationCount ? kRelationNames[relation] : "";
}
