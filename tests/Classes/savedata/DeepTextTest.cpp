/*
 * Feeds a load of the user section two kinds of over-nested text and checks that it falls back
 * from the user-defaults copy to the file, or to defaults when both are damaged.
 */
#include <fstream>

#include "Classes/savedata/CSavedataSections.h"
#include "SavedataFixture.h"
#include "SavedataTestCatalog.h"

namespace {

// A stored text nested far deeper than any section is read as unreadable, in either copy, at every start.
TEST_F(SavedataFixture, DeeplyNestedStoredTextsAreUnreadableCopies) {
    CSavedataUser saved(SavedataTestCatalog());
    saved.setMoney(777);
    const std::string good = saved.makeStoredText();
    const auto deep = [](const std::string& open, const std::string& close) {
        // The money member stands ahead of the nesting, so a reader that kept what it had parsed
        // before giving up would show 1.
        std::string text = R"({"mny":1,"x":)";
        for (int level = 0; level < 100000; ++level) text += open;
        text += "0";
        for (int level = 0; level < 100000; ++level) text += close;
        return convertString(text + "}");
    };
    const std::pair<const char*, std::string> cases[] = {{"objects", deep(R"({"a":)", "}")},
                                                         {"arrays", deep("[", "]")}};
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        for (bool fileIsGood : {true, false}) {
            engine::UserDefaults::instance().setString("user.dat", damaged);
            ASSERT_TRUE(engine::UserDefaults::instance().flush());
            std::ofstream(path("user.dat"), std::ios::binary) << (fileIsGood ? good : damaged);
            reopenPreferences();
            reports.loadErrors.clear();
            CSavedataUser user(SavedataTestCatalog());
            EXPECT_EQ(user.doLoad(), fileIsGood);
            // 777 comes from the good file, 5000 is the default left when neither copy reads. One
            // error is reported per unreadable copy, so a good file leaves one and two bad copies
            // leave two.
            EXPECT_EQ(user.getMoney(), fileIsGood ? 777u : 5000u);
            EXPECT_EQ(reports.loadErrors,
                      (fileIsGood ? std::vector<std::string>{"1"} : std::vector<std::string>{"1", "1"}));
        }
    }
}

}  // namespace
