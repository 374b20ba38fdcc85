#pragma once
// Image: a picture drawn over its node's layout rectangle (or, without one, at the picture's own size times
// the node's scale). Shown and hidden by the component's enabled flag; the picture is a path under content/.
#include <string>

#include "engine/core/node.h"

namespace engine {

// An Image whose picture is this draws a flat rectangle of its colour (dimmed backgrounds, progress bars)
// without any file behind it.
inline constexpr const char* kSolidPicture = "@solid";

class Image : public ComponentOf<Image> {
public:
    static constexpr const char* kTypeName = "Image";
    static void reflect(TypeBuilder<Image>& t) {
        t.asset("picture", &Image::picture)
            .field("color", &Image::color)
            .field("preserveAspect", &Image::preserveAspect)
            .field("raycastTarget", &Image::raycastTarget);
    }

    std::string picture;  // e.g. "art/menu/play.svg"; empty draws nothing
    Color color;          // tint and opacity
    bool preserveAspect = false;
    bool raycastTarget = true;  // takes part in hit testing

    const std::string& getPicture() const { return picture; }
    void setPicture(std::string path) { picture = std::move(path); }
    bool shown() const { return enabled(); }
    void show(bool on) { setEnabled(on); }
};

}  // namespace engine
