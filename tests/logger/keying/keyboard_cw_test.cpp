// Keyboard CW: the queue the operator types into and the sender that keys
// it behind the typing, on its own and through the keying thread.
#include "logger/keying/cw_sender.h"
#include "logger/keying/keyer.h"
#include "logger/keying/type_ahead.h"

#include <gtest/gtest.h>

#include <thread>

using namespace zentrel::keying;
using zentrel::platform::RecordingKeyLines;
using namespace std::chrono_literals;

namespace {

// 1000 loop counts a unit, weight 1.2: dot t, dash 3t, element gap t.
KeyingValues unitValues()
{
    KeyingValues v;
    v.loopCount = 20;
    v.cwWeight = 1.2f;
    v.normalSpeed = v.cwSpeed = 20;
    return v;
}

std::vector<KeySegment> keyed(const std::string& pattern)
{
    std::vector<KeySegment> out;
    for (char e : pattern) {
        out.push_back({true, e == '.' ? 1000 : 3000});
        out.push_back({false, 1000});
    }
    out.push_back({false, 3000});
    return out;
}

struct KeyboardRun : ::testing::Test {
    MorseTable table = buildMorseTable();
    KeyingValues values = unitValues();
    CwMessages none;
    TypeAhead queue;
    MessageRun run{values, table, none, "<F8>", {}, &queue};

    void type(const std::string& text)
    {
        for (char c : text)
            queue.type(c);
    }
};

} // namespace

TEST(TypeAhead, QueueRules)
{
    struct Case {
        std::string typed;
        std::string queue;
    };
    const Case cases[] = {
        {"CQ CQ", "CQ CQ"},
        {"AR*", "AR**"},   // the over ends: one more marker
        {"SK*", "SK**"},
        {"ABC\b", "AB"},   // Backspace takes back the last character
        {"AB\b", "AB\b"},  // but not with two or fewer queued
        {"\b", "\b"},
    };
    for (const Case& c : cases) {
        TypeAhead queue;
        for (char ch : c.typed)
            queue.type(ch);
        EXPECT_EQ(queue.text(), c.queue) << c.typed;
    }
    // Only the first character asks for a sending run.
    TypeAhead queue;
    EXPECT_TRUE(queue.type('C'));
    EXPECT_FALSE(queue.type('Q'));
    queue.stopped();
    EXPECT_TRUE(queue.type('D'));
}

TEST_F(KeyboardRun, KeysWhatIsTypedAndWaitsForMore)
{
    type("CQ");
    SendStep step = run.next({});
    ASSERT_EQ(step.kind, SendStep::Kind::Keys);
    EXPECT_EQ(step.keys, keyed("-.-."));
    EXPECT_EQ(step.textLeft, "Q");
    EXPECT_EQ(run.next({}).keys, keyed("--.-"));
    // Everything typed is out: the run waits instead of ending.
    EXPECT_EQ(run.next({}).kind, SendStep::Kind::Idle);
    type(" (");
    EXPECT_EQ(run.next({}).keys, (std::vector<KeySegment>{{false, 4000}})); // the word gap
    // A typed parenthesis is a Morse character, not a burst.
    EXPECT_EQ(run.next({}).keys, keyed("-.--."));
    EXPECT_FALSE(run.burstActive());
}

TEST_F(KeyboardRun, TheOverEndsAfterAROnACharacterGap)
{
    type("AR*");
    EXPECT_EQ(run.next({}).keys, keyed(".-"));
    EXPECT_EQ(run.next({}).keys, keyed(".-."));
    EXPECT_EQ(run.next({}).keys, (std::vector<KeySegment>{{false, 3000}})); // the first marker
    EXPECT_EQ(run.next({}).kind, SendStep::Kind::Done);                       // the last one ends it
}

TEST_F(KeyboardRun, AProsignWaitsForItsTwoCharacters)
{
    type("\\S");
    EXPECT_EQ(run.next({}).kind, SendStep::Kind::Idle);
    type("K");
    EXPECT_EQ(run.next({}).keys, keyed("...-.-"));
    // Ended by the marker before its characters: the failure path.
    type("\\*");
    EXPECT_EQ(run.next({}).kind, SendStep::Kind::Failed);
}

TEST_F(KeyboardRun, CancelAndSpeedActAtTheNextCharacter)
{
    type("EE");
    EXPECT_EQ(run.next({}).keys, keyed("."));
    SendControls faster;
    faster.newSpeed = 40; // half the unit
    const SendStep step = run.next(faster);
    EXPECT_EQ(step.keys, (std::vector<KeySegment>{{true, 500}, {false, 500}, {false, 1500}}));
    type("E");
    EXPECT_TRUE(run.next({true, std::nullopt}).cancelled);
    EXPECT_EQ(queue.text(), "E"); // what was not sent stays for the window to drop
}

TEST(KeyboardKeyer, TypingAheadOfTheKeyingThread)
{
    RecordingKeyLines lines;
    TypeAhead queue;
    KeyingValues values;
    values.normalSpeed = values.cwSpeed = 60;
    CwMessages none;
    {
        Keyer keyer(lines);
        ASSERT_TRUE(queue.type('E'));
        ASSERT_TRUE(keyer.start(values, none, "<F8>", {}, &queue));
        // Typed while the first character goes out: keyed behind it.
        for (char c : std::string("EE")) {
            EXPECT_FALSE(queue.type(c));
            keyer.typed();
        }
        const auto downs = [&] {
            int n = 0;
            for (const auto& e : lines.edges())
                n += e.line == RecordingKeyLines::Line::Key && e.on ? 1 : 0;
            return n;
        };
        for (int i = 0; i < 5000 && downs() < 3; ++i)
            std::this_thread::sleep_for(1ms);
        EXPECT_EQ(downs(), 3);
        // Idle now; a late character is still keyed by the same run.
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(keyer.busy());
        EXPECT_FALSE(queue.type('T'));
        keyer.typed();
        for (int i = 0; i < 5000 && downs() < 4; ++i)
            std::this_thread::sleep_for(1ms);
        EXPECT_EQ(downs(), 4);
        queue.type('*');
        keyer.typed();
        keyer.wait();
        EXPECT_FALSE(keyer.busy());
    }
    EXPECT_FALSE(lines.keyOn());
}
