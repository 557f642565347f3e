#include "platform/shared_library.h"

#include <dlfcn.h>

namespace zentrel::platform {

SharedLibrary::SharedLibrary(const char* sharedObjectName) : name_(sharedObjectName)
{
    handle_ = dlopen(sharedObjectName, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = name_ + " cannot be loaded (" + (why ? why : "not found") + "); install the package that holds it";
    }
}

void* SharedLibrary::symbol(const char* name, bool optional)
{
    if (!handle_)
        return nullptr;
    void* found = dlsym(handle_, name);
    if (!found && !optional && error_.empty())
        error_ = name_ + " has no " + name;
    return found;
}

} // namespace zentrel::platform
