#pragma once
// Where a run keeps its files, and what earlier versions kept elsewhere.
#include <vector>

#include "app/CommandLine.h"
#include "backend/UserPaths.h"

namespace app {

// --data-dir's one folder, else the user's folders (backend/UserPaths.h); in the browser, the
// page's saves folder for all of them.
backend::UserFolders runFolders(const Options& options);

// The files every earlier version kept in the data folder that now live elsewhere: the settings
// in the config folder, the caches in the cache folder, the log in the state folder.
const std::vector<backend::EarlierFile>& earlierLayout();

}  // namespace app
