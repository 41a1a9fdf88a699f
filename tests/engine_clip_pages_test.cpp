// A clip over samples kept in a file: it sounds exactly as the same clip in memory, only the
// windows a voice plays are read into memory, and the oldest go once too many are in.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "SameSamples.h"
#include "TempDir.h"
#include "engine/Log.h"
#include "engine/OpenFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/ClipPages.h"

namespace {

using engine::AudioClip;
using engine::ClipPages;

constexpr int kChannels = 2;
constexpr int kWindowFrames = static_cast<int>(ClipPages::kWindowSamples) / kChannels;
constexpr int kWindows = 6;
constexpr int kFrames = kWindows * kWindowFrames - 100;  // the last window is short
constexpr std::uint64_t kOffset = 48;                    // what comes before them in the file
constexpr int kBlockFrames = 512;

std::vector<std::int16_t> someSamples(std::size_t count) {
    std::vector<std::int16_t> s(count);
    std::uint32_t x = 12345;
    for (std::int16_t& v : s) v = static_cast<std::int16_t>((x = x * 1664525u + 1013904223u) >> 16);
    return s;
}

// The samples in a file after kOffset bytes of something else, and the clip in memory.
struct KeptClip {
    test::TempDir dir;
    std::vector<std::int16_t> samples;
    std::shared_ptr<const engine::OpenFile> file;

    explicit KeptClip(int frames = kFrames)
        : samples(someSamples(static_cast<std::size_t>(frames) * kChannels)) {
        std::ofstream out(dir.path() / "clip", std::ios::binary);
        out << std::string(kOffset, 'x');
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        out.close();
        file = std::make_shared<const engine::OpenFile>(dir.path() / "clip");
    }
    std::shared_ptr<const ClipPages> pages(std::size_t count = 0) const {
        return ClipPages::open(file, kOffset, count ? count : samples.size());
    }
};

// Which of the pages' windows are in memory.
std::vector<bool> windowsIn(const ClipPages& pages) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t bytes = pages.size() * sizeof(std::int16_t);
    std::vector<unsigned char> in((bytes + page - 1) / page);
    EXPECT_EQ(::mincore(const_cast<std::int16_t*>(pages.data()), bytes, in.data()), 0);
    std::vector<bool> windows((pages.size() + ClipPages::kWindowSamples - 1) /
                              ClipPages::kWindowSamples);
    for (std::size_t p = 0; p < in.size(); ++p)
        if (in[p] & 1) windows[p * page / sizeof(std::int16_t) / ClipPages::kWindowSamples] = true;
    return windows;
}

TEST(ClipPages, AClipOverPagesSoundsAsInMemoryAndReadsOnlyTheWindowsItPlays) {
    const KeptClip kept;
    struct Case {
        const char* what;
        double from, step;
        bool loop;
        int blocks;
        std::vector<bool> windows;  // those read after the blocks
    };
    const Case cases[] = {
        {"from the start at its own rate", 0, 1.0, false, 20, {1, 1, 1, 0, 0, 0}},
        {"from the middle, slow", 2.5 * kWindowFrames, 0.61, false, 12, {0, 0, 1, 1, 0, 0}},
        {"round the seam of a loop, fast", kFrames - 700.3, 1.37, true, 3, {1, 0, 0, 0, 0, 1}},
        {"off the end of a one-shot", kFrames - 700.3, 1.37, false, 3, {0, 0, 0, 0, 0, 1}},
    };
    const auto inMemory = std::make_shared<const AudioClip>(
        "clip", kChannels, std::vector<std::int16_t>(kept.samples));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<const ClipPages> pages = kept.pages();
        ASSERT_TRUE(pages);
        engine::AudioVoice read{inMemory, c.from};
        engine::AudioVoice paged{std::make_shared<const AudioClip>("clip", kChannels, pages),
                                 c.from};
        std::vector<float> want(kBlockFrames * 2), got(kBlockFrames * 2);
        for (int b = 0; b < c.blocks; ++b) {
            const bool goesOn = read.mix(want.data(), kBlockFrames, 0.7f, c.step, c.loop);
            EXPECT_EQ(paged.mix(got.data(), kBlockFrames, 0.7f, c.step, c.loop), goesOn);
            ASSERT_EQ(got, want) << "block " << b;
        }
        EXPECT_EQ(windowsIn(*pages), c.windows);
    }
}

// A voice playing on and round the loop of a clip longer than the windows kept: the oldest go
// as new ones come, those it comes back to are read again, and it sounds as in memory all along.
TEST(ClipPages, PlayingOnLetsTheOldestWindowsGoAndReadsAgainWhatItComesBackTo) {
    const int windows = static_cast<int>(ClipPages::kMostWindows) + 6;
    const KeptClip kept(windows * kWindowFrames - 100);
    const std::shared_ptr<const ClipPages> pages = kept.pages();
    const auto inMemory = std::make_shared<const AudioClip>(
        "clip", kChannels, std::vector<std::int16_t>(kept.samples));
    engine::AudioVoice read{inMemory};
    engine::AudioVoice paged{std::make_shared<const AudioClip>("clip", kChannels, pages)};
    std::vector<float> want(kBlockFrames * 2), got(kBlockFrames * 2);
    const int blocks = (windows + 2) * kWindowFrames / kBlockFrames;  // two windows round
    for (int b = 0; b < blocks; ++b) {
        read.mix(want.data(), kBlockFrames, 0.7f, 1.0, true);
        paged.mix(got.data(), kBlockFrames, 0.7f, 1.0, true);
        ASSERT_EQ(got, want) << "block " << b;
    }
    // The last read: round the seam, the first three windows; before them, the clip's last ones.
    const std::vector<bool> in = windowsIn(*pages);
    const int last = windows - static_cast<int>(ClipPages::kMostWindows) + 3;
    for (int w = 0; w < windows; ++w)
        EXPECT_EQ(in[static_cast<std::size_t>(w)], w < 3 || w >= last) << "window " << w;
}

TEST(ClipPages, AClipOfLaterMadeOverPagesKeepsThemAndReadsAllOnlyWhenAskedForAll) {
    const KeptClip kept;
    const std::shared_ptr<const ClipPages> pages = kept.pages();
    const auto clip = AudioClip::later("clip", kChannels, kFrames,
                                       [&] { return AudioClip("made", kChannels, pages); });
    engine::AudioVoice voice{clip};
    std::vector<float> out(kBlockFrames * 2);
    voice.mix(out.data(), kBlockFrames, 1.0f, 1.0, false);
    EXPECT_TRUE(clip->made());
    EXPECT_EQ(windowsIn(*pages), std::vector<bool>({1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(sameSamples(clip->samples(), kept.samples));
    EXPECT_EQ(windowsIn(*pages), std::vector<bool>(kWindows, true));
}

TEST(ClipPages, WhatTheFileDoesNotHoldStaysSilentWithALogLineAWindow) {
    const KeptClip kept;
    const std::size_t promised = kept.samples.size() + ClipPages::kWindowSamples;
    const std::shared_ptr<const ClipPages> pages = kept.pages(promised);
    engine::LogCapture log;
    pages->read(0, promised);
    pages->read(0, promised);
    EXPECT_EQ(log.lines().size(), 2u) << "the short window and the one past the end, once each";
    const std::int16_t* s = pages->data();
    const std::size_t whole = (kWindows - 1) * ClipPages::kWindowSamples;
    EXPECT_TRUE(std::equal(s, s + whole, kept.samples.begin()));
    EXPECT_TRUE(std::all_of(s + whole, s + promised, [](std::int16_t v) { return v == 0; }));
}

}  // namespace
