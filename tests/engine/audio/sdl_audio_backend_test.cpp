#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sdl_audio_backend.h"

namespace engine {
namespace {

// Picks SDL's audio driver for the test: "disk" writes what the device plays to a file, "dummy"
// plays it nowhere; either runs the real device thread.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  ~SdlAudioBackendTest() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(diskFile);
  }

  std::unique_ptr<SdlAudioBackend> OpenWith(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
    std::string whyNot;
    auto backend = SdlAudioBackend::Open(whyNot);
    EXPECT_TRUE(backend) << whyNot;
    return backend;
  }

  // Waits for the device thread to mix `frames` more frames; false if it stalls.
  static bool MixesMore(const SdlAudioBackend& backend, std::uint64_t frames) {
    const std::uint64_t until = backend.framesMixed() + frames;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (backend.framesMixed() < until) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::yield();
    }
    return true;
  }

  const std::filesystem::path diskFile =
      std::filesystem::temp_directory_path() /
      ("vq_disk_audio_" + std::to_string(::getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
};

std::vector<float> ReadFloats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<float> values(std::filesystem::file_size(path) / sizeof(float));
  in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(float)));
  return values;
}

TEST_F(SdlAudioBackendTest, WithoutADriverOpenGivesNothingAndSaysWhy) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string whyNot;
  EXPECT_EQ(SdlAudioBackend::Open(whyNot), nullptr);
  EXPECT_THAT(whyNot, ::testing::HasSubstr("no-such-driver"));
}

TEST_F(SdlAudioBackendTest, TheDeviceWritesTheClipsSamplesAtTheVoicesGain) {
  auto backend = OpenWith("disk");
  ASSERT_TRUE(backend);
  // A mono ramp at the device's rate, so the device's frames are the clip's own.
  std::vector<float> ramp;
  for (int i = 0; i < 3000; ++i) ramp.push_back(0.1f + 0.0002f * static_cast<float>(i));
  const auto clip = std::make_shared<AudioClip>("Ramp", ramp, 1, backend->frequency());
  const VoiceId voice = backend->StartVoice(clip, 0, {0.5f, 1, false});
  EXPECT_NE(voice, 0u);
  ASSERT_TRUE(MixesMore(*backend, ramp.size() + 2048));
  backend.reset();  // closes the file

  const std::vector<float> written = ReadFloats(diskFile);
  std::size_t start = 0;
  while (start < written.size() && written[start] == 0) ++start;
  ASSERT_EQ(start % 2, 0u) << "the voice starts on a left sample";
  ASSERT_GE(written.size(), start + 2 * ramp.size() + 2);
  for (std::size_t i = 0; i < ramp.size(); ++i) {
    ASSERT_FLOAT_EQ(written[start + 2 * i], 0.5f * ramp[i]) << "frame " << i;
    ASSERT_FLOAT_EQ(written[start + 2 * i + 1], 0.5f * ramp[i]) << "frame " << i;
  }
  EXPECT_EQ(written[start + 2 * ramp.size()], 0) << "the clip does not loop";
}

TEST_F(SdlAudioBackendTest, TheDummyDriverRunsTheCallbackToo) {
  auto backend = OpenWith("dummy");
  ASSERT_TRUE(backend);
  EXPECT_GT(backend->frequency(), 0);
  backend->StartVoice(std::make_shared<AudioClip>("Tone", std::vector<float>(100, 0.2f), 1, 22050), 0, {1, 1, true});
  EXPECT_TRUE(MixesMore(*backend, 4096));
}

// The source may drop its clip, change and stop voices while the device thread mixes them; the
// sanitizer builds check that nothing is read after it is freed and that nothing races.
TEST_F(SdlAudioBackendTest, VoicesOutliveTheirSourcesHoldOnTheirClipsAndChangeWhileTheDeviceMixes) {
  auto backend = OpenWith("dummy");
  ASSERT_TRUE(backend);
  std::weak_ptr<const AudioClip> watched;
  VoiceId looping = 0;
  {
    auto clip = std::make_shared<AudioClip>("Loop", std::vector<float>(2000, 0.1f), 2, 44100);
    watched = clip;
    looping = backend->StartVoice(std::move(clip), 0.001f, {1, 1.5f, true});
  }
  ASSERT_TRUE(MixesMore(*backend, 2048));
  EXPECT_FALSE(watched.expired());
  for (int round = 0; round < 200; ++round) {
    const VoiceId shot =
        backend->StartVoice(std::make_shared<AudioClip>("Shot", std::vector<float>(64, 0.3f), 1, 8000), 0, {1, 1, false});
    backend->UpdateVoice(looping, {0.5f, 0.5f + 0.01f * static_cast<float>(round), true});
    if (round % 2 == 0) backend->StopVoice(shot);
  }
  ASSERT_TRUE(MixesMore(*backend, 2048));
  backend->StopVoice(looping);
  backend->StopVoice(looping);  // already stopped: ignored
  EXPECT_TRUE(watched.expired());
  backend->StartVoice(std::make_shared<AudioClip>("Left", std::vector<float>(100000, 0.1f), 1, 48000), 0,
                      {1, 1, false});
  backend.reset();  // closes the device with a voice still playing
}

}  // namespace
}  // namespace engine
