/*
 * Decides whether a link may open, by testing its text alone. The scheme is read first, then
 * length and characters are checked, then the scheme against the allowed list, and last the host
 * part; the first failed test gives the reason.
 */
#include "engine/platform/link_check.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {
constexpr std::size_t kMaxLinkLength = 2048;
constexpr std::array<std::string_view, 3> kAllowedSchemes{"http", "https", "market"};

bool schemeChar(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    // The character functions need an unsigned char value, since a negative char would be
    // undefined behaviour.
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

LinkCheck refuse(std::string scheme, std::string reason) {
    return {false, std::move(scheme), std::move(reason)};
}
}  // namespace

LinkCheck checkLink(std::string_view url) {
    // The scheme first, so every refusal below can still name it.
    std::string scheme;
    const std::size_t colon = url.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        bool wellFormed = true;
        for (std::size_t i = 0; i < colon; ++i) wellFormed = wellFormed && schemeChar(url[i], i == 0);
        // A malformed scheme stays empty, so its raw text never reaches the result.
        if (wellFormed) {
            for (std::size_t i = 0; i < colon; ++i) {
                scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
            }
        }
    }
    if (url.empty()) return refuse(scheme, "the link is empty");
    if (url.size() > kMaxLinkLength) return refuse(scheme, "the link is too long");
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f)
            return refuse(scheme, "the link holds a space, control or non-ASCII character");
        if (c == '\\') return refuse(scheme, "the link holds a backslash");
    }
    if (scheme.empty()) return refuse(scheme, "the link has no scheme");
    if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end()) {
        return refuse(scheme, "only http, https and market links open");
    }
    // A scheme that is not empty means a colon was found, so this offset is at most the length of
    // the link.
    const std::string_view rest = url.substr(colon + 1);
    // substr shortens to what is left, so a link ending right after its colon is refused here
    // instead of throwing.
    if (rest.substr(0, 2) != "//") return refuse(scheme, "the link has no '//' after its scheme");
    const std::string_view afterSlashes = rest.substr(2);
    // The host part ends at the first '/', '?' or '#', or runs to the end when there is none. Only
    // this part is searched for '@', so "host/p@q" after the slashes passes.
    const std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
    if (authority.empty()) return refuse(scheme, "the link names no host");
    if (authority.find('@') != std::string_view::npos)
        return refuse(scheme, "the link has a user name before its host");
    return {true, std::move(scheme), {}};
}

}  // namespace engine
