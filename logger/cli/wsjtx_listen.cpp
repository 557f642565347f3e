// `zentrel wsjtx --listen`, built as the module zentrel-wsjtx.so
// (command_module.h): the WSJT-X link needs Qt Network, which no other
// command does, so the program opens it only for this command.
#include "logger/cli/command_module.h"
#include "logger/cli/whole_number.h"
#include "logger/wsjtx/wsjtx_link.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <memory>

namespace zentrel::cli {

namespace {

std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) { interrupted = true; }

// The event loop the link runs in.
std::unique_ptr<QCoreApplication> ensureApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "zentrel";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

int wsjtxListen(const std::vector<std::string>& args, std::string_view usage, std::ostream& out, std::ostream& err)
{
    wsjtx::LinkSettings settings;
    long count = 0;
    bool listen = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<std::int64_t> value;
        if (a == "--listen") {
            listen = true;
        } else if (a == "--port" && i + 1 < args.size() && (value = wholeNumber(args[i + 1], 0, 65535))) {
            settings.port = static_cast<int>(*value);
            ++i;
        } else if (a == "--address" && i + 1 < args.size()) {
            settings.address = args[++i];
            settings.senders = settings.address; // a listener on a named address takes datagrams from it
        } else if (a == "--count" && i + 1 < args.size() && (value = wholeNumber(args[i + 1], 1, 1000000000))) {
            count = *value;
            ++i;
        } else {
            err << "zentrel wsjtx: \"" << a << "\" is not understood\n" << usage;
            return 2;
        }
    }
    if (!listen) {
        err << "zentrel wsjtx: give --listen\n" << usage;
        return 2;
    }
    const auto app = ensureApplication();
    wsjtx::WsjtxLink link;
    if (const QString error = link.start(settings); !error.isEmpty()) {
        err << "zentrel wsjtx: " << error.toStdString() << '\n';
        return 2;
    }
    err << "listening on " << link.localAddress().toString().toStdString() << " port " << link.localPort() << '\n';
    err.flush();
    long printed = 0;
    QObject::connect(&link, &wsjtx::WsjtxLink::messageRead, &link, [&](const wsjtx::Message& m) {
        out << wsjtx::describeMessage(m) << '\n';
        out.flush();
        if (count > 0 && ++printed >= count)
            QCoreApplication::quit();
    });
    QObject::connect(&link, &wsjtx::WsjtxLink::datagramIgnored, &link, [&](const QString& reason) {
        err << "ignored: " << reason.toStdString() << '\n';
        err.flush();
    });
    interrupted = false;
    auto* previousInt = std::signal(SIGINT, onInterrupt);
    auto* previousTerm = std::signal(SIGTERM, onInterrupt);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &link, [] {
        if (interrupted)
            QCoreApplication::quit();
    });
    watch.start(100);
    QCoreApplication::exec();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return 0;
}

} // namespace

} // namespace zentrel::cli

extern "C" __attribute__((visibility("default"))) int zentrelRunCommand(const std::vector<std::string>& args,
                                                                        std::string_view usage, std::ostream& out,
                                                                        std::ostream& err)
{
    return zentrel::cli::wsjtxListen(args, usage, out, err);
}
