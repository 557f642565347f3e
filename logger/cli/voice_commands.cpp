#include "logger/cli/voice_commands.h"

#include "formats/wave_header.h"

#include <cstdio>

namespace zentrel::cli {

namespace {

constexpr std::string_view WavetimeUsage =
    "  wavetime FILE... the play time of each wave file as the voice keyer times\n"
    "                   it (its sound data, extra chunks not counted): one line\n"
    "                   per file, \"<seconds> <file>\" with two decimals; exit 2\n"
    "                   when a file is not a readable WAVE file\n";

int wavetime(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() < 2) {
        err << "usage: zentrel wavetime FILE...\n";
        return 2;
    }
    int status = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto header = formats::readWaveFile(args[i]);
        if (!header) {
            err << "zentrel wavetime: " << header.error() << '\n';
            status = 2;
            continue;
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", header.value().playSeconds());
        out << seconds << ' ' << args[i] << '\n';
    }
    return status;
}

constexpr Command Commands[] = {
    {"wavetime", WavetimeUsage, wavetime},
};

} // namespace

const CommandGroup VoiceCommands{"voice keyer", Commands};

} // namespace zentrel::cli
