#pragma once
// A rig through Hamlib: any of its models on a serial device, or a rig
// daemon (rigctld) through Hamlib's network model with "host:port".

#include "logger/rig/rig_link.h"

#include <string>

struct s_rig;

namespace zentrel::rig {

// Hamlib's model of a rig daemon reached over the network.
int networkRigModel();

class HamlibRig final : public RigLink {
public:
    HamlibRig(int model, std::string port);
    ~HamlibRig() override;
    HamlibRig(const HamlibRig&) = delete;
    HamlibRig& operator=(const HamlibRig&) = delete;

    std::string open() override;
    void close() override;
    std::optional<DialReading> read(std::string& why) override;
    bool set(double hz, const std::string& loggerMode, std::string& why) override;

private:
    int model_;
    std::string port_;
    s_rig* rig_ = nullptr;
    bool open_ = false;
};

} // namespace zentrel::rig
