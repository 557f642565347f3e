/*
 * Checks the table that turns a key press into an action for the logger. mapKey works from the
 * key, the Alt and Ctrl states and a KeyMapState, so the same key can send CW, choose a band or do
 * nothing depending on the mode. Band keys yield a two-character code, which bandOfFunctionKey
 * turns into a band number in a separate step.
 */
#include "logger/keying/key_map.h"

#include <Qt>
#include <gtest/gtest.h>

using namespace zentrel::keying;
using Kind = KeyAction::Kind;

namespace {

// A band action carries its code and leaves the number at 0. The comparison covers the whole
// action, so a stray number would fail the case.
KeyAction band(const char* code) { return {Kind::BandCode, 0, code}; }
KeyAction act(Kind kind, int number = 0) { return {kind, number, {}}; }

struct Case {
    const char* what;
    KeyMapState state;
    int key;
    bool alt, ctrl;
    KeyAction expected;
};

// The defaults are the ordinary state, with CW on, voice keys off and contest "01", so a case
// names only what it changes.
KeyMapState mode(BandKeyMode m, SpecialScheme s = SpecialScheme::Ctrl, bool cw = true, bool dvk = false,
                 const char* contest = "01")
{
    return {m, s, cw, dvk, contest};
}

} // namespace

TEST(KeyMap, TheThreeModes)
{
    const KeyMapState keyboard = mode(BandKeyMode::Keyboard);
    const KeyMapState fkeys = mode(BandKeyMode::FKeys);
    const KeyMapState ctrlAbc = mode(BandKeyMode::Special, SpecialScheme::Ctrl);
    const KeyMapState ctrl123 = mode(BandKeyMode::Special, SpecialScheme::Ctrl2);
    // Voice keys are on in this state only. They take F12 away from the band step, while Alt+3
    // still chooses a band.
    const KeyMapState alt123 = mode(BandKeyMode::Special, SpecialScheme::Alt, true, true);
    const Case cases[] = {
        {"keyboard F1 sends", keyboard, Qt::Key_F1, false, false, act(Kind::SendCw, 1)},
        {"keyboard F7 sends", keyboard, Qt::Key_F7, false, false, act(Kind::SendCw, 7)},
        {"keyboard Ctrl alone", keyboard, Qt::Key_Control, false, true, act(Kind::KeyboardCw)},
        {"Ctrl alone, CW off", mode(BandKeyMode::Keyboard, SpecialScheme::Ctrl, false), Qt::Key_Control, false, true,
         act(Kind::None)},
        {"keyboard Esc", keyboard, Qt::Key_Escape, false, false, act(Kind::ResetQso)},
        {"keyboard F11 is no band key", keyboard, Qt::Key_F11, false, false, act(Kind::None)},
        {"page up", keyboard, Qt::Key_PageUp, false, false, act(Kind::NextBand)},
        {"Alt+A", fkeys, Qt::Key_A, true, false, act(Kind::GridAction)},
        {"F-keys F4", fkeys, Qt::Key_F4, false, false, band("43")},
        {"F-keys F10", fkeys, Qt::Key_F10, false, false, band("10")},
        {"F-keys F12", fkeys, Qt::Key_F12, false, false, act(Kind::NextBand)},
        {"F-keys send nothing", fkeys, Qt::Key_F8, false, false, band("34")},
        {"F-keys contest 03 F1", mode(BandKeyMode::FKeys, SpecialScheme::Ctrl, true, false, "03"), Qt::Key_F1, false,
         false, act(Kind::Swallow)},
        {"F-keys contest 03 F3", mode(BandKeyMode::FKeys, SpecialScheme::Ctrl, true, false, "03"), Qt::Key_F3, false,
         false, band("22")},
        {"Ctrl+K", ctrlAbc, Qt::Key_K, false, true, band("76")},
        {"Ctrl+9", ctrlAbc, Qt::Key_9, false, true, band("90")},
        {"Ctrl+E", ctrlAbc, Qt::Key_E, false, true, band("12")},
        {"Ctrl+L", ctrlAbc, Qt::Key_L, false, true, band("LA")},
        {"K without Ctrl", ctrlAbc, Qt::Key_K, false, false, act(Kind::None)},
        {"special F11", ctrlAbc, Qt::Key_F11, false, false, act(Kind::DownBand)},
        {"Ctrl2 Ctrl+0", ctrl123, Qt::Key_0, false, true, band("10")},
        {"Ctrl2 Ctrl+1", ctrl123, Qt::Key_1, false, true, band("50")},
        {"special Ctrl alone", ctrl123, Qt::Key_Control, false, true, act(Kind::None)},
        {"special F8", ctrl123, Qt::Key_F8, false, false, act(Kind::KeyboardCw)},
        {"Alt+3", alt123, Qt::Key_3, true, false, band("22")},
        {"Ctrl+3 in the Alt scheme", alt123, Qt::Key_3, false, true, act(Kind::None)},
        {"voice keys win over band steps", alt123, Qt::Key_F12, false, false, act(Kind::Voice, 12)},
    };
    // Alt comes before Ctrl in the call, as in Case. Pressing Ctrl by itself arrives as
    // Key_Control with ctrl already true; it starts keyboard CW in the keyboard mode but must do
    // nothing in the special mode, where it introduces a band key.
    for (const Case& c : cases)
        EXPECT_EQ(mapKey(c.key, c.alt, c.ctrl, c.state), c.expected) << c.what;
}

TEST(KeyMap, BandCodes)
{
    // Codes are labels, not band numbers: Ctrl+1 in the Ctrl2 scheme gives "50", which is band 1,
    // and Ctrl+0 gives "10", which is band 10.
    EXPECT_EQ(bandOfFunctionKey("50"), 1);
    EXPECT_EQ(bandOfFunctionKey("10"), 10);
    EXPECT_EQ(bandOfFunctionKey("76"), 13);
    EXPECT_EQ(bandOfFunctionKey("LA"), 18);
    // An unknown code gives 0, which callers must not take for a band.
    EXPECT_EQ(bandOfFunctionKey("99"), 0);
}
