#include "logger/keying/keyer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace zentrel::keying;
using zentrel::platform::RecordingKeyLines;
using namespace std::chrono_literals;

namespace {

struct Ending : KeyingObserver {
    std::mutex mutex;
    std::optional<End> end;
    std::string error;
    std::vector<bool> clock;
    void finished(End e, const std::string& text) override
    {
        std::lock_guard lock(mutex);
        end = e;
        error = text;
    }
    void clockRunning(bool running) override
    {
        std::lock_guard lock(mutex);
        clock.push_back(running);
    }
};

std::vector<RecordingKeyLines::Edge> keyEdges(const RecordingKeyLines& lines)
{
    std::vector<RecordingKeyLines::Edge> out;
    for (const auto& e : lines.edges())
        if (e.line == RecordingKeyLines::Line::Key)
            out.push_back(e);
    return out;
}

// Waits (briefly) until the line has seen `n` key-down edges.
void awaitKeyDowns(const RecordingKeyLines& lines, int n)
{
    for (int i = 0; i < 5000; ++i) {
        int downs = 0;
        for (const auto& e : keyEdges(lines))
            downs += e.on ? 1 : 0;
        if (downs >= n)
            return;
        std::this_thread::sleep_for(1ms);
    }
    FAIL() << "no key-down";
}

std::chrono::duration<double, std::milli> ms(std::chrono::steady_clock::duration d) { return d; }

struct KeyerTest : ::testing::Test {
    RecordingKeyLines lines;
    Ending ending;
    KeyingValues values;
    CwMessages messages;
    KeyerTest()
    {
        values.normalSpeed = 50; // t = 400000 counts = 20 ms
        messages.text = {"W1AW", "TU", "QRZ", "73", "CQ", "AGN", "VVV"};
    }
};

} // namespace

namespace {

// When each key edge of `segments` is due, from the start of the message.
std::vector<std::chrono::nanoseconds> dueEdges(const std::vector<KeySegment>& segments)
{
    std::vector<std::chrono::nanoseconds> due;
    std::chrono::nanoseconds at{0};
    bool keyed = false;
    for (const KeySegment& s : segments) {
        if (s.down != keyed)
            due.push_back(at);
        keyed = s.down;
        at += s.count * LoopQuantum;
    }
    if (keyed)
        due.push_back(at);
    return due;
}

// Deadlines are absolute, so an edge is never early, and a late wake-up
// (a busy test machine) delays only its own edge. A wrong element or gap
// shifts every later edge by a whole unit (50 ms at 20 wpm): each edge, or
// one after it, must come within half a unit of its time.
void expectEdgesFollow(const std::vector<RecordingKeyLines::Edge>& edges,
                       const std::vector<std::chrono::nanoseconds>& due, std::chrono::steady_clock::time_point start)
{
    ASSERT_GE(edges.size(), due.size());
    std::chrono::nanoseconds laterBest = std::chrono::hours(1);
    for (std::size_t i = due.size(); i-- > 0;) {
        EXPECT_EQ(edges[i].on, i % 2 == 0) << i;
        const auto late = edges[i].at - start - due[i];
        EXPECT_GE(late, 0ns) << "edge " << i << " early by " << ms(-late).count() << " ms";
        laterBest = std::min(laterBest, std::chrono::duration_cast<std::chrono::nanoseconds>(late));
        EXPECT_LT(laterBest, 25ms) << "edge " << i << " and every later one late by " << ms(laterBest).count()
                                   << " ms or more";
    }
}

} // namespace

TEST_F(KeyerTest, EveryEdgeFollowsTheSchedule)
{
    const std::string text = "CQ \\AR =";
    values.normalSpeed = 20; // t = 1000000 counts = 50 ms
    const Schedule schedule = scheduleOf(text, values, buildMorseTable());
    ASSERT_EQ(schedule.error, "");
    Keyer keyer(lines);
    keyer.setObserver(&ending);
    ASSERT_TRUE(keyer.start(values, messages, "", text));
    EXPECT_FALSE(keyer.start(values, messages, "<F2>")); // sends never nest
    keyer.wait();
    EXPECT_EQ(ending.end, KeyingObserver::End::Sent);
    const auto due = dueEdges(schedule.segments);
    const auto edges = keyEdges(lines);
    EXPECT_EQ(edges.size(), due.size() + 1); // and the release at the end
    expectEdgesFollow(edges, due, keyer.lastSpan().start);
    EXPECT_FALSE(lines.keyOn());
    EXPECT_FALSE(lines.pttOn());
    EXPECT_EQ(ending.clock, (std::vector<bool>{false, true}));
}

TEST_F(KeyerTest, CancelTakesEffectAtTheNextCharacter)
{
    Keyer keyer(lines);
    keyer.setObserver(&ending);
    values.cwPtt = true;
    ASSERT_TRUE(keyer.start(values, messages, "", "EEEEEEEEEE"));
    awaitKeyDowns(lines, 1);
    keyer.cancel();
    keyer.wait();
    EXPECT_EQ(ending.end, KeyingObserver::End::Cancelled);
    const auto edges = keyEdges(lines);
    ASSERT_GE(edges.size(), 2u);
    EXPECT_TRUE(edges[0].on);
    EXPECT_FALSE(edges[1].on);
    // The first E was keyed to its end; no second one.
    for (std::size_t i = 2; i < edges.size(); ++i)
        EXPECT_FALSE(edges[i].on);
    EXPECT_GT(keyer.lastSpan().actualEnd - edges[0].at, 90ms); // dot, gap and character gap: 5 units
    EXPECT_FALSE(lines.keyOn());
    EXPECT_FALSE(lines.pttOn());
}

TEST_F(KeyerTest, SpeedChangeTakesEffectAtTheNextCharacter)
{
    Keyer keyer(lines);
    values.normalSpeed = 20;
    ASSERT_TRUE(keyer.start(values, messages, "", "TTT"));
    awaitKeyDowns(lines, 1);
    keyer.changeSpeed(40);
    keyer.wait();
    // The first T at 20 wpm to its end, the rest at 40.
    const MorseTable table = buildMorseTable();
    std::vector<KeySegment> segments = scheduleOf("T", values, table).segments;
    KeyingValues faster = values;
    faster.normalSpeed = 40;
    for (const KeySegment& s : scheduleOf("TT", faster, table).segments)
        segments.push_back(s);
    expectEdgesFollow(keyEdges(lines), dueEdges(segments), keyer.lastSpan().start);
    EXPECT_EQ(keyer.lastSpeed(), 40);
}

TEST_F(KeyerTest, CancelEndsAListeningPauseAtOnce)
{
    messages.repeatF5 = true;
    messages.repeatDelay = 30;
    values.normalSpeed = 60;
    Keyer keyer(lines);
    keyer.setObserver(&ending);
    ASSERT_TRUE(keyer.start(values, messages, "<F5>"));
    // " CQ" keyed (eight elements), then the pause releases both lines.
    awaitKeyDowns(lines, 8);
    std::this_thread::sleep_for(300ms);
    const auto before = std::chrono::steady_clock::now();
    keyer.cancel();
    keyer.wait();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    EXPECT_EQ(ending.end, KeyingObserver::End::Cancelled);
    int downs = 0;
    for (const auto& e : keyEdges(lines))
        downs += e.on ? 1 : 0;
    EXPECT_EQ(downs, 8); // C and Q only: no repetition after the cancel
}

TEST_F(KeyerTest, BeaconCarrierIsReleasedAtOnceOnCancel)
{
    messages.beaconMode = true;
    messages.beaconKeyDown = 30;
    messages.text[6] = "E";
    values.normalSpeed = 60;
    Keyer keyer(lines);
    keyer.setObserver(&ending);
    ASSERT_TRUE(keyer.start(values, messages, "<F7>"));
    awaitKeyDowns(lines, 2); // the E, then the carrier
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(lines.keyOn());
    keyer.cancel();
    keyer.wait();
    EXPECT_FALSE(lines.keyOn());
    EXPECT_EQ(ending.end, KeyingObserver::End::Cancelled);
    int downs = 0;
    for (const auto& e : keyEdges(lines))
        downs += e.on ? 1 : 0;
    EXPECT_EQ(downs, 2);
}

TEST_F(KeyerTest, FailuresEndTheMessageAndReleaseTheLines)
{
    {
        Keyer keyer(lines);
        keyer.setObserver(&ending);
        ASSERT_TRUE(keyer.start(values, messages, "", "CQ \\A"));
        keyer.wait();
        EXPECT_EQ(ending.end, KeyingObserver::End::Failed);
        EXPECT_NE(ending.error.find("prosign"), std::string::npos) << ending.error;
        EXPECT_FALSE(lines.keyOn());
    }
    // The adaptor disappears after the first key-down.
    RecordingKeyLines unplugged;
    Keyer keyer(unplugged);
    keyer.setObserver(&ending);
    unplugged.failAfter(1);
    ASSERT_TRUE(keyer.start(values, messages, "<F1>"));
    keyer.wait();
    EXPECT_EQ(ending.end, KeyingObserver::End::Failed);
    EXPECT_EQ(ending.error, unplugged.error());
}

TEST_F(KeyerTest, DestroyingTheKeyerStopsAndReleasesAtOnce)
{
    values.normalSpeed = 5; // a dash lasts 720 ms
    const auto before = std::chrono::steady_clock::now();
    {
        Keyer keyer(lines);
        ASSERT_TRUE(keyer.start(values, messages, "", "TTTT"));
        awaitKeyDowns(lines, 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, 600ms);
    EXPECT_FALSE(lines.keyOn());
    EXPECT_FALSE(lines.pttOn());
}
