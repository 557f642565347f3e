#pragma once
// A shared library opened by its name when first needed, not linked: a
// library used by one feature (the rig, the map's borders) then costs the
// programs nothing at start, where the loader would otherwise map and
// relocate it with everything it brings. Kept open for the program's life.

#include <string>

namespace zentrel::platform {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* sharedObjectName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `function` to the library's function `name` (searched in the
    // libraries it loaded too); false, and the reason in error() unless the
    // function is `optional`, when the library is not loaded or lacks it.
    template <typename F>
    bool take(const char* name, F& function, bool optional = false)
    {
        function = reinterpret_cast<F>(symbol(name, optional));
        return function != nullptr;
    }
    // Why the library, or one of its functions, cannot be used; empty when
    // all that was asked for is there.
    const std::string& error() const { return error_; }

private:
    void* symbol(const char* name, bool optional);

    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace zentrel::platform
