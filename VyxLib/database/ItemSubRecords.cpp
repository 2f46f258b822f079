/*
 * Moves the parts of an item template between the archive and memory, then derives what the file
 * does not hold. Each Serialize binds archive keys to members and leaves the transfer to a shared
 * record helper, with the bindings in file order. The OnLoaded steps turn the names just read into
 * particle codes and refresh the sounds, so they must run after the fields are in. An index that
 * no binding mentions stays at -1 until it is linked. The armour's protection text needs damage
 * types whose own texts are already filled.
 */
#include "VyxLib/database/ItemSubRecords.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <string>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/ParticleEffectKind.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/database/TextFormat.h"
#include "VyxLib/texts/CommonTextLines.h"

using jrx::MDSField;

namespace {

// Truncates toward zero, holding values beyond the int range (and NaN, as 0)
// to it instead of leaving the conversion undefined.
int TruncateToInt(double value)
{
    // NaN has to go first: it compares false with both limits below and would reach the cast.
    if (std::isnan(value)) return 0;
    // Both int limits are exact as doubles, so these two comparisons do not round.
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    // Only in-range values get here: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<int>(value);
}

}  // namespace

// The key "s_useid" is bound to the file name inside useSound, so a read changes only that name;
// OnLoaded has to follow before the sound matches it. The record is strict, so reordering the
// bindings changes which files load.
int Closecombatweapon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBStrictRecord(this, flags, archive, "Closecombatweapon", fieldName, objectFlags,
                              MDSField("accuracy", accuracy), MDSField("ng_useid", ng_useid),
                              MDSField("s_useid", useSound.fileName),
                              MDSField("attackspeedatomicskillid", attackspeedatomicskillid));
}

// Ignores the object flags, so code and sound are refreshed on every call. The atomic skill index
// is not resolved here.
void Closecombatweapon::OnLoaded(int)
{
    useFxKind = GetEffectKindByName(ng_useid.CStr());
    useSound.Reload();
}

// The visibility type travels by name only, and this record has no after-read step to resolve it.
// The keys must keep the exact spelling of the files, "visiblitytypeid" included, because a strict
// record fails on a field it does not find.
int Radiusweapon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBStrictRecord(this, flags, archive, "Radiusweapon", fieldName, objectFlags, MDSField("radius", radius),
                              MDSField("angle", angle), MDSField("isfragment", isfragment),
                              MDSField("isepicenterhit", isepicenterhit), MDSField("isthroughwall", isthroughwall),
                              MDSField("visiblitytypeid", visiblitytypeid), MDSField("isscanner", isscanner));
}

// Unlike the ranged record that holds it, this one is order-tolerant: a file without
// "g_altprojectilemodel" still loads and leaves the name empty.
int Slowprojectileweapon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                    int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Slowprojectileweapon", fieldName, objectFlags,
                        MDSField("isbalistic", isbalistic), MDSField("ng_flyingid", ng_flyingid),
                        MDSField("s_explosionid", explosionSound.fileName), MDSField("ng_waveid", ng_waveid),
                        MDSField("animationspeed", animationspeed),
                        MDSField("hasaltprojectilemodel", hasaltprojectilemodel),
                        MDSField("g_altprojectilemodel", g_altprojectilemodel));
}

// Both codes depend on names that Serialize has just read; an earlier call would look up the
// previous names.
void Slowprojectileweapon::OnLoaded(int)
{
    waveFxKind = GetEffectKindByName(ng_waveid.CStr());
    flyingFxKind = GetEffectKindByName(ng_flyingid.CStr());
    explosionSound.Reload();
}

// The projectile is the last field and is held by pointer. As the record is strict, the field is
// needed even for a weapon without a projectile, where the pointer is stored as 0.
int Rangedweapon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBStrictRecord(
        this, flags, archive, "Rangedweapon", fieldName, objectFlags, MDSField("aimingtime", aimingtime),
        MDSField("isthroughwall", isthroughwall), MDSField("ng_useid", ng_useid),
        MDSField("s_useid", useSound.fileName), MDSField("accuracy", accuracy), MDSField("range", range),
        MDSField("aimingspeedatomicskillid", aimingspeedatomicskillid),
        MDSField("rangeatomicskillid", rangeatomicskillid), MDSField("Slowprojectileweapon", slowProjectile));
}

// Covers the shot's own effect and sound only; flight and impact belong to
// Slowprojectileweapon::OnLoaded.
void Rangedweapon::OnLoaded(int)
{
    useFxKind = GetEffectKindByName(ng_useid.CStr());
    useSound.Reload();
}

// The record name in the file is "SubVisibilitytype", not the name of the struct, and has to stay
// so for existing files to match.
int AutonomweaponVisibilitytype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                           int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubVisibilitytype", fieldName, objectFlags,
                        MDSField("visibilitytypeid", visibilitytypeid), MDSField("shiningcoef", shiningcoef));
}

int Autonomweapon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Autonomweapon", fieldName, objectFlags,
                        MDSField("timetoactivate", timetoactivate), MDSField("ismine", ismine),
                        MDSField("s_explosionid", explosionSound.fileName), MDSField("ng_waveid", ng_waveid),
                        MDSField("ListOfVisibilityType", ListOfVisibilityType, true));
}

void Autonomweapon::OnLoaded(int)
{
    waveFxKind = GetEffectKindByName(ng_waveid.CStr());
    explosionSound.Reload();
}

// Compares the linked indices, not the names. Before linking, every entry holds -1, so a real
// index is not found, while a search for -1 returns position 0 of a non-empty list.
int Autonomweapon::FindVisibilityType(int visibilityTypeIndex) const
{
    return db::FindFirstIndex<&AutonomweaponVisibilitytype::visibilityTypeIndex>(ListOfVisibilityType,
                                                                                 visibilityTypeIndex);
}

int Robotic::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Robotic", fieldName, objectFlags, MDSField("type", type),
                        MDSField("trainingid", trainingid));
}

// The armour is stored as a table position, whereas the sub-race and the story entity are stored
// as names and need linking afterwards.
int Corpse::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Corpse", fieldName, objectFlags, MDSField("subraceid", subraceid),
                        MDSField("repairallowentityid", repairallowentityid),
                        MDSField("salvageprobability", salvageprobability), MDSField("armourIndex", armourIndex));
}

// protectionText is not bound, so a loaded armour has none until BuildProtectionText runs.
int Armour::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Armour", fieldName, objectFlags, MDSField("maxhostility", maxhostility),
                        MDSField("selfrepaircoef", selfrepaircoef), MDSField("showstatisticsid", showstatisticsid),
                        MDSField("iswithhead", iswithhead), MDSField("permanenteffectIndex", permanenteffectIndex),
                        MDSField("headslotIndex", headslotIndex), MDSField("handslotIndex", handslotIndex),
                        MDSField("additionalslotIndex", additionalslotIndex),
                        MDSField("ListOfProtection", ListOfProtection, true),
                        MDSField("ListOfArmourNormalSlot", ListOfArmourNormalSlot, true));
}

// Head 3, hand 0 and additional -1 give 1.
int Armour::GetAddonSlotCount() const
{
    return (headslotIndex > 0 ? 1 : 0) + (handslotIndex > 0 ? 1 : 0) + (additionalslotIndex > 0 ? 1 : 0);
}

// Expects a fresh record, as nothing here clears protectionText first. The damage types must be in
// table order, because shares and types are paired by position alone.
void Armour::BuildProtectionText(const std::vector<SubDmgtype>& dmgTypes)
{
    constexpr int kMildestHostility = 10;  // armours from here on show no hostility line
    // An armour with 9 gets the line and one with 10 does not; a record that kept the default 0
    // gets it too.
    if (maxhostility < kMildestHostility) {
        tvk::CMLString hostility;
        db::FillKeyText(hostility, "ARMOUR_HR", "Common");
        // The line is set rather than appended, so it has to come before every other piece of the
        // text.
        protectionText.SetWide(db::FormatFirstInt(hostility.GetWide(), maxhostility));
        protectionText.GetWide().AppendCStr(kRichTextLineBreakWide).AppendCStr(kRichTextLineBreakWide);
    }
    tvk::CMLString heading;
    db::FillKeyText(heading, "ARMOUR_PROT", "Common");
    // The opening and closing marks must be made from the same style and the same mark, or the
    // heading's formatting would not end where it should.
    const CRichTextStyle style;
    AppendRichTextPiece(protectionText.GetWide(), texts::MarkOpen(style, texts::ETextMark::kHeading));
    protectionText.Append(heading);
    AppendRichTextPiece(protectionText.GetWide(), texts::MarkClose(style, texts::ETextMark::kHeading));
    protectionText.GetWide().AppendCStr(kRichTextLineBreakWide);
    // Bounds the index for both lists: 5 shares against 7 damage types give at most 5 lines, and
    // surplus entries on either side are ignored.
    const size_t lines = std::min(ListOfProtection.size(), dmgTypes.size());
    for (size_t i = 0; i < lines; ++i) {
        // A hidden type still uses up its position, which keeps later shares with their own types:
        // if only type 1 of three is hidden, shares 0 and 2 are shown.
        if (!dmgTypes[i].isvisiblecharacteristic) continue;
        // Truncation shows in the float values: 0.35 is stored slightly below 0.35 and prints as
        // 34%, while 0.25 is exact and prints as 25%.
        const std::string percent =
            " " + std::to_string(TruncateToInt(static_cast<double>(ListOfProtection[i]) * 100.0)) + "%";
        tvk::CWString& text = protectionText.GetWide();
        text.AppendString(dmgTypes[i].nameText.GetWide());
        // The string holds only digits, a space, a percent sign and perhaps a minus, so widening
        // it one char at a time is correct.
        for (const char unit : percent) text.AppendChar(static_cast<char16_t>(unit));
        text.AppendCStr(kRichTextLineBreakWide);
    }
}

// The slots are stored as table positions, so the list is usable without a linking step.
int Addon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Addon", fieldName, objectFlags, MDSField("isarmouraddon", isarmouraddon),
                        MDSField("permanenteffectIndex", permanenteffectIndex),
                        MDSField("ListOfAddonSlotIndex", ListOfAddonSlotIndex, true));
}

// Prerequisites are read as names. The matching index list is not bound and stays empty until
// linking fills it.
int Manufacturableequipment::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                       int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Manufacturableequipment", fieldName, objectFlags,
                        MDSField("manufacturingtime", manufacturingtime), MDSField("assemblytime", assemblytime),
                        MDSField("ListOfPrerequisity", ListOfPrerequisity, true));
}
