// The computer's CD drives, as devices that take SCSI command blocks.
#pragma once

#include "base/bytes.h"

#include <functional>

// Sends one command and waits for its end, with `reply` as room for what the device sends back. False unless
// the device has carried it out. Any thread may call it, but only one at a time.
using ScsiDevice = std::function<bool(ByteView command, std::span<uint8_t> reply)>;

// The drives that this user may open, in the system's order.
std::vector<ScsiDevice> scsi_open_drives();
