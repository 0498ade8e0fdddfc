/*
 * Checks the SDL_mixer sound port from outside: what its handles report is compared with what
 * SDL_mixer itself says about channels, chunks and music. Before each test the fixture writes
 * short tones into a temporary folder, and the test makes its own MixerAudio over the sounds
 * folder in it. play() gives back a handle even for a sound that cannot play, so the tests use it
 * without a null check. Channels and the music stream are global to SDL_mixer, which is why tests
 * can ask Mix_ functions directly and keep only one port alive at a time.
 */
#include "platform/sdl/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;
// Given as the loop count, this keeps a sound from ending by itself while a test looks at it; 0
// plays it once.
constexpr int kForever = INT_MAX;

// WAV fields are little-endian, so the low byte goes first whatever the host: 22050, or 0x5622, is
// written as 22 56.
void put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xFF)).put(char(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

// A mono 16-bit PCM tone.
void writeWav(const fs::path& path, int ms, int rate = 22050) {
    // Multiplying before dividing keeps the precision, and the remainder is dropped: 22050 * 30 /
    // 1000 gives 661 frames. The product is 32-bit, so at this rate ms has to stay below about
    // 194,000.
    const uint32_t frames = uint32_t(rate) * uint32_t(ms) / 1000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own tag and length: 44 bytes of header less 8 is 36, plus two
    // bytes a frame. 661 frames give 1358.
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, uint32_t(rate));
    put32(out, uint32_t(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // A peak of 8000 fits in a signed 16-bit sample, and the cast through int16_t keeps
        // negative samples in two's complement.
        put16(out, uint16_t(int16_t(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    }
}

// The condition is tried before the clock, so one that already holds returns at once. False means
// that five seconds went by without it.
bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Gives kSilent for a handle that is not a MixerChannel, such as streamed music, so another value
// shows that the sound was read whole onto a channel.
int channelOf(const std::shared_ptr<SoundChannel>& sound) {
    auto* mixer = dynamic_cast<MixerChannel*>(sound.get());
    return mixer ? mixer->channel() : MixerChannel::kSilent;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never a real sound card, whoever runs the tests.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("lockroom_sounds_" + std::to_string(::getpid()) + name);
        fs::create_directories(dir / "sounds");
        writeWav(dir / "sounds" / "beep.wav", 1000);
        writeWav(dir / "sounds" / "blip.wav", 30);
        // This one lies beside the sounds folder, so "../outside" leads to a file that exists and
        // has to be refused for its name, not for want of a file.
        writeWav(dir / "outside.wav", 30);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path sounds() const { return dir / "sounds"; }

    fs::path dir;
};

TEST_F(MixerAudioTest, KnowsOnlyTheClassesOfItsSoundsFolder) {
    MixerAudio audio(sounds());
    EXPECT_TRUE(audio.has("beep"));
    // A class is a file name without its extension, so "beep.wav" is unknown although that very
    // file is there.
    for (const char* name : {"missing", "", "../outside", "beep.wav", "..", "/etc/passwd"}) {
        EXPECT_FALSE(audio.has(name)) << "class '" << name << "'";
        EXPECT_FALSE(audio.play(name, 0, 0)->playing()) << "class '" << name << "' played";
    }
}

TEST_F(MixerAudioTest, PlaysAGeneratedWav) {
    MixerAudio audio(sounds());
    ASSERT_TRUE(audio.deviceOpen()) << "the dummy audio driver should open";
    auto sound = audio.play("beep", 0, kForever);
    EXPECT_TRUE(sound->playing());
    EXPECT_EQ(sound->volume(), 1.0);
    sound->stop();
    EXPECT_FALSE(sound->playing());
}

TEST_F(MixerAudioTest, EachChannelHasItsOwnVolume) {
    MixerAudio audio(sounds());
    auto quiet = audio.play("beep", 0, kForever);
    auto loud = audio.play("beep", 0, kForever);
    auto over = audio.play("beep", 0, kForever);
    quiet->setVolume(0.25);
    loud->setVolume(0.75);
    over->setVolume(1.5);
    EXPECT_EQ(quiet->volume(), 0.25);
    EXPECT_EQ(loud->volume(), 0.75);
    EXPECT_EQ(over->volume(), 1.0) << "volume is clamped to 0..1";
    // Passing -1 asks for the volume without changing it. With MIX_MAX_VOLUME at 128 the three
    // values are 32, 96 and 128.
    EXPECT_EQ(Mix_Volume(channelOf(quiet), -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Volume(channelOf(loud), -1), MIX_MAX_VOLUME * 3 / 4);
    EXPECT_EQ(Mix_Volume(channelOf(over), -1), MIX_MAX_VOLUME);

    const int freed = channelOf(quiet);
    quiet->stop();
    auto next = audio.play("beep", 0, kForever);
    // The test ends here if another channel was given, since the volume check below would then say
    // nothing about reuse.
    ASSERT_EQ(channelOf(next), freed);
    EXPECT_EQ(Mix_Volume(freed, -1), MIX_MAX_VOLUME)
        << "a new sound does not inherit the volume its channel had";
}

TEST_F(MixerAudioTest, AnEndlessOggIsStreamedAsTheOneMusicAndEverythingElseIsReadWhole) {
    fs::copy_file(fs::path(LOCKROOM_ASSET_DIR) / "sounds" / "bg.ogg", sounds() / "music.ogg");
    // The same Ogg under a second name, so that another endless Ogg can be asked for while the
    // first holds the one music stream.
    fs::copy_file(sounds() / "music.ogg", sounds() / "other.ogg");
    MixerAudio audio(sounds());
    auto music = audio.play("music", 0, kForever);
    // The type of the handle tells the two ways apart: MusicChannel for a stream, MixerChannel for
    // a sound read whole.
    ASSERT_NE(dynamic_cast<MusicChannel*>(music.get()), nullptr);
    EXPECT_TRUE(music->playing());
    EXPECT_TRUE(Mix_PlayingMusic());
    music->setVolume(0.5);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    auto second = audio.play("other", 0, kForever);
    EXPECT_NE(channelOf(second), MixerChannel::kSilent) << "while one streams, read whole";
    auto once = audio.play("music", 0, 0);
    EXPECT_NE(channelOf(once), MixerChannel::kSilent) << "not endless: read whole";
    auto beep = audio.play("beep", 0, kForever);
    EXPECT_NE(channelOf(beep), MixerChannel::kSilent) << "a WAV is never streamed";

    music->stop();
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(Mix_PlayingMusic());
    auto again = audio.play("music", 2000, kForever);
    EXPECT_TRUE(again->playing()) << "streamed again, from part way through";
    // Were this handle still tied to the stream, the volume would drop to 0. Reading 128 also
    // shows that the new music did not inherit the 64 set earlier.
    music->setVolume(0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "the old handle no longer controls it";
    audio.stopAll();
    EXPECT_FALSE(again->playing());
}

TEST_F(MixerAudioTest, SoundsPlayedBeforeTheDeviceOpensStartWhenItDoesWithTheirVolume) {
    fs::copy_file(fs::path(LOCKROOM_ASSET_DIR) / "sounds" / "bg.ogg", sounds() / "music.ogg");
    MixerAudio audio(sounds(), MixerAudio::Opening::WhenAsked);
    EXPECT_FALSE(audio.deviceOpen());
    // play() hands out handles before open() too, and a volume or a stop given to them has to
    // carry over to the real sound.
    auto music = audio.play("music", 0, kForever);
    music->setVolume(0.5);
    auto beep = audio.play("beep", 0, kForever);
    auto stopped = audio.play("blip", 0, kForever);
    stopped->stop();
    EXPECT_TRUE(music->playing()) << "a sound waiting for the device counts as playing";
    EXPECT_FALSE(stopped->playing());

    audio.open();
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_TRUE(Mix_PlayingMusic()) << "the music waiting streams now";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "at the volume set meanwhile";
    EXPECT_TRUE(beep->playing());
    EXPECT_FALSE(stopped->playing());
    // Mix_Playing(-1) counts channels and leaves the music out, so the 1 is beep alone.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the sound stopped before the device opened never started";
    music->stop();
    EXPECT_FALSE(Mix_PlayingMusic()) << "the handle controls the music it became";
    // The music was stopped just above, so a second open() that went through the waiting sounds
    // again would bring it back.
    audio.open();
    EXPECT_FALSE(Mix_PlayingMusic()) << "opening again starts nothing again";
}

TEST_F(MixerAudioTest, SoundsWaitingForTheDeviceNeverStartOnceAllStopOrThePortGoes) {
    // Declared outside both blocks, so that the handles can still be asked once their port is
    // gone.
    std::shared_ptr<SoundChannel> beforeStopAll, beforeTheEnd;
    {
        MixerAudio audio(sounds(), MixerAudio::Opening::WhenAsked);
        beforeStopAll = audio.play("beep", 0, kForever);
        audio.stopAll();
        EXPECT_FALSE(beforeStopAll->playing());
        audio.open();
        EXPECT_FALSE(beforeStopAll->playing());
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    {
        MixerAudio audio(sounds(), MixerAudio::Opening::WhenAsked);
        // This time the port is destroyed with the sound still waiting and open() never called.
        beforeTheEnd = audio.play("beep", 0, kForever);
    }
    EXPECT_FALSE(beforeTheEnd->playing()) << "the port went before its device opened";
    // The handle keeps a volume of its own, with neither port nor channel behind it.
    beforeTheEnd->setVolume(0.5);
    EXPECT_EQ(beforeTheEnd->volume(), 0.5);
}

TEST_F(MixerAudioTest, StopAllStopsEveryChannelAndTheMusic) {
    MixerAudio audio(sounds());
    std::vector<std::shared_ptr<SoundChannel>> playing;
    for (int i = 0; i < 3; ++i) {
        playing.push_back(audio.play(i == 1 ? "blip" : "beep", 0, kForever));
    }
    // Started straight through SDL_mixer, so the port has no handle for this music and stopAll()
    // has to halt the stream itself.
    Mix_Music* music = Mix_LoadMUS((sounds() / "beep.wav").string().c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_PlayMusic(music, -1);
    ASSERT_TRUE(Mix_PlayingMusic());

    audio.stopAll();
    for (auto& sound : playing) {
        EXPECT_FALSE(sound->playing());
    }
    EXPECT_FALSE(Mix_PlayingMusic());
    Mix_FreeMusic(music);
}

TEST_F(MixerAudioTest, AHandleNoLongerControlsItsChannelOnceAnotherSoundTookIt) {
    // A channel becomes free in two ways: stop() cuts the sound off, or the sound runs out without
    // anyone touching its handle.
    struct Case {
        const char* howItEnded;
        std::function<void(SoundChannel&)> end;
    };
    const Case cases[] = {
        {"stopped through its handle", [](SoundChannel& s) { s.stop(); }},
        {"played to its end",
         [](SoundChannel& s) {
             // ASSERT leaves only this lambda, so after a failure here the test still goes on to
             // the checks below.
             ASSERT_TRUE(waitUntil([&] { return !s.playing(); })) << "a 30 ms sound never ended";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.howItEnded);
        MixerAudio audio(sounds());
        auto old = audio.play("blip", 0, 0);
        const int channel = channelOf(old);
        c.end(*old);
        auto taken = audio.play("beep", 0, kForever);
        ASSERT_EQ(channelOf(taken), channel) << "the freed channel is the first one free";

        // The new sound has the same channel number, so a handle that went by the number alone
        // would quieten and stop it.
        old->setVolume(0.1);
        old->stop();
        EXPECT_FALSE(old->playing()) << "the old handle reports the new sound as its own";
        EXPECT_TRUE(taken->playing()) << "the old handle stopped the new sound";
        EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME) << "the old handle set the volume";
    }
}

TEST_F(MixerAudioTest, StartsPartWayThroughAtAWholeFrame) {
    MixerAudio audio(sounds());
    int rate = 0, outputs = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &outputs), 0);
    // Chunks hold samples in the device's format, not the file's, so the frame size comes from the
    // device: 16-bit stereo makes 4 bytes.
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * outputs;

    auto whole = audio.play("beep", 0, kForever);
    auto later = audio.play("beep", 250.5, kForever);
    const Uint32 wholeLength = Mix_GetChunk(channelOf(whole))->alen;
    const Uint32 laterLength = Mix_GetChunk(channelOf(later))->alen;
    // 250.5 ms falls between two frames and is rounded down: at 44100 Hz it is 11047.05, so 11047
    // frames are skipped. A cut inside a frame would misalign every sample after it.
    const Uint32 skippedFrames = Uint32(std::floor(250.5 * rate / 1000));
    EXPECT_EQ(wholeLength - laterLength, skippedFrames * frameBytes);

    // The tone lasts 1000 ms, so nothing is left to play from there.
    EXPECT_FALSE(audio.play("beep", 1000, 0)->playing()) << "starting at the end plays nothing";
    EXPECT_TRUE(audio.play("beep", -20, kForever)->playing()) << "a negative start is the start";
}

TEST_F(MixerAudioTest, FindsAChannelForEverySoundWhenManyPlayAtOnce) {
    MixerAudio audio(sounds());
    std::vector<std::shared_ptr<SoundChannel>> sounds;
    std::set<int> channels;
    // Goes past kFirstChannels, so the port has to find more channels while the first ones are
    // busy.
    const int count = MixerAudio::kFirstChannels + 8;
    for (int i = 0; i < count; ++i) {
        sounds.push_back(audio.play("beep", 0, kForever));
        channels.insert(channelOf(sounds.back()));
    }
    for (auto& sound : sounds) {
        EXPECT_TRUE(sound->playing());
    }
    EXPECT_EQ(int(channels.size()), count) << "two sounds share a channel";

    // Brings the total to kMax + 1, one sound more than there can be channels.
    for (int i = count; i < MixerChannels::kMax + 1; ++i) {
        sounds.push_back(audio.play("beep", 0, kForever));
    }
    EXPECT_TRUE(sounds.back()->playing()) << "with every channel busy the newest sound plays";
    const auto stillPlaying =
        std::count_if(sounds.begin(), sounds.end(), [](auto& s) { return s->playing(); });
    EXPECT_EQ(stillPlaying, MixerChannels::kMax) << "exactly one older sound makes way";
}

TEST_F(MixerAudioTest, HandlesOutlivingThePortAreHarmless) {
    std::shared_ptr<SoundChannel> sound;
    {
        MixerAudio audio(sounds());
        sound = audio.play("beep", 0, kForever);
    }
    sound->setVolume(0.5);
    sound->stop();
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(sound->volume(), 0.5);
}

TEST_F(MixerAudioTest, AMissingOrUnreadableSoundIsSaidOnceAndPlaysAsSilence) {
    // This file exists but holds no sound, while "absent" has no file at all. Both failures are
    // asked for three times below.
    std::ofstream(sounds() / "broken.wav") << "not a sound";
    MixerAudio audio(sounds());
    ASSERT_TRUE(audio.deviceOpen());
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(audio.play("absent", 0, 0)->playing());
        EXPECT_FALSE(audio.play("broken", 0, 0)->playing());
    }
    EXPECT_TRUE(audio.play("beep", 0, 0)->playing()) << "the other sounds still play";
    std::string said = testing::internal::GetCapturedStderr();
    for (const char* cls : {"absent", "broken"}) {
        std::string line = std::string("sound ") + cls + ":";
        // The second search starts one character past the first hit, so anything it finds is a
        // repeated message.
        size_t first = said.find(line);
        ASSERT_NE(first, std::string::npos) << cls << " is not mentioned in: " << said;
        EXPECT_EQ(said.find(line, first + 1), std::string::npos) << cls << " said twice: " << said;
    }
    EXPECT_NE(said.find("absent.wav"), std::string::npos) << "says which file it looked for";
    EXPECT_NE(said.find((sounds() / "broken.wav").string()), std::string::npos)
        << "names the file that cannot be read";
    EXPECT_EQ(said.find("beep"), std::string::npos);
}

TEST_F(MixerAudioTest, WithoutAnAudioDeviceNothingPlaysAndNothingBreaks) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the text that getenv points to; afterwards
    // the pointer serves only as a null test.
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        MixerAudio audio(sounds());
        EXPECT_FALSE(audio.deviceOpen());
        EXPECT_TRUE(audio.has("beep")) << "the classes are still known";
        auto sound = audio.play("beep", 0, kForever);
        sound->setVolume(0.5);
        EXPECT_EQ(sound->volume(), 0.5);
        EXPECT_FALSE(sound->playing());
        sound->stop();
        audio.stopAll();
    }
    // SetUp sets a driver only when there is none, so the bad name left here would stay for later
    // tests in this process. A variable that was not set is removed again rather than left empty.
    if (before) {
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

} // namespace
} // namespace engine::sdl
