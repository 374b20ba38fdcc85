/*
 * Reads an SVG's root element as plain text, with no XML parser, to tell its size, tell whether
 * the text is whole, and cut out a band of rows. All three jobs start from rootTag, whose result
 * is a view into the caller's text and is valid only as long as that text. attributeAt then picks
 * out single attributes, and number and length turn their values into doubles. svgBand draws
 * nothing: it returns a copy of the text whose root has a new viewBox, width and height.
 */
#include "engine/core/svg_size.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace engine {

namespace {
// Attribute `name` inside the element text `tag` (between "<svg" and ">"): its value, and the whole of it
// as written (name to closing quote).
struct Attribute {
    std::string_view value;
    std::string_view written;
};

// The search goes on past hits inside longer names. For "width" in a tag holding stroke-width="2"
// width="10", the first hit follows a '-' and is skipped, and the second gives the value 10.
std::optional<Attribute> attributeAt(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: preceded by white space and followed by optional spaces and '='.
        if (at == 0 || !std::strchr(" \t\r\n", tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::strchr(" \t\r\n", tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::strchr(" \t\r\n", tag[i])) ++i;
        // An unquoted value, or below one with no closing quote, ends the search with nothing
        // instead of trying a later hit.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i];
        const std::size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return Attribute{tag.substr(i + 1, end - i - 1), tag.substr(at, end + 1 - at)};
    }
    return std::nullopt;
}

std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    const auto found = attributeAt(tag, name);
    if (!found) return std::nullopt;
    return found->value;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
    return s;
}

// A number as written; one too large for a double reads as infinite, one too small as zero.
std::optional<double> number(std::string_view text, std::size_t& used) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    used = static_cast<std::size_t>(end - text.data());
    // from_chars leaves value untouched on this error, so the sign of the written exponent
    // decides: 1e999 becomes infinity and 1e-999 becomes 0.
    if (ec == std::errc::result_out_of_range) {
        const std::string_view written = text.substr(0, used);
        const std::size_t e = written.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < written.size() && written[e + 1] == '-';
        const double huge = std::numeric_limits<double>::infinity();
        return tiny ? 0.0 : (written.front() == '-' ? -huge : huge);
    }
    if (ec != std::errc{}) return std::nullopt;
    return value;
}

// A length in pixels, or nothing for units this reader does not know.
std::optional<double> length(std::string_view text) {
    text = trim(text);
    std::size_t used = 0;
    const auto value = number(text, used);
    if (!value) return std::nullopt;
    // Whatever follows the number must be a known unit. "2in" leaves "in" and gives 2 * 96 = 192
    // pixels; "50%" leaves "%" and gives nothing.
    const std::string_view unit = trim(text.substr(used));
    struct Unit {
        std::string_view name;
        double pixels;
    };
    static constexpr Unit kUnits[] = {{"", 1.0},    {"px", 1.0},         {"pt", 96.0 / 72.0}, {"pc", 16.0},
                                      {"in", 96.0}, {"cm", 96.0 / 2.54}, {"mm", 96.0 / 25.4}};
    for (const Unit& u : kUnits) {
        if (unit == u.name) return *value * u.pixels;
    }
    return std::nullopt;
}

int wholeSide(double v) {
    // The comparison comes before the cast because converting a double outside int's range is
    // undefined; infinity takes the same way out.
    constexpr double kLargest = std::numeric_limits<int>::max();
    return v >= kLargest ? std::numeric_limits<int>::max() : static_cast<int>(std::ceil(v));
}

std::optional<PixelSize> whole(double w, double h) {
    // Written as a negated test so that NaN is refused together with zero and negative sides.
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    return PixelSize{wholeSide(w), wholeSide(h)};
}

// The viewBox's four numbers: x, y, width, height.
std::optional<std::array<double, 4>> viewBox(std::string_view tag) {
    const auto text = attribute(tag, "viewBox");
    if (!text) return std::nullopt;
    std::array<double, 4> box{};
    std::string_view rest = *text;
    // Spaces and commas may be mixed between the numbers. Fewer than four give nothing, and text
    // after the fourth is not looked at.
    for (double& v : box) {
        while (!rest.empty() && std::strchr(" \t\r\n,", rest.front())) rest.remove_prefix(1);
        std::size_t used = 0;
        const auto value = number(rest, used);
        if (!value) return std::nullopt;
        v = *value;
        rest.remove_prefix(used);
    }
    return box;
}

// The viewBox's width and height, when it has four numbers.
std::optional<std::pair<double, double>> viewBoxSize(std::string_view tag) {
    const auto box = viewBox(tag);
    if (!box) return std::nullopt;
    return std::pair{(*box)[2], (*box)[3]};
}

// The text between "<svg" and the '>' that ends the root's start tag.
std::optional<std::string_view> rootTag(std::string_view svg) {
    // The character after "<svg" must end the element's name, so a longer name that merely starts
    // with it is passed over.
    std::size_t open = svg.find("<svg");
    while (open != std::string_view::npos && open + 4 < svg.size() &&
           !std::strchr(" \t\r\n>/", svg[open + 4])) {
        open = svg.find("<svg", open + 1);
    }
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    return svg.substr(open + 4, close - open - 4);
}

}  // namespace

bool svgLooksComplete(std::string_view svg) {
    const auto tag = rootTag(svg);
    if (!tag) return false;
    if (!tag->empty() && tag->back() == '/') return true;
    // The tag is a view into svg, so subtracting the pointers gives the offset of the '>' that
    // closes it, where the search for the end tag begins.
    const std::size_t after = static_cast<std::size_t>(tag->data() + tag->size() - svg.data());
    return svg.find("</svg", after) != std::string_view::npos;
}

std::optional<PixelSize> svgDeclaredSize(std::string_view svg) {
    const auto root = rootTag(svg);
    if (!root) return std::nullopt;
    const std::string_view tag = *root;

    const auto width = attribute(tag, "width");
    const auto height = attribute(tag, "height");
    // Filled one at a time: GCC 12 at -O3 wrongly warns that a conditional optional may be uninitialised.
    std::optional<double> w, h;
    if (width) w = length(*width);
    if (height) h = length(*height);
    // With both sides written, the viewBox is not a fallback: one side in an unknown unit means no
    // declared size at all.
    if (width && height) {
        if (w && h) return whole(*w, *h);
        return std::nullopt;
    }
    const auto box = viewBoxSize(tag);
    if (!box) return std::nullopt;
    const auto [boxW, boxH] = *box;
    // Handled before the divisions below, which could turn infinite sides into NaN. A zero,
    // negative or NaN side gives nothing here, and an infinite one becomes the largest int.
    if (!(boxW > 0) || !(boxH > 0) || !std::isfinite(boxW) || !std::isfinite(boxH)) return whole(boxW, boxH);
    // One side alone follows the viewBox's shape.
    if (width) return w ? whole(*w, *w * boxH / boxW) : std::nullopt;
    // A height of 30 with a viewBox 100 wide and 50 high gives a width of 30 * 100 / 50 = 60.
    if (height) return h ? whole(*h * boxW / boxH, *h) : std::nullopt;
    return whole(boxW, boxH);
}

namespace {
// to_chars without a precision writes the shortest text that reads back as the same double, and
// ignores the locale, so the decimal mark stays a point.
std::string written(double v) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc{} ? std::string(text, end) : std::string("0");
}
}  // namespace

std::optional<std::string> svgBand(std::string_view svg, PixelSize full, int top, int rows) {
    // The last test subtracts instead of adding top and rows, whose sum could overflow; the
    // earlier tests keep the subtraction in range.
    if (full.width <= 0 || full.height <= 0 || top < 0 || rows <= 0 || rows > full.height - top)
        return std::nullopt;
    const auto root = rootTag(svg);
    if (!root) return std::nullopt;
    const auto box = viewBox(*root);
    if (!box) return std::nullopt;
    const auto [x, y, w, h] = *box;
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return std::nullopt;
    // A viewBox of another shape is fitted with margins, which a band would not keep.
    if (std::abs(w / h - static_cast<double>(full.width) / full.height) > 1e-6 * (w / h)) return std::nullopt;
    // For a viewBox "0 0 100 50" drawn at 200 x 100, a row is 0.5 units, so top 20 and rows 10
    // give a viewBox y of 10 and a height of 5.
    const double unitsPerRow = h / full.height;
    std::string tag(*root);
    // The old attributes have to go first, since XML does not allow the same attribute twice in a
    // tag. Each one is looked up afresh because the previous erase moved the text.
    for (const char* name : {"viewBox", "width", "height"}) {
        if (const auto found = attributeAt(tag, name)) {
            const auto at = static_cast<std::size_t>(found->written.data() - tag.data());
            tag.erase(at, found->written.size());
        }
    }
    // The slash must remain the last character of the tag, so it is taken off before the new
    // attributes are appended and put back after them.
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    tag += " viewBox=\"" + written(x) + " " + written(y + top * unitsPerRow) + " " + written(w) + " " +
           written(rows * unitsPerRow) + "\" width=\"" + std::to_string(full.width) + "\" height=\"" +
           std::to_string(rows) + "\"";
    if (selfClosing) tag += '/';
    const auto start = static_cast<std::size_t>(root->data() - svg.data());
    std::string out;
    out.reserve(svg.size() + 64);
    out.append(svg.substr(0, start)).append(tag).append(svg.substr(start + root->size()));
    return out;
}

}  // namespace engine
