#include "logger/keying/cw_sheet.h"

namespace zentrel::keying {

namespace {

// Numbers stand between blanks on the sheet, as on every printout.
std::string number(const std::string& n)
{
    return " " + n + " ";
}

} // namespace

std::vector<std::string> cwSetupSheet(const CwConfig& c, const std::string& fileName, int topBlankLines)
{
    std::vector<std::string> text;
    const auto line = [&](const std::string& s) { text.push_back(s); };
    const CwMessages& m = c.messages;
    line("CW Setup for file: " + fileName);
    line("");
    line("<F1> message: " + m.message(1));
    line(c.f1CallKb && m.message(1).rfind("<C", 0) == 0
             ? "<F1> seq: Working station is called, followed by keyboard CW."
             : "<F1> message sent normally.");
    for (int key = 2; key <= 5; ++key)
        line("<F" + std::to_string(key) + "> message: " + m.message(key));
    line(m.repeatF5 ? "<F5> is repeated after a RX pause for " + number(std::to_string(m.repeatDelay)) + " sec."
                    : "<F5> is sent without repeating.");
    line("<F6> message: " + m.message(6));
    line("<F7> message: " + m.message(7));
    if (m.beaconMode)
        line("<F7> sent in the beacon mode, with a" + number(std::to_string(m.beaconKeyDown)) + "sec. keydown.");
    if (c.cwPtt) {
        line("");
        line("The transceiver's PTT line is controlled.");
    }
    line("");
    line("Speed:" + number(std::to_string(c.cwSpeed)) + "wpm");
    line("Weight:" + number(weightText(c.cwWeight)));
    line("");

    std::vector<std::string> page(static_cast<std::size_t>(topBlankLines), std::string());
    for (const std::string& s : text)
        page.push_back(s.empty() ? s : std::string(4, ' ') + s);
    return page;
}

} // namespace zentrel::keying
