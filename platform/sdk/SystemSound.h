#pragma once
// System sounds and vibration. A sound is made from a WAV file and played by its id; this
// machine has no speaker for the application, so each play is recorded (with the file it
// came from) for tests and the runner to read. The vibration is the reserved id kVibrate.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pf {

using SystemSoundId = std::uint32_t;

class SystemSound {
public:
    static constexpr SystemSoundId kVibrate = 4095;

    struct Play {
        SystemSoundId id = 0;
        std::string file;  // the sound's file; "" for the vibration
        double at = 0;     // run-loop time of the play
    };

    // A sound from a WAV file; nothing when the file is missing or not a WAV file.
    static std::optional<SystemSoundId> create(const std::filesystem::path& file);
    // Plays a sound once (records it); an unknown or disposed id plays nothing.
    static void play(SystemSoundId id);
    static void dispose(SystemSoundId id);
    static void vibrate() { play(kVibrate); }
    // Plays a sound file of the application's resources by name ("clockRing.wav"), as a
    // notification's sound; false when there is no such sound.
    static bool playResource(const std::string& fileName);
    // The resource file of a sound name, when it exists.
    static std::optional<std::filesystem::path> resourcePath(const std::string& fileName);

    static std::vector<Play> plays();
    static std::size_t liveSoundCount();
    static void resetForTesting();

    // Whether the bytes start like a RIFF/WAVE file.
    static bool looksLikeWav(const std::filesystem::path& file);
};

}  // namespace pf
