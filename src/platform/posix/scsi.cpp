// SCSI commands to /dev/sr*, through the kernel's SG_IO.
#include "platform/scsi.h"

#include "platform/posix/descriptor.h"

#include <array>
#include <memory>
#include <string>

#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>

namespace {

constexpr int DEVICE_NUMBERS = 32;
constexpr size_t SENSE_LENGTH = 14;
constexpr unsigned TIMEOUT_MS = 20'000; // Enough to close a tray and spin the disc up.

bool send_command(const Descriptor& device, ByteView command, std::span<uint8_t> reply) {
    std::array<uint8_t, SENSE_LENGTH> sense{};
    sg_io_hdr request{};
    request.interface_id = 'S';
    request.cmdp = const_cast<uint8_t*>(command.data());
    request.cmd_len = uint8_t(command.size());
    request.dxfer_direction = reply.empty() ? SG_DXFER_NONE : SG_DXFER_FROM_DEV;
    request.dxferp = reply.data();
    request.dxfer_len = unsigned(reply.size());
    request.sbp = sense.data();
    request.mx_sb_len = sense.size();
    request.timeout = TIMEOUT_MS;
    return ioctl(device.get(), SG_IO, &request) == 0 && (request.info & SG_INFO_OK_MASK) == SG_INFO_OK;
}

// O_NONBLOCK opens an empty drive too. Without the right to write, all works but locking the tray.
Descriptor open_drive(int number) {
    const std::string path = "/dev/sr" + std::to_string(number);
    Descriptor device(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (!device) device = Descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    return device;
}

} // namespace

std::vector<ScsiDevice> scsi_open_drives() {
    std::vector<ScsiDevice> drives;
    for (int number = 0; number < DEVICE_NUMBERS; number++) {
        const auto device = std::make_shared<Descriptor>(open_drive(number));
        if (!*device) continue;
        drives.push_back([device](ByteView command, std::span<uint8_t> reply) {
            return send_command(*device, command, reply);
        });
    }
    return drives;
}
