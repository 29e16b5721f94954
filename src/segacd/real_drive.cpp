// SCSI command blocks for a CD drive, and sending them. A command's thread shares nothing with the
// emulation but the drive itself: it is given its block and gives back its reply.
#include "segacd/real_drive.h"

#include "base/bits.h"
#include "base/text.h"
#include "platform/clock.h"
#include "segacd/settings.h"
#include "segacd/toc.h"

#include <algorithm>
#include <future>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// Builds SCSI command blocks, sends them to the chosen CD drive and turns the replies into a table
// of contents, a disc header or sectors. Blocking calls go through execute, which first finishes
// what is pending. The others go through launch, which runs send on a thread of its own and keeps
// the future in one of two places, one for commands and one for reads. A completion runs later, on
// the thread that calls execute, cdrom_aspi_wait_idle or cdrom_aspi_run_completions.
enum Operation : uint8_t {
    TEST_UNIT_READY = 0x00,
    INQUIRY = 0x12,
    START_STOP_UNIT = 0x1B,
    PREVENT_ALLOW_REMOVAL = 0x1E,
    SEEK = 0x2B,
    READ_TOC = 0x43,
    STOP_PLAY = 0x4E,
    READ_CD = 0xBE,
};

constexpr uint8_t INQUIRY_LENGTH = 100;
constexpr uint8_t DEVICE_TYPE_BITS = 0x1F;
constexpr uint8_t DEVICE_TYPE_CD = 5;
constexpr size_t NAME_OFFSET = 8;
constexpr size_t NAME_LENGTH = 28;

// A head of 4 bytes and 100 descriptors of 8, enough for 99 tracks and the lead-out.
constexpr uint16_t TOC_LENGTH = 804;
constexpr uint8_t TOC_AS_MSF = 0x02;
constexpr size_t TOC_HEAD_SIZE = 4;
constexpr size_t TOC_DESCRIPTOR_SIZE = 8;
constexpr uint8_t TOC_DATA_TRACK = 0x04;

constexpr uint8_t READ_USER_DATA = 0x10;
constexpr size_t ROOM_PER_SECTOR = 2366;
constexpr int MAX_READ_COUNT = 15;

constexpr uint32_t SPIN_UP_MS = 7000;
constexpr unsigned READY_POLL_MS = 10;
constexpr int FIRST_SECTOR_TRIES = 10;

struct Request {
    Bytes block;
    size_t reply_length = 0;
};

using Reply = std::optional<Bytes>;

struct CdromDrive {
    ScsiDevice device;
    std::string name;
};

std::vector<CdromDrive> cdrom_drives;
std::mutex drive_in_use;

// A command on its own thread.
struct Pending {
    std::future<Reply> reply;
    std::function<void(const Reply&)> completion;
};

Pending pending_command;
Pending pending_read;

Reply send(const ScsiDevice& device, const Request& request) {
    Bytes reply(request.reply_length);
    // A command and a read can be under way together, each on its own thread. The lock lets them
    // reach the drive one at a time.
    const std::lock_guard lock(drive_in_use);
    return device(request.block, reply) ? Reply(std::move(reply)) : std::nullopt;
}

const ScsiDevice* chosen_drive() {
    // The cast makes a negative index huge, so one comparison rejects both ends.
    return size_t(cdrom_drive_index) < cdrom_drives.size() ? &cdrom_drives[cdrom_drive_index].device
                                                           : nullptr;
}

// The completion may start the next command in the same place.
void complete(Pending& pending) {
    if (!pending.reply.valid()) return;
    // Moving the future out frees the place first. Otherwise launch would refuse a command that
    // the completion starts.
    Pending ended = std::move(pending);
    ended.completion(ended.reply.get());
}

void complete_within(Pending& pending, std::chrono::milliseconds patience) {
    // A patience of zero only polls. What is not ready stays pending.
    if (pending.reply.valid() && pending.reply.wait_for(patience) == std::future_status::ready)
        complete(pending);
}

void complete_all() {
    complete(pending_command);
    complete(pending_read);
}

Reply execute(const Request& request) {
    // Waits without a limit. A completion may launch a new command here, which is not waited for
    // and takes its turn at the lock in send.
    complete_all();
    const ScsiDevice* drive = chosen_drive();
    return drive ? send(*drive, request) : std::nullopt;
}

bool launch(Pending& pending, Request request, std::function<void(const Reply&)> completion) {
    const ScsiDevice* drive = chosen_drive();
    // On false the completion is dropped and never called, so the caller has to ask again.
    if (!drive || pending.reply.valid()) return false;
    // The thread gets copies of the device and the request, so the list of drives may change while
    // it runs.
    pending = {std::async(std::launch::async, send, *drive, std::move(request)), std::move(completion)};
    return true;
}

bool launch_command(Request request, CdromCompletion completion) {
    return launch(pending_command, std::move(request), [completion](const Reply&) { completion(); });
}

// Byte 4 depends on the operation: the reply's length for INQUIRY, the action for START_STOP_UNIT,
// the lock for PREVENT_ALLOW_REMOVAL.
Request short_request(Operation operation, uint8_t argument = 0, size_t reply_length = 0) {
    return {{operation, 0, 0, 0, argument, 0}, reply_length};
}

Request long_request(Operation operation, int lba = 0, size_t block_length = 10) {
    Request request{Bytes(block_length)};
    request.block[0] = operation;
    // Bytes 2 to 5 hold the sector, high byte first. Negative sectors, those of the lead-in,
    // become 0.
    store_be32(&request.block[2], std::max(lba, 0));
    return request;
}

Request read_request(int lba, int count) {
    count = std::clamp(count, 1, MAX_READ_COUNT);
    Request request = long_request(READ_CD, lba, 12);
    request.block[8] = uint8_t(count);
    request.block[9] = READ_USER_DATA;
    // Four sectors get 4 * 2366 = 9464 bytes.
    request.reply_length = count * ROOM_PER_SECTOR;
    return request;
}

Request toc_request() {
    return {{READ_TOC, TOC_AS_MSF, 0, 0, 0, 0, 0, high_byte(TOC_LENGTH), low_byte(TOC_LENGTH), 0},
            TOC_LENGTH};
}

void cdrom_aspi_test_unit_ready(uint32_t limit_ms) {
    const uint32_t deadline = clock_milliseconds() + limit_ms;
    while (chosen_drive() && !execute(short_request(TEST_UNIT_READY)) && !clock_is_past(deadline))
        clock_sleep(READY_POLL_MS);
}

bool cdrom_aspi_build_toc(const Bytes& reply) {
    const int first = reply[2], last = reply[3];
    // Returns before cdd_toc is touched, so a refused reply leaves the old table in place.
    if (first < 1 || last < first || last > CD_MAX_TRACK) return false;

    cdd_toc = {.first = first, .last = last};
    // One round more than there are tracks, for the lead-out, whose descriptor follows the last
    // track's. With tracks 1 to 3 it lies at 4 + 3 * 8 = 28 and goes into entry 3, never marked as
    // data.
    for (int track = first; track <= last + 1; track++) {
        const uint8_t* descriptor = &reply[TOC_HEAD_SIZE + (track - first) * TOC_DESCRIPTOR_SIZE];
        cdd_toc.entries[track - first] = {track <= last && descriptor[1] & TOC_DATA_TRACK,
                                          cdrom_msf_to_lba({descriptor[5], descriptor[6], descriptor[7]})};
    }
    return true;
}

} // namespace

void cdrom_aspi_bind(std::vector<ScsiDevice> devices) {
    cdrom_drives.clear();
    for (ScsiDevice& device : devices) {
        if (cdrom_drive_count() == CDROM_MAX_DRIVES) break;
        // Calls send directly, because execute reaches only drives that are already in the list.
        const Reply identity = send(device, short_request(INQUIRY, INQUIRY_LENGTH, INQUIRY_LENGTH));
        if (!identity || (identity->front() & DEVICE_TYPE_BITS) != DEVICE_TYPE_CD) continue;
        const std::string_view name = text_of(*identity).substr(NAME_OFFSET, NAME_LENGTH);
        cdrom_drives.push_back({std::move(device), text_to_utf8(text_trim(name.substr(0, name.find('\0'))))});
    }
}

void cdrom_aspi_unbind() {
    // Has to come before the list is cleared: execute finds the drive there, and it also runs the
    // completions still pending.
    cdrom_aspi_start_stop(CdromAction::STOP);
    cdrom_drives.clear();
}

int cdrom_drive_count() {
    return int(cdrom_drives.size());
}

std::string cdrom_aspi_inquiry(int drive) {
    return cdrom_drives[drive].name;
}

bool cdrom_aspi_start_stop(CdromAction action) {
    return execute(short_request(START_STOP_UNIT, uint8_t(action))).has_value();
}

void cdrom_aspi_lock_tray(bool locked) {
    execute(short_request(PREVENT_ALLOW_REMOVAL, locked));
}

void cdrom_aspi_stop_play() {
    execute(long_request(STOP_PLAY));
}

bool cdrom_aspi_read_toc(DiscHeader& header) {
    cdrom_aspi_start_stop(CdromAction::STOP);
    cdrom_aspi_start_stop(CdromAction::LOAD);
    cdrom_aspi_test_unit_ready(SPIN_UP_MS);
    cdrom_aspi_start_stop(CdromAction::START);
    const Reply toc = execute(toc_request());
    const bool present = toc && cdrom_aspi_build_toc(*toc);

    Reply sector;
    // The result rests on the table alone. If no try yields a sector, the header stays zero.
    for (int tries = present ? FIRST_SECTOR_TRIES : 1; tries > 0 && !sector; tries--)
        sector = execute(read_request(0, 1));
    header = {};
    if (sector) std::copy_n(sector->begin() + DISC_HEADER_OFFSET, header.size(), header.begin());
    return present;
}

bool cdrom_aspi_stop_play(CdromCompletion completion) {
    return launch_command(long_request(STOP_PLAY), completion);
}

bool cdrom_aspi_seek(int lba, CdromCompletion completion) {
    return launch_command(long_request(SEEK, lba), completion);
}

bool cdrom_aspi_read_cd(int lba, int count, CdromReadCompletion completion) {
    return launch(pending_read, read_request(lba, count), completion);
}

void cdrom_aspi_wait_idle() {
    // A read that takes longer than this second stays pending, and a pending command is not waited
    // for.
    complete_within(pending_read, 1s);
}

void cdrom_aspi_run_completions() {
    complete_within(pending_command, 0s);
    complete_within(pending_read, 0s);
}
