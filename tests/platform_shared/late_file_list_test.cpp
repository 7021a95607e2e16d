// The late files' bookkeeping: the requests in the order asked for, a file hurried once, the
// first frame waiting for the page's own files until they are ready or the wait runs out.
#include "late_files/late_file_list.h"

#include <gtest/gtest.h>

using namespace platform_shared;

namespace {

TEST(LateFileList, KeepsTheOrderAndHurriesAFileOnce) {
    LateFileList list;
    list.add({LateKind::Picture, 0, "graphic/a.png"}, false);
    list.add({LateKind::Sound, 0, "sound/a.ogg"}, false);
    list.add({LateKind::Picture, 1, "graphic/b.png"}, false);
    EXPECT_TRUE(list.hurry(LateKind::Sound, 0));
    EXPECT_FALSE(list.hurry(LateKind::Sound, 0)) << "already hurried: the page is not asked twice";
    EXPECT_FALSE(list.hurry(LateKind::Sound, 1)) << "never asked for";
    ASSERT_EQ(list.requests().size(), 3u);
    EXPECT_EQ(list.requests()[0].path, "graphic/a.png");
    EXPECT_EQ(list.requests()[2].path, "graphic/b.png");
    EXPECT_FALSE(list.requests()[0].hurried) << "the picture of the same number is another file";
    EXPECT_TRUE(list.requests()[1].hurried);
    EXPECT_TRUE(list.start());
    EXPECT_FALSE(list.start()) << "the rest is let go once";
}

TEST(LateFileList, TheFirstFrameWaitsForThePagesOwnFilesAtMostAWhile) {
    constexpr std::uint64_t kOpened = 1000;
    const struct {
        const char* what;
        int first;  // files the page shows before the game
        int ready;
        std::uint64_t now;
        bool waits;
    } cases[] = {
        {"no file of the page's own", 0, 0, kOpened, false},
        {"one still coming", 1, 0, kOpened + 10, true},
        {"both ready", 2, 2, kOpened + 10, false},
        {"one of two ready", 2, 1, kOpened + kFirstFilesWaitMs - 1, true},
        {"the wait ran out", 1, 0, kOpened + kFirstFilesWaitMs, false},
        {"more ready than asked for count no further", 1, 3, kOpened, false},
    };
    for (const auto& c : cases) {
        LateFileList list(kOpened);
        list.add({LateKind::Sound, 5, "sound/x.ogg"}, false);
        for (int i = 0; i < c.first; ++i) list.add({LateKind::Picture, static_cast<std::size_t>(i), "graphic/p.png"}, true);
        for (int i = 0; i < c.ready; ++i) list.firstReady();
        EXPECT_EQ(list.firstFrameWaits(c.now), c.waits) << c.what;
    }
}

}  // namespace
