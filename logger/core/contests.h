#pragma once
// The seven contests: their names, codes, titles and the sprint kinds.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {

struct Contest {
    std::string_view name; // as listed in the contest window
    std::string_view code; // stored at the end of the log's second line
    bool sprint;           // asks which sprint
};

inline constexpr std::array<Contest, 7> Contests = {{
    {"ARRL January VHF Sweepstakes", "01", false},
    {"ARRL June VHF QSO Party", "02", false},
    {"ARRL August UHF Contest", "03", false},
    {"ARRL September VHF QSO Party", "04", false},
    {"Fall Sprint", "07", true},
    {"Generic Sprint", "05", true},
    {"Spring Sprint", "06", true},
}};

inline constexpr std::array<std::string_view, 7> SprintKinds = {
    "All Band Sprint", "50-MHz Sprint", "144-MHz Sprint", "222-MHz Sprint",
    "432-MHz Sprint", "903-MHz and up Sprint", "Microwave Sprint"};

// Year + " " + contest name.
std::string contestTitle(int year, std::string_view contestName);

// The code of the first contest whose year + " " + name equals the title;
// "0" when none does.
std::string contestCodeForTitle(std::string_view title, int year);

// What choosing a contest sets up: its code, the Band field's list and
// text, and whether the sprint window must ask which sprint.
struct ContestSetup {
    std::string code;
    std::vector<std::string> bandList;
    std::string band;
    bool askSprint = false;
};
ContestSetup contestSetup(std::string_view title, int year);

struct SprintChoice {
    std::string title; // the whole contest title, year included
    std::string band;  // the Band field's new text
};

// What the sprint window's OK sets for a contest code ("05", "06", "07") and
// the chosen sprint kind.
SprintChoice sprintChoice(std::string_view contestCode, int year, std::string_view kind);

} // namespace zentrel::core
