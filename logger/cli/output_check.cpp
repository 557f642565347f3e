#include "logger/cli/output_check.h"

#include "formats/text_file.h"

namespace zentrel::cli {

namespace fs = std::filesystem;

namespace {

bool isLogName(const fs::path& file) { return formats::equalsIgnoreCase(file.extension().string(), ".rlg"); }

// Whether the two name one file: the same entry, or two names of it.
bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    // A file not yet made can still be the same name spelled another way.
    return fs::weakly_canonical(fs::absolute(a, ec), ec) == fs::weakly_canonical(fs::absolute(b, ec), ec);
}

} // namespace

bool refuseOverwriteOfInput(std::string_view command, const fs::path& output, const std::vector<fs::path>& inputs,
                            std::ostream& err)
{
    for (const fs::path& input : inputs)
        if (sameFile(output, input)) {
            err << "zentrel " << command << ": " << output.string() << " is the file read (" << input.string()
                << "); it would be written over, so nothing was written\n";
            return true;
        }
    return false;
}

bool refuseOverwrite(std::string_view command, const fs::path& output, const std::vector<fs::path>& inputs,
                     std::ostream& err)
{
    if (refuseOverwriteOfInput(command, output, inputs, err))
        return true;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(output, ec), ec);
    if (isLogName(output) || (!ec && isLogName(target))) {
        err << "zentrel " << command << ": " << output.string()
            << " is a log file name (.rlg); only the logger writes logs, so nothing was written\n";
        return true;
    }
    return false;
}

} // namespace zentrel::cli
