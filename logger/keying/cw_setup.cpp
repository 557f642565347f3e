#include "logger/keying/cw_setup.h"

#include "formats/text_file.h"
#include "logger/keying/keying_session.h"

#include <charconv>
#include <cmath>

namespace zentrel::keying {

namespace {

constexpr const char* KeyerTitle = "ZT Keyer";

std::optional<int> wholeValue(const std::string& text)
{
    int value = 0;
    const std::string t = formats::trimBlanks(text);
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || ptr == t.data())
        return std::nullopt;
    return value;
}

} // namespace

std::string messagePrompt(int key, bool f1Kb)
{
    const std::string head = "Enter <F" + std::to_string(key) + "> message\r\n\r\n";
    const std::string sk = "use \\SK (for example) to send as one character.";
    const std::string ar = "use \\AR (for example) to send as one character.";
    const std::string lower = "\r\n\r\nNeed more characters, enter in lower case.";
    switch (key) {
    case 1:
        return head + "The working station can be inserted in the <F1> message.\r\n" +
               (f1Kb ? "Enter <CALL> for the message. The call will be sent\r\nfollowed by your KB message, as soon as "
                       "you start typing."
                     : "Enter <CALL> where you want the call sign inserted. If a\r\ncall is in the callsign field, it "
                       "will be sent.");
    case 2:
        return head + sk + "\r\n\r\nBurst text is put in parenthesis, ex: (TEST)";
    case 3:
    case 5:
        return head + ar + lower;
    case 4:
        return head + sk + "\r\n\r\nBurst text is put in parenthesis, ex: (5NN)";
    case 6:
        return head + sk + lower;
    default:
        return head + sk;
    }
}

CwSetup::CwSetup(KeyingSession& keying, platform::Dialogs& dialogs) : keying_(keying), dialogs_(dialogs) {}

void CwSetup::changed()
{
    keying_.config().save();
    keying_.configChanged();
}

bool CwSetup::editMessage(int key)
{
    CwConfig& c = keying_.config().config();
    std::string& message = c.messages.text.at(static_cast<std::size_t>(key - 1));
    const auto answer = dialogs_.input(messagePrompt(key, c.f1CallKb), KeyerTitle, message);
    if (!answer || answer->empty())
        return false;
    // A quotation mark would end the text in the file.
    std::string text = formats::toUpperAscii(*answer);
    std::erase(text, '"');
    message = text;
    changed();
    return true;
}

bool CwSetup::editSpeed()
{
    CwConfig& c = keying_.config().config();
    const auto answer = dialogs_.input("Enter CW speed, >5 wpm\r\n\r\nSpeed is limited to the keying interface.",
                                       KeyerTitle, std::to_string(c.cwSpeed));
    if (!answer || answer->empty())
        return false;
    const int wpm = wholeValue(*answer).value_or(0);
    if (wpm < 5) {
        // Too slow to be meant: held at 5 in memory, neither shown nor saved.
        keying_.setSpeed(5);
        return false;
    }
    c.cwSpeed = static_cast<std::int16_t>(std::min(wpm, 99));
    changed();
    return true;
}

bool CwSetup::editWeight()
{
    CwConfig& c = keying_.config().config();
    const auto answer = dialogs_.input("Enter CW weight factor.\r\n(.85 - 1.25). Make small changes while\r\n"
                                       "listening to the transceiver's sidetone.",
                                       "Zentrel Keyer", weightText(c.cwWeight));
    if (!answer || answer->empty())
        return false;
    // Taken as given, but it must be a number the timing can use.
    const auto weight = weightOf(formats::trimBlanks(*answer));
    if (!weight)
        return false;
    c.cwWeight = *weight;
    changed();
    return true;
}

void CwSetup::defaultWeight()
{
    keying_.config().config().cwWeight = 1.1f;
    changed();
}

void CwSetup::setRepeat(bool on)
{
    keying_.config().config().messages.repeatF5 = on;
    keying_.configChanged();
}

void CwSetup::setDelay(const std::string& text)
{
    if (const auto n = wholeValue(text); n && *n >= 0 && *n <= 3600) {
        keying_.config().config().messages.repeatDelay = *n;
        keying_.configChanged();
    }
}

void CwSetup::setBeacon(bool on)
{
    keying_.config().config().messages.beaconMode = on;
    keying_.configChanged();
}

void CwSetup::setKeyDown(const std::string& text)
{
    if (const auto n = wholeValue(text); n && *n >= 0 && *n <= 3600) {
        keying_.config().config().messages.beaconKeyDown = *n;
        keying_.configChanged();
    }
}

void CwSetup::setPtt(bool on)
{
    keying_.config().config().cwPtt = on;
    keying_.configChanged();
}

void CwSetup::setF1Kb(bool kb)
{
    keying_.config().config().f1CallKb = kb;
    keying_.config().config().f1CallNorm = !kb;
    keying_.configChanged();
}

bool CwSetup::editBurst()
{
    const auto answer = dialogs_.input("Enter Burst Speed  >" + std::to_string(keying_.values().cwSpeed) +
                                           " wpm.\r\nThis is the burst speed for\r\ncontest messages like (5NN), "
                                           "(BK),\r\nor (TEST) for examples.",
                                       KeyerTitle, keying_.burstSpeedWord());
    if (!answer || answer->empty())
        return false;
    // Text that is no speed would silently key the parentheses at 10 wpm.
    const auto wpm = wholeValue(*answer);
    if (!wpm || *wpm < 1 || *wpm > 99)
        return false;
    keying_.setBurstSpeed(*wpm);
    return true;
}

void CwSetup::setSpeedConstant(const std::string& text)
{
    keying_.setSpeedConstant(formats::trimBlanks(text));
}

bool CwSetup::saveAs()
{
    const auto answer = dialogs_.input("Enter Config. filename", KeyerTitle, keying_.config().name());
    if (!answer || answer->empty())
        return false;
    const std::string name = saveAsName(formats::trimBlanks(*answer));
    if (name.empty())
        return false; // over 12 characters: the name in use stays
    if (!keying_.config().setName(name))
        return false;
    keying_.config().save();
    return true;
}

bool CwSetup::loadConfig(const std::string& name)
{
    if (!keying_.config().setName(name))
        return false;
    keying_.reloadConfig();
    return true;
}

void CwSetup::ok()
{
    changed();
}

} // namespace zentrel::keying
