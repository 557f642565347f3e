#pragma once
// The per-user store, kept in memory for tests.

#include "platform/user_store.h"

#include <map>
#include <string>

namespace zentrel::test {

class MemoryUserStore final : public platform::UserStore {
public:
    void save(std::string_view application, std::string_view section, std::string_view key,
              std::string_view value) override
    {
        values[path(application, section, key)] = std::string(value);
    }
    std::string load(std::string_view application, std::string_view section, std::string_view key) override
    {
        const auto it = values.find(path(application, section, key));
        return it == values.end() ? std::string() : it->second;
    }
    static std::string path(std::string_view a, std::string_view s, std::string_view k)
    {
        return std::string(a) + "/" + std::string(s) + "/" + std::string(k);
    }
    std::map<std::string, std::string> values;
};

} // namespace zentrel::test
