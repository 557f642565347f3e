#pragma once
// The printer port that carries the band code to the band decoder. Linux
// gives user programs the port through ppdev (/dev/parport*), not by
// address: the addresses of the settings map to devices as
//   &H378 -> /dev/parport0, &H3BC -> /dev/parport1, any other -> /dev/parport0
// Writes are not checked by the caller; status() says plainly when there is
// no device, so the encoder window can show it while logging goes on.

#include <cstdint>
#include <memory>
#include <string>

namespace zentrel::platform {

class ParallelPort {
public:
    virtual ~ParallelPort() = default;
    virtual bool writeData(std::uint8_t value) = 0;
    virtual bool writeControl(std::uint8_t value) = 0;
    // "" when the port works, else what is wrong, for the operator.
    virtual std::string status() const = 0;
};

std::string parallelDevice(int address);

class PpdevParallelPort final : public ParallelPort {
public:
    explicit PpdevParallelPort(std::string device);
    ~PpdevParallelPort() override;
    PpdevParallelPort(const PpdevParallelPort&) = delete;
    PpdevParallelPort& operator=(const PpdevParallelPort&) = delete;

    bool writeData(std::uint8_t value) override;
    bool writeControl(std::uint8_t value) override;
    std::string status() const override { return status_; }

private:
    int fd_ = -1;
    std::string device_;
    std::string status_;
};

} // namespace zentrel::platform
