// The two archive plug-ins, on archives from the real packers and on damaged ones.
#include "arj/unpack.h"
#include "base/text.h"
#include "machine/rom/image.h"
#include "plugins/plugin_test.h"
#include "support/vectors.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <random>

using testing::HasSubstr;

namespace {

// Noise, runs and repeats from near and far, so that a packer uses all its codes.
Bytes make_cartridge(size_t size) {
    std::mt19937 random(size);
    Bytes image = {1};
    while (image.size() < size) {
        const size_t length = 1 + random() % (random() % 8 ? 12 : 300);
        const size_t distance = 1 + random() % std::min<size_t>(image.size(), 1 << random() % 16);
        const bool repeat = random() % 2;
        for (size_t i = 0; i < length; i++)
            image.push_back(repeat ? image[image.size() - distance] : uint8_t(random() % 256 & random()));
    }
    image.resize(size);
    std::ranges::copy(std::string_view("SEGA"), &image[0x100]);
    return image;
}

Bytes pack_arj(ByteView cartridge, const std::string& options) {
    write_scratch_file("readme.txt", "Not a game.\n");
    write_scratch_file("game.gen", cartridge);
    const std::string command =
        text_printf("cd '%s' && rm -f packed.arj && arj a -i %s packed.arj readme.txt game.gen >/dev/null",
                    scratch_dir().c_str(), options.c_str());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return read_bytes(scratch_dir() / "packed.arj");
}

// A RAR archive of stored entries. No packer for the format is free.
Bytes pack_rar(std::initializer_list<std::pair<std::string_view, ByteView>> entries) {
    Bytes archive = {'R', 'a', 'r', '!', 0x1A, 7, 0};
    const auto add_block = [&](uint8_t type, uint16_t flags, const Bytes& fields) {
        Bytes block = {type};
        append_le16(block, flags);
        append_le16(block, 7 + fields.size());
        block.insert(block.end(), fields.begin(), fields.end());
        append_le16(archive, crc32_z(0, block.data(), block.size()));
        archive.insert(archive.end(), block.begin(), block.end());
    };
    add_block(0x73, 0, Bytes(6));
    for (const auto& [name, data] : entries) {
        Bytes fields(25);
        store_le32(&fields[0], data.size());
        store_le32(&fields[4], data.size());
        store_le32(&fields[9], crc32_z(0, data.data(), data.size()));
        fields[17] = 29;
        fields[18] = '0';
        store_le16(&fields[19], name.size());
        fields.insert(fields.end(), name.begin(), name.end());
        add_block(0x74, 0x8000, fields);
        archive.insert(archive.end(), data.begin(), data.end());
    }
    return archive;
}

// Where `part` begins inside `whole`.
size_t offset_of(ByteView whole, ByteView part) {
    return size_t(std::ranges::search(whole, part).begin() - whole.begin());
}

// Changes the CRC of an ARJ entry's data that its local header holds, and seals the header again.
void break_arj_data_crc(Bytes& archive, std::string_view name) {
    const size_t name_offset = offset_of(archive, bytes_of(name));
    size_t header = name_offset;
    while (load_le16(&archive[header]) != 0xEA60)
        header--;
    const size_t basic = header + 4, size = load_le16(&archive[header + 2]);
    archive[basic + 20] ^= 0xFF;
    store_le32(&archive[basic + size], crc32_z(0, &archive[basic], size));
}

// An ARJ header with its CRC and no extended headers. The main header's file type is 2.
Bytes arj_header(uint8_t method, uint8_t file_type, uint32_t compressed_size, uint32_t original_size,
                 uint32_t original_crc, std::string_view name) {
    constexpr uint8_t NAME_OFFSET = 30, ARCHIVER_VERSION = 11, MINIMUM_VERSION = 1;
    Bytes basic = {NAME_OFFSET, ARCHIVER_VERSION, MINIMUM_VERSION, 0, 0, method, file_type, 0};
    for (const uint32_t field : {0u, compressed_size, original_size, original_crc})
        append_le32(basic, field);
    basic.resize(NAME_OFFSET);
    append_bytes(basic, bytes_of(name));
    basic.resize(basic.size() + 2); // The name's end, and an empty comment.

    Bytes header = {0x60, 0xEA};
    append_le16(header, basic.size());
    append_bytes(header, basic);
    append_le32(header, crc32_z(0, basic.data(), basic.size()));
    append_le16(header, 0);
    return header;
}

std::string entry_text(std::string_view name, ByteView data) {
    return text_printf("%s %d %08lx", std::string(name).c_str(), int(data.size()),
                       crc32_z(0, data.data(), data.size()));
}

struct Loaded {
    Bytes image; // Empty when the load failed.
    std::string boxes;
};

Loaded load(ByteView archive) {
    const Path path = write_scratch_file("archive.dat", archive);
    testing::internal::CaptureStderr();
    const bool loaded = rom_detect_and_load(path, nullptr) != CONSOLE_TYPE_NONE;
    return {Bytes(rom_buffer.begin(), rom_buffer.begin() + (loaded ? rom_size : 0)),
            testing::internal::GetCapturedStderr()};
}

// An entry through the plug-in's own callbacks, as "name size crc".
std::string describe_entry(const ArchiveCallbacks& plugin, const Path& path, int wanted,
                           unsigned capacity = 4096) {
    void* archive = plugin.open_archive(path.c_str());
    if (!archive) return "closed";
    char name[512];
    int index = 0;
    while (index <= wanted && plugin.next_entry(archive, index, name, sizeof name))
        index++;
    Bytes data(capacity);
    const int size = index > wanted ? plugin.extract_entry(archive, wanted, name, data.data(), capacity) : 0;
    plugin.close_archive(archive);
    return size ? text_printf("%s %d %08lx", name, size, crc32_z(0, data.data(), size)) : "failed";
}

} // namespace

TEST(Archives, EachArjMethodLoadsByteForByte) {
    const LoadedPlugins plugins;
    const Bytes cartridge = make_cartridge(400'000);
    for (const char* method : {"-m0", "-m1", "-m2", "-m3", "-m4"}) {
        Bytes archive = pack_arj(cartridge, method);
        EXPECT_EQ(archive.size() < cartridge.size(), method != std::string("-m0"));
        archive.insert(archive.begin(), 100, 0x60); // As if behind a self-extracting program.
        EXPECT_TRUE(load(archive).image == cartridge) << method;
    }

    // With one symbol to a code, that symbol takes no bits.
    Bytes blank(70'000);
    EXPECT_TRUE(load(pack_arj(blank, "-m1")).image == blank);
}

TEST(Archives, ArjErrorsGiveOneBoxAndNoGame) {
    const LoadedPlugins plugins;
    const Bytes cartridge = make_cartridge(100'000), stored = pack_arj(cartridge, "-m0");
    const std::pair<Bytes, std::string> cases[] = {
        {Bytes(stored.begin(), stored.end() - 100), "Can't read file or unexpected end of file"},
        {pack_arj(cartridge, "-gsecret"), "File is password encrypted, "},
    };
    for (const auto& [archive, message] : cases) {
        const Loaded loaded = load(archive);
        EXPECT_TRUE(loaded.image.empty());
        EXPECT_EQ(loaded.boxes, "Pellin: " + message + "\n");
    }
}

// Two bytes cannot hold four million: a stream that asks for more bits than its data is refused where its
// data ends, before a window of output is full. Taken as zeros, the missing bits would give the very zeros
// whose CRC the header holds.
TEST(Archives, AnArjEntryLargerThanItsStreamCanHoldIsBadData) {
    const LoadedPlugins plugins;
    constexpr uint32_t CLAIMED_SIZE = 4'000'000;
    const Bytes packed(2), zeros(CLAIMED_SIZE);
    const uint32_t zeros_crc = crc32_z(0, zeros.data(), zeros.size());
    for (const auto& [method, unpack] : {std::pair{1, &arj_unpack_lzh}, {4, &arj_unpack_fast}}) {
        Bytes archive = arj_header(0, 2, 0, 0, 0, "tiny.arj");
        append_bytes(archive, arj_header(method, 0, packed.size(), CLAIMED_SIZE, zeros_crc, "game.gen"));
        append_bytes(archive, packed);
        append_bytes(archive, Bytes{0x60, 0xEA, 0, 0});
        const Loaded loaded = load(archive);
        EXPECT_TRUE(loaded.image.empty());
        EXPECT_EQ(loaded.boxes, "Pellin: Bad file data\n") << method;

        size_t emitted = 0;
        EXPECT_FALSE(unpack(packed, CLAIMED_SIZE, [&](ByteView chunk) { emitted += chunk.size(); }));
        EXPECT_EQ(emitted, 0u) << method;
    }
}

// The warning comes with the bytes as they were unpacked.
TEST(Archives, AnArjEntryWithAWrongCrcStillGivesItsBytes) {
    const LoadedPlugins plugins;
    const Bytes cartridge = make_cartridge(100'000);

    Bytes flipped = pack_arj(cartridge, "-m0"), damaged = cartridge;
    flipped[offset_of(flipped, cartridge) + 5000] ^= 1;
    damaged[5000] ^= 1;
    Bytes packed = pack_arj(cartridge, "-m1");
    break_arj_data_crc(packed, "game.gen");

    for (const auto& [archive, image] : {std::pair{flipped, damaged}, std::pair{packed, cartridge}}) {
        const Loaded loaded = load(archive);
        EXPECT_TRUE(loaded.image == image);
        EXPECT_EQ(loaded.boxes, "Pellin: CRC error!\n\n");
    }
}

// Packed entries come out a window of 26,624 bytes at a time and only whole windows count, the last and
// shorter one included; stored bytes count one by one.
TEST(Archives, AnArjEntryTooLargeForTheBufferGivesTheWindowsThatFit) {
    const LoadedPlugins plugins;
    const Bytes cartridge = make_cartridge(100'000);
    const auto first = [&](size_t size) { return entry_text("game.gen", ByteView(cartridge).first(size)); };
    const struct {
        const char* method;
        unsigned capacity;
        std::string entry;
    } cases[] = {
        {"-m1", 99'999, first(3 * 26'624)}, {"-m4", 99'999, first(3 * 26'624)},
        {"-m2", 79'871, first(2 * 26'624)}, {"-m3", 26'623, "failed"},
        {"-m1", 100'000, first(100'000)},   {"-m0", 99'999, first(99'999)},
    };
    for (const auto& c : cases) {
        const Path path = write_scratch_file("a.arj", pack_arj(cartridge, c.method));
        testing::internal::CaptureStderr();
        EXPECT_EQ(describe_entry(plugins.pellin().archive, path, 1, c.capacity), c.entry) << c.method;
        const std::string boxes = testing::internal::GetCapturedStderr();
        EXPECT_EQ(boxes.find("Buffer too small") != boxes.npos, c.capacity < cartridge.size()) << boxes;
    }
}

TEST(Archives, ACartridgeThatHappensToHoldAnArjEndMarkIsNoArchive) {
    const LoadedPlugins plugins;
    Bytes cartridge(4096);
    store_be16(&cartridge[0x300], 0x60EA); // BRA.S, followed by zeros
    EXPECT_TRUE(load(cartridge).image == cartridge);
}

TEST(Archives, RarLoadsBehindATextFileOrNotAtAll) {
    const LoadedPlugins plugins;
    const Bytes cartridge = make_cartridge(100'000);
    Bytes archive = pack_rar({{"readme.txt", bytes_of("Not a game.")}, {"game.gen", cartridge}});
    EXPECT_TRUE(load(archive).image == cartridge);
    archive[5000] ^= 1;
    EXPECT_TRUE(load(archive).image.empty());
}

// An entry comes out in chunks of 64 KB, and one that does not fit is dropped, and every one after it.
TEST(Archives, ARarEntryTooLargeForTheBufferGivesTheChunksThatFit) {
    const LoadedPlugins plugins;
    const Bytes cartridge = make_cartridge(200'000);
    const Path path =
        write_scratch_file("a.rar", pack_rar({{"a.txt", bytes_of("a")}, {"game.gen", cartridge}}));
    const auto first = [&](size_t size) { return entry_text("game.gen", ByteView(cartridge).first(size)); };
    const std::pair<unsigned, std::string> cases[] = {
        {200'000, first(200'000)},
        {199'999, first(3 * 0x10000)},
        {150'000, first(2 * 0x10000)},
        {0x10000, first(0x10000)},
        {0xFFFF, "failed"},
    };
    for (const auto& [capacity, entry] : cases)
        EXPECT_EQ(describe_entry(plugins.tovik().archive, path, 1, capacity), entry) << capacity;
}

// The least size of a game's file is no rule for an entry of an archive.
TEST(Archives, AShortImageLoadsFromEither) {
    const LoadedPlugins plugins;
    const Bytes cartridge = make_cartridge(600);
    for (const char* method : {"-m0", "-m1"})
        EXPECT_TRUE(load(pack_arj(cartridge, method)).image == cartridge) << method;
    EXPECT_TRUE(load(pack_rar({{"game.gen", cartridge}})).image == cartridge);
}

// A wrong game comes only with the warning that its CRC is wrong.
TEST(Archives, DamagedOnesNeverGiveAWrongGameUnwarned) {
    const LoadedPlugins plugins;
    const Bytes cartridge = make_cartridge(3000);
    const std::string intact = entry_text("game.gen", cartridge);
    const std::pair<Bytes, const PluginInterface&> archives[] = {
        {pack_arj(cartridge, "-m1"), plugins.pellin()},
        {pack_arj(cartridge, "-m4"), plugins.pellin()},
        {pack_rar({{"a.txt", bytes_of("a")}, {"game.gen", cartridge}}), plugins.tovik()}};
    std::mt19937 random(1);
    for (const auto& [archive, plugin] : archives)
        for (int round = 0; round < 400; round++) {
            Bytes damaged = archive;
            if (round % 4 == 0) damaged.resize(1 + random() % damaged.size());
            damaged[random() % std::min<size_t>(damaged.size(), 400)] = uint8_t(random());
            testing::internal::CaptureStderr();
            const std::string entry =
                describe_entry(plugin.archive, write_scratch_file("damaged", damaged), 1);
            const bool warned =
                testing::internal::GetCapturedStderr().find("CRC error!") != std::string::npos;
            const bool intact_or_none =
                entry == "closed" || entry == "failed" || entry.ends_with(intact.substr(8));
            EXPECT_TRUE(intact_or_none || warned) << entry;
        }
}

using rar_vectors = VectorTest;

TEST_F(rar_vectors, ArchivesOfTheRealPackerGiveTheirEntries) {
    const std::vector<std::string> tests = {"stest1.txt 2048 c5b7e6a2", "stest2.txt 2048 c5b7e6a2"};
    const std::map<Path, std::vector<std::string>> known = {
        {"seektest.rar", tests},
        {"rar3-solid.rar", tests},
        {"rar3-subdirs.rar", {"sub/dir2/file2.txt 6 c904a4c7"}},
        {"rar3-comment-psw.rar", {"failed"}},
        {"rar3-comment-hpsw.rar", {"failed"}},
        {"rar5-crc.rar", {"closed"}},
    };
    const LoadedPlugins plugins;
    for (const auto& file : std::filesystem::directory_iterator(folder("rar"))) {
        const std::string first = describe_entry(plugins.tovik().archive, file, 0);
        const auto entries = known.find(file.path().filename());
        if (entries == known.end()) continue;
        EXPECT_EQ(first, entries->second[0]) << file;
        if (entries->second.size() > 1) {
            EXPECT_EQ(describe_entry(plugins.tovik().archive, file, 1), entries->second[1]) << file;
        }
    }
}
