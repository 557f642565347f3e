#pragma once
// What the fuzz targets share: the input as text, the input read as a file
// the way the suite reads one, and a check that turns a broken promise of a
// reader into a crash libFuzzer reports and keeps.

#include "formats/text_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace zentrel::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, removed when it ends. Readers that take a
// path or a logging folder get the input through a file in it.
inline const std::filesystem::path& scratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentrel-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Empties the scratch folder, so every input starts from the same state.
inline void clearScratch()
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

inline std::filesystem::path writeScratch(const std::string& name, std::string_view bytes)
{
    const std::filesystem::path file = scratchFolder() / name;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    FUZZ_CHECK(std::fclose(out) == 0);
    return file;
}

// The input's lines as the suite's line reader gives them.
inline formats::TextLines linesOf(std::string_view bytes)
{
    const auto read = formats::readTextLines(writeScratch("input.txt", bytes));
    FUZZ_CHECK(static_cast<bool>(read));
    return read.value();
}

// The input split at its first line end: a small parameter (a call, a
// count) and the text it goes with.
inline std::pair<std::string_view, std::string_view> firstLineAndRest(std::string_view text)
{
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, lf), text.substr(lf + 1)};
}

} // namespace zentrel::fuzz
