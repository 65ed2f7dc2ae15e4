// The settings file written by a process killed at each step of the write:
// afterwards it is the old file or the whole new one, byte for byte.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "base/files/read_all.h"
#include "platform/null/null_back_end.h"
#include "settings/settings_io.h"
#include "testkit/faulty_file_store.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::FaultyFileStore;
using testing::StoreFault;
using testing::StoreStep;
using testing::TempFolder;

// About 5 MB: the new text takes six 1 MB writes.
std::string FiveMegabyteSettings()
{
    std::string text = "[Set]\r\nImageInterval=9\r\n[Pictures]\r\n";
    while (text.size() < (5u << 20))
        text += "/home/someone/Pictures/Holiday/picture" + std::to_string(text.size()) + ".jpg=1\r\n";
    return text;
}

SaverSettings EditedRecord()
{
    SaverSettings record;
    record.ImageInterval = 12;
    return record;
}

// Writes in a child process that is killed at `fault` (or, with none, ends
// normally); returns the child's wait status.
int WriteInChild(const std::string& path, const std::optional<StoreFault>& fault)
{
    const pid_t child = fork();
    if (child == 0) {
        const FaultyFileStore store(*null::NullBackEnd().Store, fault.value_or(StoreFault{StoreStep::Write, 1000}),
                                    [] { kill(getpid(), SIGKILL); });
        try {
            WriteSettings(EditedRecord(), IniFile(path), store);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

std::string Bytes(const std::string& path)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

TEST(SettingsWriteKilled, TheFileIsTheOldOneOrTheWholeNewOne)
{
    const std::string original = FiveMegabyteSettings();
    TempFolder dir;
    const std::string expectedPath = dir.Write("expected.002", original);
    WriteSettings(EditedRecord(), IniFile(expectedPath), *null::NullBackEnd().Store);
    const std::string written = Bytes(expectedPath);
    ASSERT_NE(written, original);

    std::vector<std::pair<std::string, StoreFault>> steps = {
        {"read", {StoreStep::Read}},   {"create", {StoreStep::Create}}, {"flush", {StoreStep::Flush}},
        {"close", {StoreStep::Close}}, {"move", {StoreStep::MoveOver}},
    };
    for (int n = 1; n <= 6; ++n) steps.push_back({"write " + std::to_string(n), {StoreStep::Write, n}});
    for (const auto& [name, fault] : steps) {
        const std::string path = dir.Write("s.002", original);
        const int status = WriteInChild(path, fault);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << name;
        EXPECT_TRUE(Bytes(path) == original) << "killed at " << name;
    }
    const std::string path = dir.Write("s.002", original);
    const int status = WriteInChild(path, std::nullopt);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Bytes(path) == written);
}

// The new file takes the old one's permissions; one we may not change is
// left alone (only a process without the power to override that can tell).
TEST(SettingsWriteKilled, KeepsTheFilesModeAndRespectsAReadOnlyFile)
{
    TempFolder dir;
    const std::string path = dir.Write("s.002", "[Set]\r\nA=1\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    WriteSettings(EditedRecord(), IniFile(path), *null::NullBackEnd().Store);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    ASSERT_EQ(chmod(path.c_str(), 0440), 0);
    const std::string before = Bytes(path);
    EXPECT_THROW(WriteSettings(SaverSettings(), IniFile(path), *null::NullBackEnd().Store), SettingsWriteError);
    EXPECT_EQ(Bytes(path), before);
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);  // may be written, not read
    EXPECT_THROW(WriteSettings(SaverSettings(), IniFile(path), *null::NullBackEnd().Store), SettingsWriteError);
    chmod(path.c_str(), 0640);
    EXPECT_EQ(Bytes(path), before);
}

// A FIFO where a picture or the settings file should be is refused at once,
// and so is a device; a regular file above the limit is refused unread.
TEST(ReadWholeFile, ReadsOnlyRegularFilesWithinTheLimit)
{
    TempFolder dir;
    const std::string fifo = dir.Path() + "x.jpg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(fifo, kPictureFileLimit).Status, ReadStatus::NotRegularFile);
    EXPECT_EQ(null::NullBackEnd().Files->ReadAll(fifo), std::nullopt);
    EXPECT_EQ(ReadWholeFile("/dev/zero", kPictureFileLimit).Status, ReadStatus::NotRegularFile);
    EXPECT_EQ(IniFile(fifo).ReadString("Set", "A", "default"), "default");

    const std::string big = dir.Write("big.002", std::string(1000, 'x'));
    EXPECT_EQ(ReadWholeFile(big, 999).Status, ReadStatus::TooLarge);
    EXPECT_EQ(ReadWholeFile(big, 1000).Bytes.size(), 1000u);
    EXPECT_EQ(ReadWholeFile(dir.Path() + "none", 1000).Status, ReadStatus::Missing);
    EXPECT_EQ(ReadWholeFile(dir.Path(), 1000).Status, ReadStatus::NotRegularFile);
}

// A FIFO swapped in for the file between the look at its name and the opening
// is opened without waiting for a writer and refused by what was opened. The
// swapping runs while the reads do, so many reads fall between the two steps.
TEST(ReadWholeFile, NeverWaitsOnAFifoSwappedInAfterTheLook)
{
    TempFolder dir;
    const std::string path = dir.Write("x.jpg", "picture");
    const std::string file = dir.Write("file", "picture"), fifo = dir.Path() + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> reading{true}, stop{false};
    std::atomic<int> refused{0};
    std::thread reader([&] {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
             std::chrono::steady_clock::now() < end && !stop;) {
            const ReadStatus status = ReadWholeFile(path, 100).Status;
            if (status == ReadStatus::NotRegularFile) ++refused;
            EXPECT_TRUE(status == ReadStatus::Read || status == ReadStatus::NotRegularFile ||
                        status == ReadStatus::Missing);
        }
        reading = false;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);  // the reads take one
    // Swapped by links, so the path always names one or the other.
    const std::string next = dir.Path() + "next";
    for (bool toFifo = true; reading && std::chrono::steady_clock::now() < deadline; toFifo = !toFifo) {
        ASSERT_EQ(link((toFifo ? fifo : file).c_str(), next.c_str()), 0);
        ASSERT_EQ(rename(next.c_str(), path.c_str()), 0);
    }
    if (reading) {  // a read waits on the FIFO: a writer lets it go, and the test fails
        stop = true;
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
        ADD_FAILURE() << "a read waited for a writer on a FIFO";
    }
    reader.join();
    EXPECT_GT(refused.load(), 0);
}

}  // namespace
}  // namespace imagesaver
