#pragma once
// A scratch folder for one benchmark, on the disk the logger would use:
// the system's temporary folder, or ZENTREL_BENCH_DIR (to time a USB stick
// or an SD card, say).

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zentrel::bench {

class BenchFolder {
public:
    BenchFolder()
    {
        const char* chosen = std::getenv("ZENTREL_BENCH_DIR");
        const std::filesystem::path base = chosen && *chosen ? std::filesystem::path(chosen)
                                                             : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zentrel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder in " + base.string());
        path_ = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace zentrel::bench
