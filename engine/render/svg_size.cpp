/*
 * Finds the first <svg> tag by plain text search and works out a pixel size from its attributes.
 * Width and height come first, then the viewBox; the chosen numbers pass through whole(), which
 * checks their range and rounds them up. Any form the helpers cannot read ends in no result, not a
 * guess. The helpers work on views into the caller's text and copy nothing.
 */
#include "engine/render/svg_size.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// The value of attribute `name` inside the element text `tag` (between "<svg" and ">").
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    // A hit inside a longer name is passed over and the search goes on: "stroke-width" contains
    // "width", but the character before it is '-', not white space.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: preceded by white space and followed by optional spaces and '='.
        if (at == 0 || !std::strchr(" \t\r\n", tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::strchr(" \t\r\n", tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::strchr(" \t\r\n", tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i];
        const std::size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
    return s;
}

// A length in pixels, or nothing for units this reader does not know.
std::optional<float> length(std::string_view text) {
    // from_chars does not skip leading white space, so it has to go first.
    text = trim(text);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{}) return std::nullopt;
    // Whatever follows the number is the unit. "2em" parses as 2, since an 'e' without digits is
    // no exponent, and its unit "em" is not in the table, so there is no result.
    const std::string_view unit = trim(text.substr(static_cast<std::size_t>(end - text.data())));
    struct Unit {
        std::string_view name;
        float pixels;
    };
    // The empty name makes a bare number count as pixels. "10 mm" gives 10 * 96 / 25.4, about
    // 37.8, which whole() rounds up to 38.
    static constexpr Unit kUnits[] = {{"", 1.0f},           {"px", 1.0f},  {"pt", 96.0f / 72.0f},
                                      {"pc", 16.0f},        {"in", 96.0f}, {"cm", 96.0f / 2.54f},
                                      {"mm", 96.0f / 25.4f}};
    for (const Unit& u : kUnits) {
        if (unit == u.name) return value * u.pixels;
    }
    return std::nullopt;
}

std::optional<PixelSize> whole(float w, float h) {
    // Written as !(w > 0) so that NaN is refused along with zero and negatives. The upper bound
    // keeps the conversion to int in range.
    if (!(w > 0) || !(h > 0) || w > 1e6f || h > 1e6f) return std::nullopt;
    return PixelSize{static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}
}  // namespace

std::optional<PixelSize> svgDeclaredSize(std::string_view svg) {
    std::size_t open = svg.find("<svg");
    // The name must end right after "<svg", so a longer tag name starting the same way is skipped.
    while (open != std::string_view::npos && open + 4 < svg.size() &&
           !std::strchr(" \t\r\n>", svg[open + 4])) {
        open = svg.find("<svg", open + 1);
    }
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    // Keeps the white space after "<svg", which attribute() needs in front of the first name.
    const std::string_view tag = svg.substr(open + 4, close - open - 4);

    const auto width = attribute(tag, "width");
    const auto height = attribute(tag, "height");
    // When both are present but one is unreadable, such as "100%", the viewBox is not used as a
    // substitute.
    if (width && height) {
        const auto w = length(*width);
        const auto h = length(*height);
        if (w && h) return whole(*w, *h);
        return std::nullopt;
    }
    if (width || height) return std::nullopt;  // one side alone follows the viewBox's aspect; measure it
    const auto viewBox = attribute(tag, "viewBox");
    if (!viewBox) return std::nullopt;
    float box[4] = {};
    std::string_view rest = *viewBox;
    for (float& v : box) {
        while (!rest.empty() && std::strchr(" \t\r\n,", rest.front())) rest.remove_prefix(1);
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
        // Also ends here when fewer than four numbers are given, as from_chars fails on empty
        // text.
        if (ec != std::errc{}) return std::nullopt;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    // The first two numbers are the box's origin; "0 0 24 24.5" gives 24 x 25.
    return whole(box[2], box[3]);
}

}  // namespace engine
