#pragma once
// The suite's version, the same in every program: title bars, about boxes,
// --version, the exports and the package. It is set once, in the project's
// top CMakeLists.txt, and reaches the code as ZENTREL_VERSION.

#ifndef ZENTREL_VERSION
#error "ZENTREL_VERSION comes from the build (cmake/zentrel.cmake)"
#endif

namespace zentrel::platform {

inline constexpr const char* VersionText = "v" ZENTREL_VERSION; // "v4.0"

} // namespace zentrel::platform
