/*
 * Makes one pass over the text with a depth counter and two string flags, so the scan itself needs
 * no recursion.
 */
#include "engine/core/json_depth.h"

namespace engine {

std::optional<std::size_t> jsonTooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // An escaped quote does not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) return at;
                break;
            case ']':
            case '}':
                // Stray closers stop at zero and cannot offset later openings: with limit 1,
                // "]][[" returns 3.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace engine
