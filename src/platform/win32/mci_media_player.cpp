/*
 * Opens a media file on an MCI device, plays it from the start with notifications sent to a
 * private message-only window, and reports or stops playback. NotifyWindow turns each MM_MCINOTIFY
 * into a callback with its flag, and the player's callback records that flag in lastNotification_
 * before calling OnNotify. device_ is the one open device: Open closes any earlier one first,
 * Close zeroes it before sending MCI_CLOSE, and the destructor closes whatever remains. Open,
 * Play, Stop and Close pass MCI's result to Check, which turns a non-zero result into
 * std::runtime_error.
 */
#include "platform/win32/mci_media_player.h"

#include <stdexcept>
#include <iterator>
#include <string>

#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

namespace {

const wchar_t kNotifyClass[] = L"ImageSaverMciNotify";

// Opens `element` on a new device, kept in `device` when it opens.
MCIERROR OpenElement(const std::wstring& element, MCIDEVICEID& device)
{
    MCI_OPEN_PARMSW open{};
    open.lpstrElementName = element.c_str();
    const MCIERROR result =
        mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open));
    // device is written only on success, so a failed open leaves device_ at the 0 that Close left.
    if (result == 0) device = open.wDeviceID;
    return result;
}

// The 8.3 form of an existing file's path, or empty. Some drivers (Wine's)
// find only names that the ANSI code page can spell; the short form always
// can.
std::wstring ShortPath(const std::wstring& path)
{
    // Asking with no buffer returns the length needed, terminator included; 0 means the path
    // cannot be shortened, for instance because it does not exist.
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring shortPath(size, L'\0');
    const DWORD n = GetShortPathNameW(path.c_str(), shortPath.data(), size);
    // On success n is the length without the terminator, so it is below size (size 20 gives n 19
    // and a 19-character string); a failure (0) or a larger n leaves the result empty.
    shortPath.resize(n < size ? n : 0);
    return shortPath;
}

}  // namespace

NotifyWindow::NotifyWindow(std::function<void(UINT)> onNotify)
    : onNotify_(std::move(onNotify)), window_(kNotifyClass, this)
{
    // Throwing here means a player is never made without a window to receive its notifications.
    if (!window_) throw std::runtime_error("Cannot create the media notification window");
}

NotifyWindow::~NotifyWindow() = default;

LRESULT NotifyWindow::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MM_MCINOTIFY) {
        if (onNotify_) onNotify_(static_cast<UINT>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

MciMediaPlayer::MciMediaPlayer()
    : window_([this](UINT flag) {
          lastNotification_ = flag;
          if (OnNotify) OnNotify();
      })
{
}

MciMediaPlayer::~MciMediaPlayer()
{
    // MCI's result is not checked here, so the destructor does not throw.
    if (device_) mciSendCommandW(device_, MCI_CLOSE, MCI_WAIT, 0);
}

void MciMediaPlayer::Check(MCIERROR result)
{
    if (result == 0) return;
    wchar_t text[256] = {};
    // When MCI has no text for the code, the message carries the number instead.
    if (!mciGetErrorStringW(result, text, static_cast<UINT>(std::size(text))) || !text[0])
        throw std::runtime_error("Media control error " + std::to_string(result));
    throw std::runtime_error(Narrow(text));
}

void MciMediaPlayer::Open(const std::string& path)
{
    Close();
    const std::wstring element = Widen(path);  // a device name, not only a file: taken as it is
    MCIERROR result = OpenElement(element, device_);
    // The short-path retry is made only for a missing file, and only when a short form exists and
    // differs from the path.
    if (result == MCIERR_FILE_NOT_FOUND) {
        const std::wstring shortPath = ShortPath(element);
        if (!shortPath.empty() && shortPath != element) result = OpenElement(shortPath, device_);
    }
    Check(result);
}

void MciMediaPlayer::Play()
{
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(window_.Get());
    // MCI_FROM with 0 makes every Play start again from the beginning.
    play.dwFrom = 0;
    Check(mciSendCommandW(device_, MCI_PLAY, MCI_NOTIFY | MCI_FROM, reinterpret_cast<DWORD_PTR>(&play)));
}

bool MciMediaPlayer::Playing() const
{
    // Failures give false instead of throwing, so the mode can be polled at any time.
    if (!device_) return false;
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    if (mciSendCommandW(device_, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)) != 0)
        return false;
    return status.dwReturn == MCI_MODE_PLAY;
}

void MciMediaPlayer::Stop() { Check(mciSendCommandW(device_, MCI_STOP, MCI_WAIT, 0)); }

void MciMediaPlayer::Close()
{
    if (!device_) return;
    const MCIDEVICEID device = device_;
    // device_ is cleared before Check can throw, so a failed close is not tried again by the
    // destructor.
    device_ = 0;
    Check(mciSendCommandW(device, MCI_CLOSE, MCI_WAIT, 0));
}

}  // namespace imagesaver::win32
