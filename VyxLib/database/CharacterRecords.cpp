/*
 * Maps characters and their unit parts to file fields, then fills a character's texts from its id.
 * The unit part goes through DBRecord, the character through DBStrictRecord, so field order
 * matters far more in the second list than in the first.
 */
#include "VyxLib/database/CharacterRecords.h"

#include <string>

#include "VyxLib/database/RecordText.h"

using jrx::MDSField;

int Characterunit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Characterunit", fieldName, objectFlags, MDSField("id", id),
                        MDSField("temporaryeffectid", temporaryeffectid), MDSField("g_headmodelid", g_headmodelid),
                        MDSField("hascreepywalk", hascreepywalk), MDSField("familyIndex", familyIndex),
                        MDSField("defaultarmourStringId", defaultarmourStringId),
                        MDSField("ListOfAttribute", ListOfAttribute, true));
}

int SubCharacter::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // Reordering, adding or dropping an argument here makes existing character files fail to read.
    // The last field is called "Characterunit" in the file but is held in the member unit.
    return db::DBStrictRecord(
        this, flags, archive, "SubCharacter", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("nick", nick), MDSField("g_ifacehead2did", g_ifacehead2did),
        MDSField("g_ifacehead2dawayid", g_ifacehead2dawayid), MDSField("showtriggerid", showtriggerid),
        MDSField("videodir", videodir), MDSField("sounddir", sounddir),
        MDSField("g_ifacehead2dbigid", g_ifacehead2dbigid), MDSField("defaulttraining1Index", defaulttraining1Index),
        MDSField("defaulttraining2Index", defaulttraining2Index),
        MDSField("defaulttraining3Index", defaulttraining3Index),
        MDSField("startsoldierlevelIndex", startsoldierlevelIndex),
        MDSField("startscientistlevelIndex", startscientistlevelIndex),
        MDSField("starttechnicianlevelIndex", starttechnicianlevelIndex), MDSField("subraceIndex", subraceIndex),
        MDSField("Characterunit", unit));
}

void SubCharacter::OnLoaded(int)
{
    for (size_t text = 0; text < texts.size(); ++text) {
        // Word and text share one index, so kTextWords must follow the order of ECharacterText.
        // For id 12 and the word "name" the pattern "%03d::name" gives the key "012::name". A new
        // enumerator without a word would leave a null pointer in the array, which must not be
        // appended to a string.
        const std::string keyPattern = std::string("%03d::") + kTextWords[text];
        db::FillRecordText(texts[text], keyPattern.c_str(), id, "Character");
    }
}
