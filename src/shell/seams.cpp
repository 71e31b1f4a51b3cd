// The beep of the running program: a tone through ALSA, or the terminal bell.

#include "shell/seams.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>

namespace zl {
namespace {

// ALSA reports every failed open on stderr; a missing sound device is normal here.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void RingBell() {
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

constexpr int kSampleRate = 48000;
// Time the device may take to start playing, on top of the tone itself.
constexpr int kStartMarginMs = 25;

}  // namespace

std::vector<std::int16_t> MakeToneSamples(int frequencyHz, int durationMs, int sampleRate) {
  const std::size_t count =
      static_cast<std::size_t>(std::max(0, durationMs)) * static_cast<std::size_t>(sampleRate) /
      1000U;
  const double ramp = static_cast<double>(sampleRate) * 0.005;  // samples in 5 ms
  std::vector<std::int16_t> samples(count);
  for (std::size_t n = 0; n < count; ++n) {
    const double index = static_cast<double>(n);
    const double envelope =
        std::min({1.0, index / ramp, static_cast<double>(count - 1 - n) / ramp});
    // s(n) = A * envelope * sin(2 pi f n / rate), A = 16383 (half of full scale,
    // -6 dBFS). 500 Hz at 48000 Hz: 96 samples a period; n = 264 (past the ramp)
    // gives sin(2 pi * 500 * 264 / 48000) = sin(5.5 pi) = -1, so s = -16383.
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(frequencyHz) * index /
                         static_cast<double>(sampleRate);
    samples[n] = static_cast<std::int16_t>(std::lround(16383.0 * envelope * std::sin(phase)));
  }
  return samples;
}

BeepOutcome PlayBeep(int frequencyHz, int durationMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(durationMs + kStartMarginMs);

  snd_lib_error_set_handler(IgnoreAlsaError);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    RingBell();
    return BeepOutcome::Bell;
  }
  // A buffer that holds the whole tone, so that one write normally takes all of it.
  const unsigned int latencyUs = static_cast<unsigned int>(durationMs + 100) * 1000U;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                         kSampleRate, 1, latencyUs) < 0) {
    snd_pcm_close(pcm);
    RingBell();
    return BeepOutcome::Bell;
  }

  const std::vector<std::int16_t> samples = MakeToneSamples(frequencyHz, durationMs, kSampleRate);
  std::size_t written = 0;
  auto remainingMs = [&deadline] {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                deadline - Clock::now())
                                .count());
  };
  while (written < samples.size() && remainingMs() > 0) {
    const snd_pcm_sframes_t result = snd_pcm_writei(
        pcm, samples.data() + written, static_cast<snd_pcm_uframes_t>(samples.size() - written));
    if (result == -EAGAIN) {
      snd_pcm_wait(pcm, std::max(1, remainingMs()));
    } else if (result < 0) {
      if (snd_pcm_recover(pcm, static_cast<int>(result), 1) < 0) break;
    } else {
      written += static_cast<std::size_t>(result);
    }
  }
  // Let the device play what it holds, but not past the deadline.
  snd_pcm_sframes_t delay = 0;
  while (written > 0 && remainingMs() > 0 && snd_pcm_delay(pcm, &delay) == 0 && delay > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, remainingMs())));
  }
  snd_pcm_drop(pcm);
  snd_pcm_close(pcm);
  snd_config_update_free_global();
  if (written == 0) {
    RingBell();
    return BeepOutcome::Bell;
  }
  return BeepOutcome::Tone;
}

}  // namespace zl
