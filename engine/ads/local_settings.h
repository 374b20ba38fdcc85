#pragma once
// Settings of the local (desktop) advert networks, filled by the app from content.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct LocalAdSettings {
    double loadDelay = 0.5;    // seconds of scene time from a load request to its answer
    double quietStart = 60;    // no advert in the first seconds of a run
    double minInterval = 120;  // seconds between two adverts, across all three networks
    // Content paths of "another dish" pictures; each house advert shows one, picked with the scene's seeded
    // generator. When `findHousePictures` is set, it gives them instead, asked once, when the first house
    // advert is shown (finding them may build screens the start does not need).
    std::vector<std::string> housePictures;
    std::function<std::vector<std::string>()> findHousePictures;
    // The words under the picture, in the game's own voice; none unless the game gives them.
    std::string caption;
};

}  // namespace engine
