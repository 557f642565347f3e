/*
 * Turns recorded NMEA output into text lines: accepted position fixes for one command, the grid
 * line ahead for the other. Both share one reader, which takes a file or the given input stream in
 * blocks, reassembles lines and hands each to a callback. The callback asks a formatter for the
 * line's text, and an empty string means the sentence is not wanted. The formatters keep nothing
 * between lines, so a damaged sentence cannot affect the next one.
 */
#include "logger/cli/gps_commands.h"

#include "formats/nmea.h"
#include "logger/grid/locator.h"
#include "logger/road/next_grid_line.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

namespace zentrel::cli {

namespace {

namespace nmea = formats::nmea;

constexpr std::string_view NmeaUsage =
    "  nmea FILE|-      the position fixes of recorded NMEA output (- reads standard\n"
    "                   input): one line \"HHMMSS LAT LON GRID\" per accepted GGA\n"
    "                   sentence of any talker (checksum right when present, a fix,\n"
    "                   a position); standard error gets \"fixes N, skipped M\",\n"
    "                   M counting every other non-empty line\n";

constexpr std::string_view NextGridUsage =
    "  nextgrid FILE|-  the grid line ahead of each valid moving fix (RMC sentences of\n"
    "                   any talker with a course and at least 1 knot): one line\n"
    "                   \"HHMMSS GRID NEXT KM SECONDS\": the square the fix is in, the\n"
    "                   square ahead on its course, the distance to that line in km\n"
    "                   and the time to it at the fix's speed in whole seconds\n";

// One GGA line as printed, or empty when the line is no accepted fix.
std::string fixLine(const std::string& line)
{
    const auto sentence = nmea::parseSentence(line);
    if (!sentence)
        return {};
    const auto gga = nmea::decodeGga(*sentence);
    // Latitude and longitude are tested for being present, not for their value, so a fix at
    // exactly 0 degrees is kept.
    if (!gga || !gga->valid || !gga->latitude || !gga->longitude)
        return {};
    // Longitude comes first in this call, while the printed line and nextGridLine put latitude
    // first; swapping them would still compile.
    const auto grid = grid::positionToLocator(*gga->longitude, *gga->latitude);
    if (!grid)
        return {};
    // A long position such as "-89.12345 -179.12345" takes 20 characters, well within the buffer,
    // and snprintf would cut longer text instead of overrunning.
    std::array<char, 64> position{};
    std::snprintf(position.data(), position.size(), "%.5f %.5f", *gga->latitude, *gga->longitude);
    // Drops fractions of a second: "123519.00" becomes "123519". A shorter time is printed as it
    // stands.
    return gga->time.substr(0, 6) + " " + position.data() + " " + *grid;
}

// Feeds every line of the NMEA file `args[1]` (or standard input for "-")
// to `take`; 2 after saying why when it cannot be read, else 0.
int readNmeaLines(const std::string& command, const std::vector<std::string>& args, std::istream& in,
                  std::ostream& err, const std::function<void(const std::string&)>& take)
{
    if (args.size() != 2) {
        err << "zentrel " << command << ": give one file of NMEA sentences, or - for standard input\n";
        return 2;
    }
    std::ifstream file;
    std::istream* source = &in;
    if (args[1] != "-") {
        std::error_code ec;
        // On some systems a folder opens like a file and fails only on reading, so it is left
        // unopened and gets the message below. The error code overload keeps a failed lookup from
        // throwing.
        if (!std::filesystem::is_directory(args[1], ec))
            file.open(args[1], std::ios::binary);
        if (!file.is_open()) {
            err << "zentrel " << command << ": cannot read \"" << args[1] << "\"\n";
            return 2;
        }
        source = &file;
    }
    // One assembler serves all blocks, so a sentence cut at a block's end is joined to its rest
    // from the next one.
    nmea::LineAssembler assembler;
    const auto feed = [&](std::string_view bytes) {
        for (const auto& line : assembler.feed(bytes))
            take(line);
    };
    std::array<char, 4096> buffer{};
    while (*source) {
        source->read(buffer.data(), buffer.size());
        // The last read usually comes up short and sets the fail state, yet its bytes count: 5000
        // bytes arrive as 4096 and then 904. They are fed before the loop tests the stream again.
        feed(std::string_view(buffer.data(), static_cast<std::size_t>(source->gcount())));
    }
    // Reaching the end sets eof and fail but not bad, so this catches real read errors. Lines
    // taken before the error have already gone to the callback.
    if (source->bad()) {
        err << "zentrel " << command << ": cannot read \"" << args[1] << "\"\n";
        return 2;
    }
    feed("\n"); // a last line without its line end
    return 0;
}

int nmeaFixes(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    long fixes = 0, skipped = 0;
    const int status = readNmeaLines("nmea", args, in, err, [&](const std::string& line) {
        const std::string fix = fixLine(line);
        if (fix.empty()) {
            ++skipped;
            return;
        }
        out << fix << '\n';
        ++fixes;
    });
    if (status != 0)
        return status;
    // The totals go to `err`, leaving `out` with nothing but fixes for a script to read. After a
    // failed read they are not printed.
    err << "fixes " << fixes << ", skipped " << skipped << '\n';
    return 0;
}

// One RMC line as "HHMMSS GRID NEXT KM SECONDS", or empty when it is no
// valid fix of a moving rover with a course.
std::string nextGridText(const std::string& line)
{
    const auto sentence = nmea::parseSentence(line);
    if (!sentence)
        return {};
    const auto rmc = nmea::decodeRmc(*sentence);
    // Course and speed may be absent, so both are tested before they are dereferenced. The length
    // test makes sure the first column holds all six digits of HHMMSS.
    if (!rmc || !rmc->valid || !rmc->latitude || !rmc->longitude || !rmc->course || !rmc->speedKnots ||
        rmc->time.size() < 6)
        return {};
    const auto ahead = road::nextGridLine(*rmc->latitude, *rmc->longitude, *rmc->course, *rmc->speedKnots);
    if (!ahead)
        return {};
    std::array<char, 32> km{};
    std::snprintf(km.data(), km.size(), "%.1f", ahead->km);
    return rmc->time.substr(0, 6) + " " + ahead->grid + " " + ahead->next + " " + km.data() + " " +
           std::to_string(ahead->seconds);
}

int nextGrids(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    // Lines that yield no text are dropped without being counted, unlike in nmeaFixes, and the
    // reader's status is returned as it is.
    return readNmeaLines("nextgrid", args, in, err, [&](const std::string& line) {
        if (const std::string text = nextGridText(line); !text.empty())
            out << text << '\n';
    });
}

// "-" names the standard input of the program.
int nmeaCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // CommandHandler has no input parameter, so std::cin is supplied here; nmeaFixes itself works
    // on any stream.
    return nmeaFixes(args, std::cin, out, err);
}

int nextGridCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return nextGrids(args, std::cin, out, err);
}

constexpr Command Commands[] = {
    {"nmea", NmeaUsage, nmeaCommand},
    {"nextgrid", NextGridUsage, nextGridCommand},
};

} // namespace

const CommandGroup GpsCommands{"GPS recordings", Commands};

} // namespace zentrel::cli
