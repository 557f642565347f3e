// QSO lines and line 2 of a log, read by column.
#include "formats/log_line.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;
using formats::LogLine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const formats::TextLines read = fuzz::linesOf(fuzz::textOf(data, size));
    const std::string code = read.lines.size() >= 2 ? formats::contestCodeOf(read.lines[1]) : std::string();
    if (read.lines.size() >= 2)
        static_cast<void>(formats::stationCallOf(read.lines[1]));

    for (const std::string& text : read.lines) {
        const std::string converted = formats::convertLegacyBands(text);
        FUZZ_CHECK(converted.size() == text.size());
        const LogLine line(converted);
        formats::QsoFields qso{line.band(), line.mode(),    line.date(),   line.time(),   line.call(),
                               line.ownGrid(), line.report(), line.grid(), line.marker(), line.pointsText()};
        static_cast<void>(line.points(code));
        static_cast<void>(line.isNewMult());
        static_cast<void>(line.isDupe());

        // A QSO the writer accepts reads back with the fields it was given.
        const formats::BuiltLine built = formats::buildQsoLine(qso, code);
        if (!built)
            continue;
        const LogLine again(built.text);
        FUZZ_CHECK(again.band() == qso.band);
        FUZZ_CHECK(again.mode() == qso.mode);
        FUZZ_CHECK(again.call() == formats::toUpperAscii(qso.call));
        FUZZ_CHECK(again.report() == qso.report);
        FUZZ_CHECK(again.marker() == qso.marker);
    }
    return 0;
}
