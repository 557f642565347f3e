#include "platform/print_module.h"

#include "platform/install_layout.h"
#include "platform/shared_library.h"

namespace zentrel::platform {

std::string printPagesToPdfByModule(const std::vector<TextPage>& pages, const TextPrintSettings& settings,
                                    const std::filesystem::path& pdf)
{
    // Opened once and kept: the Qt libraries behind it hold state for the
    // rest of the run.
    static const std::filesystem::path file = findPrivateModule(PrintModuleFile, runningProgramFolder());
    if (file.empty())
        return std::string("the printing module ") + PrintModuleFile + " was not found (lib/zentrel beside the "
               "program's folder); reinstall the package";
    static SharedLibrary module(file.c_str());
    PrintModuleFunction print = nullptr;
    if (!module.take(PrintModuleEntry, print))
        return module.error();
    PdfPrintJob job;
    job.pages = &pages;
    job.settings = settings;
    job.pdf = pdf;
    print(job);
    return job.error;
}

} // namespace zentrel::platform
