#pragma once
// What the WSJT-X benchmarks send and the store they run with: QSO i of a
// burst (distinct calls, four grids, 144 and 432 MHz, FT8) and a per-user
// store that keeps nothing.

#include "logger/wsjtx/wsjtx_message.h"
#include "platform/user_store.h"

#include <string>

namespace zentrel::bench {

class NoUserStore final : public platform::UserStore {
public:
    void save(std::string_view, std::string_view, std::string_view, std::string_view) override {}
    std::string load(std::string_view, std::string_view, std::string_view) override { return {}; }
};

inline std::string burstCall(int i)
{
    return "W" + std::to_string(1 + i % 9) + "A" + std::string(1, char('A' + i / 9 % 26)) +
           std::string(1, char('A' + i / 234 % 26));
}

inline const char* burstGrid(int i)
{
    static const char* grids[] = {"FN31", "FN42", "EN91", "FM29"};
    return grids[i % 4];
}

inline wsjtx::QsoLogged burstQso(int i)
{
    wsjtx::QsoLogged q;
    q.dxCall = burstCall(i);
    q.dxGrid = burstGrid(i);
    q.txHz = i % 2 ? 144174000 : 432174000;
    q.mode = "FT8";
    q.timeOn = {true, 2026, 6, 13, 14 + i / 60 % 10, i % 60, 0};
    q.timeOff = q.timeOn;
    return q;
}

} // namespace zentrel::bench
