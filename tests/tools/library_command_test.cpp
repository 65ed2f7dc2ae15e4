// The saver author's view of a saver's index: none before a show made it,
// then its pictures, the round and what comes next.
#include "library_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/null/null_back_end.h"
#include "slideshow/show_library.h"
#include "testkit/temp_folder.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

TEST(LibraryCommand, TellsWhatTheIndexHolds)
{
    TempFolder cache, pictures;
    const std::string cacheFolder = cache.Path();
#ifdef _WIN32
    // The cache folder is set to the fresh, empty temp folder, so no index exists yet, and the
    // same folder serves both the command runs and the library below.
    _putenv_s("IMAGESAVER_CACHE", cacheFolder.c_str());
#else
    setenv("IMAGESAVER_CACHE", cacheFolder.c_str(), 1);
#endif
    pictures.MakeFolder("sub");
    for (const char* name : {"a.jpg", "b.jpg", "sub/c.jpg"}) pictures.Write(name, "x");
    std::ostringstream none;
    EXPECT_EQ(tool::LibraryCommand({pictures.Path()}, none), 1);
    EXPECT_NE(none.str().find("no index yet"), std::string::npos) << none.str();

    const BackEnd& host = null::NullBackEnd();
    testkit::TestClock clock;
    testkit::TestTimers timers(clock);
    {
        LibrarySources sources{{pictures.Path()}, true, {}};
        PictureLibrary library(*host.Files, timers, sources,
                               LibraryOptions{IndexPathFor(host.CacheFolder(), pictures.Path(), host.Files->Style())});
        // Polls until the library is Settled, taking whatever it has handed over on each pass;
        // 5000 passes of at least 2 ms bound the wait at roughly ten seconds.
        for (int i = 0; i < 5000 && !library.Settled(); ++i) {
            library.TakeHandedOver();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(library.Settled());
        // Dealing and showing picture 0 is what the report counts as 1 of 3 shown.
        library.Dealt(0);
        library.Shown(0);
    }
    // The library's scope has ended here, so the command reads only the index it left behind.
    std::ostringstream out;
    EXPECT_EQ(tool::LibraryCommand({pictures.Path()}, out), 0);
    const std::string report = out.str();
    // a.jpg, b.jpg and sub/c.jpg make 3 pictures in the top folder and sub, and all 3 are new
    // because there was no earlier index.
    EXPECT_NE(report.find("pictures: 3 in 2 folders"), std::string::npos) << report;
    EXPECT_NE(report.find("3 new, 0 gone"), std::string::npos) << report;
    EXPECT_NE(report.find("1 of 3 shown so far"), std::string::npos) << report;
    EXPECT_NE(report.find("a.jpg"), std::string::npos) << report;
}

}  // namespace
}  // namespace imagesaver
