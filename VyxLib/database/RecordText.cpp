/*
 * Both fill functions first put a key into the text and then localise it in place, so the key must
 * be written before Localize runs.
 */
#include "VyxLib/database/RecordText.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"

bool db::FillRecordText(tvk::CMLString& text, const char* keyPattern, int id, const char* section)
{
    text.FormatRaw(keyPattern, id);
    return text.Localize(section, jrx::GetLocalizationPack(), true);
}

bool db::FillKeyText(tvk::CMLString& text, const char* key, const char* section)
{
    text.Assign(key);
    return text.Localize(section, jrx::GetLocalizationPack(), true);
}

void db::TouchLocalisationErrorSwitch()
{
    // Application and configuration can each be missing; then nothing is read.
    BasicApp* app = BasicApp::GetApp();
    if (ConfigFile* config = app ? app->GetConfig() : nullptr)
        config->GetBoolDefault("supresslocalizationerrors", false);
}
