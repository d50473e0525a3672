/*
 * Feeds several script texts to one event table and checks that command rows are grouped by the
 * event number in their second column, not by text. Later texts append to a chapter that an
 * earlier one began, so text order and row order together decide the sequence of commands.
 */
#include "Classes/database/CEventData.h"

#include <gtest/gtest.h>

#include "TableFixture.h"

namespace {
const std::string kHeader = "ID,No.,制御,,パラメータ1,パラメータ2,パラメータ3,パラメータ4,メモ";
}

TEST(CEventDataTest, RowsAreFiledByEventNumberAcrossTexts) {
    const std::string first =
        tableText({kHeader, ",120,フェードイン,1,1,,,,", ",121,ウェイト,15,0.5,,,,",
                   ",120,メッセージ表示,13,ユーカリ,右,喜,いらっしゃい<br>ませ,メモ", ",,,,,,,,"});
    const std::string second = tableText({kHeader, ",132,フェードアウト,2,0.5,黒,,,", ",120,ウェイト,15,2,,,,"});
    // The empty text in the middle adds no rows and does not keep the third from being read.
    const CDatabaseEvent events({first, "", second});

    const auto chapter = events.getDataWithNo(120);
    ASSERT_EQ(chapter.size(), 3u);
    EXPECT_EQ(chapter[0].getType(), 1u);
    EXPECT_EQ(chapter[1].getParam4(), "いらっしゃい\nませ");
    EXPECT_EQ(chapter[1].getParam3(), "喜");
    // Event 120 resumes in the second text, so its wait of 2 follows the two commands of the
    // first.
    EXPECT_EQ(chapter[2].getParam1(), "2");
    EXPECT_EQ(events.getDataWithNo(121).size(), 1u);

    const CEventData fade = events.getDataWithNo(132).front();
    EXPECT_EQ(fade.getID(), 0u);
    EXPECT_EQ(fade.getType(), 2u);
    EXPECT_EQ(fade.getParam1(), "0.5");
    EXPECT_EQ(fade.getParam2(), "黒");

    EXPECT_EQ(events.getDataWithNo(0).size(), 1u);  // the blank row
    EXPECT_TRUE(events.getDataWithNo(49).empty());
    EXPECT_EQ(events.getEventNumbers(), (std::vector<unsigned int>{0, 120, 121, 132}));
}

TEST(CEventDataTest, SeventyThreeScriptTexts) {
    const auto names = CDatabaseEvent::scriptNames();
    EXPECT_EQ(names.size(), 73u);
    EXPECT_EQ(names.front(), "picnic_list_1");
    EXPECT_EQ(std::count(names.begin(), names.end(), "event_list_49"), 0);
    EXPECT_EQ(names.back(), "event_list_70");
}
