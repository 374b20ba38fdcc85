#pragma once
// Inside the content module only: the name of a template file's root, read without building the file, so a
// template that a field names can wait for its first use under its own name.
#include <optional>
#include <string>
#include <string_view>

namespace engine::content_detail {

// The first "name" string directly inside the top-level "template" object of `text`. Nothing when `text`
// says first that it is another kind of file, gives a name that is not a string, or breaks off before one.
std::optional<std::string> templateRootName(std::string_view text);

}  // namespace engine::content_detail
