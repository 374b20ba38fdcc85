#pragma once
// Which links the game may open: web pages and store pages, nothing that runs code or reads files.
#include <string>
#include <string_view>

namespace engine {

struct LinkCheck {
    bool allowed = false;
    // Lower case, and only when it is a well-formed scheme; so it is safe to log.
    std::string scheme;
    std::string reason;  // why it was refused; empty when allowed
};

// Allows http://, https:// and market:// links (scheme in any case) with something after the "//". Refuses
// empty links, links over 2048 bytes, any space, control or non-ASCII character, backslashes, a user name
// before the host ("http://shop@evil.example"), and every other scheme.
LinkCheck checkLink(std::string_view url);

}  // namespace engine
