// The player over the in-process stub library, on the test clock's timers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "music/mp3_player.h"
#include "stub_library.h"
#include "testkit/test_timers.h"

namespace imagesaver::testkit {

// Passes when `action` raises Mp3PlayerError with `text` and `code`.
inline ::testing::AssertionResult Raises(const std::function<void()>& action, const std::string& text, int code)
{
    try {
        action();
    } catch (const Mp3PlayerError& error) {
        if (error.what() == text && error.ErrorCode() == code) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised \"" << error.what() << "\" code " << int(error.ErrorCode());
    }
    return ::testing::AssertionFailure() << "raised nothing";
}

class PlayerTest : public ::testing::Test {
protected:
    // A loaded player whose position timer ticks every `period` ms.
    void Load(int32_t period = 1000)
    {
        player.SetUseTimer(true);
        player.SetTimerFreq(period);
        player.LoadDecoder();
        stub.calls.clear();
    }
    void OpenAndPlay()
    {
        player.SetStreamName("song.mp3");
        player.Open();
        player.Play();
    }

    FakeLoader loader;
    TestClock clock;
    TestTimers timers{clock};
    Mp3Player player{loader, timers};
};

}  // namespace imagesaver::testkit
