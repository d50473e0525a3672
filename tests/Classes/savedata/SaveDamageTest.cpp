#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

#include "Classes/savedata/CSavedataSections.h"
#include "SaveGenerations.h"
#include "SavedataFixture.h"
#include "SavedataTestCatalog.h"

namespace {

namespace fs = std::filesystem;
using Outcome = CSavedataBase::LoadOutcome;

std::string flipBit(std::string bytes, std::size_t bit) {
    bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
    return bytes;
}

class SaveDamageTest : public SavedataFixture {
protected:
    // A game saved at generation 7, both copies written.
    void saveGame() {
        CSavedata root(SavedataTestCatalog());
        ASSERT_TRUE(root.doLoad());
        fillGeneration(root, 7);
        ASSERT_TRUE(root.doSave(true));
        ASSERT_TRUE(root.waitForFiles());
    }
    std::string bytesOf(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The game as the next start finds it.
    struct Loaded {
        std::vector<std::string> texts;
        std::vector<std::string> damaged;  // file names
        std::vector<Outcome> outcomes;
    };
    Loaded load() {
        reopenPreferences();
        CSavedata root(SavedataTestCatalog());
        root.doLoad();
        Loaded loaded{storedTexts(root), {}, {}};
        for (const CSavedataBase* section : root.getDamagedSections()) loaded.damaged.push_back(section->getFilename());
        for (const CSavedataBase* section : root.getSections()) loaded.outcomes.push_back(section->getLoadOutcome());
        return loaded;
    }
    std::vector<std::string> keptAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".bad") != std::string::npos || name.find(".damaged") != std::string::npos ||
                name.find(".unreadable") != std::string::npos)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void clearFolder() const {
        std::vector<fs::path> all;
        for (const auto& entry : fs::directory_iterator(folder)) all.push_back(entry.path());
        for (const fs::path& one : all) fs::remove_all(one);
    }
    void restore(const std::map<std::string, std::string>& files) {
        clearFolder();
        for (const auto& [name, bytes] : files) put(name, bytes);
    }
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = bytesOf(entry.path().filename().string());
        return files;
    }
};

// Damage that still parses no longer changes progress: every flip of the store is caught, the intact files are read
// in its place, and the damaged store is kept.
TEST_F(SaveDamageTest, BitFlipsInTheStoreLoseNothing) {
    saveGame();
    const auto saved = snapshot();
    const std::string store = saved.at("user-defaults.store");
    const std::vector<std::string> expected = generationTexts(7);
    for (std::size_t bit = 3; bit < store.size() * 8; bit += store.size() * 8 / 400) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        restore(saved);
        put("user-defaults.store", flipBit(store, bit));
        const Loaded loaded = load();
        EXPECT_EQ(loaded.texts, expected);
        EXPECT_TRUE(loaded.damaged.empty());
        EXPECT_FALSE(keptAside().empty()) << "the damaged store was not kept";
    }
}

// With the store gone, the files alone are checked against their manifest: a damaged file is lost, named and kept;
// every other section loads as saved.
TEST_F(SaveDamageTest, DamagedFilesWithoutTheStoreAreNamedAndKept) {
    saveGame();
    fs::remove(preferencesPath());
    const auto saved = snapshot();
    const std::vector<std::string> expected = generationTexts(7);
    const std::vector<std::string> names = {"user.dat", "shop.dat", "town.dat", "config.dat"};
    for (std::size_t which = 0; which < names.size(); ++which) {
        const std::string& name = names[which];
        const std::string good = saved.at(name);
        std::vector<std::pair<std::string, std::string>> damages = {{"cut short", good.substr(0, good.size() / 2)},
                                                                    {"empty", ""}};
        for (std::size_t bit = which; bit < good.size() * 8; bit += 97)
            damages.emplace_back("bit " + std::to_string(bit), flipBit(good, bit));
        for (const auto& [label, damaged] : damages) {
            SCOPED_TRACE(name + ", " + label);
            restore(saved);
            put(name, damaged);
            const Loaded loaded = load();
            EXPECT_EQ(loaded.damaged, std::vector<std::string>{name});
            for (std::size_t i = 0; i < expected.size(); ++i) {
                if (loaded.outcomes[i] == Outcome::Lost) continue;
                EXPECT_EQ(loaded.texts[i], expected[i]) << i;
            }
            EXPECT_EQ(keptAside(), std::vector<std::string>{name + ".bad"});
            EXPECT_EQ(bytesOf(name + ".bad"), damaged);
        }
    }
}

// A field of the wrong type or out of range keeps the section's other fields, is clamped or defaulted, and the
// section is named as repaired, with its copy kept as it was.
TEST_F(SaveDamageTest, StoredValuesOutOfRangeOrOfTheWrongTypeAreRepaired) {
    struct Case {
        const char* label;
        unsigned section;  // index in file order
        const char* member;
        const char* value;
        std::function<bool(const CSavedata&)> holds;
    };
    const std::vector<Case> cases = {
        {"charged happiness", 1, "chap_1", "4294967295",
         [](const CSavedata& r) { return r.getTown()->getChargedHappy(1) == CSavedataTown::kChargedHappyMaximum; }},
        {"money beyond 32 bits", 0, "mny", "123456789012",
         [](const CSavedata& r) { return r.getUser()->getMoney() == 5000 && r.getUser()->getEgg() == 0; }},
        {"money beyond its maximum", 0, "mny", "123456789",
         [](const CSavedata& r) { return r.getUser()->getMoney() == 99999999; }},
        {"game started, as text", 0, "ini", "\"yes\"",
         [](const CSavedata& r) { return !r.getUser()->getGameInitialized() && r.getUser()->getMoney() == 7; }},
        {"eggs", 0, "egg", "1000000", [](const CSavedata& r) { return r.getUser()->getEgg() == 99999; }},
        {"stock on a slot", 3, "fst_0", "4000000000",
         [](const CSavedata& r) { return r.getShop()->getFoodSet(0).stock == CSavedataShop::kCountMaximum; }},
        {"dish state", 15, "stt_101", "9", [](const CSavedata& r) { return r.getFood()->getState(101) == 2; }},
        {"volume below zero", 21, "sev", "-3", [](const CSavedata& r) { return r.getConfig()->getSeVolume() == 0; }},
        {"fan rank", 1, "fan_2", "4000000000",
         [](const CSavedata& r) { return r.getTown()->getFanRank(2) == CSavedataTown::kFanRankMaximum; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        clearFolder();
        reopenPreferences();
        saveGame();
        CSavedata root(SavedataTestCatalog());
        CSavedataBase* section = root.getSections()[c.section];
        // The stored text with one member changed, as an older game or a hand edit leaves it: no checksum to fail.
        std::string stored = convertString(engine::UserDefaults::instance().getString(section->getFilename()));
        picojson::value value;
        ASSERT_TRUE(picojson::parse(value, stored).empty());
        picojson::value member;
        ASSERT_TRUE(picojson::parse(member, c.value).empty());
        value.get<picojson::object>()[c.member] = member;
        engine::UserDefaults::instance().setString(section->getFilename(), convertString(value.serialize()));
        ASSERT_TRUE(engine::UserDefaults::instance().flush());
        reports.loadErrors.clear();

        reopenPreferences();
        CSavedata loaded(SavedataTestCatalog());
        EXPECT_TRUE(loaded.doLoad());
        EXPECT_TRUE(c.holds(loaded));
        CSavedataBase* repaired = loaded.getSections()[c.section];
        EXPECT_EQ(repaired->getLoadOutcome(), Outcome::Repaired);
        EXPECT_TRUE(repaired->isChanged());
        ASSERT_EQ(loaded.getDamagedSections().size(), 1u);
        EXPECT_EQ(loaded.getDamagedSections()[0], repaired);
        EXPECT_EQ(reports.loadErrors, std::vector<std::string>{"1"});
        EXPECT_EQ(keptAside(), std::vector<std::string>{section->getFilename() + ".bad"});
    }
}

// A played game loads with nothing to repair: what the game writes is always in range.
TEST_F(SaveDamageTest, ASoundSaveNeedsNoRepair) {
    saveGame();
    const Loaded loaded = load();
    EXPECT_TRUE(loaded.damaged.empty());
    EXPECT_EQ(std::count(loaded.outcomes.begin(), loaded.outcomes.end(), Outcome::Loaded), 23);
    EXPECT_TRUE(reports.loadErrors.empty());
    EXPECT_TRUE(keptAside().empty());
}

// A section unreadable in both copies is lost and named; the copies are kept under names of their own, and a later
// loss never covers an earlier one. The store's copy is kept also when there is no file.
TEST_F(SaveDamageTest, ALostSectionKeepsEveryDamagedCopy) {
    saveGame();
    for (int round = 1; round <= 2; ++round) {
        engine::UserDefaults::instance().setString("user.dat", "{" + std::to_string(round));
        ASSERT_TRUE(engine::UserDefaults::instance().flush());
        put("user.dat", "x" + std::to_string(round));
        const Loaded loaded = load();
        EXPECT_EQ(loaded.damaged, std::vector<std::string>{"user.dat"});
        EXPECT_EQ(loaded.outcomes[0], Outcome::Lost);
    }
    EXPECT_EQ(bytesOf("user.dat.bad"), "x1");
    EXPECT_EQ(bytesOf("user.dat.bad-2"), "x2");
    EXPECT_EQ(bytesOf("user.dat.store.bad"), "{1");
    EXPECT_EQ(bytesOf("user.dat.store.bad-2"), "{2");

    engine::UserDefaults::instance().setString("shop.dat", "{");
    ASSERT_TRUE(engine::UserDefaults::instance().flush());
    fs::remove(path("shop.dat"));
    EXPECT_EQ(load().damaged, (std::vector<std::string>{"user.dat", "shop.dat"}));
    EXPECT_EQ(bytesOf("shop.dat.store.bad"), "{");
}

// Where the store cannot be written, the files still are, and being the later save they are what the next start
// reads.
TEST_F(SaveDamageTest, AStoreThatCannotBeWrittenLeavesTheSaveToTheFiles) {
    for (const char* blocked : {"user-defaults.store", "user-defaults.store.tmp"}) {
        SCOPED_TRACE(blocked);
        clearFolder();
        reopenPreferences();
        saveGame();
        if (std::string(blocked) == "user-defaults.store") fs::remove(path(blocked));
        fs::create_directories(path(blocked) + "/inside");
        reopenPreferences();
        CSavedata root(SavedataTestCatalog());
        ASSERT_TRUE(root.doLoad());
        fillGeneration(root, 8);
        EXPECT_TRUE(root.doSave(false));
        EXPECT_TRUE(reports.messages.empty());
        for (CSavedataBase* section : root.getSections()) EXPECT_FALSE(section->isChanged());
        EXPECT_EQ(load().texts, generationTexts(8));
    }
}

// A disk that fills up: the failed save is told once, every later save tries again, and the first that succeeds
// keeps everything since the last good one.
TEST_F(SaveDamageTest, AFullDiskIsToldOnceAndTheNextGoodSaveKeepsEverything) {
    const std::string small = folder + "/small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "no tmpfs can be mounted";
    const std::string original = folder;
    folder = small;
    engine::FileUtils::instance().setWritablePath(folder);
    reopenPreferences();
    saveGame();
    reopenPreferences();
    CSavedata root(SavedataTestCatalog());
    ASSERT_TRUE(root.doLoad());
    // Fill the disk.
    {
        std::ofstream filler(path("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    }
    fillGeneration(root, 8);
    EXPECT_FALSE(root.doSave(false));
    fillGeneration(root, 9);
    EXPECT_FALSE(root.doSave(false));
    EXPECT_EQ(reports.messages.size(), 1u);
    EXPECT_EQ(load().texts, generationTexts(7));

    fs::remove(path("filler"));
    EXPECT_TRUE(root.doSave(false));
    EXPECT_TRUE(root.waitForFiles());
    EXPECT_EQ(load().texts, generationTexts(9));
    withFilesAlone([&] { EXPECT_EQ(load().texts, generationTexts(9)); });
    // A new failure is told again.
    {
        std::ofstream filler(path("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    }
    fillGeneration(root, 10);
    EXPECT_FALSE(root.doSave(true));
    EXPECT_EQ(reports.messages.size(), 2u);

    engine::testing::removeSaveFolder(folder);
    ::umount(small.c_str());
    folder = original;
    engine::FileUtils::instance().setWritablePath(folder);
    reopenPreferences();
}

// What a kill left in the middle of a save is cleared at the next start, and a save from before the checksums (a store
// without them, files without a manifest) loads as it always did.
TEST_F(SaveDamageTest, LeftOverTemporariesGoAndOldSavesLoad) {
    saveGame();
    put("user.dat.tmp", "half");
    put("user-defaults.store.tmp", "half");
    put("checksums.sum.tmp", "half");
    EXPECT_EQ(load().texts, generationTexts(7));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

    // The same game as an older version stored it.
    const std::vector<std::string> texts = generationTexts(7);
    CSavedata sections(SavedataTestCatalog());
    std::string store = "vendra3 user defaults 1\n";
    std::size_t count = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string name = sections.getSections()[i]->getFilename();
        store +=
            "t " + std::to_string(name.size()) + " " + std::to_string(texts[i].size()) + "\n" + name + texts[i] + "\n";
        ++count;
        put(name, texts[i]);
    }
    store += "end " + std::to_string(count) + "\n";
    put("user-defaults.store", store);
    fs::remove(path("checksums.sum"));
    const Loaded loaded = load();
    EXPECT_EQ(loaded.texts, texts);
    EXPECT_TRUE(loaded.damaged.empty());
    withFilesAlone([&] { EXPECT_EQ(load().texts, texts); });
}

}  // namespace
