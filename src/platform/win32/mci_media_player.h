// The system's media player through the media control interface: the device
// type is chosen by MCI from the file, playback reports its end to a hidden
// message-only window of the player's own, and MM_MCINOTIFY calls OnNotify on
// the main thread (from the message loop) for every notification: completed,
// superseded, aborted or failed.
#pragma once

#include <windows.h>
// After windows.h.
#include <mmsystem.h>

#include "music/media_player.h"
#include "platform/win32/window_class.h"

namespace imagesaver::win32 {

// A message-only window whose MM_MCINOTIFY messages go to a callback with
// their MCI_NOTIFY_* flag; destroyed when the owner goes.
class NotifyWindow {
public:
    explicit NotifyWindow(std::function<void(UINT)> onNotify);
    ~NotifyWindow();
    NotifyWindow(const NotifyWindow&) = delete;
    NotifyWindow& operator=(const NotifyWindow&) = delete;

    HWND Get() const { return window_.Get(); }

private:
    friend struct ObjectWindowProc<NotifyWindow>;
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void(UINT)> onNotify_;
    MessageOnlyWindow window_;
};

class MciMediaPlayer final : public MediaPlayer {
public:
    MciMediaPlayer();
    ~MciMediaPlayer() override;
    MciMediaPlayer(const MciMediaPlayer&) = delete;
    MciMediaPlayer& operator=(const MciMediaPlayer&) = delete;

    // Closes whatever is open first.
    void Open(const std::string& path) override;
    void Play() override;
    bool Playing() const override;
    void Stop() override;
    void Close() override;

    // How the last play request ended: MCI_NOTIFY_SUCCESSFUL, _SUPERSEDED,
    // _ABORTED or _FAILURE (Wine without a sound device fails at once); 0 before any.
    UINT LastNotification() const { return lastNotification_; }

private:
    // Raises std::runtime_error with MCI's text for a non-zero result.
    static void Check(MCIERROR result);

    NotifyWindow window_;
    MCIDEVICEID device_ = 0;
    UINT lastNotification_ = 0;
};

}  // namespace imagesaver::win32
