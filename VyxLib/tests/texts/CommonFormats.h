#pragma once
// The localised formats of the item and mission texts with sample values of
// the kinds and in the order each format takes.
#include <vector>

#include "VyxLib/database/CheckedFormat.h"

namespace texttest {

struct SCommonFormat {
    const char* key;
    std::vector<db::SFormatValue> values;
};

inline const std::vector<SCommonFormat>& CommonFormats()
{
    static const std::vector<SCommonFormat> formats = {
        {"INFO_WEIGHT", {4.5}},
        {"WEAPON_BEGIN", {u"Rifle 30/30", 4.5, 1.5, 2.0}},
        {"WEAPON_MODE", {u"Single", u"ranged", 12, u"Projectile", u"Guns"}},
        {"WEAPON_RANGED", {1.5, 30, 75, 40}},
        {"WEAPON_RANGEDAREA", {2.5, 1, 12, 30, 4, 13}},
        {"WEAPON_CLOSE", {0.5, 80}},
        {"WEAPON_CLOSEAREA", {1.0, 10, 6, 3, 90}},
        {"WEAPON_AUTONOM", {3, 1.5}},
        {"OBJ_EH1", {3}},
        {"OBJ_EH2", {3, 5}},
        {"ARMOUR_HR", {3}},
    };
    return formats;
}

// The keys shown as they are.
inline const std::vector<const char*>& CommonPlainTexts()
{
    static const std::vector<const char*> keys = {
        "INFO_LOAD",           "INFO_COMPONENTS",   "INFO_COMPATIBLE", "INFO_EQUIPROBOT", "INFO_EQUIPSOLDIER",
        "INFO_NEQUIPPERSONAL", "INFO_NEQUIPGLOBAL", "CAT_RANGED",      "CAT_RANGEDAREA",  "CAT_CLOSE",
        "CAT_CLOSEAREA",       "CAT_AUTONOM",       "OBJ_DANGER",      "OBJ_CURRENT",     "ARMOUR_PROT"};
    return keys;
}

}  // namespace texttest
