#pragma once
// COM port numbers, as the operator knows them from the radio shack, and the
// serial devices they stand for on this machine. One table for every port
// the logger opens (GPS, CW keying):
//
//   COM1..COM4   /dev/ttyS0..ttyS3     (ports on the main board)
//   COM5         /dev/ttyACM0          (a USB device of the modem class)
//   COM6..COM15  /dev/ttyUSB0..ttyUSB9 (USB serial adapters, most GPS mice
//                                       and keying interfaces)
//
// The environment variable ZENTREL_COMn (ZENTREL_COM6=/dev/serial/by-id/...)
// puts any device behind a number, for a device the table does not reach.

#include <string>

namespace zentrel::platform {

// The device behind COM `number`; empty for numbers outside the table
// without an override.
std::string comPortDevice(int number);

// "COM6 (/dev/ttyUSB1)": the number with the device, as the windows show it.
std::string comPortDescription(int number);

} // namespace zentrel::platform
