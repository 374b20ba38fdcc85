#include "engine/content/template_name.h"

#include "engine/content/json_text.h"

namespace engine::content_detail {

namespace {

// Reads events until the root's name turns up, then stops the parse: the rest of the file is not read.
class RootName final : public nlohmann::json_sax<Json> {
public:
    std::optional<std::string> name;

    bool null() override { return plain(); }
    bool boolean(bool) override { return plain(); }
    bool number_integer(number_integer_t) override { return plain(); }
    bool number_unsigned(number_unsigned_t) override { return plain(); }
    bool number_float(number_float_t, const string_t&) override { return plain(); }
    bool binary(binary_t&) override { return plain(); }
    bool string(string_t& value) override {
        if (!atName()) return true;
        name = value;
        return false;
    }
    bool start_object(std::size_t) override {
        if (atName()) return false;
        if (depth_ == 1 && key_ == "template") inTemplate_ = true;
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return !(inTemplate_ && depth_ == 1);  // the template object closed without a name
    }
    bool start_array(std::size_t) override {
        if (atName() || (depth_ == 1 && key_ == "template")) return false;
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& key) override {
        key_ = key;
        // A file that says first it is a scene or a variant is left to the full read.
        return !(depth_ == 1 && (key == "roots" || key == "variant"));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool atName() const { return inTemplate_ && depth_ == 2 && key_ == "name"; }
    // A number, true, false or null: the name if it comes now is no string.
    bool plain() { return !atName() && !(depth_ == 1 && key_ == "template"); }

    int depth_ = 0;
    bool inTemplate_ = false;
    std::string key_;
};

}  // namespace

std::optional<std::string> templateRootName(std::string_view text) {
    RootName reader;
    Json::sax_parse(text.begin(), text.end(), &reader);
    return reader.name;
}

}  // namespace engine::content_detail
