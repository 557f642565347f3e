#pragma once
// Starting a companion program without waiting for it. Always by an
// argument list, never a shell string, so no name can turn into a command.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::platform {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts `program` in `workingFolder`; false when it could not be started.
    virtual bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                               const std::filesystem::path& workingFolder) = 0;
};

// QProcess::startDetached.
class QtProgramStarter final : public ProgramStarter {
public:
    bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& workingFolder) override;
};

} // namespace zentrel::platform
