#include "logger/gps/gps_source_choice.h"

#include "logger/gps/gps_receiver.h"
#include "platform/user_store.h"

namespace zentrel::gps {

namespace {
constexpr const char* Application = "zentrellog";
constexpr const char* Section = "GPS";
constexpr const char* SourceKey = "Source";
constexpr const char* AddressKey = "GpsdAddress";
} // namespace

GpsSourceChoice::GpsSourceChoice(SelectableGpsSource& source, GpsdSource& gpsd, platform::UserStore& store)
    : source_(source), gpsd_(gpsd), store_(store)
{
}

void GpsSourceChoice::restore()
{
    const std::string address = store_.load(Application, Section, AddressKey);
    gpsd_.setAddress(GpsdAddress::parse(address.empty() ? DefaultGpsdAddress : address));
    source_.select(store_.load(Application, Section, SourceKey) == "gpsd" ? GpsSourceKind::Gpsd
                                                                           : GpsSourceKind::Serial);
}

void GpsSourceChoice::choose(GpsSourceKind kind, const std::string& address, GpsReceiver& receiver)
{
    const GpsdAddress parsed = GpsdAddress::parse(address);
    if (kind == source_.kind() && parsed.text() == gpsd_.address().text())
        return;
    gpsd_.setAddress(parsed);
    source_.select(kind);
    store_.save(Application, Section, SourceKey, kind == GpsSourceKind::Gpsd ? "gpsd" : "serial");
    store_.save(Application, Section, AddressKey, parsed.text());
    receiver.sourceChanged();
}

} // namespace zentrel::gps
