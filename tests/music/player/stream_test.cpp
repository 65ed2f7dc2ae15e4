// Stream mode: the library reads through the player's stream procedures,
// which raise the stream events or answer defaults.
#include <cstring>

#include "player_fixture.h"

namespace imagesaver::testkit {
namespace {

// Each test starts just after Open in stream mode, with the stub holding the six procedures and
// the self pointer that Open handed over.
class StreamTest : public PlayerTest {
protected:
    void SetUp() override
    {
        // Load empties stub.calls after loading the decoder, so the first call recorded below is
        // the Open itself.
        Load();
        player.SetFromStream(true);
        player.Open();
    }
};

TEST_F(StreamTest, OpenHandsTheLibraryTheProceduresAndThePlayer)
{
    // StubOpen writes "(null)" for a null name, so in stream mode no file name reaches the
    // library; the 1 is the stream flag, and "procs" means at least one procedure or self was
    // given.
    EXPECT_EQ(stub.calls.front(), "Open (null) 1 procs");
    EXPECT_EQ(stub.self, &player);
    EXPECT_EQ(player.PlayedXTimes(), 1);
}

TEST_F(StreamTest, WithoutHandlersTheProceduresAnswerDefaults)
{
    // Every output starts at 7, so each check below shows that a procedure wrote its default
    // rather than leaving the value alone.
    uint8_t flag = 7, res = 7;
    void* context = &flag;
    int32_t number = 7, read = 7;
    char buffer[4] = {};
    stub.openProc(stub.self, &flag, &context);
    EXPECT_EQ(context, nullptr);
    stub.closeProc(stub.self, nullptr);
    stub.restartProc(stub.self, nullptr, &res);
    EXPECT_EQ(res, 0);
    res = 7;
    stub.readProc(stub.self, nullptr, buffer, 4, &read, &res);
    EXPECT_EQ(res, 0);
    // With no seek or size handler, both procedures answer -1 through their last argument.
    stub.seekProc(stub.self, nullptr, 10, 1, &number);
    EXPECT_EQ(number, -1);
    number = 7;
    stub.sizeProc(stub.self, nullptr, &number);
    EXPECT_EQ(number, -1);
}

TEST_F(StreamTest, TheProceduresRaiseTheEventsWithTheirArguments)
{
    int source = 0;
    std::vector<std::string> events;
    // The handlers return the context they set on open through every later procedure, so each
    // check also shows that the context pointer came back unchanged.
    player.OnOpenStream = [&](bool& nonseekable, void*& context) {
        nonseekable = true;
        context = &source;
    };
    player.OnCloseStream = [&](void* context) { events.push_back(context == &source ? "close" : "close?"); };
    player.OnRestartStream = [&](void* context, bool& res) { res = context == &source; };
    player.OnReadStream = [&](void* context, void* buffer, int32_t wanted, int32_t& got, bool& res) {
        std::memcpy(buffer, "mp3", 3);
        // With 4 bytes asked for, the handler reports 3, which is the count the read check expects
        // to reach the library.
        got = wanted - 1;
        res = context == &source;
    };
    // Encodes both arguments in one number: 12 bytes with method 2 gives 12 * 10 + 2 = 122.
    player.OnSeekStream = [&](void*, int32_t numbytes, int32_t moveMethod, int32_t& res) {
        res = numbytes * 10 + moveMethod;
    };
    player.OnGetStreamSize = [&](void*, int32_t& res) { res = 4096; };

    uint8_t nonseekable = 0, res = 0;
    void* context = nullptr;
    stub.openProc(stub.self, &nonseekable, &context);
    // The handler's bool true reaches the library as the byte 1.
    EXPECT_EQ(nonseekable, 1);
    ASSERT_EQ(context, &source);
    stub.restartProc(stub.self, context, &res);
    EXPECT_EQ(res, 1);
    char buffer[4] = {};
    int32_t read = 0, number = 0;
    res = 0;
    stub.readProc(stub.self, context, buffer, 4, &read, &res);
    // The buffer was zeroed and the handler copies only 3 bytes, so the fourth byte ends the
    // string at "mp3".
    EXPECT_EQ(std::string(buffer), "mp3");
    EXPECT_EQ(read, 3);
    EXPECT_EQ(res, 1);
    stub.seekProc(stub.self, context, 12, 2, &number);
    EXPECT_EQ(number, 122);
    stub.sizeProc(stub.self, context, &number);
    EXPECT_EQ(number, 4096);
    stub.closeProc(stub.self, context);
    EXPECT_EQ(events, std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace imagesaver::testkit
