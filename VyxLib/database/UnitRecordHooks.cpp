// The unit table logic on the records whose fields the record serializers
// II declare: texts, kinds and lookups that run on them or read them.
#include <iterator>

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/services/StandInRecords.h"

namespace {

// The key words of a character's texts, in SubCharacter::EText order.
const char* const kCharacterKeys[] = {"%03d::battery",    "%03d::biography",  "%03d::building",   "%03d::grenade",
                                      "%03d::name",       "%03d::nick",       "%03d::title",      "%03d::powerplant",
                                      "%03d::project",    "%03d::regiondead", "%03d::regionfame", "%03d::shift",
                                      "%03d::technology", "%03d::weapon"};
static_assert(std::size(kCharacterKeys) == SubCharacter::kTexts);

// The name and description texts most unit records carry.
void FillNameAndDescription(tvk::CMLString& nameText, tvk::CMLString& descriptionText, int id, const char* section)
{
    db::FillRecordText(nameText, "%03d::name", id, section);
    db::FillRecordText(descriptionText, "%03d::description", id, section);
}

}  // namespace

void Skill::OnLoaded(int) { FillNameAndDescription(nameText, descriptionText, id, "Skill"); }

void SubVisibilitytype::OnLoaded(int objectFlags)
{
    if (objectFlags == db::kDBObjectFlags)
        db::SetKindFromName(db::ENameTable::kVisibility, name.CStr(), visibilityKind);
}

void SubEnemyunit::OnLoaded(int) { db::FillRecordText(nameText, "%03d::name", id, "EnemyUnit"); }

void Race::OnLoaded(int objectFlags)
{
    if (objectFlags == db::kDBObjectFlags) db::SetKindFromName(db::ENameTable::kRace, name.CStr(), raceKind);
    FillNameAndDescription(nameText, descriptionText, id, "Race");
}

void SubCharacter::OnLoaded(int)
{
    for (int text = 0; text < kTexts; ++text) db::FillRecordText(texts[text], kCharacterKeys[text], id, "Character");
}

void SubItem::OnLoaded(int) { db::SetKindFromName(db::ENameTable::kHitEffect, hiteffecttype.CStr(), kind); }

void SubArmour::OnLoaded(int) { movingSound.LoadFromFileName(); }

const SubMaterialSound* SubArmour::FindMaterialSound(int materialIndex) const
{
    const int position = db::FindFirstIndex<&SubMaterialSound::materialIndex>(ListOfMaterialSound, materialIndex);
    return position < 0 ? nullptr : &ListOfMaterialSound[static_cast<size_t>(position)];
}
