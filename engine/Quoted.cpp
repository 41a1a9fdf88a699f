/*
 * Turns arbitrary text into one quoted line for messages. quote() walks the input, copies
 * printable ASCII and the UTF-8 sequences that printableSequence() accepts, and escapes other
 * bytes one at a time. quotePath() does the same for a path with its own length limit.
 */
#include "engine/Quoted.h"

#include <cstdio>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` that is a printable
// character (no C1 control), or 0.
std::size_t printableSequence(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t c = 0;
    // Bytes 0x80 to 0xC1 and 0xF5 up cannot start a valid sequence and give 0. For C3 A9 the lead
    // leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // Refuses characters spelled with more bytes than they need: E0 80 AF decodes to 0x2F, below
    // the 0x800 where three bytes begin.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    if (c <= 0x9F) return 0;  // C1 controls: some terminals obey them
    return length;
}

}  // namespace

std::string quote(std::string_view text, std::size_t maxChars) {
    std::string out = "'";
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size() && shown < maxChars) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F) {
            // Escaped so that a quote or backslash in the text cannot be taken for the closing
            // quote or the start of an escape.
            if (b == '\'' || b == '\\') out += '\\';
            out += static_cast<char>(b);
            ++i;
        } else if (const std::size_t n = b >= 0x80 ? printableSequence(text.substr(i)) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            switch (b) {
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default: {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", b);
                    out += hex;
                }
            }
            ++i;
        }
        // Counts input characters, not output: an escape such as \x1b takes four places but counts
        // as one.
        ++shown;
    }
    out += '\'';
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string quotePath(const std::filesystem::path& path) {
    return quote(path.native(), kQuotedPathChars);
}

}  // namespace engine
