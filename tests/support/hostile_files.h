#pragma once
// Hostile stand-ins for a data file: random bytes, NUL bytes, a 50 MB line
// without an end, a folder, a file that cannot be opened (a link to itself:
// even root cannot open it) and a named pipe (which blocks whoever opens it
// for reading until a writer comes).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace zentrel::test {

enum class Hostile { RandomBytes, NulBytes, HugeLine, Folder, Unopenable, NamedPipe };

inline const std::vector<std::pair<Hostile, const char*>> AllHostile{
    {Hostile::RandomBytes, "random bytes"}, {Hostile::NulBytes, "NUL bytes"},
    {Hostile::HugeLine, "a 50 MB line"},    {Hostile::Folder, "a folder"},
    {Hostile::Unopenable, "a link to itself"}, {Hostile::NamedPipe, "a named pipe"},
};

// The 50 MB line is written once and linked into place, which costs nothing.
inline const std::filesystem::path& hugeLineFile()
{
    static TempFolder keep;
    static const std::filesystem::path file = [] {
        const std::filesystem::path f = keep / "huge";
        std::ofstream(f, std::ios::binary) << std::string(50 * 1024 * 1024, 'A');
        return f;
    }();
    return file;
}

inline void makeHostile(const std::filesystem::path& file, Hostile kind)
{
    switch (kind) {
    case Hostile::RandomBytes: {
        std::mt19937 random(static_cast<unsigned>(file.filename().string().size()));
        std::string bytes(1 << 20, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        std::ofstream(file, std::ios::binary) << bytes;
        break;
    }
    case Hostile::NulBytes:
        std::ofstream(file, std::ios::binary) << std::string(64 * 1024, '\0');
        break;
    case Hostile::HugeLine:
        std::filesystem::create_hard_link(hugeLineFile(), file);
        break;
    case Hostile::Folder:
        std::filesystem::create_directories(file / "inside");
        break;
    case Hostile::Unopenable:
        std::filesystem::create_symlink(file.filename(), file);
        break;
    case Hostile::NamedPipe:
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
    }
}

// What a file is, to see whether a reader changed it.
inline std::string fingerprint(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec)
        return "missing";
    if (std::filesystem::is_symlink(status))
        return "link to " + std::filesystem::read_symlink(file).string();
    if (std::filesystem::is_directory(status))
        return "folder";
    if (std::filesystem::is_fifo(status))
        return "pipe";
    // Read through the stream buffer in one go: a character-by-character
    // iterator over the 50 MB line costs seconds in an unoptimised test.
    const std::string bytes = readFileBytes(file);
    return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
}

} // namespace zentrel::test
