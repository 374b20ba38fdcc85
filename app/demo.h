#pragma once
// A small demo tree that exercises the engine headless: a spinning plate, a pulsing title, a blinking
// eye and a counter routine, plus a run counter in the preference store.
#include "engine/prefs/preference_store.h"

namespace app {

struct DemoResult {
    double sceneTime = 0;
    int nodes = 0;
    int counter = 0;         // seconds counted by the repeating tick
    float plateAngle = 0;    // where the looping spin left the plate
    int runNumber = 0;
};

DemoResult runDemo(engine::PreferenceStore& prefs, int frames);

}  // namespace app
