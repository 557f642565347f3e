/*
 * Checks Morse sending from the bottom up: unit timing from speed and weight, the pattern table,
 * the key schedule of a text, and then MessageRun, which hands out a message step by step.
 * Schedules are lists of key-down and key-up counts, and the helpers at the top build the expected
 * ones. The later tests drive a run through play(), which passes in the operator's controls before
 * each step and joins the keyed steps, so a message sent in pieces compares with a whole one.
 */
#include "logger/keying/cw_sender.h"
#include "logger/keying/key_timing.h"
#include "logger/keying/morse_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace zentrel::keying;

namespace {

// 20 loop counts at 20 wpm and speed constant 1000 make a unit of 1000
// counts, so the expected schedules read as units.
KeyingValues unitValues(float weight = 1.2f)
{
    KeyingValues v;
    v.loopCount = 20;
    v.cwWeight = weight;
    v.normalSpeed = 20;
    v.burstSpeed = 40;
    return v;
}

std::vector<KeySegment> down(std::int64_t n) { return {{true, n}}; }
std::vector<KeySegment> up(std::int64_t n) { return {{false, n}}; }
std::vector<KeySegment> operator+(std::vector<KeySegment> a, const std::vector<KeySegment>& b)
{
    // Key-up waits merge, as in the printed schedule.
    for (const KeySegment& s : b) {
        // Only waits merge; two key-downs in a row stay separate segments. The empty check must
        // come first, as back() on an empty vector is undefined.
        if (!s.down && !a.empty() && !a.back().down)
            a.back().count += s.count;
        else
            a.push_back(s);
    }
    return a;
}

// A pattern at unit `t` (weight 1.2): elements, their gaps, the character gap.
std::vector<KeySegment> keyed(const std::string& pattern, std::int64_t t = 1000)
{
    std::vector<KeySegment> out;
    for (char e : pattern)
        out = out + down(e == '.' ? t : 3 * t) + up(t);
    // The last element's gap and the character gap merge into one wait, so "." gives 1000 down and
    // 1000 + 3000 = 4000 up. An empty pattern leaves just the 3000.
    return out + up(3 * t);
}

} // namespace

TEST(keyTimingFor, WeightMovesOnlyTheBoundaryBetweenKeyDownAndKeyUp)
{
    struct Case {
        float weight;
        // Unit, dot, dash, gap after an element. Weight 1.25 is 0.05 above 1.2, so dot and dash
        // grow by 50 and the gap shrinks by 50; a dot with its gap stays at 2000 counts (1050 +
        // 950, 949 + 1051).
        KeyTiming expected;
    } cases[] = {
        {1.2f, {1000, 1000, 3000, 1000}},
        {1.25f, {1000, 1050, 3050, 950}},
        {1.15f, {1000, 949, 2949, 1051}}, // 1.15 held in single precision
    };
    for (const Case& c : cases) {
        KeyingValues v = unitValues(c.weight);
        EXPECT_EQ(keyTimingFor(v), c.expected) << c.weight;
    }
}

TEST(keyTimingFor, UnitFromTheDefaultLoopCountAndSpeedLimits)
{
    struct Case {
        std::int16_t speed;
        std::int32_t loopCount;
        std::int32_t speedConstant;
        std::optional<std::int32_t> unit;
        // keyTimingFor writes a raised speed back into the values it is given, so the speed is
        // checked again after the call.
        std::int16_t speedAfter;
    } cases[] = {
        {20, 20000, 1000, 1000000, 20},
        {30, 20000, 1000, 666667, 30},
        {3, 20000, 1000, 2000000, 10}, // below 5 wpm is raised to 10
        {5, 20000, 1000, 4000000, 5},
        {5, INT32_MAX, 2000, std::nullopt, 5}, // beyond 32 bits: the failure path
        {20, 20000, 0, std::nullopt, 20},
    };
    for (const Case& c : cases) {
        KeyingValues v;
        v.cwSpeed = c.speed;
        v.loopCount = c.loopCount;
        v.speedConstant = c.speedConstant;
        const auto timing = keyTimingFor(v);
        EXPECT_EQ(timing ? std::optional(timing->unit) : std::nullopt, c.unit) << c.speed << " wpm";
        EXPECT_EQ(v.cwSpeed, c.speedAfter);
    }
    KeyingValues v;
    v.cwSpeed = 30;
    EXPECT_EQ(keyTimingFor(v, UnitRounding::Truncate)->unit, 666666);
}

TEST(MorseTable, PatternsAndCharactersThatSendNothing)
{
    const MorseTable table = buildMorseTable();
    EXPECT_EQ(table.pattern('A'), ".-");
    EXPECT_EQ(table.pattern('0'), "-----");
    EXPECT_EQ(table.pattern('?'), "..--..");
    EXPECT_EQ(table.pattern('$'), "...-..-");
    EXPECT_EQ(table.pattern('-'), table.pattern('='));
    // These have an entry with an empty pattern; the characters below have none. In a schedule '#'
    // therefore waits a character gap, while the lowercase j in "FN20jk" is an error.
    for (char c : std::string(" !#%&*+<>[\\"))
        EXPECT_EQ(table.pattern(c), "") << c;
    EXPECT_EQ(table.pattern('a'), std::nullopt);
    EXPECT_EQ(table.pattern(']'), std::nullopt);
    EXPECT_EQ(table.pattern('\n'), std::nullopt);
}

TEST(MessageSchedule, CharactersWordsBurstsAndProsigns)
{
    const MorseTable table = buildMorseTable();
    struct Case {
        std::string text;
        // Parentheses wait a character gap at the speed they switch to. In "N(TU)E" the wait after
        // N is 1000 + 3000 + 1500 = 5500 counts, and the one after U is 500 + 1500 + 3000 = 5000.
        std::vector<KeySegment> expected;
    } cases[] = {
        {"E", keyed(".")},
        // A trailing space adds the word gap after the character gap.
        {"DE ", keyed("-..") + keyed(".") + up(4000)},
        {" T", up(4000) + keyed("-")},
        // An empty pattern still waits the character gap.
        {"#", up(3000)},
        // Control characters are skipped without a wait.
        {"E\r\nE", keyed(".") + keyed(".")},
        // Text in parentheses at the burst speed (40 wpm: t = 500), then back.
        {"N(TU)E", keyed("-.") + up(1500) + keyed("-", 500) + keyed("..-", 500) + up(3000) + keyed(".")},
        // A prosign is one character; nothing after it is lost.
        {"\\AR K", keyed(".-.-.") + up(4000) + keyed("-.-")},
        {"]SK", keyed("...-.-")},
    };
    for (const Case& c : cases) {
        const Schedule s = scheduleOf(c.text, unitValues(), table);
        EXPECT_EQ(s.error, "") << c.text;
        EXPECT_EQ(s.segments, c.expected) << c.text;
    }
}

TEST(MessageSchedule, TextsThatEndInTheFailurePath)
{
    const MorseTable table = buildMorseTable();
    // A prosign needs two characters that the table knows: one or none after the backslash fails,
    // and so does lowercase.
    for (std::string text : {"CQ \\A", "\\", "FN20jk", "\\ab"}) {
        const Schedule s = scheduleOf(text, unitValues(), table);
        EXPECT_NE(s.error, "") << text;
    }
    KeyingValues huge = unitValues();
    // INT32_MAX * 1000 / 20 is far beyond 32 bits, so there is no timing and the schedule must
    // report an error.
    huge.loopCount = INT32_MAX;
    EXPECT_NE(scheduleOf("E", huge, table).error, "");
}

TEST(MessageSchedule, WeightBelowTheMinimumKeysNothingButKeepsTheRhythm)
{
    const Schedule s = scheduleOf("E", unitValues(0.1f), buildMorseTable());
    ASSERT_EQ(s.error, "");
    // At weight 0.1 the dot would come out 100 below zero, so it is keyed for 0 counts and its gap
    // grows to 2100. The zero-length key-down stays in the list.
    EXPECT_EQ(s.segments, down(0) + up(2100 + 3000));
}

namespace {

struct Played {
    std::vector<SendStep> steps;
    std::vector<KeySegment> keys; // every key step merged
    std::vector<std::string> sendingCaption;
};

// Plays a message to its end; `controls(n)` is what the operator does
// before step n.
Played play(MessageRun& run, const std::function<SendControls(int)>& controls = {})
{
    Played p;
    // A repeating call or a beacon goes on until it is cancelled, so the limit turns a run that
    // misses its cancel into a test failure instead of a hang.
    for (int n = 0; n < 1000; ++n) {
        SendStep step = run.next(controls ? controls(n) : SendControls{});
        if (step.sendingCaption)
            p.sendingCaption.push_back(*step.sendingCaption);
        // Pauses add nothing to keys, so the beacon's carrier and the listening time show up in
        // steps alone.
        if (step.kind == SendStep::Kind::Keys)
            p.keys = p.keys + step.keys;
        const bool end = step.kind == SendStep::Kind::Done || step.kind == SendStep::Kind::Failed;
        p.steps.push_back(std::move(step));
        if (end)
            return p;
    }
    ADD_FAILURE() << "the message did not end";
    return p;
}

struct ModeFixture : ::testing::Test {
    MorseTable table = buildMorseTable();
    KeyingValues values = unitValues();
    CwMessages messages;
    // The tags used here pick text by number less one: <F5> sends "CQ" at index 4, <F7> "VVV" at
    // index 6.
    ModeFixture() { messages.text = {"W1AW FN31", "TU", "QRZ", "73", "CQ", "AGN", "VVV"}; }
};

SendControls cancelAt(int at, int n) { return {n == at, std::nullopt}; }

} // namespace

TEST_F(ModeFixture, CancellingTheCallWithoutPauseSignsOffWithK)
{
    for (bool repeat : {false, true}) {
        messages.repeatF5 = repeat;
        values = unitValues();
        MessageRun run(values, table, messages, "<F5>");
        // Step 0 keys the first character (a space when repeating).
        const Played p = play(run, [](int n) { return cancelAt(1, n); });
        const auto first = repeat ? up(4000) : keyed("-.-.");
        // The cancel at step 1 drops the Q, and the run still keys a space and K. When repeating,
        // the leading space and that space merge into one wait of 8000.
        EXPECT_EQ(p.keys, first + up(4000) + keyed("-.-")) << repeat;
        EXPECT_FALSE(p.steps.back().cancelled);
        EXPECT_EQ(p.sendingCaption.front(), repeat ? "Repeat <F5>" : "<F5>");
    }
}

TEST_F(ModeFixture, CancellingTheCallWithAPauseStopsAtOnce)
{
    messages.repeatF5 = true;
    messages.repeatDelay = 4;
    MessageRun run(values, table, messages, "<F5>");
    // The steps are the space, C, then the cancel in place of Q; with a pause set, no K follows.
    Played p = play(run, [](int n) { return cancelAt(2, n); });
    EXPECT_EQ(p.keys, up(4000) + keyed("-.-."));
    EXPECT_TRUE(p.steps.back().cancelled);

    // Uncancelled it listens between repetitions, then calls again.
    values = unitValues();
    MessageRun again(values, table, messages, "<F5>");
    std::vector<SendStep> steps;
    for (int n = 0; n < 8; ++n)
        steps.push_back(again.next({}));
    ASSERT_EQ(steps[3].kind, SendStep::Kind::Pause);
    EXPECT_EQ(steps[3].pause, PauseKind::Repeat);
    EXPECT_EQ(steps[3].seconds, 4);
    EXPECT_EQ(steps[3].sendingCaption, "RX mode");
    EXPECT_EQ(steps[4].sendingCaption, "Repeat <F5>");
    EXPECT_EQ(steps[4].keys, up(4000));
    // A cancel during the pause ends the call before its next character.
    values = unitValues();
    MessageRun pausing(values, table, messages, "<F5>");
    p = play(pausing, [](int n) { return cancelAt(4, n); });
    EXPECT_EQ(p.steps[3].kind, SendStep::Kind::Pause);
    EXPECT_EQ(p.steps.size(), 5u);
    EXPECT_TRUE(p.steps.back().cancelled);
}

TEST_F(ModeFixture, BeaconIdentifiesThenHoldsTheCarrierUntilCancelled)
{
    messages.beaconMode = true;
    messages.beaconKeyDown = 30;
    MessageRun run(values, table, messages, "<F7>");
    // "  VVV " is six characters; the carrier follows; cancel in it.
    const Played p = play(run, [](int n) { return cancelAt(7, n); });
    EXPECT_EQ(p.keys, up(8000) + keyed("...-") + keyed("...-") + keyed("...-") + up(4000));
    ASSERT_EQ(p.steps.size(), 8u);
    EXPECT_EQ(p.steps[6].kind, SendStep::Kind::Pause);
    EXPECT_EQ(p.steps[6].pause, PauseKind::BeaconCarrier);
    EXPECT_EQ(p.steps[6].seconds, 30);
    EXPECT_TRUE(p.steps[7].cancelled);
    EXPECT_TRUE(p.steps[7].keys.empty()); // no second identification
    EXPECT_EQ(run.sendTag(), "Beacon");
}

TEST_F(ModeFixture, TestTransmissionAndPushToTalk)
{
    messages.stationCall = "K1T";
    values.cwPtt = true;
    MessageRun run(values, table, messages, "Test");
    const Played p = play(run);
    EXPECT_EQ(p.sendingCaption, std::vector<std::string>{"Test w/PTT"});
    EXPECT_TRUE(p.steps.front().assertPtt);
    // The run keys one character per step, and the joined steps must equal the schedule of the
    // whole text.
    EXPECT_EQ(p.keys, scheduleOf("TEST DE K1T \\AR", unitValues(), table).segments);

    messages.stationCall.clear();
    values.cwPtt = false;
    MessageRun noCall(values, table, messages, "Test");
    const Played q = play(noCall);
    EXPECT_EQ(q.sendingCaption, std::vector<std::string>{"Test w/VOX"});
    EXPECT_EQ(q.keys, scheduleOf("TU", unitValues(), table).segments);
}

TEST_F(ModeFixture, EmptyMessagesSendNothing)
{
    messages.text[4].clear();
    // With repeat on, an empty text must still end at the first step, or the run would go round
    // without keying anything.
    messages.repeatF5 = true;
    for (const char* tag : {"<F5>", "<F1>"}) {
        if (std::string(tag) == "<F1>")
            messages.text[0].clear();
        MessageRun run(values, table, messages, tag);
        const SendStep step = run.next({});
        EXPECT_EQ(step.kind, SendStep::Kind::Done) << tag;
    }
}

TEST_F(ModeFixture, SpeedChangesAtTheNextCharacter)
{
    values.normalSpeed = 3; // raised to 10 wpm: t = 2000
    MessageRun run(values, table, messages, "<F2>");
    const Played p = play(run, [](int n) { return SendControls{false, n == 1 ? std::optional<std::int16_t>(40) : std::nullopt}; });
    // The new speed arrives with step 1, so T keeps its gaps at 10 wpm: 6000 down, 8000 up. U then
    // has the unit 20 * 1000 / 40 = 500.
    EXPECT_EQ(p.keys, keyed("-", 2000) + keyed("..-", 500));
}

TEST_F(ModeFixture, BurstEndsAtTheOperatorsSpeedWhenTheRememberedOneIsTooSlow)
{
    messages.text[1] = "T(T)T";
    MessageRun run(values, table, messages, "<F2>");
    // 7 wpm before "(": ")" then goes back to the operator's 20 wpm.
    const Played p = play(run, [](int n) { return SendControls{false, n == 1 ? std::optional<std::int16_t>(7) : std::nullopt}; });
    // At 7 wpm the unit would be 20 * 1000 / 7 = 2857 and the wait at ")" 8571; the 3000 expected
    // here is that of 20 wpm.
    EXPECT_EQ(p.keys, keyed("-") + up(1500) + keyed("-", 500) + up(3000) + keyed("-"));
}

TEST_F(ModeFixture, ACancelBeforeTheFirstCharacterIsNotLost)
{
    MessageRun run(values, table, messages, "<F2>");
    const SendStep step = run.next({true, std::nullopt});
    EXPECT_EQ(step.kind, SendStep::Kind::Done);
    EXPECT_TRUE(step.cancelled);

    values = unitValues();
    MessageRun call(values, table, messages, "<F5>");
    const Played p = play(call, [](int n) { return cancelAt(0, n); });
    EXPECT_EQ(p.keys, up(4000) + keyed("-.-")); // straight to the sign-off
}
