/*
 * Checks how a JSON sound description is parsed and rendered to interleaved 16-bit stereo at 44100
 * Hz. Bad descriptions must yield no value and an error naming the file and the problem; good ones
 * are rendered and measured. A square wave serves for length, envelope and sweep, and noise for
 * repeatability by seed. The measurements read the left channel at even indexes, which stands for
 * both once the channels are shown to be equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthDescription.h"

namespace {

using engine::SynthDescription;

std::optional<SynthDescription> Parse(const std::string& json, std::string& error) {
  return SynthDescription::Parse(json, "Sound/Test.json", error);
}

// Sign changes of the left channel within [from, to) frames.
int Crossings(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  int count = 0;
  for (size_t i = from + 1; i < to; ++i) {
    // Zero counts as positive, so a wave passing through an exact zero sample is counted once, not
    // twice. A tone of f Hz gives about 2f crossings a second.
    if ((pcm[(i - 1) * 2] < 0) != (pcm[i * 2] < 0)) ++count;
  }
  return count;
}

TEST(SynthDescriptionTest, RejectsBadDescriptionsNamingFileAndField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each expected text is a fragment of the message, so the wording around it may change. The
  // envelope that is too long has attack 0.1 plus release 0.1, which is 0.2 s against a length of
  // 0.1 s.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[1]", "JSON object"},
      {R"({"length":1,"frequency":440})", "\"wave\""},
      {R"({"wave":"organ","length":1,"frequency":440})", "unknown wave \"organ\""},
      {R"({"wave":"sine","frequency":440})", "\"length\""},
      {R"({"wave":"sine","length":-1,"frequency":440})", "\"length\" must be between"},
      {R"({"wave":"sine","length":1e9,"frequency":440})", "\"length\" must be between"},
      {R"({"wave":"sine","length":1})", "\"frequency\""},
      {R"({"wave":"sine","length":1,"frequency":"high"})", "\"frequency\" must be a number"},
      {R"({"wave":"sine","length":1,"frequency":{"end":200}})", "\"start\" is required"},
      {R"({"wave":"sine","length":1,"frequency":{"start":0}})", "\"start\" must be between"},
      {R"({"wave":"sine","length":1,"frequency":{"start":100,"sweep":"cubic"}})", "\"sweep\""},
      {R"({"wave":"sine","length":1,"frequency":440,"volume":2})", "\"volume\""},
      {R"({"wave":"sine","length":1,"frequency":440,"envelope":{"sustain":1.5}})", "\"sustain\""},
      {R"({"wave":"sine","length":0.1,"frequency":440,"envelope":{"attack":0.1,"release":0.1}})",
       "longer than the sound's length"},
      {R"({"wave":"noise","length":1,"frequency":440,"seed":-3})", "\"seed\""},
  };
  for (const Case& c : cases) {
    // Declared afresh for each case, so a message left by an earlier one cannot satisfy the
    // checks.
    std::string error;
    EXPECT_FALSE(Parse(c.json, error)) << c.json;
    EXPECT_NE(error.find("Sound/Test.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(SynthDescriptionTest, RendersLengthEnvelopeAndSweep) {
  std::string error;
  const auto d = Parse(R"({"wave":"square","length":0.5,"volume":0.5,
      "frequency":{"start":200,"end":800},
      "envelope":{"attack":0.1,"decay":0.1,"sustain":0.5,"release":0.1}})",
                       error);
  ASSERT_TRUE(d) << error;
  const std::vector<int16_t> pcm = d->Render();
  ASSERT_EQ(pcm.size(), size_t{22050} * 2);
  for (size_t i = 0; i < pcm.size(); i += 2) ASSERT_EQ(pcm[i], pcm[i + 1]) << "both channels carry the sound";

  // A square wave's magnitude is the envelope itself at whatever phase, so one sample is enough to
  // read the level. For 0.3 s that is frame 13230, sample 26460.
  auto level = [&](double seconds) { return std::abs(pcm[static_cast<size_t>(seconds * 44100) * 2]); };
  // volume 0.5: the attack's end peaks at half scale, the sustain holds a quarter, the release fades out.
  EXPECT_NEAR(level(0.0999), 0.5 * 32767, 400);
  // The sustain runs from 0.2 s, after attack and decay, to 0.4 s, where the release starts; 0.5
  // volume times 0.5 sustain gives about 8192.
  EXPECT_NEAR(level(0.3), 0.25 * 32767, 100);
  EXPECT_LT(level(0.4995), 200);
  EXPECT_LT(level(0.05), level(0.0999));

  // The linear sweep from 200 to 800 Hz: the last 0.1 s crosses zero about three times as often as the
  // first (mean frequencies 260 and 740 Hz).
  const int early = Crossings(pcm, 0, 4410);
  const int late = Crossings(pcm, 22050 - 4410, 22050);
  // 4410 frames are 0.1 s, and each cycle crosses zero twice: 260 * 0.1 * 2 = 52 here and 740 *
  // 0.1 * 2 = 148 below.
  EXPECT_NEAR(early, 52, 3);
  EXPECT_NEAR(late, 148, 3);
}

TEST(SynthDescriptionTest, NoiseIsReproducibleBySeed) {
  std::string error;
  const auto a = Parse(R"({"wave":"noise","length":0.05,"frequency":1,"seed":7})", error);
  const auto b = Parse(R"({"wave":"noise","length":0.05,"frequency":1,"seed":7})", error);
  const auto c = Parse(R"({"wave":"noise","length":0.05,"frequency":1,"seed":8})", error);
  ASSERT_TRUE(a && b && c) << error;
  EXPECT_EQ(a->Render(), b->Render());
  EXPECT_NE(a->Render(), c->Render());
  const std::vector<int16_t> pcm = a->Render();
  // Equal or differing renders could still be nearly silent or one-sided, so the noise must also
  // swing past about half of full scale both ways.
  EXPECT_GT(*std::max_element(pcm.begin(), pcm.end()), 16000);
  EXPECT_LT(*std::min_element(pcm.begin(), pcm.end()), -16000);
}

}  // namespace
