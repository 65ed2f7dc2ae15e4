// One deck dealt to the shows of several monitors: no two show the same
// picture at once while the list is long enough, none shows its own picture
// twice running, and a deck no one else uses deals as a window's own deck.
#include "slideshow/shared_picture_deck.h"

#include <gtest/gtest.h>

#include <set>

namespace imagesaver {
namespace {

std::vector<std::string> Names(size_t count)
{
    std::vector<std::string> list;
    for (size_t i = 0; i < count; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        list.push_back(std::move(name));
    }
    return list;
}

TEST(PictureDeckCost, NothingAgainstAnyPictureDealsAsNext)
{
    for (bool shuffled : {false, true}) {
        RandomGenerator a(3), b(3);
        PictureDeck plain(a), costed(b);
        const PictureCatalog list(Names(7), PathStyle::Posix);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(plain.Next(list, shuffled), costed.NextCheapest(list, shuffled, [](uint32_t) { return 0; }));
    }
}

TEST(PictureDeckCost, APictureInUseIsPassedOverAndStaysInTheRound)
{
    RandomGenerator random(11);
    PictureDeck deck(random);
    const PictureCatalog list(Names(5), PathStyle::Posix);
    // In order: p1 is in use while the first three are dealt, then free again.
    std::string inUse = "p1";
    auto cost = [&](uint32_t i) { return list.Path(i) == inUse ? 1 : 0; };
    std::vector<size_t> dealt;
    for (int i = 0; i < 3; ++i) dealt.push_back(*deck.NextCheapest(list, false, cost));
    inUse.clear();
    for (int i = 0; i < 2; ++i) dealt.push_back(*deck.NextCheapest(list, false, cost));
    EXPECT_EQ(dealt, (std::vector<size_t>{0, 2, 3, 1, 4}));
}

TEST(PictureDeckCost, WhenEveryPictureLeftCostsTheCheapestComes)
{
    RandomGenerator random(11);
    PictureDeck deck(random);
    const PictureCatalog list(Names(3), PathStyle::Posix);
    auto cost = [&](uint32_t i) {
        const std::string path = list.Path(i);
        return path == "p0" ? 2 : path == "p1" ? 1 : 3;
    };
    EXPECT_EQ(deck.NextCheapest(list, false, cost), 1u);
}

// A desk of `seats` shows that bring their pictures in one after another
// (the stagger): each one shows the picture it prepared, then prepares the
// next. Answers the pictures each seat showed, in order.
std::vector<std::vector<std::string>> RunDesk(size_t seats, size_t pictures, bool shuffled, uint32_t seed, int changes,
                                              bool expectNoTwoAlike)
{
    RandomGenerator random(seed);
    SharedPictureDeck deck(random);
    const PictureCatalog list(Names(pictures), PathStyle::Posix);
    std::vector<SharedPictureDeck::Seat> seat;
    for (size_t s = 0; s < seats; ++s) {
        seat.push_back(deck.Join());
        deck.Next(seat.back(), list, shuffled);
    }
    std::vector<std::vector<std::string>> shown(seats);
    for (int change = 0; change < changes; ++change) {
        const size_t s = static_cast<size_t>(change) % seats;
        const std::string picture = deck.Preparing(seat[s]);
        EXPECT_NE(picture, deck.Showing(seat[s])) << "seat " << s << " shows its own picture again";
        deck.Shown(seat[s], picture);
        shown[s].push_back(picture);
        deck.Next(seat[s], list, shuffled);
        if (expectNoTwoAlike && change + 1 >= static_cast<int>(seats)) {
            std::set<std::string> now;
            for (size_t t = 0; t < seats; ++t) now.insert(deck.Showing(seat[t]));
            EXPECT_EQ(now.size(), seats) << seats << " seats, " << pictures << " pictures, change " << change;
        }
    }
    return shown;
}

TEST(SharedPictureDeck, NoTwoMonitorsShowTheSamePictureWhereTheListIsLongEnough)
{
    for (size_t seats : {2u, 3u})
        for (size_t pictures = seats + 1; pictures <= 8; ++pictures)
            for (bool shuffled : {false, true})
                for (uint32_t seed : {1u, 5u, 99u}) RunDesk(seats, pictures, shuffled, seed, 120, true);
}

TEST(SharedPictureDeck, AsManyPicturesAsMonitorsStillChangeEveryMonitor)
{
    for (size_t seats : {2u, 3u})
        for (bool shuffled : {false, true}) RunDesk(seats, seats, shuffled, 7, 60, false);
}

TEST(SharedPictureDeck, ShuffledTheDeskShowsEveryPictureBeforeAnyRepeats)
{
    // Two monitors, eight pictures: the first eight changes show eight different pictures.
    const auto shown = RunDesk(2, 8, true, 21, 8, true);
    std::set<std::string> all(shown[0].begin(), shown[0].end());
    all.insert(shown[1].begin(), shown[1].end());
    EXPECT_EQ(all.size(), 8u);
}

TEST(SharedPictureDeck, InOrderTheDeskDealsTheListInTurn)
{
    const auto shown = RunDesk(2, 5, false, 1, 10, true);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"p0", "p2", "p4", "p1", "p3"}));
    EXPECT_EQ(shown[1], (std::vector<std::string>{"p1", "p3", "p0", "p2", "p4"}));
}

TEST(SharedPictureDeck, SeatsAreTakenAndLeft)
{
    RandomGenerator random(1);
    SharedPictureDeck deck(random);
    const SharedPictureDeck::Seat a = deck.Join(), b = deck.Join();
    EXPECT_NE(a, b);
    EXPECT_EQ(deck.Seated(), 2u);
    const PictureCatalog list(Names(2), PathStyle::Posix);
    deck.Next(a, list, false);
    deck.Shown(a, "p0");
    deck.Leave(a);
    EXPECT_EQ(deck.Seated(), 1u);
    // What a seat that has left showed no longer counts.
    EXPECT_EQ(deck.Next(b, list, false), 1u);
    EXPECT_EQ(deck.Next(b, list, false), 0u);
    EXPECT_EQ(deck.Join(), a);
}

// Each monitor pairs from the shared deck: the cards one seat is dealt for a
// slide are all about to show, and a card it puts back is its own next one.
TEST(SharedPictureDeck, ASeatsPartnersAndPutBackCardsAreItsOwn)
{
    RandomGenerator random(1);
    SharedPictureDeck deck(random);
    const PictureCatalog list(Names(6), PathStyle::Posix);
    const SharedPictureDeck::Seat a = deck.Join(), b = deck.Join();
    EXPECT_EQ(deck.Next(a, list, false), 0u);
    EXPECT_EQ(deck.NextBeside(a, list, false), 1u);  // a's partner
    EXPECT_EQ(deck.NextBeside(a, list, false), 2u);  // a card a will not show now
    deck.PutBack(a, 2, list.Path(2));
    EXPECT_EQ(deck.Preparing(a), "p0");
    deck.Shown(a, std::vector<std::string>{"p0", "p1"});
    // b is dealt none of a's pictures, shown or put back.
    for (int i = 0; i < 3; ++i) {
        const std::optional<size_t> next = deck.Next(b, list, false);
        ASSERT_TRUE(next);
        EXPECT_GE(*next, 3u);
        deck.Shown(b, list.Path(static_cast<uint32_t>(*next)));
    }
    EXPECT_EQ(deck.Next(a, list, false), 2u);
}

}  // namespace
}  // namespace imagesaver
