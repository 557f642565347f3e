#pragma once
// Stand-ins for two USB serial adaptors behind COM6 and COM7, and a by-id
// style link to the first, for tests of which logger part may use which
// device. The numbers point at them while the object lives.

#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zentrel::test {

struct FakeComAdaptors {
    TempFolder folder;
    std::string com6 = (folder.path() / "adaptor6").string();
    std::string com7 = (folder.path() / "adaptor7").string();
    std::string byId = (folder.path() / "usb-FTDI-if00-port0").string();

    FakeComAdaptors()
    {
        folder.write("adaptor6", "");
        folder.write("adaptor7", "");
        std::filesystem::create_symlink(com6, byId);
        ::setenv("ZENTREL_COM6", com6.c_str(), 1);
        ::setenv("ZENTREL_COM7", com7.c_str(), 1);
    }
    ~FakeComAdaptors()
    {
        ::unsetenv("ZENTREL_COM6");
        ::unsetenv("ZENTREL_COM7");
    }
    FakeComAdaptors(const FakeComAdaptors&) = delete;
    FakeComAdaptors& operator=(const FakeComAdaptors&) = delete;
};

} // namespace zentrel::test
