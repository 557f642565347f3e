#include "logger/keying/key_map.h"

#include <Qt>

#include <array>
#include <utility>

namespace zentrel::keying {

namespace {

using Kind = KeyAction::Kind;

KeyAction act(Kind kind, int number = 0) { return {kind, number, {}}; }
KeyAction band(std::string code) { return {Kind::BandCode, 0, std::move(code)}; }

// The first two band keys name 50 and 144 MHz, which the contest with code
// "03" does not use: there they do nothing.
KeyAction bandKey(std::size_t position, const KeyMapState& state, const std::array<const char*, 10>& codes)
{
    if (position < 2 && state.contestCode == "03")
        return act(Kind::Swallow);
    return band(codes[position]);
}

constexpr std::array<const char*, 10> Ladder = {"50", "14", "22", "43", "90", "12", "23", "34", "57", "10"};

} // namespace

KeyAction mapKey(int key, bool alt, bool ctrl, const KeyMapState& state)
{
    if (key == Qt::Key_PageUp)
        return act(Kind::NextBand);
    if (key == Qt::Key_PageDown)
        return act(Kind::DownBand);
    if (alt && key == Qt::Key_A)
        return act(Kind::GridAction);

    if (state.mode == BandKeyMode::FKeys) {
        if (key == Qt::Key_Escape)
            return act(Kind::ResetQso);
        if (key >= Qt::Key_F1 && key <= Qt::Key_F10)
            return bandKey(static_cast<std::size_t>(key - Qt::Key_F1), state, Ladder);
        if (key == Qt::Key_F11)
            return act(Kind::DownBand);
        if (key == Qt::Key_F12)
            return act(Kind::NextBand);
        return act(Kind::None);
    }

    if (state.cwOn) {
        if (key >= Qt::Key_F1 && key <= Qt::Key_F7)
            return act(Kind::SendCw, key - Qt::Key_F1 + 1);
        if (key == Qt::Key_F8 || (key == Qt::Key_Control && state.mode != BandKeyMode::Special))
            return act(Kind::KeyboardCw);
    }
    if (state.dvkOn && key >= Qt::Key_F9 && key <= Qt::Key_F12)
        return act(Kind::Voice, key - Qt::Key_F1 + 1);
    if (key == Qt::Key_Escape)
        return act(Kind::ResetQso);

    if (state.mode != BandKeyMode::Special)
        return act(Kind::None);
    if (key == Qt::Key_F12)
        return act(Kind::NextBand);
    if (key == Qt::Key_F11)
        return act(Kind::DownBand);
    if (state.scheme == SpecialScheme::Ctrl && ctrl) {
        static constexpr std::array<std::pair<int, const char*>, 13> letters = {{
            {Qt::Key_A, "50"}, {Qt::Key_B, "14"}, {Qt::Key_C, "22"}, {Qt::Key_D, "43"}, {Qt::Key_9, "90"},
            {Qt::Key_E, "12"}, {Qt::Key_F, "23"}, {Qt::Key_G, "34"}, {Qt::Key_H, "57"}, {Qt::Key_I, "10"},
            {Qt::Key_J, "24"}, {Qt::Key_K, "76"}, {Qt::Key_L, "LA"},
        }};
        for (std::size_t i = 0; i < letters.size(); ++i)
            if (letters[i].first == key) {
                if (i < 2 && state.contestCode == "03")
                    return act(Kind::Swallow);
                return band(letters[i].second);
            }
        return act(Kind::None);
    }
    const bool digitScheme = (state.scheme == SpecialScheme::Ctrl2 && ctrl) || (state.scheme == SpecialScheme::Alt && alt);
    if (digitScheme && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // 1 is the first band, 0 the tenth.
        const std::size_t position = key == Qt::Key_0 ? 9 : static_cast<std::size_t>(key - Qt::Key_1);
        return bandKey(position, state, Ladder);
    }
    return act(Kind::None);
}

int bandOfFunctionKey(std::string_view code)
{
    static constexpr std::array<std::pair<std::string_view, int>, 14> codes = {{
        {"50", 1}, {"14", 2}, {"22", 3}, {"43", 4}, {"90", 5}, {"12", 6}, {"23", 7},
        {"34", 8}, {"57", 9}, {"10", 10}, {"24", 11}, {"47", 12}, {"76", 13}, {"LA", 18},
    }};
    for (const auto& [c, index] : codes)
        if (c == code)
            return index;
    return 0;
}

} // namespace zentrel::keying
