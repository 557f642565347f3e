// Edge timing of the keying thread: sends a message of about --seconds at
// --wpm through the real keying thread onto the recording key lines and
// prints
//   edges N p50_us X p99_us Y max_us Z end_drift_us D cpu_pct C
// (edge error: actual minus scheduled time of each key edge; end drift: the
// same for the end of the message; CPU: the keying thread's processor time
// over the message). --relative-sleep adds a second line, prefixed
// "relative-sleep", for the same message played by sleeping each duration
// after the previous edge. --normal-priority keeps the keying thread from
// asking for its real-time priority.

#include "logger/keying/keyer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace zentrel::keying;
using zentrel::platform::RecordingKeyLines;

namespace {

struct Args {
    int wpm = 50;
    double seconds = 20;
    bool relative = false;
    bool normalPriority = false;
};

bool parse(int argc, char** argv, Args& args)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--relative-sleep") {
            args.relative = true;
        } else if (word == "--normal-priority") {
            args.normalPriority = true;
        } else if ((word == "--wpm" || word == "--seconds") && i + 1 < argc) {
            const char* value = argv[++i];
            const char* end = value + std::strlen(value);
            bool ok = false;
            if (word == "--wpm") {
                const auto [ptr, ec] = std::from_chars(value, end, args.wpm);
                ok = ec == std::errc() && ptr == end && args.wpm >= 5 && args.wpm <= 200;
            } else {
                const auto [ptr, ec] = std::from_chars(value, end, args.seconds);
                ok = ec == std::errc() && ptr == end && args.seconds > 0 && args.seconds <= 3600;
            }
            if (!ok) {
                std::fprintf(stderr, "zentrel_keying_bench: bad value \"%s\" for %s\n", value, word.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "usage: zentrel_keying_bench [--wpm N] [--seconds S] [--relative-sleep] [--normal-priority]\n");
            return false;
        }
    }
    return true;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void measure(const KeyingValues& values, const std::string& text, const Schedule& schedule, bool relative,
             bool normalPriority, const char* prefix)
{
    RecordingKeyLines lines;
    KeyerOptions options;
    options.relativeSleep = relative;
    options.realtime = !normalPriority;
    Keyer keyer(lines, options);
    keyer.start(values, CwMessages{}, "", text);
    keyer.wait();
    const Keyer::Span span = keyer.lastSpan();

    std::vector<std::chrono::nanoseconds> due;
    std::chrono::nanoseconds at{0};
    bool keyed = false;
    for (const KeySegment& s : schedule.segments) {
        if (s.down != keyed)
            due.push_back(at);
        keyed = s.down;
        at += s.count * LoopQuantum;
    }
    std::vector<double> errors;
    std::size_t i = 0;
    for (const auto& edge : lines.edges()) {
        if (edge.line != RecordingKeyLines::Line::Key || i >= due.size())
            continue;
        errors.push_back(std::chrono::duration<double, std::micro>(edge.at - span.start - due[i++]).count());
    }
    const double drift = std::chrono::duration<double, std::micro>(span.actualEnd - span.start - at).count();
    const double length = std::chrono::duration<double>(span.actualEnd - span.start).count();
    const double cpu = std::chrono::duration<double>(keyer.lastCpu()).count() / length * 100;
    double worst = 0;
    for (double e : errors)
        worst = std::max(worst, std::abs(e));
    std::printf("%sedges %zu p50_us %.1f p99_us %.1f max_us %.1f end_drift_us %.1f cpu_pct %.2f\n", prefix,
                errors.size(), percentile(errors, 0.5), percentile(errors, 0.99), worst, drift, cpu);
    std::fflush(stdout);
    if (!keyer.lastRealtime())
        std::fprintf(stderr, "(%s: the keying thread ran at normal priority)\n", relative ? "relative-sleep" : "keyer");
}

} // namespace

int main(int argc, char** argv)
{
    Args args;
    if (!parse(argc, argv, args))
        return 2;
    KeyingValues values;
    values.normalSpeed = values.cwSpeed = static_cast<std::int16_t>(args.wpm);
    const MorseTable table = buildMorseTable();
    // Whole "PARIS " words until the message lasts the time asked for.
    std::string text;
    Schedule schedule;
    const auto target = std::chrono::duration<double>(args.seconds);
    for (;;) {
        text += "PARIS ";
        schedule = scheduleOf(text, values, table);
        std::chrono::nanoseconds total{0};
        for (const KeySegment& s : schedule.segments)
            total += s.count * LoopQuantum;
        if (total >= target || !schedule.error.empty())
            break;
    }
    measure(values, text, schedule, false, args.normalPriority, "");
    if (args.relative)
        measure(values, text, schedule, true, args.normalPriority, "relative-sleep ");
    return 0;
}
