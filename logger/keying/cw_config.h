#pragma once
// The CW configuration file (*.kyr, older *.cnf): the seven messages, speed,
// weight, loop count, port and the repeat, beacon and <F1> options, one
// value per line; and the pointer file rov_DEFA.ULT that names the file in
// use.

#include "logger/keying/cw_sender.h"
#include "platform/dialogs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace zentrel::keying {

inline constexpr std::string_view PointerFileName = "rov_DEFA.ULT";
inline constexpr std::string_view FirstConfigName = "test.cnf";

struct CwConfig {
    CwMessages messages;
    std::int16_t cwSpeed = 20;
    float cwWeight = 1.1f;
    std::int32_t loopCount = 20000;
    std::int16_t cwPort = 4; // 1-4 COM1-COM4, 5 the USB virtual port
    bool cwPtt = false;
    bool f1CallKb = true; // exactly one of the two <F1> modes is on
    bool f1CallNorm = false;
};

// A weight as the file and the window write it: the shortest plain number
// that reads back as the same single-precision value ("1.1", "1.15").
std::string weightText(float weight);
// A weight the timing can use (a number above 0 and up to 10) from the
// whole of `text`; nothing otherwise.
std::optional<float> weightOf(std::string_view text);

// The file's 18 lines, CR LF ended.
std::string writeCwConfig(const CwConfig& config);

struct CwConfigRead {
    CwConfig config;
    int valuesRead = 0;
    // What could not be used (a damaged value, a missing line), in one text
    // for the operator; empty when the file was whole.
    std::string problem;
};

// Reads what it can over `defaults`: a missing, damaged or out-of-range
// value keeps its default.
CwConfigRead readCwConfig(std::string_view text, const CwConfig& defaults);

// The <F1> text with the worked call and the own grid filled in ("F1 Call +
// Norm" mode). Grids are inserted as stored.
std::string fillInCallAndGrids(std::string_view f1, std::string_view call, std::string_view ownGrid,
                          std::string_view field12);

// The name Save As makes of an answer: ".kyr" added unless it ends in
// ".KYR" (any case); empty when the result would be over 12 characters.
std::string saveAsName(std::string_view answer);

// The configuration in the logging folder.
class CwConfigStore {
public:
    CwConfigStore(std::filesystem::path folder, platform::Dialogs& dialogs);

    // LoadCwConfig: reads the pointer file and the file it names. On the
    // first start (no name) the defaults, with "CQ DE " + `stationCall` as
    // <F1>, are written to test.cnf. A damaged file loads what it can and
    // says so once; it is not rewritten until the operator saves.
    // True when a configuration was read, so the port may be opened; false
    // on the first start, for an empty or unreadable file.
    bool load(std::string_view stationCall);
    // SaveCwConfig: replaces the file named by `name()`. False (after
    // telling the operator) when it could not be written.
    bool save();
    // Picks another file (Save As, Load Config file) and names it in the
    // pointer file.
    bool setName(const std::string& name);
    // Renames old *.cnf files to *.kyr, with the message for each, and
    // the name in the pointer file with them. Runs before load().
    void renameOldFiles();

    const std::string& name() const { return name_; }
    // The *.kyr files of the logging folder, sorted, for Load Config file.
    std::vector<std::string> configFiles() const;
    CwConfig& config() { return config_; }
    const CwConfig& config() const { return config_; }

private:
    bool writePointer(const std::string& name, bool quoted);
    std::string readPointer() const;

    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    std::string name_;
    CwConfig config_;
};

} // namespace zentrel::keying
