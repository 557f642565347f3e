#pragma once
// The per-user application settings store (window position and the like).

#include <string>
#include <string_view>

namespace zentrel::platform {

// Where the logger keeps the operator's own choices in the store.
inline constexpr std::string_view LoggerApplication = "ZENTREL3";
inline constexpr std::string_view LoggerOptionsSection = "Options";
// The logging folder of the logger's start from the desktop menu; the
// companions started from the menu work there too.
inline constexpr std::string_view LoggingFolderKey = "LoggingFolder";

class UserStore {
public:
    virtual ~UserStore() = default;
    virtual void save(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) = 0;
    virtual std::string load(std::string_view application, std::string_view section, std::string_view key) = 0;
};

// QSettings under the organisation "Zentrel".
class QtUserStore final : public UserStore {
public:
    void save(std::string_view application, std::string_view section, std::string_view key,
              std::string_view value) override;
    std::string load(std::string_view application, std::string_view section, std::string_view key) override;
};

} // namespace zentrel::platform
