/*
 * Checks that sounds are made only from files that look like WAV, that plays are recorded with
 * their file and time, and that resource sounds are found by plain name. A sound can be played
 * between create() and dispose(); an id outside that span adds nothing to the record. Vibration
 * has a fixed id and needs no create().
 */
#include "platform/sdk/SystemSound.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/AppHome.h"
#include "tests/support/AppTest.h"

using namespace pf;

class SystemSoundTest : public pf::test::AppTest {};

TEST_F(SystemSoundTest, SoundsAreMadeFromWavFilesAndEachPlayIsRecorded) {
    auto wav = home() / "beep.wav";
    {
        std::ofstream out(wav, std::ios::binary);
        // The file is a bare 36-byte header (4 + 4 + 8 + 20) without samples, which is enough for
        // create(). The enclosing block closes the stream, so the bytes are on disk before the
        // file is read.
        out << "RIFF" << std::string(4, '\0') << "WAVEfmt " << std::string(20, '\0');
    }
    std::ofstream(home() / "note.txt") << "not a sound";
    EXPECT_FALSE(SystemSound::create(home() / "note.txt"));
    EXPECT_FALSE(SystemSound::create(home() / "missing.wav"));

    auto id = SystemSound::create(wav);
    ASSERT_TRUE(id);
    EXPECT_NE(*id, SystemSound::kVibrate);
    SystemSound::play(*id);
    advance(2);
    SystemSound::vibrate();
    SystemSound::dispose(*id);
    SystemSound::play(*id);  // disposed: nothing
    SystemSound::play(12345);
    auto plays = SystemSound::plays();
    // Of the four requests, the first play and the vibration count; the disposed id and the
    // unknown 12345 are dropped.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, wav.string());
    EXPECT_EQ(plays[0].at, pf::test::kTestNow);
    EXPECT_EQ(plays[1].id, SystemSound::kVibrate);
    EXPECT_EQ(plays[1].at, pf::test::kTestNow + 2);
    EXPECT_EQ(SystemSound::liveSoundCount(), 0u);
}

TEST_F(SystemSoundTest, ResourceSoundsAreFoundByPlainNameOnly) {
    // Empty names, dot names and names with either kind of slash are refused, which keeps the
    // lookup from leaving the sound folder.
    for (const char* name : {"", ".", "..", "../sounds/clockRing.wav", "a/b.wav", "a\\b.wav"})
        EXPECT_FALSE(SystemSound::resourcePath(name)) << name;
    EXPECT_FALSE(SystemSound::playResource("noSuchRing.wav"));
    EXPECT_TRUE(SystemSound::plays().empty());
}

TEST_F(SystemSoundTest, EveryRingOfThePlansIsAShortWavTone) {
    // Only the first ring decides whether to skip. If that one exists and another is missing, the
    // test fails in the loop.
    if (!SystemSound::resourcePath("clockRing.wav")) GTEST_SKIP() << "ring sounds are made at build time with sox";
    for (const char* ring : {"clockRing", "Folder", "Global", "Joy13", "Joy31", "Msg", "Music12", "Ring", "System"}) {
        auto path = SystemSound::resourcePath(std::string(ring) + ".wav");
        ASSERT_TRUE(path) << ring;
        EXPECT_TRUE(SystemSound::looksLikeWav(*path)) << ring;
        EXPECT_LT(std::filesystem::file_size(*path), 16u * 1024) << ring;
        auto id = SystemSound::create(*path);
        ASSERT_TRUE(id) << ring;
        SystemSound::play(*id);
        SystemSound::dispose(*id);
    }
    // Nine rings played once each. Disposing a sound keeps its entry in the record, and
    // playResource() below runs after the count.
    EXPECT_EQ(SystemSound::plays().size(), 9u);
    EXPECT_TRUE(SystemSound::playResource("Msg.wav"));
}
