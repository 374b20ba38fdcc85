#pragma once
// Whether an SVG file is a picture we can draw at all: well-formed XML whose root element is <svg>. The
// rasteriser forgives a truncated or broken file and draws part of it (or nothing), so content-check asks
// this instead of trusting a picture that merely exists.
#include <string>
#include <string_view>

namespace engine {

// What is wrong with the SVG text, as "line L, column C: ..." naming the first fault; empty when it is
// well-formed XML with an <svg> root. Entities other than XML's five and numeric ones need a DOCTYPE.
std::string svgTextFault(std::string_view text);

// The same for the file at a content path, as one sentence starting "picture '<path>': "; empty when fine.
std::string svgFileFault(std::string_view contentPath);

}  // namespace engine
