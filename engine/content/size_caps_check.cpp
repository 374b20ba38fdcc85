/*
 * Measures what a loaded file would put on screen against the size caps and appends an error for
 * each excess. Node trees are walked recursively for rect size and scale. Then the SVG files among
 * the file's assets are read for the size they declare, through a cache the caller passes in and
 * can share between files.
 */
#include "engine/content/size_caps_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/content/content_problem.h"
#include "engine/core/content_root.h"
#include "engine/core/node.h"
#include "engine/core/size_caps.h"
#include "engine/core/svg_size.h"

namespace engine {

namespace {

// Pictures larger than the picture cache reads are its own error, not a size to measure.
constexpr std::uintmax_t kMaxSvgBytes = std::uintmax_t{32} << 20;

// Stream formatting drops trailing zeros, so 5000 prints as "5000" where std::to_string would give
// "5000.000000".
std::string number(float v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// `where` is the same for the whole tree; the node path in the message tells which node is meant.
void checkNode(const LoadedFile& file, const std::string& where, const Node& node,
               std::vector<ContentProblem>& out) {
    if (node.rect) {
        // The cap is tested on absolute values, so a hugely negative side is reported as too
        // large, and only a size within the cap reaches the sign test: one error at most for each
        // size.
        const Vec2 size = node.rect->size;
        // Written so that a value that is not a number fails too.
        if (!(std::abs(size.x) <= kMaxRectSide) || !(std::abs(size.y) <= kMaxRectSide)) {
            report(out, {ProblemLevel::Error, file.path, where,
                         "'" + nodePath(node) + "' rect.size [" + number(size.x) + ", " + number(size.y) +
                             "] is larger than " + number(kMaxRectSide) + " on a side"});
        } else if (size.x < 0 || size.y < 0) {
            // A mirrored picture is a negative scale; a rectangle itself has no inside-out.
            report(out, {ProblemLevel::Error, file.path, where,
                         "'" + nodePath(node) + "' rect.size [" + number(size.x) + ", " + number(size.y) +
                             "] is negative"});
        }
    }
    const Vec3 scale = node.scale;
    // Negative scales pass down to -kMaxScale, as they mirror. The negated comparisons also catch
    // a value that is not a number.
    if (!(std::abs(scale.x) <= kMaxScale) || !(std::abs(scale.y) <= kMaxScale) ||
        !(std::abs(scale.z) <= kMaxScale)) {
        report(out, {ProblemLevel::Error, file.path, where,
                     "'" + nodePath(node) + "' rect.scale [" + number(scale.x) + ", " + number(scale.y) +
                         ", " + number(scale.z) + "] is larger than " + number(kMaxScale)});
    }
    for (int i = 0; i < node.childCount(); ++i) checkNode(file, where, *node.child(i), out);
}

// Upper case counts too, as in "A.SVG". The length test keeps size() - 4 from wrapping around on
// short paths.
bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Failures are stored as well, so a file that cannot be read is tried once. The returned reference
// stays valid while the map grows, because unordered_map does not move its elements.
const std::optional<PixelSize>& declaredSize(const std::string& path, DeclaredSizes& known) {
    if (auto it = known.find(path); it != known.end()) return it->second;
    std::optional<PixelSize> size;
    std::error_code ec;
    // If file_size fails it returns the largest uintmax_t, which is over the limit, so the file is
    // not opened.
    if (const auto full = ContentRoot::resolve(path); full && std::filesystem::is_regular_file(*full, ec) &&
                                                      std::filesystem::file_size(*full, ec) <= kMaxSvgBytes) {
        std::ifstream in(*full, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        size = svgDeclaredSize(text);
    }
    return known.emplace(path, size).first->second;
}

}  // namespace

void checkSizeCaps(const LoadedFile& file, DeclaredSizes& declared, std::vector<ContentProblem>& out) {
    for (const Ref<Node>& root : file.roots) {
        if (root) checkNode(file, "$.roots", *root, out);
    }
    // The tree of a file that failed to load is left out, as it may be only partly built.
    if (const Node* root = file.root.get(); root && !file.failed) checkNode(file, file.rootWhere, *root, out);
    for (const AssetUse& use : file.assets) {
        if (!isSvg(use.path)) continue;
        const std::optional<PixelSize>& size = declaredSize(use.path, declared);
        // A side exactly at the cap passes. The size is cached but the error is not: a picture
        // named in two places is reported at both.
        if (!size || std::max(size->width, size->height) <= kMaxPictureSide) continue;
        report(out, {ProblemLevel::Error, file.path, use.where,
                     "the picture \"" + use.path + "\" declares " + std::to_string(size->width) + " x " +
                         std::to_string(size->height) + " px, more than " + std::to_string(kMaxPictureSide) +
                         " on a side"});
    }
}

}  // namespace engine
