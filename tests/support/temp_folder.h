#pragma once
// A fresh folder for one test, removed again afterwards.

#include <filesystem>
#include <string>

namespace zentrel::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Reads a whole file as bytes ("" when missing).
std::string readFileBytes(const std::filesystem::path& file);

// Path of a fixture in tests/data.
std::filesystem::path testData(const std::string& name);

} // namespace zentrel::test
