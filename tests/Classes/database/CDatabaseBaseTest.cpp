/*
 * Feeds short tables to a minimal store and checks how rows become records, how they are found by
 * index or ID, and which expected columns are reported missing.
 */
#include "Classes/database/CDatabaseBase.h"

#include <gtest/gtest.h>

#include "TableFixture.h"

namespace {
// The default values are what a failed lookup returns. "invalid" tells it apart from a found row
// with an empty name, which gives "".
struct Record {
    Record() = default;
    explicit Record(const CTableRow& row) : id(row.number("ID")), name(row.text("名前")), kind(row.numberOf("種類")) {}
    unsigned int getID() const { return id; }
    unsigned int id = 0;
    std::string name = "invalid";
    unsigned int kind = 0;
};

class Store : public CDatabaseBase<Record> {
public:
    explicit Store(std::string_view text) { loadData(text); }
};
}  // namespace

TEST(CDatabaseBaseTest, HeaderOnlyTableHasNoRecords) {
    const Store store(tableText({"ID,名前,種類,"}));
    EXPECT_EQ(store.getNumData(), 0u);
    EXPECT_EQ(store.getDataWithID(1).id, 0u);
    EXPECT_EQ(store.getDataWithID(1).name, "invalid");
    EXPECT_TRUE(store.missingColumns().empty());
    EXPECT_EQ(Store("").getNumData(), 0u);
}

// Index order is the order of the rows, while a lookup by ID 1 gives the later of the two. ID 0
// has no row and gives the default record.
TEST(CDatabaseBaseTest, RepeatedIdKeepsEveryRowAndFindsTheLast) {
    const Store store(tableText({"ID,名前,種類,", "1,first,パン,1", "1,second,肉,3", "2,,,"}));
    ASSERT_EQ(store.getNumData(), 3u);
    EXPECT_EQ(store.getDataWithIndex(0).name, "first");
    EXPECT_EQ(store.getDataWithIndex(1).name, "second");
    EXPECT_EQ(store.getDataWithID(1).name, "second");
    EXPECT_EQ(store.getDataWithID(2).kind, 0u);  // an empty number reads as 0
    EXPECT_EQ(store.getDataWithID(0).id, 0u);
}

TEST(CDatabaseBaseTest, ColumnsAreFoundByTheirHeaders) {
    // The columns in another order, with an editor's column in between.
    const Store store(tableText({"種類,,メモ,名前,ID", "肉,3,note,ハム,7"}));
    // kind must be 3, the number in the headerless column just right of 種類.
    const Record record = store.getDataWithID(7);
    EXPECT_EQ(record.name, "ハム");
    EXPECT_EQ(record.kind, 3u);
}

TEST(CDatabaseBaseTest, AbsentHeadersAreReported) {
    const Store store(tableText({"ID,なまえ", "1,x"}));
    EXPECT_EQ(store.getDataWithID(1).name, "");
    EXPECT_EQ(store.missingColumns(), (std::set<std::string, std::less<>>{"名前", "種類"}));
}

TEST(CDatabaseBaseTest, TextWithoutFinalSeparatorLosesItsLastRow) {
    std::string text = tableText({"ID,名前,種類,", "1,a,,", "2,b,,"});
    // Cutting the five characters of the last "<EOL>" leaves row 2 unterminated, so one record
    // remains instead of two.
    text.resize(text.size() - std::string("<EOL>").size());
    const Store store(text);
    EXPECT_EQ(store.getNumData(), 1u);
    EXPECT_EQ(store.getDataWithID(2).id, 0u);
}
