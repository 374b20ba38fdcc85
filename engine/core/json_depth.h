#pragma once
// How deeply a JSON text nests, found by scanning its bytes before any parser builds a tree. A parser that
// builds (or prints, or copies) a document recurses once per level, so a file of a hundred thousand '['
// would overflow the stack; content is measured here first and refused when it nests too deep.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Deeper than any of our content needs (the node builder stops at 128 nested nodes, two levels each), and
// shallow enough for every recursive walk over a document.
inline constexpr int kMaxJsonDepth = 512;

// The byte offset of the first '[' or '{' that opens level `limit + 1`, or nothing when the text stays
// within `limit` levels. Brackets inside strings do not count. Text that is not JSON is measured all the
// same; the parser reports what else is wrong with it.
std::optional<std::size_t> jsonTooDeepAt(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace engine
