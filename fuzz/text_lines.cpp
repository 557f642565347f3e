// The line reader every file goes through, and the helpers that turn outside
// text into file names.
#include "fuzz/fuzz_input.h"

#include <algorithm>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    const formats::TextLines read = fuzz::linesOf(text);
    for (const std::string& line : read.lines)
        FUZZ_CHECK(line.find('\n') == std::string::npos);
    const auto tail = formats::readTail(fuzz::scratchFolder() / "input.txt", size / 2 + 1);
    FUZZ_CHECK(static_cast<bool>(tail));
    FUZZ_CHECK(text.ends_with(tail.value()));

    // Written back with CR LF, the lines read back as they were.
    const formats::TextLines again = fuzz::linesOf(formats::joinCrLf(read.lines));
    FUZZ_CHECK(again.lines == read.lines);
    FUZZ_CHECK(!again.lastLineUnterminated);

    // No call, however odd, names a file outside the logging folder.
    const std::string name = formats::fileNameFromCall(text.substr(0, 64), ".rlg");
    FUZZ_CHECK(name.find('/') == std::string::npos);
    FUZZ_CHECK(std::none_of(name.begin(), name.end(), [](char c) { return c == '\0'; }));
    const std::filesystem::path resolved = formats::resolveInFolder(fuzz::scratchFolder(), name);
    if (!name.empty() && name != "." && name != "..")
        FUZZ_CHECK(resolved.parent_path() == fuzz::scratchFolder());

    const std::string trimmed = formats::trimBlanks(text);
    FUZZ_CHECK(trimmed.size() <= size);
    FUZZ_CHECK(formats::equalsIgnoreCase(formats::toUpperAscii(text), formats::toLowerAscii(text)));
    return 0;
}
