// The BIOS on the sub 68000: talks to the drive, reads sectors through the data controller, and boots a disc.
#include "cd/bios.h"
#include "cd/gate_array.h"

enum { MASK_MAIN = 1 << 2, MASK_DRIVE = 1 << 4, DRIVE_CLOCK = 0x04 };

// A command's first digit, and the fourth of the one that asks for information.
enum { COMMAND_INFO = 2, COMMAND_READ = 3 };
enum { INFO_POSITION = 0, INFO_DISC_LENGTH = 3, INFO_TRACK_RANGE = 4, INFO_TRACK_START = 5 };
enum { STATUS_NO_DISC = 0, STATUS_TRAY_OPEN = 5, DATA_TRACK_MARK = 8 };
enum { BLOCK_DIGITS = 10, LEAD_IN = 2 * SECTORS_PER_SECOND };

// The data controller's registers. An access selects the next one.
enum { CDC_INTERFACE = 1, CDC_COUNT = 2, CDC_HEADER = 4, CDC_DECODER = 10, CDC_LAST = 15 };
enum { INTERFACE_OUTPUT = 0x02, INTERFACE_DECODED = 0x20, DECODE_AND_STORE = 0x84, HEADER_SIZE = 4 };

// A read starts this many sectors early, since the first ones pass while the drive is still answering.
enum { RUN_UP = 2 };

// A command or a status: two digits, and then six that make three decimal numbers.
struct Block {
    uint16_t first, second, numbers[3];
};

static struct Bios bios;

// The drive answers each block with an interrupt. When nothing else is wanted, it is asked where it is.
static volatile enum { IDLE, WANTED, SENT } exchange;
static volatile struct Block question, answer;

static uint16_t boot_sector[SECTOR_SIZE / 2];

static int32_t to_position(uint8_t minute, uint8_t second, uint8_t frame) {
    return (uint16_t)(minute * 60 + second) * SECTORS_PER_SECOND + frame - LEAD_IN;
}

static int32_t position_in(struct Block block) {
    return to_position(block.numbers[0], block.numbers[1], block.numbers[2] % (DATA_TRACK_MARK * 10));
}

static void send(struct Block block) {
    uint16_t digits[BLOCK_DIGITS] = {block.first, block.second};
    for (int n = 0; n < 3; n++) {
        digits[2 + 2 * n] = block.numbers[n] / 10;
        digits[3 + 2 * n] = block.numbers[n] % 10;
    }
    uint8_t sum = 0;
    for (int n = 0; n < BLOCK_DIGITS - 1; n++)
        sum += CDD_COMMAND[n] = digits[n];
    CDD_COMMAND[BLOCK_DIGITS - 1] = ~sum & 0x0F;
}

void on_drive_status(void) {
    struct Block status = {.first = CDD_STATUS[0], .second = CDD_STATUS[1]};
    for (int n = 0; n < 3; n++)
        status.numbers[n] = CDD_STATUS[2 + 2 * n] * 10 + CDD_STATUS[3 + 2 * n];

    if (exchange == SENT) {
        answer = status;
        exchange = IDLE;
    } else {
        bios.position = position_in(status);
    }

    if (exchange == WANTED) {
        send(question);
        exchange = SENT;
    } else {
        send((struct Block){.first = COMMAND_INFO, .numbers = {INFO_POSITION}});
    }
}

void on_main_interrupt(void) {
    if (bios.on_main_interrupt) bios.on_main_interrupt();
}

static struct Block ask(uint8_t command, uint8_t first, uint8_t second, uint8_t third) {
    question = (struct Block){.first = command, .numbers = {first, second, third}};
    exchange = WANTED;
    while (exchange != IDLE) {
    }
    return answer;
}

static void read_table_of_contents(void) {
    struct Block range;
    do
        range = ask(COMMAND_INFO, INFO_TRACK_RANGE, 0, 0);
    while (range.first == STATUS_NO_DISC || range.first == STATUS_TRAY_OPEN);

    bios.last_track = range.numbers[1];
    for (int track = range.numbers[0]; track <= bios.last_track; track++)
        bios.track_starts[track] = position_in(ask(COMMAND_INFO, INFO_TRACK_START, track, 0));
    bios.track_starts[bios.last_track + 1] = position_in(ask(COMMAND_INFO, INFO_DISC_LENGTH, 0, 0));
}

static void acknowledge_sector(void) {
    CDC_SELECT = CDC_LAST;
    (void)CDC_DATA;
}

static void read_from(int32_t position) {
    const uint32_t frames = position + LEAD_IN, seconds = frames / SECTORS_PER_SECOND;
    ask(COMMAND_READ, seconds / 60, seconds % 60, frames % SECTORS_PER_SECOND);
    bios.position = position;
    acknowledge_sector();
}

static void play(int track) {
    read_from(bios.track_starts[track]);
}

static uint8_t read_bcd(void) {
    const uint8_t value = CDC_DATA;
    return (value >> 4) * 10 + (value & 0x0F);
}

// Returns where the sector's data lies in the controller's ring.
static uint16_t await_sector(int32_t wanted) {
    for (;;) {
        do
            CDC_SELECT = CDC_INTERFACE;
        while (CDC_DATA & INTERFACE_DECODED);

        CDC_SELECT = CDC_HEADER;
        const uint8_t minute = read_bcd(), second = read_bcd(), frame = read_bcd();
        (void)CDC_DATA; // The sector's mode.
        const uint8_t low = CDC_DATA, high = CDC_DATA;
        acknowledge_sector();

        const int32_t position = to_position(minute, second, frame);
        if (position == wanted) return (high << 8 | low) + HEADER_SIZE;
        if (position > wanted) read_from(wanted - RUN_UP);
    }
}

static void write_cdc_word(uint16_t value) {
    CDC_DATA = value;
    CDC_DATA = value >> 8;
}

static void transfer(uint16_t source, enum Destination destination, uint32_t address) {
    SUB_CDC_MODE = destination;
    CDC_DMA_ADDRESS = destination == TO_PCM ? address / 4 : address / 8;
    CDC_SELECT = CDC_COUNT;
    write_cdc_word(SECTOR_SIZE - 1);
    write_cdc_word(source);
    CDC_DATA = 0; // The trigger.

    uint16_t* target = (uint16_t*)address;
    while (!(SUB_CDC_MODE & CDC_TRANSFER_END))
        if (SUB_CDC_MODE == (CDC_DATA_READY | TO_SUB_CPU)) *target++ = SUB_HOST_DATA;
}

// The disc turns on after a read, so one that continues the last needs no seek.
static void read(int32_t position, int count, enum Destination destination, uint32_t address) {
    static int32_t next = -1;
    SUB_LEDS = LED_GREEN | LED_RED;
    if (position != next) read_from(position - RUN_UP);
    for (next = position; next < position + count; next++, address += SECTOR_SIZE)
        transfer(await_sector(next), destination, address);
    SUB_LEDS = LED_GREEN;
}

void boot(void) {
    bios.read = read;
    bios.play = play;
    CDC_SELECT = CDC_LAST;
    CDC_DATA = 0; // The reset.
    CDC_SELECT = CDC_INTERFACE;
    CDC_DATA = INTERFACE_OUTPUT | INTERFACE_DECODED;
    CDC_SELECT = CDC_DECODER;
    CDC_DATA = DECODE_AND_STORE;

    SUB_INTERRUPT_MASK = MASK_MAIN | MASK_DRIVE;
    CDD_CONTROL = DRIVE_CLOCK;
    __asm__ volatile("move.w #0x2000,%%sr" ::: "memory");

    read_table_of_contents();
    read(0, 1, TO_SUB_CPU, (uint32_t)boot_sector);
    while (boot_sector[0] != ('S' << 8 | 'E'))
        SUB_LEDS = LED_RED; // Not a game.
    read(1, PROGRAM_SECTORS, TO_MAIN_CPU, 0);
    read(1 + PROGRAM_SECTORS, PROGRAM_SECTORS, TO_PRG_RAM, SUB_PROGRAM);
    ((void (*)(struct Bios*))SUB_PROGRAM)(&bios);
}
