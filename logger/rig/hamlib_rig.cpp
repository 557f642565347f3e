#include "logger/rig/hamlib_rig.h"

#include "platform/shared_library.h"

#include <hamlib/rig.h>

#include <clocale>
#include <mutex>

namespace zentrel::rig {

namespace {

// Hamlib is loaded when a rig is first opened, not at the program's start:
// with the libraries it brings (USB, INDI, ...) it took a good part of the
// time the logger needs to show its first window, and most operators have
// no rig under control. The functions are taken by name with the types of
// the header we compile against.
struct HamlibFunctions {
    decltype(&::rig_set_debug) setDebug = nullptr;
    decltype(&::rigerror) error = nullptr;
    decltype(&::rig_init) init = nullptr;
    decltype(&::rig_set_conf) setConf = nullptr;
    decltype(&::rig_token_lookup) tokenLookup = nullptr;
    decltype(&::rig_open) open = nullptr;
    decltype(&::rig_close) close = nullptr;
    decltype(&::rig_cleanup) cleanup = nullptr;
    decltype(&::rig_get_freq) getFreq = nullptr;
    decltype(&::rig_get_mode) getMode = nullptr;
    decltype(&::rig_strrmode) modeName = nullptr;
    decltype(&::rig_set_freq) setFreq = nullptr;
    decltype(&::rig_set_mode) setMode = nullptr;
    std::string missing; // why Hamlib cannot be used; empty when it can
};

const HamlibFunctions& hamlib()
{
    static const HamlibFunctions functions = [] {
        HamlibFunctions f;
        static platform::SharedLibrary library(ZENTREL_HAMLIB_SONAME);
        library.take("rig_set_debug", f.setDebug);
        library.take("rigerror", f.error);
        library.take("rig_init", f.init);
        library.take("rig_set_conf", f.setConf);
        library.take("rig_token_lookup", f.tokenLookup);
        library.take("rig_open", f.open);
        library.take("rig_close", f.close);
        library.take("rig_cleanup", f.cleanup);
        library.take("rig_get_freq", f.getFreq);
        library.take("rig_get_mode", f.getMode);
        library.take("rig_strrmode", f.modeName);
        library.take("rig_set_freq", f.setFreq);
        library.take("rig_set_mode", f.setMode);
        f.missing = library.error();
        return f;
    }();
    return functions;
}

// Hamlib loaded and set up for use, or why it cannot be.
std::string prepareHamlib()
{
    const HamlibFunctions& h = hamlib();
    if (!h.missing.empty())
        return h.missing;
    static std::once_flag once;
    std::call_once(once, [&h] {
        // Hamlib writes its debugging to standard error unless told otherwise.
        h.setDebug(RIG_DEBUG_NONE);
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
    return {};
}

std::string errorText(int code) { return hamlib().error(code); }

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
    if (std::string missing = prepareHamlib(); !missing.empty())
        return missing;
    const HamlibFunctions& h = hamlib();
    rig_ = h.init(static_cast<rig_model_t>(model_));
    if (!rig_)
        return "Hamlib has no rig model " + std::to_string(model_);
    if (!port_.empty()) {
        const int set = h.setConf(rig_, h.tokenLookup(rig_, "rig_pathname"), port_.c_str());
        if (set != RIG_OK)
            return "port \"" + port_ + "\": " + errorText(set);
    }
    const int opened = h.open(rig_);
    if (opened != RIG_OK)
        return "rig model " + std::to_string(model_) + " on \"" + port_ + "\": " + errorText(opened);
    open_ = true;
    return {};
}

void HamlibRig::close()
{
    if (!rig_)
        return;
    const HamlibFunctions& h = hamlib();
    if (open_)
        h.close(rig_);
    h.cleanup(rig_);
    rig_ = nullptr;
    open_ = false;
}

std::optional<DialReading> HamlibRig::read(std::string& why)
{
    if (!open_) {
        why = "the rig is not open";
        return std::nullopt;
    }
    const HamlibFunctions& h = hamlib();
    freq_t hz = 0;
    if (const int got = h.getFreq(rig_, RIG_VFO_CURR, &hz); got != RIG_OK) {
        why = errorText(got);
        return std::nullopt;
    }
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    DialReading reading{hz, {}};
    if (h.getMode(rig_, RIG_VFO_CURR, &mode, &width) == RIG_OK)
        reading.mode = h.modeName(mode);
    return reading;
}

bool HamlibRig::set(double hz, const std::string& loggerMode, std::string& why)
{
    if (!open_) {
        why = "the rig is not open";
        return false;
    }
    const HamlibFunctions& h = hamlib();
    if (const int done = h.setFreq(rig_, RIG_VFO_CURR, hz); done != RIG_OK) {
        why = errorText(done);
        return false;
    }
    if (const rmode_t mode = hamlibModeOf(loggerMode); mode != RIG_MODE_NONE)
        if (const int done = h.setMode(rig_, RIG_VFO_CURR, mode, RIG_PASSBAND_NOCHANGE); done != RIG_OK) {
            why = errorText(done);
            return false;
        }
    return true;
}

} // namespace zentrel::rig
