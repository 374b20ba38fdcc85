/*
 * Checks SVG text in a single forward pass and describes the first fault it meets. The file entry
 * point resolves a content path, reads the bytes and passes them to the text entry point, which
 * runs XmlReader over them. The reader's methods share one cursor: a method starts at the
 * construct it reads and leaves the cursor just past it. A fault is thrown with its byte offset,
 * caught in svgTextFault, and turned there into a line and column.
 */
#include "engine/render/svg_check.h"

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/content_root.h"

namespace engine {

namespace {

// Pictures are small; anything this big is a wrong file, not a picture drawn for the game.
constexpr std::uintmax_t kMaxSvgBytes = 8u << 20;

struct Fault {
    // A byte offset into the text; where() counts lines from it only once there is a fault to
    // report.
    std::size_t at;
    std::string what;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// Bytes from 0x80 up count as name characters, so UTF-8 names pass without being decoded. The cast
// matters: where char is signed, such a byte is negative and would fail the comparison.
bool nameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}
bool nameChar(char c) {
    return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A one-pass well-formedness reader: elements nest and close in order, attributes are quoted and unique,
// references are known, and nothing but comments and processing instructions sits outside the root.
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : s_(text) {}

    void document() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
        misc(true);
        if (i_ >= s_.size()) fail("no root element");
        // Requiring a name after '<' means element() starts on an opening tag, so its stack of
        // open elements is not empty when a closing tag is compared with it.
        if (s_[i_] != '<' || !nameStart(peek(1))) fail("expected the root element");
        const std::size_t rootAt = i_;
        const std::string root = element();
        const std::size_t colon = root.rfind(':');
        // A namespace prefix is dropped before the comparison, so <svg:svg> passes as well as
        // <svg>.
        if ((colon == std::string::npos ? root : root.substr(colon + 1)) != "svg") {
            // The cursor is past the whole root element by now, so the fault carries the offset
            // saved before reading it.
            throw Fault{rootAt, "the root element is <" + root + ">, not <svg>"};
        }
        misc(false);
        if (i_ < s_.size()) fail("text after the root element");
    }

private:
    [[noreturn]] void fail(std::string what) const { throw Fault{i_, std::move(what)}; }
    // Gives '\0' past the end. svgTextFault refuses text holding a NUL, so here that value can
    // only mean the end.
    char peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }
    // substr throws when it starts beyond the end, so the cursor must stay at or below s_.size().
    // Exactly at the end it gives an empty view, and the answer is false.
    bool startsWith(std::string_view word) const { return s_.substr(i_, word.size()) == word; }
    void skipSpace() {
        while (i_ < s_.size() && isSpace(s_[i_])) ++i_;
    }
    void skipPast(std::string_view end, const char* what) {
        const std::size_t at = s_.find(end, i_);
        // The cursor has not moved yet, so an unclosed construct is reported where it opens.
        if (at == std::string_view::npos) throw Fault{i_, std::string("unclosed ") + what};
        i_ = at + end.size();
    }

    // Comments, processing instructions, white space (and before the root, one DOCTYPE).
    void misc(bool prolog) {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                comment();
            } else if (startsWith("<?")) {
                skipPast("?>", "processing instruction");
            } else if (prolog && startsWith("<!DOCTYPE")) {
                // After the root a DOCTYPE is not taken here; misc returns and document() reports
                // it as text after the root element.
                doctype();
            } else {
                return;
            }
        }
    }

    void comment() {
        const std::size_t start = i_;
        i_ += 4;
        // XML forbids "--" inside a comment, so the first one found has to begin "-->". In "<!-- a
        // -- b -->" the search stops at the middle dashes and the comment is refused there.
        const std::size_t end = s_.find("--", i_);
        if (end == std::string_view::npos) throw Fault{start, "unclosed comment"};
        i_ = end;
        if (!startsWith("-->")) fail("\"--\" inside a comment");
        i_ += 3;
    }

    void doctype() {
        hasDoctype_ = true;
        // Counts square brackets, so a '>' within the internal subset does not end the DOCTYPE. In
        // <!DOCTYPE svg [<!ENTITY a "b">]> the first '>' is met at depth 1 and skipped, the last
        // at depth 0.
        int depth = 0;
        for (; i_ < s_.size(); ++i_) {
            if (s_[i_] == '[') ++depth;
            if (s_[i_] == ']') --depth;
            if (s_[i_] == '>' && depth <= 0) {
                ++i_;
                return;
            }
        }
        fail("unclosed DOCTYPE");
    }

    std::string name() {
        if (!nameStart(peek())) fail("expected a name");
        const std::size_t from = i_;
        while (i_ < s_.size() && nameChar(s_[i_])) ++i_;
        return std::string(s_.substr(from, i_ - from));
    }

    void reference() {
        const std::size_t from = i_++;
        const std::size_t end = s_.find(';', i_);
        // The length limit keeps a stray '&' from pairing with a semicolon far away. The cursor
        // goes back to the '&' so that the fault points at it.
        if (end == std::string_view::npos || end - i_ > 32) {
            i_ = from;
            fail("'&' that starts no reference (write &amp;)");
        }
        const std::string_view ref = s_.substr(i_, end - i_);
        bool known = false;
        // For "&#x41;" ref is "#x41", hex is true and digits is "41"; "&#x;" leaves no digits and
        // is refused.
        if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            known = !digits.empty() && digits.find_first_not_of(hex ? "0123456789abcdefABCDEF"
                                                                    : "0123456789") == std::string_view::npos;
        } else {
            static const std::set<std::string_view> kPredefined = {"amp", "lt", "gt", "quot", "apos"};
            // Entity declarations in a DOCTYPE are skipped, not read, so once there is one, a name
            // outside the five cannot be called unknown.
            known = kPredefined.count(ref) || (hasDoctype_ && !ref.empty());
        }
        if (!known) {
            i_ = from;
            fail("unknown reference &" + std::string(ref) + ";");
        }
        i_ = end + 1;
    }

    // Starts right after the tag name and stops at '>', '/' or the end of the text, leaving
    // element() to judge which of them it was.
    void attributes(std::set<std::string>& seen) {
        for (;;) {
            const std::size_t before = i_;
            skipSpace();
            if (peek() == '>' || peek() == '/' || i_ >= s_.size()) return;
            // An unmoved cursor means nothing separated this attribute from what came before, as
            // in a="1"b="2".
            if (i_ == before) fail("expected white space between attributes");
            const std::size_t at = i_;
            const std::string attr = name();
            if (!seen.insert(attr).second) throw Fault{at, "attribute " + attr + " given twice"};
            skipSpace();
            if (peek() != '=') fail("expected '=' after " + attr);
            ++i_;
            skipSpace();
            const char quote = peek();
            if (quote != '"' && quote != '\'') fail("expected a quoted value for " + attr);
            ++i_;
            while (i_ < s_.size() && s_[i_] != quote) {
                // XML allows no raw '<' in a value. This also catches a missing closing quote at
                // the next tag instead of at the end of the file.
                if (s_[i_] == '<') fail("'<' inside the value of " + attr);
                if (s_[i_] == '&') {
                    reference();
                } else {
                    ++i_;
                }
            }
            if (i_ >= s_.size()) fail("unclosed value of " + attr);
            ++i_;
        }
    }

    // An element and everything inside it, iteratively so a deep file cannot exhaust the stack.
    std::string element() {
        std::vector<std::string> open;
        std::string first;
        do {
            if (i_ >= s_.size())
                fail(open.empty() ? "the file ends" : "the file ends inside <" + open.back() + ">");
            if (startsWith("</")) {
                i_ += 2;
                const std::size_t at = i_;
                const std::string closing = name();
                // The loop goes on only while an element is open, so back() has a name to compare.
                if (closing != open.back())
                    throw Fault{at, "</" + closing + "> closes <" + open.back() + ">"};
                skipSpace();
                if (peek() != '>') fail("expected '>' to end </" + closing + ">");
                ++i_;
                open.pop_back();
            } else if (startsWith("<!--")) {
                comment();
            } else if (startsWith("<![CDATA[")) {
                skipPast("]]>", "CDATA section");
            } else if (startsWith("<?")) {
                skipPast("?>", "processing instruction");
            } else if (peek() == '<') {
                ++i_;
                std::string tag = name();
                std::set<std::string> seen;
                attributes(seen);
                if (i_ >= s_.size()) fail("the file ends inside <" + tag + ">");
                // The first tag read is the root; its name is the result that document() checks.
                if (first.empty()) first = tag;
                if (startsWith("/>")) {
                    // A self-closing element is not pushed. For a root of <svg/> the stack stays
                    // empty and the loop ends after one turn.
                    i_ += 2;
                } else if (peek() == '>') {
                    ++i_;
                    open.push_back(std::move(tag));
                } else {
                    fail("expected '>' or '/>' to end <" + tag + ">");
                }
            } else if (peek() == '&') {
                reference();
            } else {
                if (open.empty()) break;
                // CDATA sections are consumed whole above, so this sequence here is stray text,
                // which XML forbids.
                if (startsWith("]]>")) fail("\"]]>\" in text");
                ++i_;
            }
        } while (!open.empty());
        return first;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    bool hasDoctype_ = false;
};

std::string where(std::string_view text, std::size_t at) {
    std::size_t line = 1, column = 1;
    for (std::size_t k = 0; k < at && k < text.size(); ++k) {
        if (text[k] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string svgTextFault(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return where(text, text.find('\0')) + ": a NUL byte";
    try {
        XmlReader(text).document();
    } catch (const Fault& f) {
        return where(text, f.at) + ": " + f.what;
    }
    return {};
}

std::string svgFileFault(std::string_view contentPath) {
    const std::string name = "picture '" + std::string(contentPath) + "': ";
    std::string why;
    const auto file = ContentRoot::resolve(contentPath, &why);
    if (!file) return name + "refused: " + why;
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec) return name + "cannot be read: " + ec.message();
    // Tested before reading, so an oversized file is not loaded into memory.
    if (size > kMaxSvgBytes) return name + "is " + std::to_string(size) + " bytes, too big for a picture";
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    if (size > 0) text << in.rdbuf();
    if (!in) return name + "cannot be read";
    const std::string fault = svgTextFault(text.str());
    return fault.empty() ? fault : name + fault;
}

}  // namespace engine
