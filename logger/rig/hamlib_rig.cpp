#include "logger/rig/hamlib_rig.h"

#include <hamlib/rig.h>

#include <clocale>

#include <mutex>

namespace zentrel::rig {

namespace {

void prepareHamlib()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Hamlib writes its debugging to standard error unless told otherwise.
        rig_set_debug(RIG_DEBUG_NONE);
        // Around its number parsing (rig_open, rig_get_freq over the
        // network, ...) Hamlib keeps the pointer setlocale(LC_NUMERIC, NULL)
        // gives, switches to "C", and restores from that pointer, which the
        // switch has freed whenever the numeric locale was anything but "C"
        // (LANG=C.UTF-8 is enough): a use after free. With the numeric
        // locale "C" for good, the name is the C library's constant and
        // nothing is freed. Our files are written in the C locale's numbers
        // anyway, and Qt's own number formatting does not follow it.
        std::setlocale(LC_NUMERIC, "C");
    });
}

std::string errorText(int code) { return rigerror(code); }

rmode_t hamlibModeOf(const std::string& loggerMode)
{
    if (loggerMode == "CW")
        return RIG_MODE_CW;
    if (loggerMode == "PH")
        return RIG_MODE_USB;
    if (loggerMode == "FM")
        return RIG_MODE_FM;
    if (loggerMode == "DG")
        return RIG_MODE_PKTUSB;
    return RIG_MODE_NONE;
}

} // namespace

int networkRigModel() { return RIG_MODEL_NETRIGCTL; }

std::string loggerModeOf(const std::string& rigMode)
{
    if (rigMode == "CW" || rigMode == "CWR")
        return "CW";
    if (rigMode == "USB" || rigMode == "LSB" || rigMode == "AM" || rigMode == "SAM")
        return "PH";
    if (rigMode == "FM" || rigMode == "WFM" || rigMode == "FMN")
        return "FM";
    if (rigMode.starts_with("PKT") || rigMode.starts_with("RTTY") || rigMode.starts_with("DIG"))
        return "DG";
    return {};
}

HamlibRig::HamlibRig(int model, std::string port) : model_(model), port_(std::move(port)) {}

HamlibRig::~HamlibRig() { close(); }

std::string HamlibRig::open()
{
    close();
    prepareHamlib();
    rig_ = rig_init(static_cast<rig_model_t>(model_));
    if (!rig_)
        return "Hamlib has no rig model " + std::to_string(model_);
    if (!port_.empty()) {
        const int set = rig_set_conf(rig_, rig_token_lookup(rig_, "rig_pathname"), port_.c_str());
        if (set != RIG_OK)
            return "port \"" + port_ + "\": " + errorText(set);
    }
    const int opened = rig_open(rig_);
    if (opened != RIG_OK)
        return "rig model " + std::to_string(model_) + " on \"" + port_ + "\": " + errorText(opened);
    open_ = true;
    return {};
}

void HamlibRig::close()
{
    if (!rig_)
        return;
    if (open_)
        rig_close(rig_);
    rig_cleanup(rig_);
    rig_ = nullptr;
    open_ = false;
}

std::optional<DialReading> HamlibRig::read(std::string& why)
{
    if (!open_) {
        why = "the rig is not open";
        return std::nullopt;
    }
    freq_t hz = 0;
    if (const int got = rig_get_freq(rig_, RIG_VFO_CURR, &hz); got != RIG_OK) {
        why = errorText(got);
        return std::nullopt;
    }
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    DialReading reading{hz, {}};
    if (rig_get_mode(rig_, RIG_VFO_CURR, &mode, &width) == RIG_OK)
        reading.mode = rig_strrmode(mode);
    return reading;
}

bool HamlibRig::set(double hz, const std::string& loggerMode, std::string& why)
{
    if (!open_) {
        why = "the rig is not open";
        return false;
    }
    if (const int done = rig_set_freq(rig_, RIG_VFO_CURR, hz); done != RIG_OK) {
        why = errorText(done);
        return false;
    }
    if (const rmode_t mode = hamlibModeOf(loggerMode); mode != RIG_MODE_NONE)
        if (const int done = rig_set_mode(rig_, RIG_VFO_CURR, mode, RIG_PASSBAND_NOCHANGE); done != RIG_OK) {
            why = errorText(done);
            return false;
        }
    return true;
}

} // namespace zentrel::rig
