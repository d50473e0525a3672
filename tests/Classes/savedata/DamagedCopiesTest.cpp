/*
 * Damages stored save data in many ways and checks what loading makes of it. A section is kept
 * twice under the same name, as a preference and as a file, and loading tries the preference first
 * and falls back to the file. The first tests spoil one or both copies on disk and follow the
 * result, the error reports and the file set aside. The later ones hand stored text straight to a
 * section, with flipped bits, wrong types or unknown numbers, and check that fields stay within
 * their ranges.
 */
#include <cmath>
#include <fstream>

#include "Classes/savedata/CSavedataSections.h"
#include "SavedataFixture.h"
#include "SavedataTestCatalog.h"

namespace {

class DamagedCopiesTest : public SavedataFixture {
protected:
    // Leaves one intact save behind for every test, with values that differ from the defaults so
    // that the two outcomes can be told apart. The stored text is kept in good, from which the
    // damaged copies are cut.
    void SetUp() override {
        SavedataFixture::SetUp();
        CSavedataUser user(SavedataTestCatalog());
        user.setName("ラン チ");
        user.setMoney(777);
        user.setEgg(12);
        user.setTutorialFinished(15, true);
        good = user.makeStoredText();
        ASSERT_TRUE(user.doSave(true));
    }

    // Replaces the preference copy and flushes it to disk, so that the value is still there after
    // the preferences are reopened.
    void writePreference(const std::string& text) {
        engine::UserDefaults::instance().setString("user.dat", text);
        ASSERT_TRUE(engine::UserDefaults::instance().flush());
    }
    // Binary mode keeps the bytes as they are. The stream is a temporary, so the file is closed
    // and complete when the statement ends.
    void writeFile(const std::string& text) { std::ofstream(path("user.dat"), std::ios::binary) << text; }

    static void expectSaved(const CSavedataUser& user) {
        EXPECT_EQ(user.getName(), "ラン チ");
        EXPECT_EQ(user.getMoney(), 777u);
        EXPECT_EQ(user.getEgg(), 12u);
        EXPECT_TRUE(user.getTutorialFinished(15));
    }
    // The default name lacks the space of the saved one, so a loader that dropped spaces could not
    // pass for one that restored the name.
    static void expectDefaults(const CSavedataUser& user) {
        EXPECT_EQ(user.getName(), "ランチ");
        EXPECT_EQ(user.getMoney(), 5000u);
        EXPECT_FALSE(user.getTutorialFinished(15));
    }

    // Stored forms of texts that do not parse as an object.
    std::vector<std::string> unreadableCopies() const {
        // An array, a number and null are valid JSON but not objects, and 1e999 is beyond the
        // range of a double. The last entry gives its length explicitly because it is raw bytes
        // and not text.
        std::vector<std::string> copies = {"",
                                           convertString("[1,2]"),
                                           convertString("42"),
                                           convertString("null"),
                                           convertString("{\"mny\":1e999}"),
                                           convertString("{\"mny\":-1e999}"),
                                           std::string("\x01\x02\xff\xfe", 4)};
        // Cuts the good text after 1, 8, 15 and so on characters, always short of its full length.
        for (std::size_t length = 1; length < good.size(); length += 7) copies.push_back(good.substr(0, length));
        return copies;
    }

    std::string good;
};

TEST_F(DamagedCopiesTest, OneUnreadableCopyLosesNothing) {
    // Runs both ways round: a damaged preference beside a good file, then a good preference beside
    // a damaged file.
    for (bool damagePreference : {true, false}) {
        for (const std::string& damaged : unreadableCopies()) {
            SCOPED_TRACE((damagePreference ? "user defaults: " : "file: ") + std::to_string(damaged.size()));
            writePreference(damagePreference ? damaged : good);
            writeFile(damagePreference ? good : damaged);
            reopenPreferences();
            CSavedataUser user(SavedataTestCatalog());
            EXPECT_TRUE(user.doLoad());
            expectSaved(user);
            // Read from the file, the section is due to be written again, which mends the store's copy.
            EXPECT_EQ(user.isChanged(), damagePreference);
        }
    }
}

TEST_F(DamagedCopiesTest, ReportsUnreadableAsOneAndEmptyAsTwo) {
    writePreference(convertString("{\"mny\":"));
    writeFile("");
    reopenPreferences();
    CSavedataUser user(SavedataTestCatalog());
    EXPECT_FALSE(user.doLoad());
    // The order matters too: the unreadable preference is reported first as 1, then the empty file
    // as 2.
    EXPECT_EQ(reports.loadErrors, (std::vector<std::string>{"1", "2"}));
}

// Loads through the root object, not a single section, and expects it to rename the unreadable
// file. The user's own data stays at the defaults.
TEST_F(DamagedCopiesTest, BothCopiesUnreadableKeepsDefaultsAndSetsTheFileAside) {
    writePreference(good.substr(0, good.size() / 2));
    writeFile(good.substr(0, 10));
    reopenPreferences();
    CSavedata root(SavedataTestCatalog());
    EXPECT_FALSE(root.doLoad());
    expectDefaults(*root.getUser());
    EXPECT_FALSE(std::filesystem::exists(path("user.dat")));
    EXPECT_TRUE(std::filesystem::exists(path("user.dat.bad")));

    // Saving stays allowed and does not touch what was set aside.
    root.getUser()->setMoney(1);
    EXPECT_TRUE(root.doSave(false));
    std::ifstream aside(path("user.dat.bad"), std::ios::binary);
    // The ten bytes of the damaged file must still be there, unchanged by the save that wrote a
    // new user.dat.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), good.substr(0, 10));
}

// Tells a lost save from a first start. A preference that exists but cannot be read makes the load
// fail, while no copy at all loads successfully with defaults and reports nothing.
TEST_F(DamagedCopiesTest, UnreadablePreferenceWithoutFileIsNoNewInstallation) {
    writePreference(good.substr(0, 5));
    std::filesystem::remove(path("user.dat"));
    reopenPreferences();
    CSavedataUser user(SavedataTestCatalog());
    EXPECT_FALSE(user.doLoad());

    std::filesystem::remove(preferencesPath());
    reopenPreferences();
    // Drops the reports of the failed load above, which would otherwise still be in the list at
    // the last check.
    reports.loadErrors.clear();
    CSavedataUser fresh(SavedataTestCatalog());
    EXPECT_TRUE(fresh.doLoad());
    EXPECT_TRUE(reports.loadErrors.empty());
}

TEST_F(DamagedCopiesTest, PreferenceThatParsesWinsOverTheFile) {
    CSavedataUser other(SavedataTestCatalog());
    other.setMoney(1);
    // Both copies are readable here and differ only by content: the preference from SetUp() holds
    // 777, the file 1.
    writeFile(other.makeStoredText());
    reopenPreferences();
    CSavedataUser user(SavedataTestCatalog());
    ASSERT_TRUE(user.doLoad());
    expectSaved(user);
}

TEST_F(DamagedCopiesTest, EveryBitFlipLoadsWithoutHarm) {
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        // The byte is bit / 8 and the place in it bit % 8, so bit 13 flips the value 32 in byte 1.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        CSavedataUser user(SavedataTestCatalog());
        // A refused text must leave nothing half read, so the new user still has its defaults. An
        // accepted one may hold other values, but the town has to stay between 1 and 9.
        if (!user.doLoadFromRawStr(flipped)) expectDefaults(user);
        EXPECT_LE(user.getMoney(), 4294967295u);
        EXPECT_TRUE(user.getTown() >= 1 && user.getTown() <= 9);
    }
}

// The sections with loaders of their own, and a plain one, under every few bit flips.
TEST_F(DamagedCopiesTest, BitFlipsInAnySectionLoadWithoutHarm) {
    CSavedata saved(SavedataTestCatalog());
    saved.getShop()->setFoodSet(0, {101, 2, 30, 4});
    saved.getShop()->setMissionSet(1, {603, 40, 3});
    saved.getMySet()->setFoods(2, {101, 202});
    saved.getMySet()->setName(2, "ランチ セット");
    saved.getTown()->setEquipment(1, 2, 7);
    saved.getConfig()->setMapScale(0.5f);
    // One target takes all the damaged texts in turn without being reset, so the checks at the end
    // see what is left after the whole series.
    CSavedata loaded(SavedataTestCatalog());
    auto from = saved.getSections();
    auto into = loaded.getSections();
    // Both objects list their sections in the same order, so the same index names the same kind of
    // section on both sides.
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::string text = from[i]->makeStoredText();
        // Flips every third bit, starting at 0, 1 or 2 depending on the section. As 3 and 8 share
        // no factor, 24 bits in a row touch each place within a byte.
        for (std::size_t bit = i % 3; bit < text.size() * 8; bit += 3) {
            std::string flipped = text;
            flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
            into[i]->doLoadFromRawStr(flipped);
        }
    }
    // Whatever was read names only dishes, decorations and towns that exist.
    const CSavedataCatalog catalog = SavedataTestCatalog();
    // 0 stands for an empty slot and counts as known. The binary search needs the catalog's
    // numbers in ascending order.
    auto known = [](const CSavedataIDs& ids, unsigned id) {
        return id == 0 || std::binary_search(ids.begin(), ids.end(), id);
    };
    EXPECT_LE(loaded.getShop()->getDishMax(), 6u);
    for (unsigned slot = 0; slot < 6; ++slot)
        EXPECT_TRUE(known(catalog.foods, loaded.getShop()->getFoodSet(slot).foodID));
    // Equipment slots count from 1, unlike the dish slots above, which count from 0.
    for (unsigned slot = 1; slot <= 6; ++slot) {
        EXPECT_TRUE(known(catalog.equipments, loaded.getTown()->getEquipment(1, slot)));
    }
    // known() accepts 0, but a player is always in some town, so 0 is ruled out separately.
    EXPECT_TRUE(known(catalog.towns, loaded.getUser()->getTown()) && loaded.getUser()->getTown() != 0);
    EXPECT_TRUE(std::isfinite(loaded.getConfig()->getMapScale()));
}

struct WrongMember {
    const char* json;
    const char* why;
};

TEST_F(DamagedCopiesTest, WrongTypesAndNumbersOutOfRangeLeaveTheFieldAtItsDefault) {
    const WrongMember cases[] = {
        {R"({"mny":"777","egg":12})", "text for a number"},
        {R"({"mny":true,"egg":12})", "flag for a number"},
        {R"({"mny":[1],"egg":12})", "array for a number"},
        {R"({"mny":-1,"egg":12})", "negative"},
        {R"({"mny":4294967296,"egg":12})", "beyond 32 bits"},
        {R"({"mny":1e300,"egg":12})", "far beyond 32 bits"},
        {R"({"mny":{"a":1},"egg":12,"nam":5,"trl_14":1})", "several at once"},
    };
    // The load as a whole succeeds in each case and only the bad member is passed over. The egg
    // count of 12 beside it shows that reading went on. 4294967296 is the first number that no
    // longer fits in 32 bits.
    for (const auto& [json, why] : cases) {
        SCOPED_TRACE(why);
        std::string stored = convertString(json);
        CSavedataUser user(SavedataTestCatalog());
        ASSERT_TRUE(user.doLoadFromRawStr(stored));
        EXPECT_EQ(user.getMoney(), 5000u);
        EXPECT_EQ(user.getEgg(), 12u);
        EXPECT_EQ(user.getName(), "ランチ");
        EXPECT_FALSE(user.getTutorialFinished(15));
    }
    std::string truncatedNumber = convertString(R"({"mny":777.9})");
    CSavedataUser user(SavedataTestCatalog());
    ASSERT_TRUE(user.doLoadFromRawStr(truncatedNumber));
    // The fraction is cut off, not rounded, and does not count as a wrong type.
    EXPECT_EQ(user.getMoney(), 777u);
}

// Stored values that would index past a table or name a record that does not exist.
TEST_F(DamagedCopiesTest, ValuesNamingNothingFallBackToTheirDefaults) {
    CSavedataCatalog catalog = SavedataTestCatalog();
    CSavedataUser user(catalog);
    std::string stored = convertString(R"({"twn":99})");
    ASSERT_TRUE(user.doLoadFromRawStr(stored));
    EXPECT_EQ(user.getTown(), 1u);

    CSavedataShop shop(catalog);
    stored = convertString(R"({"fdm":9,"cf":7,"fid_0":555,"fst_0":30,"fid_1":101,"mfd_0":555,"mfd_1":603})");
    ASSERT_TRUE(shop.doLoadFromRawStr(stored));
    EXPECT_EQ(shop.getDishMax(), 6u);
    EXPECT_EQ(shop.getChef(), 1u);
    // An unknown dish empties the whole slot: the stock of 30 stored with it is dropped as well,
    // while slot 1 with the known dish 101 is kept.
    EXPECT_EQ(shop.getFoodSet(0).foodID, 0u);
    EXPECT_EQ(shop.getFoodSet(0).getLeftStock(), 0u);
    EXPECT_EQ(shop.getFoodSet(1).foodID, 101u);
    EXPECT_EQ(shop.getMissionSet(0).foodID, 0u);
    EXPECT_EQ(shop.getMissionSet(1).foodID, 603u);

    CSavedataChef chef(catalog);
    stored = convertString(R"({"jcr_1":77,"jcr_2":3,"lv_3":80})");
    ASSERT_TRUE(chef.doLoadFromRawStr(stored));
    EXPECT_EQ(chef.getCurrentJob(1), 0u);
    EXPECT_EQ(chef.getCurrentJob(2), 3u);
    // A level that is too high is lowered to the maximum and not reset, so 80 becomes 50; the dish
    // level 31 below becomes 30 in the same way.
    EXPECT_EQ(chef.getLevel(3), 50u);  // the level's maximum

    CSavedataFood food(catalog);
    stored = convertString(R"({"lv_101":31,"lv_102":30,"xp_101":99999})");
    ASSERT_TRUE(food.doLoadFromRawStr(stored));
    EXPECT_EQ(food.getLevel(101), 30u);
    EXPECT_EQ(food.getLevel(102), 30u);
    EXPECT_EQ(food.getExp(101), 99999u);

    CSavedataUser owner(catalog);
    CSavedataTown town(catalog, owner);
    stored = convertString(R"({"eqp_0_1":99,"eqp_1_1":12})");
    ASSERT_TRUE(town.doLoadFromRawStr(stored));
    // The first number in the key counts slots from 0 and the method from 1, so eqp_1_1 is read
    // back as slot 2. The unknown 99 leaves slot 1 empty.
    EXPECT_EQ(town.getEquipment(1), 0u);
    EXPECT_EQ(town.getEquipment(2), 12u);

    CSavedataMySet sets(catalog);
    stored = convertString(R"({"food_1_0":5,"food_1_1":201})");
    ASSERT_TRUE(sets.doLoadFromRawStr(stored));
    // The unknown dish 5 becomes 0 in its own place, and 201 stays second instead of moving up.
    // The list has six places even when few are stored.
    EXPECT_EQ(sets.getFoods(1), (std::vector<unsigned>{0, 201, 0, 0, 0, 0}));
}

// Loading such keys succeeds, but nothing of them is kept, so saving the section adds no members
// to the object.
TEST_F(DamagedCopiesTest, UnusedSectionsIgnoreUnitKeys) {
    CSavedataOrder order;
    std::string stored = convertString(R"({"sta_3":2,"new_3":true})");
    EXPECT_TRUE(order.doLoadFromRawStr(stored));
    picojson::object object;
    order._doSave(&object);
    EXPECT_TRUE(object.empty());
}

}  // namespace
