// A media player double: records every call as a line ("Open a.wav", "Play",
// "Stop", "Close"), plays until the test ends the track, and fails the call
// the test names.
#pragma once

#include <string>
#include <vector>

#include "music/media_player.h"

namespace imagesaver::testkit {

class FakeMediaPlayer final : public MediaPlayer {
public:
    void Open(const std::string& path) override;
    void Play() override;
    bool Playing() const override { return playing_; }
    void Stop() override;
    void Close() override;

    // Ends the playing track as the system would: not playing, then OnNotify.
    void EndTrack();

    std::vector<std::string> calls;
    // Calls named here ("Open", "Play", "Stop", "Close") raise std::runtime_error.
    std::vector<std::string> failing;

private:
    void Record(const std::string& call, const std::string& argument = "");

    bool open_ = false;
    bool playing_ = false;
};

}  // namespace imagesaver::testkit
