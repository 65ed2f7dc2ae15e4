// The background music on Linux: the music list with the MP3 player over our
// decoder library (mpegdll.so, found beside the program's libraries). There
// is no system media player here: other tracks are left out of the list.
#pragma once

#include "base/files/file_system.h"
#include "base/timer.h"
#include "music/music_playlist.h"
#include "settings/saver_settings.h"
#include "slideshow/back_end.h"

namespace imagesaver::sdl {

class PlaylistMusic final : public BackgroundMusic {
public:
    // `files` answers for the music list's paths (Windows drives mapped), `host` loads the
    // decoder library; both outlive the music.
    PlaylistMusic(const SaverSettings& settings, const FileSystem& files, const BackEnd& host, TimerService& timers);
    void StartBackgroundMusic() override;
    void ResetMusic() override { music_.ResetMusic(); }
    void StopMusic() override { music_.StopMusic(); }

private:
    const SaverSettings& settings_;
    const FileSystem& files_;
    MusicPlaylist music_;
};

}  // namespace imagesaver::sdl
