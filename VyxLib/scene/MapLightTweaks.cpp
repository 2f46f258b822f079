// The per-map tuning table of the smart-gamma composition, in the order
// of comparison (the first equal name wins).
#include "VyxLib/scene/MapLightTweaks.h"

namespace {

// One map with two complete settings, one for each state of the variant flag. Only the components
// that differ between maps are stored; Make adds the constant ones. The rows are filled by
// position, so a new member or a changed order here means changing each row of the table.
struct SMapRow {
    // The complete name, with its time part and its ending. These are not uniform: one row ends in
    // "__1" where the others end in "__0", and both "main-base" and "base_main" occur.
    const char* name;
    float night[3];    // Par0 r, g, b with the variant off
    float nightYz[2];  // Par1 y, z with the variant off
    // Values may lie below 0 or above 1, such as -0.1 or 1.1, and are handed on without clamping.
    // A reader of the result has to accept both.
    float day[3];      // the same with the variant on
    float dayYz[2];
};

// The names are all different at present, so the order of the rows does not affect the result. If
// a name were added a second time, the later row would never be reached. Some rows, such as
// "base_04_save__0" and "beast-final_save__0", hold the same numbers in both halves, so the
// variant flag changes nothing for them.
const SMapRow kRows[] = {
    {"aquaduct_01_save__0", {0.25f, 1.0f, 0.9f}, {0.75f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"aquaduct_02_save__0", {0.25f, 1.0f, 0.9f}, {0.75f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"aquaduct_02_t10_save__0", {0.25f, 1.0f, 0.9f}, {0.75f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"aquaduct_03_save__0", {0.25f, 1.0f, 0.9f}, {0.75f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"aquaduct_03_t05_save__0", {0.25f, 1.0f, 0.9f}, {0.75f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"base_01_save__0", {0.15f, 0.85f, 0.5f}, {0.75f, 0.35f}, {0.0f, 1.1f, 1.0f}, {1.0f, 0.35f}},
    {"base_01_t1_save__0", {0.15f, 0.9f, 0.5f}, {0.75f, 0.35f}, {0.0f, 1.0f, 0.8f}, {1.0f, 0.35f}},
    {"base_01_t20_save__0", {0.15f, 0.9f, 0.6f}, {0.75f, 0.35f}, {0.0f, 0.9f, 0.7f}, {1.0f, 0.35f}},
    {"base_02_t05_save__0", {0.15f, 0.9f, 0.5f}, {0.75f, 0.35f}, {-0.05f, 1.0f, 1.0f}, {1.0f, 0.35f}},
    {"base_02_t15_save__0", {0.15f, 0.9f, 0.5f}, {0.75f, 0.35f}, {0.0f, 0.9f, 0.7f}, {1.0f, 0.35f}},
    {"base_03_ice_save__0", {0.0f, 0.85f, 0.5f}, {0.75f, 0.35f}, {-0.1f, 0.95f, 0.75f}, {1.0f, 0.35f}},
    {"base_03_save__0", {0.15f, 0.9f, 0.5f}, {0.75f, 0.35f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.35f}},
    {"convoy_01_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"convoy_02_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"convoy_03_t05_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"convoy_01_t10_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.1f, 1.0f}, {1.0f, 0.35f}},
    {"convoy_03_t20_save__0", {0.2f, 0.9f, 0.8f}, {0.7f, 0.35f}, {-0.05f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"excavation_01_save__0", {0.15f, 0.8f, 0.7f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.0f}, {1.0f, 0.35f}},
    {"excavation_02_save__0", {0.2f, 0.9f, 0.8f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.0f}, {1.0f, 0.35f}},
    {"excavation_03_save__0", {0.15f, 0.8f, 0.6f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.0f}, {1.0f, 0.35f}},
    {"excavation_01_t05_save__0", {0.15f, 0.85f, 0.65f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.0f}, {1.0f, 0.35f}},
    {"excavation_02_t15_save__0", {0.2f, 1.0f, 0.9f}, {0.7f, 0.35f}, {-0.1f, 0.9f, 0.8f}, {1.0f, 0.35f}},
    {"excavation_03_t10_save__0", {0.2f, 0.9f, 0.6f}, {0.7f, 0.35f}, {-0.1f, 0.9f, 0.8f}, {1.0f, 0.35f}},
    {"main-base_save__0", {0.15f, 0.8f, 0.6f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"main-base_t10_save__0", {0.15f, 0.8f, 0.6f}, {0.7f, 0.35f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.35f}},
    {"main-base_t20_save__0", {0.15f, 0.9f, 0.6f}, {0.7f, 0.35f}, {-0.05f, 0.9f, 0.7f}, {1.0f, 0.35f}},
    {"military_01_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"military_02_save__1", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"mine_01_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"mine_02_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"military_01_t10_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"mine_04_t15_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"military_02_t20_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 0.9f, 0.9f}, {1.0f, 0.35f}},
    {"mine_01_t10_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.35f}},
    {"mine_02_t20_save__0", {0.2f, 0.9f, 0.7f}, {0.7f, 0.35f}, {-0.05f, 0.9f, 0.7f}, {1.0f, 0.35f}},
    {"mine_03_save__0", {0.2f, 0.9f, 0.8f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"mine_03_t05_save__0", {0.2f, 0.9f, 0.8f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"mine_04_save__0", {0.2f, 0.9f, 0.8f}, {0.7f, 0.35f}, {0.05f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"nature_01_t05_save__0", {0.25f, 1.0f, 0.9f}, {0.7f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"nature_02_save__0", {0.25f, 1.0f, 0.9f}, {0.7f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"nature_01_t15_save__0", {0.25f, 1.0f, 0.9f}, {0.7f, 0.35f}, {-0.05f, 0.9f, 0.9f}, {1.0f, 0.35f}},
    {"nature_02_t15_save__0", {0.25f, 1.0f, 0.9f}, {0.7f, 0.35f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.35f}},
    {"nature_03_save__0", {0.25f, 1.0f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"nature_03_t10_save__0", {0.25f, 1.0f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.35f}},
    {"nature_03_t20_save__0", {0.25f, 1.0f, 0.9f}, {0.7f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"terraform_01_t05_save__0", {0.25f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"terraform_01_t20_save__0", {0.25f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"terraform_02_t10_save__0", {0.25f, 0.9f, 0.7f}, {0.7f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"terraform_02_t15_save__0", {0.25f, 0.9f, 0.8f}, {0.7f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"base_02_save__0", {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}, {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}},
    {"base_04_save__0", {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}, {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}},
    {"base_05_save__0", {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}, {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}},
    {"base_main_save__0", {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}, {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}},
    {"chitan_01_save__0", {0.18f, 1.0f, 1.0f}, {0.9f, 0.5f}, {0.2f, 0.8f, 0.7f}, {0.8f, 0.5f}},
    {"chitan_02_save__0", {0.25f, 0.9f, 1.0f}, {0.8f, 0.5f}, {0.25f, 0.9f, 1.0f}, {0.8f, 0.5f}},
    {"gate_excav_save__0", {0.25f, 0.9f, 0.7f}, {0.7f, 0.35f}, {-0.1f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"gate_beasts_save__0", {0.25f, 1.0f, 1.1f}, {0.8f, 0.35f}, {-0.1f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"gate_beasts_t10_save__0", {0.25f, 1.0f, 1.1f}, {0.8f, 0.35f}, {-0.1f, 1.1f, 1.1f}, {1.0f, 0.35f}},
    {"gate_beasts_t15_save__0", {0.25f, 1.0f, 1.1f}, {0.8f, 0.35f}, {-0.05f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"gate_final_save__0", {0.25f, 1.0f, 1.1f}, {0.8f, 0.35f}, {-0.06f, 0.9f, 0.6f}, {1.0f, 0.35f}},
    {"beast_main_destroyed_save__0", {0.25f, 1.0f, 0.9f}, {0.75f, 0.35f}, {-0.05f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"beast_main_t05_save__0", {0.3f, 0.9f, 1.3f}, {0.75f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"beast_main_t15_save__0", {0.3f, 1.0f, 1.4f}, {0.75f, 0.35f}, {0.0f, 1.0f, 0.9f}, {1.0f, 0.35f}},
    {"beast-final_save__0", {0.25f, 0.9f, 2.4f}, {0.9f, 0.35f}, {0.25f, 0.9f, 2.4f}, {0.9f, 0.35f}},
};

// Widens the stored numbers to the two four-component parameters. The parameters are plain
// pointers despite the array notation, so the compiler does not check the lengths: the first must
// point to three floats and the second to two, and swapping them would compile but read past the
// shorter array.
SMapLightTweak Make(const float rgb[3], const float yz[2])
{
    // The fixed parts are 1 in the last component of both and 0 in the first component of Par1.
    // The night half of "base_01_save__0" becomes {0.15, 0.85, 0.5, 1} and {0, 0.75, 0.35, 1}.
    return {{rgb[0], rgb[1], rgb[2], 1.0f}, {0.0f, yz[0], yz[1], 1.0f}};
}

}  // namespace

// Looks the map up by name and answers a value of its own, not a reference into the table. There
// is no failure answer: a name without a row, an empty one included, gets the default of the
// chosen variant, so a caller can't tell a default from a tuned setting.
SMapLightTweak FindMapLightTweak(const tvk::CString& name, bool variant)
{
    // The search compares against one row after another and does not fall back to a related map.
    // "base_01_t05_save__0" has no row, for example, and gets the default below, not the numbers
    // of "base_01_save__0".
    for (const SMapRow& row : kRows)
        if (name.Equals(row.name)) return variant ? Make(row.day, row.dayYz) : Make(row.night, row.nightYz);
    // The defaults are written out in full and do not go through Make, so a change to its fixed
    // components has to be repeated in both of them. This one equals the day half of
    // "military_02_t20_save__0".
    if (variant) return {{0.0f, 0.9f, 0.9f, 1.0f}, {0.0f, 1.0f, 0.35f, 1.0f}};
    // Reached only with the variant off. Compared with the default above, red is raised from 0 to
    // 0.25, blue is lowered from 0.9 to 0.8, and Par1 y drops from 1 to 0.75; green and Par1 z are
    // the same.
    return {{0.25f, 0.9f, 0.8f, 1.0f}, {0.0f, 0.75f, 0.35f, 1.0f}};
}
