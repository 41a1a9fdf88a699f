#pragma once
// The settings a player changes in the game's settings panel, in force for the whole run. The
// program around the game fills them from its settings file at launch and installs a store
// that keeps every change and applies what the window owns (fullscreen, vsync, edge
// smoothing); the game reads the rest here where it needs them. Without a store (headless
// runs, tests) changes only take effect.

struct PlayerSettings {
    static constexpr int kMinInterfaceScale = 90;  // percent
    static constexpr int kMaxInterfaceScale = 150;
    static constexpr int kInterfaceScaleStep = 10;
    static constexpr int kDefaultInterfaceScale = 100;
    // The edge smoothing's choices in the panel: the renderer's own choice, then samples.
    static constexpr int kMsaaChoices[] = {-1, 0, 2, 4};

    bool fullscreen = false;
    bool vsync = true;
    bool followSteering = false;  // "follow": the car follows the finger; else the pad pushes it
    int msaaSamples = -1;         // -1: the renderer chooses
    float musicVolume = 1.0f;     // 0 to 1, under the music switch
    float effectsVolume = 1.0f;   // 0 to 1, under the sound switch
    int interfaceScale = kDefaultInterfaceScale;
    bool reduceMotion = false;  // no shakes, blasts, rain, blur, speed lines, flicker or rumble
    bool alwaysShowCarMarks = false;  // the shape-coded discs on every level
    bool rumble = true;
};

class PlayerSettingsStore {
public:
    virtual ~PlayerSettingsStore() = default;
    // `now` holds every value in force after a change: keep them, apply the window's.
    virtual void changed(const PlayerSettings& now) = 0;

    // Makes `s` the store (null: none); it must outlive its use.
    static void install(PlayerSettingsStore* s);
};

// The values in force.
PlayerSettings& playerSettings();
// Tells the store after a change to playerSettings().
void playerSettingsChanged();
