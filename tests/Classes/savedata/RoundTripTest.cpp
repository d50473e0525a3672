#include <cmath>

#include "Classes/savedata/CSavedataSections.h"
#include "SavedataFixture.h"
#include "SavedataTestCatalog.h"

namespace {

const std::string kAwkwardName = "ラン チ \"まる\" \\ 漢字 tab\t end";

picojson::object storedObject(const CSavedataBase& section) {
    picojson::object object;
    section._doSave(&object);
    return object;
}

// Every member moved off its default and still valid: numbers one up (every table has the ids just
// above its defaults), or one down for the large ones that are at their maximum, floats halved, flags
// flipped, texts replaced by an awkward name.
picojson::object everyMemberChanged(const picojson::object& defaults) {
    picojson::object changed;
    for (const auto& [key, value] : defaults) {
        if (value.is<bool>()) changed[key] = picojson::value(!value.get<bool>());
        if (value.is<std::string>()) changed[key] = picojson::value(kAwkwardName);
        if (value.is<double>()) {
            double number = value.get<double>();
            bool whole = number == std::trunc(number);
            constexpr double kLarge = 10000;
            const double moved = number >= kLarge ? number - 1 : number + 1;
            changed[key] = picojson::value(whole ? moved : static_cast<double>(static_cast<float>(number) / 2));
        }
    }
    return changed;
}

class RoundTripTest : public SavedataFixture {};

// Loads a changed copy of every section into the sections, saves them all, and reads them back in a
// new game from each of the two copies.
TEST_F(RoundTripTest, EverySectionKeepsEveryFieldThroughBothCopies) {
    CSavedata saved(SavedataTestCatalog());
    ASSERT_TRUE(saved.doLoad());
    std::vector<picojson::object> expected;
    for (CSavedataBase* section : saved.getSections()) {
        picojson::object changed = everyMemberChanged(storedObject(*section));
        section->_doLoad(&changed);
        if (changed.count("scr")) changed["scr"] = picojson::value(0.0);  // written, never read back
        // The section reads every member it writes.
        EXPECT_EQ(picojson::value(storedObject(*section)).serialize(), picojson::value(changed).serialize())
            << section->getFilename();
        expected.push_back(changed);
    }
    saved.getUser()->setName(kAwkwardName);
    ASSERT_TRUE(saved.doSave(true));

    for (bool fromFiles : {false, true}) {
        if (fromFiles) std::filesystem::remove(preferencesPath());
        reopenPreferences();
        CSavedata loaded(SavedataTestCatalog());
        ASSERT_TRUE(loaded.doLoad());
        auto sections = loaded.getSections();
        for (std::size_t i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(picojson::value(storedObject(*sections[i])).serialize(), picojson::value(expected[i]).serialize())
                << sections[i]->getFilename() << (fromFiles ? " from its file" : " from the user defaults");
            EXPECT_FALSE(sections[i]->isChanged());
        }
        EXPECT_EQ(loaded.getUser()->getName(), kAwkwardName);
    }
    EXPECT_TRUE(reports.loadErrors.empty());
}

TEST_F(RoundTripTest, StoredTextHasNoWhitespaceAndReadsSpaceMarksAsSpaces) {
    CSavedataUser user(SavedataTestCatalog());
    user.setName("a b [[space]]c");
    std::string stored = user.makeStoredText();
    EXPECT_EQ(stored.find_first_of(" \t\r\n"), std::string::npos);
    std::string plain = convertString(stored);
    EXPECT_NE(plain.find("a[[space]]b[[space]][[space]]c"), std::string::npos);

    CSavedataUser loaded(SavedataTestCatalog());
    ASSERT_TRUE(loaded.doLoadFromRawStr(stored));
    EXPECT_EQ(loaded.getName(), "a b  c");
}

TEST_F(RoundTripTest, ScrambleIsItsOwnInverseAndLeavesHighBytes) {
    std::string text;
    for (int c = 0x21; c <= 0x7E; ++c) text += static_cast<char>(c);
    text += "漢字ランチ";
    std::string scrambled = convertString(text);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(convertString(scrambled), text);
    std::string kanji = "漢字";
    EXPECT_EQ(convertString(kanji), kanji);
    // The fixed key: byte 0 meets 0x17, byte 12 meets 0x71, byte 13 meets 0x17 again.
    EXPECT_EQ(convertString("AAAAAAAAAAAAAA"), "VDA_#HrMARkF0V");
}

TEST_F(RoundTripTest, IndexKeysAndMissingOrExtraKeys) {
    EXPECT_EQ(CSavedataBase::indexKey("cleared", 101), "cleared_101");
    EXPECT_EQ(CSavedataBase::indexKey("cleared", 0), "cleared_0");

    CSavedataTown town(SavedataTestCatalog(), CSavedataUser(SavedataTestCatalog()));
    town.setEquipment(3, 12);
    EXPECT_EQ(town.getEquipment(3), 12u);
    EXPECT_EQ(town.getEquipmentPosition(12), 3u);
    EXPECT_TRUE(storedObject(town).count("eqp_2_1"));

    picojson::object partial;
    partial["mny"] = picojson::value(1234.0);
    partial["zzz"] = picojson::value(true);
    CSavedataUser user(SavedataTestCatalog());
    user._doLoad(&partial);
    EXPECT_EQ(user.getMoney(), 1234u);
    EXPECT_EQ(user.getEgg(), 0u);
    EXPECT_FALSE(user.isChanged());
}

}  // namespace
