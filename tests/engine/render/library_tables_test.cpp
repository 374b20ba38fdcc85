// SDL_image and SDL_ttf, opened at run time: each table is loaded once, and a library that is missing or is
// not the one asked for gives its reason instead of a table.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/image_library.h"
#include "engine/render/text_library.h"

namespace {

template <class Table>
void expectLoadsOnceAndRefuses(const std::string& missingFirst) {
    std::string why;
    const Table* table = Table::load(&why);
    ASSERT_NE(table, nullptr) << why;
    EXPECT_EQ(Table::load(), table);
    for (const auto& [soname, reason] :
         {std::pair<std::string, std::string>{"libSDL2_no-such-library.so.0",
                                              "libSDL2_no-such-library.so.0 cannot be loaded ("},
          std::pair<std::string, std::string>{"libSDL2-2.0.so.0",
                                              "libSDL2-2.0.so.0 has no " + missingFirst}}) {
        why.clear();
        EXPECT_EQ(Table::load(&why, soname), nullptr) << soname;
        EXPECT_EQ(why.rfind(reason, 0), 0u) << why;
    }
}

TEST(LibraryTables, AreLoadedOnceAndAMissingOrWrongLibraryGivesItsReason) {
    expectLoadsOnceAndRefuses<engine::ImageLibrary>("IMG_Linked_Version");
    expectLoadsOnceAndRefuses<engine::TextLibrary>("TTF_Init");
    EXPECT_EQ(engine::ImageLibrary::load()->Linked_Version(), IMG_Linked_Version())
        << "the one the tests call";
}

}  // namespace
