// Music configurations come from archives that may be damaged. The input is
// read as a configuration, and every main style and style it built is then
// selected, played, given effects and stripped of them again: nothing may
// crash, hang or read out of bounds. No sound device is opened, so no file
// the configuration names is read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/music/MusicStyles.h"

namespace {

void ExerciseStyles(CMusicEngine& music, int mainStyle)
{
    if (!music.SelectMainStyle(mainStyle)) return;
    const int styles = static_cast<int>(music.GetMainStyle(mainStyle)->styles.size());
    for (int style = -1; style <= styles; ++style) {
        music.SelectStyle(style, false);
        music.SetStyleFade(style % 2 == 0);
        const int added = music.AddEffect("fuzz", true);
        music.SetEffectFile(added, "fuzz.ogg");
        for (int effect = -1; effect <= added; ++effect) music.RemoveEffect(effect);
        music.PlayStyle(music.GetMainStyle(mainStyle)->name.c_str(), style % 2 != 0);
        music.StopMusic(style % 3 == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CMusicEngine music;
    {
        jrx::CTextLoadStream stream(text.c_str(), text.size());
        music.ReadConfig(stream);
    }
    for (int mainStyle = -1; mainStyle <= music.GetMainStyleCount(); ++mainStyle) ExerciseStyles(music, mainStyle);
    music.SetVolume(0.5f);
    music.Stop(true);
    music.ClearConfig();
    return 0;
}
