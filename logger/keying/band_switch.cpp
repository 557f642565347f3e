#include "logger/keying/band_switch.h"

#include "logger/core/core_session.h"
#include "platform/user_store.h"

namespace zentrel::keying {

BandSwitch::BandSwitch(core::CoreSession& session, PortOpener openPort)
    : session_(session), openPort_(std::move(openPort))
{
    if (!openPort_)
        openPort_ = [](int address) {
            return std::make_unique<platform::PpdevParallelPort>(platform::parallelDevice(address));
        };
    const int address = lptAddressOf(addressText());
    address_ = address ? address : 0x378;
    active_ = enabledSetting();
}

void BandSwitch::setPortOpener(PortOpener openPort)
{
    openPort_ = std::move(openPort);
    encoder_.reset();
    port_.reset();
}

bool BandSwitch::enabledSetting() const
{
    return session_.options().bandEncoderOn();
}

// The settings file keeps the decoder's first band in the line of the voice
// keyer's "Send Call +", so choosing one switched the other. The choice is
// kept for this computer instead; until one is made the settings line is
// read as it always was.
namespace {
constexpr const char* StoreKey = "BandEncoderStart144";
} // namespace

bool BandSwitch::start144() const
{
    const std::string chosen =
        session_.userStore().load(platform::LoggerApplication, platform::LoggerOptionsSection, StoreKey);
    if (chosen == "1" || chosen == "0")
        return chosen == "1";
    return session_.options().encoderStarts144();
}

std::string BandSwitch::addressText() const
{
    return session_.options().lptAddress();
}

std::string BandSwitch::status() const
{
    return port_ ? port_->status() : std::string();
}

void BandSwitch::openPort()
{
    if (port_)
        return;
    port_ = openPort_(address_);
    encoder_ = std::make_unique<BandEncoder>(*port_);
}

BandEncoder* BandSwitch::encoder()
{
    if (!enabledSetting())
        return nullptr;
    openPort();
    encoder_->setEnabled(true);
    encoder_->setStart144(start144());
    return encoder_.get();
}

void BandSwitch::start(const std::string& band)
{
    if (BandEncoder* e = encoder())
        e->start(band);
}

void BandSwitch::bandChanged(const std::string& band)
{
    if (BandEncoder* e = encoder())
        e->bandChanged(band);
}

void BandSwitch::clear()
{
    if (!enabledSetting() || !encoder_)
        return;
    encoder_->setEnabled(true);
    encoder_->clear();
}

void BandSwitch::chooseStart144(bool start144)
{
    session_.userStore().save(platform::LoggerApplication, platform::LoggerOptionsSection, StoreKey,
                              start144 ? "1" : "0");
    if (active_) {
        openPort();
        encoder_->write(start144 ? 32 : 33);
    }
}

void BandSwitch::setPortActive(bool active)
{
    active_ = active;
    openPort();
    encoder_->write(active ? (start144() ? 32 : 33) : 0);
}

void BandSwitch::setAddress(const std::string& text)
{
    const int address = lptAddressOf(text);
    if (!address || address == address_)
        return;
    address_ = address;
    // Another address is another device: opened at the next write.
    encoder_.reset();
    port_.reset();
}

void BandSwitch::done(const std::string& addressText, bool active)
{
    session_.options().setLptAddress(addressText);
    session_.options().setBandEncoderOn(active);
    setAddress(addressText);
    active_ = active;
}

} // namespace zentrel::keying
