#pragma once
// What content-check knows of the game: the component types content may name and the rules content must
// keep. The game's own types and rules join here when the game library lands (a call to its registration
// function, a few more rules).
#include "engine/content/content_validation.h"
#include "engine/core/reflection.h"

void registerContentCheckTypes(engine::TypeRegistry& registry);

engine::ValidationRules contentCheckRules();
