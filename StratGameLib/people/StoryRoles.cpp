/*
 * Holds the fixed table behind GetStoryRole, one row per EStoryRole in the enum's order, because
 * the role value is the array index.
 */
#include "StratGameLib/people/StoryRoles.h"

namespace {

const SStoryRole kRoles[srRoles] = {
    {{"Ardent", "ArdentVeteran", nullptr}}, {{"Barlow", "Brisa", nullptr}}, {{"Corwin", nullptr, nullptr}},
    {{"Dara", "DaraRenewed", nullptr}},     {{"Elm", nullptr, nullptr}},    {{"Daisy", "Orchid", "Spruce"}},
    {{"Halvar", "Ilse", "Joren"}},          {{"Kestra", "Lorn", nullptr}},
};

}  // namespace

const SStoryRole& GetStoryRole(EStoryRole role) { return kRoles[role]; }
