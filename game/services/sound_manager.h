#pragma once
// SoundManager: the game-wide player of short effects and the owner of the background music. Each effect
// plays one clip as a one-shot on the audio source of the service's own object; the music is the source
// `backgroundLoop` refers to.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/shared_instance.h"

namespace game {

class SoundManager : public engine::ComponentOf<SoundManager> {
public:
    static constexpr const char* kTypeName = "SoundManager";
    static void reflect(engine::TypeBuilder<SoundManager>& t);

    static SoundManager* instance();

    bool isTesting = false;
    engine::Ref<engine::AudioSource> backgroundLoop;
    // Clips as content paths ("sound/click.wav"); an empty one makes its effect silent.
    std::string opendoor;
    std::string closedoor;
    std::string ovenwork;
    std::string buttonClick;
    std::string play;
    std::string coin;
    std::string eating;
    std::string levelComplete;
    bool showDebugLogs = false;

    void PlayButtonClickSound();
    void PlaybtnSound();
    void PlayCoinSoud();
    void PlayEatingSound();
    void PlayLevelCompleteSound();
    void PlayOpenOvenDoorSound();
    void PlayCloseOvenDoorSound();
    void PlayOvenProcessSound();

    void SetBackgroundMusicVolume(float value);
    void SetBackgroundMusicPitch(float value);

protected:
    void onCreate() override;

private:
    void playEffect(const std::string& clip, const char* what);

    static engine::SharedInstance<SoundManager> _instance;
};

}  // namespace game
