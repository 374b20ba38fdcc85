/*
 * Runs one table of links through checkLink and compares the verdict and the scheme reported for
 * the log. Each row becomes a test of its own, so one wrong row does not hide the others. Web and
 * store links pass; other schemes and malformed links are refused with a reason.
 */
#include "engine/platform/link_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LinkCase {
    std::string url;
    bool allowed;
    std::string scheme;  // what may be logged
    // GoogleTest finds this friend by argument type and prints the URL escaped, which keeps
    // control characters readable in a failure.
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.url); }
};

class LinkCheckTable : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkCheckTable, AllowsOnlyWebAndStoreLinks) {
    const LinkCase& c = GetParam();
    const engine::LinkCheck check = engine::checkLink(c.url);
    EXPECT_EQ(check.allowed, c.allowed) << check.reason;
    EXPECT_EQ(check.scheme, c.scheme);
    // The reason is empty exactly when the link is allowed, so a refusal without an explanation
    // fails too.
    EXPECT_EQ(check.reason.empty(), c.allowed);
}

// Schemes are reported in lower case, and as empty when none can be read, as with a leading space.
// A good scheme is still reported when the rest is refused. The explicit length 11 keeps the zero
// byte and the b after it, which a plain literal would cut off. The last row is 20 + 2100 = 2120
// characters, refused for its length alone.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkCheckTable,
    ::testing::Values(
        LinkCase{"https://example.com/kids?id=3#top", true, "https"},
        LinkCase{"http://example.com", true, "http"},
        LinkCase{"market://details?id=com.example.cooking", true, "market"},
        LinkCase{"HtTpS://EXAMPLE.COM", true, "https"}, LinkCase{"MARKET://details?id=x", true, "market"},
        LinkCase{"javascript:alert(1)", false, "javascript"},
        LinkCase{"JavaScript://%0aalert(1)", false, "javascript"},
        LinkCase{"file:///etc/passwd", false, "file"}, LinkCase{"ftp://example.com", false, "ftp"},
        LinkCase{"data:text/html,hi", false, "data"}, LinkCase{"intent://x#Intent;end", false, "intent"},
        LinkCase{"", false, ""}, LinkCase{"example.com", false, ""}, LinkCase{"://example.com", false, ""},
        LinkCase{"ht tp://example.com", false, ""}, LinkCase{"http://a b", false, "http"},
        LinkCase{" https://example.com", false, ""}, LinkCase{"https://example.com\n", false, "https"},
        LinkCase{"https://exa\tmple.com", false, "https"},
        LinkCase{std::string("https://a\0b", 11), false, "https"},
        LinkCase{"https://exa\xE2\x80\xAEmple.com", false, "https"},
        LinkCase{"https:\\\\example.com", false, "https"}, LinkCase{"https:example.com", false, "https"},
        LinkCase{"https://", false, "https"}, LinkCase{"https:///path", false, "https"},
        LinkCase{"https://shop@evil.example/", false, "https"},
        LinkCase{"https://example.com/" + std::string(2100, 'a'), false, "https"}));

}  // namespace
