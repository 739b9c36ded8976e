/*
 * Writes small audio files into the fixture's temporary directory and checks what AudioClipLoader
 * makes of them, first directly through LoadFile, then by resource path through Resources.
 * WriteWav builds its bytes with Put16 and Put32 from a known rate, frame count and level, so the
 * expected clip can be worked out by hand. WriteText supplies the JSON descriptions and the
 * malformed inputs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/res/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioClipLoader;

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order: 22050
// (0x5622) becomes 22 56.
void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV file of `frames` samples at `rate`, all at `value`.
void WriteWav(const fs::path& file, uint32_t rate, uint32_t frames, int16_t value) {
  std::string bytes = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header make 36, plus 2 bytes per frame.
  Put32(bytes, 36 + frames * 2);
  bytes += "WAVEfmt ";
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, 1);  // mono
  Put32(bytes, rate);
  Put32(bytes, rate * 2);
  Put16(bytes, 2);
  Put16(bytes, 16);
  bytes += "data";
  Put32(bytes, frames * 2);
  for (uint32_t i = 0; i < frames; ++i) Put16(bytes, static_cast<uint16_t>(value));
  // The temporary stream closes at the end of this statement, so the bytes are on file before a
  // loader opens it. The parent directory must already exist.
  std::ofstream(file, std::ios::binary) << bytes;
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class AudioClipLoaderTest : public wvtest::EngineTest {};

TEST_F(AudioClipLoaderTest, DecodesWavIntoThePlaybackFormat) {
  const fs::path file = tempDir() / "quarter.wav";
  WriteWav(file, 22050, 5512, 8000);
  const auto result = AudioClipLoader::LoadFile(file);
  ASSERT_TRUE(result.asset) << result.error;
  const AudioClip& clip = *result.asset;
  EXPECT_EQ(clip.name(), "quarter");
  EXPECT_EQ(clip.frequency(), 44100);
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_NEAR(clip.length(), 0.25f, 0.002f);
  // Resampled and made stereo, the constant level survives in the middle of the clip.
  const size_t middle = static_cast<size_t>(clip.samples() / 2) * 2;
  // The samples are interleaved, so the even index is the left channel and the next one the right.
  EXPECT_NEAR(clip.pcm()[middle], 8000, 50);
  EXPECT_NEAR(clip.pcm()[middle + 1], 8000, 50);
}

TEST_F(AudioClipLoaderTest, BadFilesGiveAMessageAndNoClip) {
  WriteText(tempDir() / "broken.wav", "RIFF\x10\0\0\0WAVEjunk");
  WriteText(tempDir() / "broken.ogg", "OggS but not really an ogg stream");
  WriteText(tempDir() / "empty.wav", "");
  WriteText(tempDir() / "bad.json", R"({"wave":"sine"})");
  WriteText(tempDir() / "sound.mp4", "whatever");
  for (const char* name : {"broken.wav", "broken.ogg", "empty.wav", "bad.json", "sound.mp4", "missing.wav"}) {
    const auto result = AudioClipLoader::LoadFile(tempDir() / name);
    EXPECT_FALSE(result.asset) << name;
    // The message has to contain the file name; "missing.wav" is never written, so it covers the
    // failed open.
    EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
  }
}

TEST_F(AudioClipLoaderTest, ResourcesFindWavBeforeSynthDescriptions) {
  engine::AudioSystem::Current();  // registers the loader
  engine::Resources::SetRoot(tempDir());
  WriteText(tempDir() / "Sound" / "Beep.json",
            R"({"wave":"triangle","length":0.2,"frequency":{"start":440,"end":880,"sweep":"exponential"}})");
  fs::create_directories(tempDir() / "Both");
  // 441 frames at the playback rate need no resampling, while the JSON beside it describes a whole
  // second, so the sample count below tells which file was loaded.
  WriteWav(tempDir() / "Both" / "Click.wav", 44100, 441, 100);
  WriteText(tempDir() / "Both" / "Click.json", R"({"wave":"sine","length":1,"frequency":440})");

  const auto beep = engine::Resources::Load<AudioClip>("Sound/Beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "Beep");
  // 0.2 s at 44100 Hz is 8820 frames; samples() counts frames, not the values of both channels.
  EXPECT_EQ(beep->samples(), 8820);
  EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/Beep"), beep) << "cached";

  const auto click = engine::Resources::Load<AudioClip>("Both/Click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->samples(), 441);

  EXPECT_FALSE(engine::Resources::Load<AudioClip>("Sound/Nothing"));
  // The count covers the whole test: the failed load reports one error and the successful ones
  // none.
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
