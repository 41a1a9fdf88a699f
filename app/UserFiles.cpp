#include "app/UserFiles.h"

#include "app/Settings.h"
#include "backend/GlyphAtlas.h"
#include "backend/ProgramCache.h"
#include "content/audio/GameSounds.h"
#include "content/audio/SoundCache.h"
#include "engine/LogFile.h"

namespace app {

backend::UserFolders runFolders(const Options& options) {
#if defined(__EMSCRIPTEN__)
    // The page keeps one folder, its saves in IndexedDB: everything stays in it, as before.
    if (options.dataDir.empty()) return backend::UserFolders::allIn(backend::userDataDir());
#endif
    return backend::userFolders(options.dataDir);
}

const std::vector<backend::EarlierFile>& earlierLayout() {
    using backend::UserFolders;
    static const std::vector<backend::EarlierFile> files{
        {Settings::kFileName, &UserFolders::config},
        {backend::GlyphAtlas::kCacheFileName, &UserFolders::cache},
        {backend::ProgramCache::kFileName, &UserFolders::cache},
        {content::SoundCache::fileName(content::kMusicCache), &UserFolders::cache},
        {content::SoundCache::fileName(content::kEffectsCache), &UserFolders::cache},
        {engine::LogFile::kFileName, &UserFolders::state},
        {engine::LogFile::kPreviousName, &UserFolders::state},
    };
    return files;
}

}  // namespace app
