/*
 * Holds a label's wording and look as plain public fields, which reflection exposes by name.
 */
#pragma once
// Text: a label drawn inside its node's layout rectangle.
#include <string>

#include "engine/core/node.h"

namespace engine {

enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };

class Text : public ComponentOf<Text> {
public:
    static constexpr const char* kTypeName = "Text";
    static void reflect(TypeBuilder<Text>& t) {
        // A new field has to be listed here too, or reflection will not know it.
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("bold", &Text::bold)
            .field("align", &Text::align);
    }

    std::string text;  // UTF-8
    int fontSize = 32;
    // Dark brown and fully opaque unless set otherwise.
    Color color{0.29f, 0.17f, 0.10f, 1};
    bool bold = true;
    TextAlign align = TextAlign::Center;
};

}  // namespace engine
