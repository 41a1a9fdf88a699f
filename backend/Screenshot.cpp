#include "backend/Screenshot.h"

// The browser build has no zlib (and the browser its own screenshots): it takes none.
#if !defined(__EMSCRIPTEN__)
#include <zlib.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Quoted.h"

namespace backend {

namespace {

constexpr std::size_t kStampLength = 32;
#if !defined(__EMSCRIPTEN__)
constexpr int kBandRows = 32;    // rows read from the picture at a time
constexpr int kRgba = 4;         // bytes a pixel as read
constexpr int kRgb = 3;          // bytes a pixel as kept: the window is opaque
constexpr int kFilterKinds = 5;  // none, sub, up, average, Paeth
constexpr std::size_t kDeflateOut = 64 * 1024;
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";

void putBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, but the checksum covers type and data, so `start` is taken
// after the length is written. Empty data gives length 0, as for IEND.
void putChunk(std::string& out, std::string_view type, std::string_view data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type).append(data);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    putBigEndian(
        out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// Ties go to left, then up, then upLeft; a decoder repeats this choice, so the order matters. With
// left 100, up 110 and upLeft 105, p is 105 and upLeft wins at distance 0.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// `row` filtered the way that leaves the smallest bytes (as signed), the usual choice for a
// picture: that kind's byte, then the row. `above` is the row before, zeros for the first.
void filterRow(const std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>& above,
               std::vector<std::uint8_t>& out) {
    // Predictions use unfiltered neighbours, which a decoder has already restored. The difference
    // wraps modulo 256: 3 predicted as 5 gives 254, which costs 2 when read as signed.
    auto filtered = [&](int kind, std::size_t i) {
        const int left = i >= kRgb ? row[i - kRgb] : 0;
        const int up = above[i];
        const int upLeft = i >= kRgb ? above[i - kRgb] : 0;
        const int predicted = kind == 1   ? left
                              : kind == 2 ? up
                              : kind == 3 ? (left + up) / 2
                              : kind == 4 ? paeth(left, up, upLeft)
                                          : 0;
        return static_cast<std::uint8_t>(row[i] - predicted);
    };
    long best = -1;
    int bestKind = 0;
    for (int kind = 0; kind < kFilterKinds; ++kind) {
        long cost = 0;
        for (std::size_t i = 0; i < row.size(); ++i)
            cost += std::abs(static_cast<int>(static_cast<std::int8_t>(filtered(kind, i))));
        // The strict comparison keeps the lower kind on a tie; -1 marks that no kind has been
        // measured yet.
        if (best < 0 || cost < best) {
            best = cost;
            bestKind = kind;
        }
    }
    out.resize(row.size() + 1);
    out[0] = static_cast<std::uint8_t>(bestKind);
    for (std::size_t i = 0; i < row.size(); ++i) out[i + 1] = filtered(bestKind, i);
}

// The picture's rows, filtered and deflated band by band into the PNG's one data chunk.
bool packPicture(const glm::ivec2& size, const Screenshot::RowReader& rows, std::string& png) {
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    std::string packed;
    std::vector<std::uint8_t> out(kDeflateOut);
    bool ok = true;
    auto feed = [&](const std::uint8_t* data, std::size_t bytes, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(bytes);
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            const int status = deflate(&z, flush);
            ok = ok && status != Z_STREAM_ERROR;
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    };
    const auto width = static_cast<std::size_t>(size.x);
    std::vector<std::uint8_t> band(width * kRgba * kBandRows);
    std::vector<std::uint8_t> row(width * kRgb), above(width * kRgb, 0), filtered;
    for (int first = 0; ok && first < size.y; first += kBandRows) {
        const int count = std::min(kBandRows, size.y - first);
        rows(first, count, band.data());
        for (int r = 0; r < count; ++r) {
            const std::uint8_t* rgba = band.data() + static_cast<std::size_t>(r) * width * kRgba;
            for (std::size_t x = 0; x < width; ++x)
                std::copy_n(rgba + x * kRgba, kRgb, row.begin() + static_cast<long>(x * kRgb));
            filterRow(row, above, filtered);
            feed(filtered.data(), filtered.size(), Z_NO_FLUSH);
            std::swap(row, above);
        }
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    if (!ok) return false;
    putChunk(png, "IDAT", packed);
    return true;
}

#endif
}  // namespace

bool Screenshot::save(const std::filesystem::path& file, const glm::ivec2& size,
                      const RowReader& rows, std::string& error) {
#if defined(__EMSCRIPTEN__)
    (void)size;
    (void)rows;
    error = "no screenshots in the browser build (" + engine::quotePath(file) + ")";
    return false;
#else
    std::string png(kSignature);
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(size.x));
    putBigEndian(header, static_cast<std::uint32_t>(size.y));
    header += {8, 2, 0, 0, 0};  // 8 bits a channel, RGB, deflate, filtered by row, not interlaced
    putChunk(png, "IHDR", header);
    if (size.x <= 0 || size.y <= 0 || !packPicture(size, rows, png)) {
        error = "cannot encode the picture for " + engine::quotePath(file);
        return false;
    }
    putChunk(png, "IEND", {});
    return engine::writeFileAtomically(file, png, error);
#endif
}

std::filesystem::path Screenshot::freshName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[kStampLength];
    std::strftime(stamp, sizeof stamp, "skidra-%Y%m%d-%H%M%S", &local);
    for (int i = 1;; ++i) {
        std::string name = stamp;
        // The first candidate has no number, so a second picture within the same second ends in
        // -2.
        if (i > 1) name.append("-").append(std::to_string(i));
        name.append(".png");
        if (!std::filesystem::exists(folder / name)) return folder / name;
    }
}

}  // namespace backend
