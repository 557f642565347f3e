#include "logger/gps/gps_source_choice.h"

#include "logger/core/logger_options.h"
#include "logger/gps/gps_receiver.h"
#include "platform/user_store.h"

namespace zentrel::gps {

namespace {
// Where earlier versions kept the choice in the per-user store.
constexpr const char* OldApplication = "zentrellog";
constexpr const char* OldSection = "GPS";
constexpr const char* OldSourceKey = "Source";
constexpr const char* OldAddressKey = "GpsdAddress";
} // namespace

GpsSourceChoice::GpsSourceChoice(SelectableGpsSource& source, GpsdSource& gpsd, core::LoggerOptions& options,
                                 platform::UserStore& store)
    : source_(source), gpsd_(gpsd), options_(options), store_(store)
{
}

void GpsSourceChoice::restore()
{
    if (!options_.gpsSourceStored()) {
        // The operator's earlier choice on this computer is kept, now in the
        // folder; a folder that never had one reads the serial line, and its
        // settings stay as they were read.
        const std::string oldSource = store_.load(OldApplication, OldSection, OldSourceKey);
        const std::string oldAddress = store_.load(OldApplication, OldSection, OldAddressKey);
        if (!oldSource.empty())
            options_.setGpsFromGpsd(oldSource == "gpsd");
        if (!oldAddress.empty() && options_.gpsdAddress().empty())
            options_.setGpsdAddress(GpsdAddress::parse(oldAddress).text());
    }
    const std::string& address = options_.gpsdAddress();
    gpsd_.setAddress(GpsdAddress::parse(address.empty() ? DefaultGpsdAddress : address));
    source_.select(options_.gpsFromGpsd() ? GpsSourceKind::Gpsd : GpsSourceKind::Serial);
}

void GpsSourceChoice::choose(GpsSourceKind kind, const std::string& address, GpsReceiver& receiver)
{
    const GpsdAddress parsed = GpsdAddress::parse(address);
    if (kind == source_.kind() && parsed.text() == gpsd_.address().text())
        return;
    gpsd_.setAddress(parsed);
    source_.select(kind);
    options_.setGpsFromGpsd(kind == GpsSourceKind::Gpsd);
    options_.setGpsdAddress(parsed.text());
    receiver.sourceChanged();
}

} // namespace zentrel::gps
