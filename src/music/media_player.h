// The system's media player, for every music file that is not MP3: opens a
// file by name, plays it, tells whether it is playing, stops and closes, and
// notifies when a play request ends. On Windows it is the media control
// interface driven from a hidden window; tests use a double.
#pragma once

#include <functional>
#include <string>

namespace imagesaver {

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    // Opens `path` (the device type chosen from the file); raises std::runtime_error on failure.
    virtual void Open(const std::string& path) = 0;
    // Plays the open file from its start and asks for a notification when it ends; raises on failure.
    virtual void Play() = 0;
    virtual bool Playing() const = 0;
    // Stop and Close raise on failure; closing a closed player does nothing.
    virtual void Stop() = 0;
    virtual void Close() = 0;

    // Called on the main thread when a play request ends (completed, stopped or failed).
    std::function<void()> OnNotify;
};

}  // namespace imagesaver
