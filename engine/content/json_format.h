#pragma once
// The one canonical form of content JSON files, so every file reads alike and a diff shows only what
// changed. `content-check --format` writes it; a test fails on a file that is not in it.
//
//   - UTF-8, LF line ends, 2 spaces of indent per level, no trailing spaces, one newline at the end.
//   - Keys stay in the order they were written; values are written as the JSON library writes them
//     (integers as integers, other numbers in their shortest exact form, strings with minimal escapes).
//   - An array or object is written on one line, "[1, 2]" and {"k": v, "k2": v2} (", " and ": " between
//     members, nothing inside the brackets), when both:
//       * it is small: an array holds at most 3 levels of containers (its own included), an object at most 2,
//         so a rect or a component with short lists fits on a line but a node with children does not;
//       * the whole line it ends up on, indent, key and trailing comma included, fits in 120 columns
//         (columns count characters, not bytes).
//     Otherwise each member goes on a line of its own, indented one level more, and the closing bracket on
//     a line of its own. The document's outermost value is always written that way.
//
// The form depends on the JSON value alone, so formatting is deterministic and idempotent, and it never
// changes the value a loader reads.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kJsonFormatWidth = 120;

// The canonical text of a JSON document. Nothing, with `error` set to one sentence, when the text is not
// valid JSON or an object repeats a key (the form would silently drop one of the two values).
std::optional<std::string> canonicalJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
