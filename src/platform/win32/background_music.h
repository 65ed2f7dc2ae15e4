// The background music of the full-screen show on Win32: the music list with
// the MP3 player over our decoder library and MCI for everything else.
#pragma once

#include <windows.h>

#include "base/timer.h"
#include "music/music_playlist.h"
#include "settings/saver_settings.h"
#include "slideshow/back_end.h"

namespace imagesaver::win32 {

class Win32BackgroundMusic final : public BackgroundMusic {
public:
    Win32BackgroundMusic(const BackEnd& host, const SaverSettings& settings, TimerService& timers);
    void StartBackgroundMusic() override;
    void ResetMusic() override { music_.ResetMusic(); }
    void StopMusic() override { music_.StopMusic(); }

    MusicPlaylist& Music() { return music_; }

private:
    const SaverSettings& settings_;
    MusicPlaylist music_;
};

}  // namespace imagesaver::win32
