#pragma once
// The fixed table of tags, object names, load and crash types, power names and the level key
// that every component shares.
namespace Strings {

inline constexpr const char* cameraTag = "MainCamera";
inline constexpr const char* PLAYER_TAG = "Player";
inline constexpr const char* OPPONENT_TAG = "Opponent";
inline constexpr const char* CURRENT_LEVEL = "CurrentLevel";  // reserved
inline constexpr const char* NEW_LEVEL = "NewLevel";
inline constexpr const char* TYPE_LOAD = "Load";
inline constexpr const char* TYPE_UNLOAD = "UnLoad";  // reserved
inline constexpr const char* TYPE_LOAD_AND_UNLOAD = "L_A_U";
inline constexpr const char* EMOJITEXTURE = "EmojiTexture";
inline constexpr const char* ROAD_TAG = "Road";
inline constexpr const char* GAME_MANAGER = "GameManager";  // reserved
inline constexpr const char* FINISH_TAG = "FinishPoint";
inline constexpr const char* ROAD_PAUSE = "Road";  // reserved
inline constexpr const char* CAR_PAUSE = "Car";    // reserved
inline constexpr const char* CRASH_BOUNDARIES = "Boundaries";
inline constexpr const char* CRASH_REDCARS = "RedCars";
inline constexpr const char* POWER_BOLDOZER = "Boldozer";
inline constexpr const char* POWER_LAZER = "Lazer";
inline constexpr const char* POWER_BULLET = "Bullet";
inline constexpr const char* SELECT_PLAYER_CAR_BTN_RIGHT = "RightBtn";
inline constexpr const char* SELECT_PLAYER_CAR_BTN_LEFT = "LeftBtn";
inline constexpr const char* LEVELNUMBER_KEY = "levelNumber";

}  // namespace Strings
