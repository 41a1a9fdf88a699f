#pragma once
// The user's folders for the game, after the XDG Base Directory convention, found without SDL
// so that a headless run does not load it.
#include <string>
#include <vector>

namespace backend {

// Each with a trailing slash, made (0700, like every folder made on the way) if missing.
struct UserFolders {
    std::string config;  // settings.json
    std::string data;    // the progress, analytics, screenshots; the folder a run locks
    std::string cache;   // what the game can make again: the baked font, sounds and programs
    std::string state;   // the log

    // Every kind in one folder, as --data-dir asks.
    static UserFolders allIn(const std::string& folder);
};

// "$XDG_DATA_HOME/skidra/", else "$HOME/.local/share/skidra/"; empty when the system has
// neither (or only relative paths, which the convention says to ignore) or the folder cannot be
// made. It is where every earlier version kept everything, as SDL's preference path.
std::string userDataDir();

// The data folder (userDataDir) and the others from $XDG_CONFIG_HOME (~/.config),
// $XDG_CACHE_HOME (~/.cache) and $XDG_STATE_HOME (~/.local/state); one that cannot be made is
// the data folder, as before. With `oneFolder` (--data-dir), all of them are that.
UserFolders userFolders(const std::string& oneFolder = {});

// A file an earlier version kept in the data folder, and the folder it belongs in now.
struct EarlierFile {
    std::string name;
    std::string UserFolders::*place;
};

// What moving the earlier layout's files did: one line each, for the log.
struct LayoutMove {
    std::vector<std::string> moved;     // information
    std::vector<std::string> problems;  // warnings: a file that stayed where it was
};

// Moves `files` from the data folder to the folders they now belong in, losing nothing: a file
// whose new place is taken, or that cannot move, stays where it is, and a later start tries
// again. A move across file systems copies and then removes.
LayoutMove moveEarlierLayout(const UserFolders& folders, const std::vector<EarlierFile>& files);

}  // namespace backend
