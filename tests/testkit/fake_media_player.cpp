/*
 * Each call is logged before the failure check, so a call made to fail still shows up in calls.
 */
#include "testkit/fake_media_player.h"

#include <algorithm>
#include <stdexcept>

namespace imagesaver::testkit {

void FakeMediaPlayer::Record(const std::string& call, const std::string& argument)
{
    calls.push_back(argument.empty() ? call : call + " " + argument);
    if (std::find(failing.begin(), failing.end(), call) != failing.end()) throw std::runtime_error(call + " failed");
}

void FakeMediaPlayer::Open(const std::string& path)
{
    Record("Open", path);
    open_ = true;
}

void FakeMediaPlayer::Play()
{
    Record("Play");
    // Play before Open throws even when Play is not in failing, so a wrong order of calls is
    // caught.
    if (!open_) throw std::runtime_error("Play without an open file");
    playing_ = true;
}

void FakeMediaPlayer::Stop()
{
    Record("Stop");
    playing_ = false;
}

void FakeMediaPlayer::Close()
{
    Record("Close");
    open_ = playing_ = false;
}

// EndTrack itself is not logged in calls.
void FakeMediaPlayer::EndTrack()
{
    playing_ = false;
    if (OnNotify) OnNotify();
}

}  // namespace imagesaver::testkit
