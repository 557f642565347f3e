#include "logger/cli/gps_commands.h"

#include "formats/nmea.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zentrel::cli {

const char* const GpsUsage =
    "  nmea FILE|-      the position fixes of recorded NMEA output (- reads standard\n"
    "                   input): one line \"HHMMSS LAT LON GRID\" per accepted GGA\n"
    "                   sentence of any talker (checksum right when present, a fix,\n"
    "                   a position); standard error gets \"fixes N, skipped M\",\n"
    "                   M counting every other non-empty line\n";

namespace {

namespace nmea = formats::nmea;

// One GGA line as printed, or empty when the line is no accepted fix.
std::string fixLine(const std::string& line)
{
    const auto sentence = nmea::parseSentence(line);
    if (!sentence)
        return {};
    const auto gga = nmea::decodeGga(*sentence);
    if (!gga || !gga->valid || !gga->latitude || !gga->longitude)
        return {};
    const auto grid = nmea::PosToGrid(*gga->longitude, *gga->latitude);
    if (!grid)
        return {};
    std::array<char, 64> position{};
    std::snprintf(position.data(), position.size(), "%.5f %.5f", *gga->latitude, *gga->longitude);
    return gga->time.substr(0, 6) + " " + position.data() + " " + *grid;
}

int nmeaFixes(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "zentrel nmea: give one file of NMEA sentences, or - for standard input\n";
        return 2;
    }
    std::ifstream file;
    std::istream* source = &in;
    if (args[1] != "-") {
        std::error_code ec;
        if (!std::filesystem::is_directory(args[1], ec))
            file.open(args[1], std::ios::binary);
        if (!file.is_open()) {
            err << "zentrel nmea: cannot read \"" << args[1] << "\"\n";
            return 2;
        }
        source = &file;
    }
    nmea::LineAssembler assembler;
    long fixes = 0, skipped = 0;
    const auto take = [&](const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            const std::string fix = fixLine(line);
            if (fix.empty()) {
                ++skipped;
                continue;
            }
            out << fix << '\n';
            ++fixes;
        }
    };
    std::array<char, 4096> buffer{};
    while (*source) {
        source->read(buffer.data(), buffer.size());
        take(assembler.feed(std::string_view(buffer.data(), static_cast<std::size_t>(source->gcount()))));
    }
    if (source->bad()) {
        err << "zentrel nmea: cannot read \"" << args[1] << "\"\n";
        return 2;
    }
    take(assembler.feed("\n")); // a last line without its line end
    err << "fixes " << fixes << ", skipped " << skipped << '\n';
    return 0;
}

} // namespace

int runGpsCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (!args.empty() && args[0] == "nmea")
        return nmeaFixes(args, in, out, err);
    return -1;
}

} // namespace zentrel::cli
