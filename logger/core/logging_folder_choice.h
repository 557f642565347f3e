#pragma once
// The logging folder of a start from the desktop menu, where there is no
// folder the operator started the logger in: the one of the last such start,
// or, the first time, one the operator names (~/Zentrel unless told
// otherwise), made and given the data files it lacks.

#include "platform/dialogs.h"
#include "platform/user_store.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {

// The folder to log in, made and filled (fillLoggingFolder); empty when the
// operator cancels. `home` is the operator's home folder; `sharedData` the
// installed data (platform::findSharedData), may be empty.
std::filesystem::path chooseLoggingFolder(platform::Dialogs& dialogs, platform::UserStore& store,
                                          const std::filesystem::path& home,
                                          const std::filesystem::path& sharedData);

// Copies into `folder` each file of the shared data's map layouts that the
// folder lacks (names matched without regard to case), then makes the small
// data files every logging folder has. A file already there is never
// touched. Returns the names of the files copied; a copy that fails is said
// in `problems`.
std::vector<std::string> fillLoggingFolder(const std::filesystem::path& folder,
                                           const std::filesystem::path& sharedData,
                                           std::vector<std::string>* problems = nullptr);

} // namespace zentrel::core
