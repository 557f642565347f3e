// A tracking file found beside the log: a damaged end is set aside before
// the next record is appended.
#include "fuzz/fuzz_input.h"
#include "logger/gps/track_recorder.h"
#include "tests/logger/gps/gps_fakes.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    const std::string_view text = fuzz::textOf(data, size);
    const std::filesystem::path track = fuzz::writeScratch("Contest.trk", text);
    const formats::TextLines before = fuzz::linesOf(text);

    test::GpsRig rig;
    rig.clock.local = {2026, 12, 14, 17, 0, 0};
    const std::filesystem::path log = fuzz::scratchFolder() / "Contest.rlg";
    gps::TrackRecorder recorder{rig.gps, rig.host, rig.clock, gps::TrackLinks{[&] { return log; }}};
    rig.gps.switchOn();
    recorder.start();
    recorder.setEnabled(true);

    // Afterwards the file is whole lines, the new record last; every line it
    // held is either still there or in the ".torn" file.
    const auto after = formats::readTextLines(track);
    FUZZ_CHECK(static_cast<bool>(after));
    FUZZ_CHECK(!after.value().lastLineUnterminated);
    FUZZ_CHECK(!after.value().lines.empty());
    FUZZ_CHECK(after.value().lines.back() == recorder.labels().lastRecord);
    std::size_t kept = after.value().lines.size() - 1;
    std::filesystem::path tornFile = track;
    tornFile += ".torn";
    if (std::filesystem::exists(tornFile)) {
        const auto torn = formats::readTextLines(tornFile);
        FUZZ_CHECK(static_cast<bool>(torn));
        kept += torn.value().lines.size();
    }
    FUZZ_CHECK(kept == before.lines.size());
    for (const std::string& line : after.value().lines)
        FUZZ_CHECK(line.find('\0') == std::string::npos);
    return 0;
}
