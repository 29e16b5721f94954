// The ring of CD audio. Reading keeps about half of it behind writing.
#include "segacd/cd_audio.h"

#include "segacd/cdd.h"
#include "segacd/settings.h"
#include "segacd/toc.h"
#include "sound/output.h"

namespace {

// Resamples each sector's audio to the output's rate into a ring, from which every mix takes its
// samples. Feeding moves the write index and mixing the read index, which jumps when the distance
// between them leaves its bounds. A restart only sets a flag; the next feed clears the ring and
// sets the distance anew.
constexpr uint32_t RING_SIZE = 4096;
constexpr uint32_t USUAL_FILL = 2000;
constexpr uint32_t LOWEST_FILL = 500;
constexpr uint32_t HIGHEST_FILL = 3500;

std::array<int16_t, RING_SIZE> cdd_audio_ring_l;
std::array<int16_t, RING_SIZE> cdd_audio_ring_r;

// Both run on, and are taken modulo the ring's size.
uint32_t cdd_audio_write_index = USUAL_FILL;
uint32_t cdd_audio_read_index = 0;

bool cdd_audio_resync = false;

} // namespace

void cdd_audio_clear() {
    cdd_audio_ring_l.fill(0);
    cdd_audio_ring_r.fill(0);
}

void cdd_audio_restart() {
    cdd_audio_resync = true;
}

void cdd_audio_feed(std::span<const int16_t> samples, SoundFormat format) {
    const uint32_t count = sound_rate / CD_SECTORS_PER_SECOND;
    if (count == 0) return;
    if (cdd_audio_resync) {
        cdd_audio_clear();
        cdd_audio_resync = false;
        cdd_audio_write_index = cdd_audio_read_index + USUAL_FILL;
    }

    // A 16.16 fixed-point step through the source. From 44100 to 48000 Hz, 588 samples become 640
    // with a step of 60211, and the last, n = 639, reads source sample 587.
    const uint32_t step = (format.rate / CD_SECTORS_PER_SECOND << 16) / count;
    for (uint32_t n = 0; n < count; n++) {
        const size_t source = (n * step >> 16) * format.channels;
        const uint32_t index = cdd_audio_write_index++ % RING_SIZE;
        cdd_audio_ring_l[index] = samples[source];
        // With one channel this is the left sample again.
        cdd_audio_ring_r[index] = samples[source + format.channels - 1];
    }
}

void cdd_audio_feed_silence() {
    constexpr int16_t ONE_SAMPLE[] = {0};
    // At 75 Hz a sector is one sample, so the source index stays 0 throughout.
    cdd_audio_feed(ONE_SAMPLE, {.rate = CD_SECTORS_PER_SECOND, .channels = 1});
}

void cdd_audio_mix(SoundBuffers out, int count) {
    if (cdd_on_data_track() || !cdd_playing || cdd_audio_resync) return;

    const uint32_t fill = (cdd_audio_write_index - cdd_audio_read_index) % RING_SIZE;
    // A fill of 400 becomes 2400, and below one of 3600 becomes 1600.
    if (fill < LOWEST_FILL) cdd_audio_read_index -= USUAL_FILL;
    if (fill > HIGHEST_FILL) cdd_audio_read_index += USUAL_FILL;

    const uint32_t first = cdd_audio_read_index;
    // Moves on even when CD audio is switched off, so the fill stays steady.
    cdd_audio_read_index += count;
    if (!cdda_enabled) return;
    for (int n = 0; n < count; n++) {
        out.left[n] += cdd_audio_ring_l[(first + n) % RING_SIZE];
        out.right[n] += cdd_audio_ring_r[(first + n) % RING_SIZE];
    }
}
