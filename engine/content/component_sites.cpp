/*
 * Walks two trees in step, noting for each copied component the original it came from; where the
 * counts differ, the surplus on either side is skipped.
 */
#include "engine/content/component_sites.h"

namespace engine::content_detail {

void recordCopies(LoadedFile& file, const Node& original, const Node& copy) {
    for (int i = 0; i < original.componentCount() && i < copy.componentCount(); ++i) {
        file.componentSites[copy.component(i)].copyOf = original.component(i);
    }
    for (int i = 0; i < original.childCount() && i < copy.childCount(); ++i) {
        recordCopies(file, *original.child(i), *copy.child(i));
    }
}

}  // namespace engine::content_detail
