// The rows of the shipped tables that are given, not written: names, numbers and links the game and
// its pictures rely on. A table still without rows is skipped.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Classes/database/CDatabase.h"

namespace {

// GTEST_SKIP returns from the function it stands in, so this must be used directly in a test body
// and not in a helper or lambda. The store expression is also turned into text, so the message
// reads, for example, "DatabaseJob() has no rows yet". Checks made before the skip keep their
// results: a test that has already failed is still reported as failed.
#define SKIP_WHILE_EMPTY(store) \
    if ((store)->getNumData() == 0) GTEST_SKIP() << #store " has no rows yet"

// Rows are filled by position, so the member order here must match the column order of the table.
// {3, "ミルク", 2, 1, 3, 2, 3} reads as id 3, No. 2, town 1, third in that town, fan rank 2, category
// 3.
struct NeoStuffRow {
    unsigned int id;
    const char* name;
    // These are all unsigned, so two swapped columns still compile and show up as failing checks
    // at best. For ids 1 to 36 the id equals (town - 1) * 6 + townNo: id 24 is town 4, number 6.
    // Ids 37 and 38 have 0 in town, townNo and rank.
    unsigned int no, town, townNo, rank, category;
};
struct CharacterRow {
    // The two numbers agree for ids 1 to 6 and then part: id 7 has No. 11 and id 14 has No. 301.
    // Lookups go by id, and the No. is a checked value.
    unsigned int id, no;
    const char* name;
    // Shop 0 goes together with an empty skill name, as in ids 13 to 16.
    unsigned int shop;
    const char* skill;
    // Set for ids 7 to 12, where it is three times the shop: 3 for shop 1, 18 for shop 6. In
    // kStory the rows with those ids are the rank 1 chapters of the town with the same number.
    unsigned int keyStory;
    bool main;
};
struct MainCharacterRow {
    unsigned int id, no;
    const char* name;
    // The partner is given by No. and not by id: 11 matches the kCharacters row with id 7, which
    // has the same shop 1. Writing 7 here would be wrong.
    unsigned int skillTarget, shop, partnerNo;
};
struct JobRow {
    // The id equals (shop - 1) * 6 + no, so id 21 is the third job of shop 4.
    unsigned int id, no;
    const char* name;
    // A job has a price or an egg price, with the other at 0: numbers 1 to 3 have a price, 4 to 6
    // an egg price. The fan rate is a whole percentage, and where it is not 0 it rises by 5 from
    // one shop to the next: job number 2 goes from 20 in shop 1 to 45 in shop 6.
    unsigned int shop, type, effect, time, price, eggPrice, fanRate;
};
struct StoryRow {
    // Town 0 marks chapters tied to no town, such as the first one and the endings. Within towns 1
    // to 6 the three chapters have ranks 0, 1 and 5.
    unsigned int id, town, rank;
    const char* title;
    // In every row this is the id plus 100, so chapter 46 has event 146.
    unsigned int event;
    // The two flags are independent: chapter 1 is replayable but not skippable, chapters 22 to 39
    // are skippable but not replayable, and chapters 40 to 46 are neither.
    bool skippable, replayable;
};
struct BaseDishRow {
    unsigned int id;
    const char* name;
    // Compared with the category of the base dish, which for this table is the shop number.
    unsigned int shop;
};
struct StillRow {
    unsigned int id;
    const char* file;
    // A talk id, compared as a plain number; the test does not look the talk up.
    unsigned int keyTalk;
};

// id, name, No, town, number in town, fan rank, category
const NeoStuffRow kNeoStuffs[] = {
    {1, "大根", 17, 1, 1, 1, 1},          {2, "じゃがいも", 1, 1, 2, 1, 1},       {3, "ミルク", 2, 1, 3, 2, 3},
    {4, "たまご", 18, 1, 4, 3, 3},        {5, "キャラメル", 19, 1, 5, 4, 4},      {6, "わたあめ", 20, 1, 6, 5, 4},
    {7, "リンゴ", 21, 2, 1, 1, 2},        {8, "はちみつ", 3, 2, 2, 1, 4},         {9, "ヨーグルト", 4, 2, 3, 2, 3},
    {10, "チーズ", 5, 2, 4, 3, 3},        {11, "ブラックベリー", 22, 2, 5, 4, 2}, {12, "レモン", 6, 2, 6, 5, 2},
    {13, "たけのこ", 23, 3, 1, 1, 1},     {14, "きのこ", 7, 3, 2, 1, 1},          {15, "アーモンド", 24, 3, 3, 2, 4},
    {16, "マスタード", 25, 3, 4, 3, 4},   {17, "ウィンナー", 26, 3, 5, 4, 3},     {18, "豚足", 8, 3, 6, 5, 3},
    {19, "パプリカ", 27, 4, 1, 1, 1},     {20, "アスパラガス", 28, 4, 2, 1, 1},   {21, "オレンジ", 29, 4, 3, 2, 2},
    {22, "パイナップル", 9, 4, 4, 3, 2},  {23, "たこ", 10, 4, 5, 4, 3},           {24, "うなぎ", 30, 4, 6, 5, 3},
    {25, "ゴマ", 31, 5, 1, 1, 4},         {26, "梅干し", 11, 5, 2, 1, 4},         {27, "お新香", 32, 5, 3, 2, 4},
    {28, "大葉", 33, 5, 4, 3, 1},         {29, "抹茶", 12, 5, 5, 4, 4},           {30, "麺", 13, 5, 6, 5, 4},
    {31, "とうもろこし", 34, 6, 1, 1, 1}, {32, "れんこん", 35, 6, 2, 1, 1},       {33, "にんにく", 14, 6, 3, 2, 4},
    {34, "唐辛子", 15, 6, 4, 3, 4},       {35, "ツナ", 36, 6, 5, 4, 3},           {36, "しらす", 37, 6, 6, 5, 3},
    {37, "ふたば豆", 16, 0, 0, 0, 1},     {38, "王都かぼちゃ", 38, 0, 0, 0, 1},
};
// id, No., name, shop, skill name, key story, main
const CharacterRow kCharacters[] = {
    {1, 1, "ユーカリ", 1, "おかわり天国", 0, true},
    {2, 2, "フェンネル", 2, "極上スマイル", 0, true},
    {3, 3, "マジョラム", 3, "キュートドラゴン", 0, true},
    {4, 4, "ブーケガルニ", 4, "魔王の出陣！！", 0, true},
    {5, 5, "ミツバ", 5, "レディの心得", 0, true},
    {6, 6, "リンドウ", 6, "高みを目指して", 0, true},
    {7, 11, "ネリネ", 1, "ビビッとひらめき", 3, false},
    {8, 12, "バジル", 2, "ピカピカ天真爛漫", 6, false},
    {9, 13, "オレガノ", 3, "スマートボーイ", 9, false},
    {10, 14, "ディル", 4, "縁の下の力持ち", 12, false},
    {11, 15, "シオン", 5, "優しい眼差し", 15, false},
    {12, 16, "キキョウ", 6, "うたた寝の舞", 18, false},
    {13, 17, "チューベローズ", 0, "", 0, false},
    {14, 301, "オニオン", 0, "", 0, false},
    {15, 302, "王子さま", 0, "", 0, false},
    {16, 303, "サフラン", 0, "", 0, false},
};
// id, No., name, skill target, shop, partner No.
const MainCharacterRow kMainCharacters[] = {
    {1, 1, "ユーカリ", 3, 1, 11},     {2, 2, "フェンネル", 4, 2, 12}, {3, 3, "マジョラム", 2, 3, 13},
    {4, 4, "ブーケガルニ", 1, 4, 14}, {5, 5, "ミツバ", 6, 5, 15},     {6, 6, "リンドウ", 5, 6, 16},
};
// id, No, name, shop, type, effect, time, price, egg price, fan rate (percent)
const JobRow kJobs[] = {
    {1, 1, "テーブル掃除", 1, 1, 30, 14400, 5000, 0, 0},      {2, 2, "試食案内", 1, 1, 60, 7200, 50000, 0, 20},
    {3, 3, "ブレイクタイム", 1, 2, 90, 1800, 300000, 0, 50},  {4, 4, "パン生地づくり", 1, 2, 60, 14400, 0, 20, 0},
    {5, 5, "こんがりオーブン", 1, 2, 120, 7200, 0, 40, 30},   {6, 6, "ディスプレイ", 1, 2, 180, 1800, 0, 60, 60},
    {7, 1, "テーブル掃除", 2, 1, 30, 14400, 5000, 0, 0},      {8, 2, "試食案内", 2, 1, 60, 7200, 50000, 0, 25},
    {9, 3, "ファンサービス", 2, 2, 90, 1800, 300000, 0, 55},  {10, 4, "食器お手入れ", 2, 2, 60, 14400, 0, 20, 0},
    {11, 5, "ケーキのリサーチ", 2, 2, 120, 7200, 0, 40, 35},  {12, 6, "誕生日ケーキ作り", 2, 2, 180, 1800, 0, 60, 65},
    {13, 1, "テーブル掃除", 3, 1, 30, 14400, 5000, 0, 0},     {14, 2, "試食案内", 3, 1, 60, 7200, 50000, 0, 30},
    {15, 3, "薬の調合", 3, 2, 90, 1800, 300000, 0, 60},       {16, 4, "火おこし実演", 3, 2, 60, 14400, 0, 20, 0},
    {17, 5, "お肉の解体", 3, 2, 120, 7200, 0, 40, 40},        {18, 6, "ジャンボ肉焼き", 3, 2, 180, 1800, 0, 60, 70},
    {19, 1, "テーブル掃除", 4, 1, 30, 14400, 5000, 0, 0},     {20, 2, "試食案内", 4, 1, 60, 7200, 50000, 0, 35},
    {21, 3, "魔王リサイタル", 4, 2, 90, 1800, 300000, 0, 65}, {22, 4, "魚の仕分け", 4, 2, 60, 14400, 0, 20, 0},
    {23, 5, "解体ショー", 4, 2, 120, 7200, 0, 40, 45},        {24, 6, "釣り講座", 4, 2, 180, 1800, 0, 60, 75},
    {25, 1, "テーブル掃除", 5, 1, 30, 14400, 5000, 0, 0},     {26, 2, "試食案内", 5, 1, 60, 7200, 50000, 0, 40},
    {27, 3, "お手製人形劇", 5, 2, 90, 1800, 300000, 0, 70},   {28, 4, "水車で精米", 5, 2, 60, 14400, 0, 20, 0},
    {29, 5, "釜戸炊飯", 5, 2, 120, 7200, 0, 40, 50},          {30, 6, "工芸品作成", 5, 2, 180, 1800, 0, 60, 80},
    {31, 1, "テーブル掃除", 6, 1, 30, 14400, 5000, 0, 0},     {32, 2, "試食案内", 6, 1, 60, 7200, 50000, 0, 45},
    {33, 3, "気まぐれ舞踊", 6, 2, 90, 1800, 300000, 0, 75},   {34, 4, "蒸し器実演", 6, 2, 60, 14400, 0, 20, 0},
    {35, 5, "お茶出し案内", 6, 2, 120, 7200, 0, 40, 55},      {36, 6, "和菓子修行", 6, 2, 180, 1800, 0, 60, 85},
};
// id, base, rank, title, event, skippable, replayable
const StoryRow kStory[] = {
    {1, 0, 0, "サフランへの手紙", 101, false, true},
    {2, 1, 0, "工房の街オルナイ【1】", 102, true, true},
    {3, 1, 1, "工房の街オルナイ【2】", 103, true, true},
    {4, 1, 5, "工房の街オルナイ【3】", 104, true, true},
    {5, 2, 0, "湖畔の村テシカ【1】", 105, true, true},
    {6, 2, 1, "湖畔の村テシカ【2】", 106, true, true},
    {7, 2, 5, "湖畔の村テシカ【3】", 107, true, true},
    {8, 3, 0, "深森の棲家ウリロベ【1】", 108, true, true},
    {9, 3, 1, "深森の棲家ウリロベ【2】", 109, true, true},
    {10, 3, 5, "深森の棲家ウリロベ【3】", 110, true, true},
    {11, 4, 0, "最果ての島レヴン【1】", 111, true, true},
    {12, 4, 1, "最果ての島レヴン【2】", 112, true, true},
    {13, 4, 5, "最果ての島レヴン【3】", 113, true, true},
    {14, 5, 0, "桜の里カムイ【1】", 114, true, true},
    {15, 5, 1, "桜の里カムイ【2】", 115, true, true},
    {16, 5, 5, "桜の里カムイ【3】", 116, true, true},
    {17, 6, 0, "機械城ルエラニ【1】", 117, true, true},
    {18, 6, 1, "機械城ルエラニ【2】", 118, true, true},
    {19, 6, 5, "機械城ルエラニ【3】", 119, true, true},
    {20, 0, 0, "ほかほかヴェンドラ大勝利？", 120, true, true},
    {21, 7, 0, "世界樹の広場再び", 121, true, true},
    {22, 7, 1, "ラスボス戦_勝利", 122, true, false},
    {23, 0, 0, "オニオンの過去", 123, true, false},
    {24, 0, 0, "王都からのお迎え", 124, true, false},
    {25, 0, 0, "サブキャラEND_ネリネ", 125, true, false},
    {26, 0, 0, "サブキャラEND_バジル", 126, true, false},
    {27, 0, 0, "サブキャラEND_オレガノ", 127, true, false},
    {28, 0, 0, "サブキャラEND_ディル", 128, true, false},
    {29, 0, 0, "サブキャラEND_シオン", 129, true, false},
    {30, 0, 0, "サブキャラEND_キキョウ", 130, true, false},
    {31, 0, 0, "サブキャラEND_王子さま", 131, true, false},
    {32, 0, 0, "ジュリィとの会話", 132, true, false},
    {33, 0, 0, "メインキャラEND_ユーカリ", 133, true, false},
    {34, 0, 0, "メインキャラEND_フェンネル", 134, true, false},
    {35, 0, 0, "メインキャラEND_マジョラム", 135, true, false},
    {36, 0, 0, "メインキャラEND_ブーケガルニ", 136, true, false},
    {37, 0, 0, "メインキャラEND_ミツバ", 137, true, false},
    {38, 0, 0, "メインキャラEND_リンドウ", 138, true, false},
    {39, 0, 0, "メインキャラEND_サフラン", 139, true, false},
    {40, 0, 0, "後日談_ユーカリ", 140, false, false},
    {41, 0, 0, "後日談_フェンネル", 141, false, false},
    {42, 0, 0, "後日談_マジョラム", 142, false, false},
    {43, 0, 0, "後日談_ブーケガルニ", 143, false, false},
    {44, 0, 0, "後日談_ミツバ", 144, false, false},
    {45, 0, 0, "後日談_リンドウ", 145, false, false},
    {46, 0, 0, "後日談_サフラン", 146, false, false},
};
// Three dishes a shop, in shop order, so the shop is (id - 1) / 3 + 1: dish 10 gives 9 / 3 + 1 =
// 4.
const BaseDishRow kBaseDishes[] = {
    {1, "コッペパン", 1},    {2, "蒸しパン", 1},     {3, "ビスケットパン", 1}, {4, "ミルフィーユ", 2},
    {5, "パフェ", 2},        {6, "ホールケーキ", 2}, {7, "肉詰め", 3},         {8, "肉煮込み", 3},
    {9, "肉巻き", 3},        {10, "アヒージョ", 4},  {11, "たたき", 4},        {12, "ホイル焼き", 4},
    {13, "焼きおにぎり", 5}, {14, "ちまき", 5},      {15, "卵かけごはん", 5},  {16, "まんじゅう", 6},
    {17, "カステラ", 6},     {18, "練り菓子", 6},
};
// The position is the id minus 1, so the order matters and there can be no gaps: a name added in
// the middle shifts every later decoration. The list must reach at least the last id in
// kDecorationRuns, 66, because the lookup has no range check.
const char* const kDecorationNames[] = {
    "リラックスベンチ",
    "ヒーリングベンチ",
    "セラピーベンチ",
    "バカンスベンチ",
    "リカバリーベンチ",
    "ブレイクベンチ",
    "ピンクなライト",
    "グリーンなライト",
    "オレンジなライト",
    "レッドなライト",
    "パープルなライト",
    "ブルーなライト",
    "桃色のフラワースタンド",
    "若草のフラワースタンド",
    "橙色のフラワースタンド",
    "真紅のフラワースタンド",
    "藤色のフラワースタンド",
    "水色のフラワースタンド",
    "可愛い置物",
    "ハイセンスな置物",
    "イカした置物",
    "個性的な置物",
    "品のある置物",
    "清涼な置物",
    "ラブリーな植木",
    "ワンダフルな植木",
    "ファンタスティックな植木",
    "パワフルな植木",
    "デラックスな植木",
    "クールな植木",
    "「こんがりほっぺ」のぼり",
    "「MASQUERADE」のぼり",
    "「MUG」のぼり",
    "「魔王の食卓」のぼり",
    "「三日月亭」のぼり",
    "「桃栗堂三号店」のぼり",
    "カフェ風看板",
    "カフェ風食品ケース",
    "カフェ風観葉植物",
    "ファンシー夢風船",
    "ファンシーショップボックス",
    "ファンシーエプロンマネキン",
    "冒険道具のティピーテント",
    "冒険道具の宝の地図",
    "冒険道具の操舵輪",
    "エキゾチックな傘",
    "エキゾチックな生花",
    "エキゾチックな間仕切り",
    "王宮製のかぼちゃ飾り",
    "王宮製のベル",
    "王宮製の王冠",
    "快眠ハンモック",
    "ビックリからくり時計",
    "キラキラステンドグラス",
    "ラッキー★カプセル",
    "不思議な気球",
    "知的な本棚",
    "動く！ 魔王看板",
    "小鳥のとまり木",
    "豪華絢爛な山車",
    "カラカラ風車",
    "ぐるぐる天球儀",
    "ふんわり座布団",
    "わくわく標本セット",
    "癒しのキャンドルセット",
    "パーティー蓄音機",
};
// The ids 2, 4, 6, 8, 10 and 12 are left out on purpose of the list and so are not checked; a row
// here makes no claim about its neighbours.
const StillRow kStills[] = {
    {1, "eventstill_1_1.png", 203},    {3, "eventstill_2_1.png", 302},    {5, "eventstill_3_1.png", 403},
    {7, "eventstill_4_1.png", 505},    {9, "eventstill_5_1.png", 604},    {11, "eventstill_6_1.png", 703},
    {13, "eventstill_11_1.png", 805},  {14, "eventstill_12_1.png", 904},  {15, "eventstill_13_1.png", 1005},
    {16, "eventstill_14_1.png", 1104}, {17, "eventstill_15_1.png", 1203}, {18, "eventstill_16_1.png", 1304},
};

// The decorations by runs of ids: group, happiness per hour, price, golden eggs, day and night, fan rate.
struct DecorationRun {
    // Both ends are included, so a run for a single decoration has first equal to last.
    unsigned int first, last, group, speed, price, eggs;
    bool dayNight;
    // Already a fraction, 0.3f for 30 percent, unlike the whole percentages in JobRow.
    float fanRate;
};
// The runs follow one another from 1 to 66 without gap or overlap; an id outside them would go
// unchecked. A run ends where any value changes: 51 stands apart from 49 and 50 because its speed
// and price differ though its fan rate is the same, and 64 to 66 differ just in fan rate.
const DecorationRun kDecorationRuns[] = {
    {1, 6, 1, 2, 1000, 0, false, 0},          {7, 12, 2, 3, 5000, 0, false, 0},
    {13, 18, 3, 4, 18000, 0, false, 0},       {19, 24, 4, 5, 36000, 0, false, 0},
    {25, 30, 5, 6, 54000, 0, false, 0},       {31, 36, 6, 7, 68000, 0, false, 0},
    {37, 39, 7, 8, 128000, 0, false, 0.3f},   {40, 42, 7, 10, 248000, 0, false, 0.4f},
    {43, 45, 7, 12, 368000, 0, false, 0.5f},  {46, 48, 7, 14, 548000, 0, false, 0.6f},
    {49, 50, 7, 16, 1280000, 0, false, 0.7f}, {51, 51, 7, 24, 2980000, 0, false, 0.7f},
    {52, 63, 8, 80, 0, 40, true, 0},          {64, 64, 8, 80, 0, 40, false, 0.5f},
    {65, 65, 8, 80, 0, 40, false, 0.6f},      {66, 66, 8, 80, 0, 40, false, 0.7f},
};

// The picture file names: six a group in groups 1 to 6, lettered in group 7 (no "j"), and in group 8
// alternating day-and-night pictures, then lettered.
std::string decorationFile(unsigned int id) {
    // The quotient picks the letter and the remainder the number: id 8 gives 7 / 6 = 1 and 7 % 6 +
    // 1 = 2, so "dec_b_2". The char cast is needed because 'a' plus an unsigned value is an
    // unsigned int, which fmt would print as a number. Ids start at 1; 0 would wrap around in the
    // subtraction.
    if (id <= 36) return fmt::format("dec_{}_{}", char('a' + (id - 1) / 6), (id - 1) % 6 + 1);
    if (id <= 51) {
        // Fifteen letters for the fifteen ids 37 to 51. Leaving out "j" makes id 45 "i" and id 46
        // "k", so adding to the first letter would go wrong from id 46 on.
        const std::string letters = "abcdefghiklmnop";
        return fmt::format("dec_g_{}", letters[id - 37]);
    }
    // Each pair of ids shares a number, and the odd offset adds 10: 52 gives 1, 53 gives 11, 54
    // gives 2, and 63 gives 5 + 1 + 10 = 16.
    if (id <= 63) return fmt::format("dec_h_{}", (id - 52) / 2 + 1 + ((id - 52) % 2 ? 10 : 0));
    // Lettered again from "a": 64, 65 and 66 give "dec_h_a", "dec_h_b" and "dec_h_c".
    return fmt::format("dec_h_{}", char('a' + id - 64));
}

}  // namespace

// Walks the given rows, not the table, so extra rows in the table pass unnoticed. The order
// matters: with no base dishes the test ends before the ingredients are looked at.
TEST(GivenRowsTest, BaseDishesAndIngredients) {
    SKIP_WHILE_EMPTY(DatabaseBasicStuff());
    for (const BaseDishRow& row : kBaseDishes) {
        const CBasicStuffData base = DatabaseBasicStuff()->getDataWithID(row.id);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every mismatch; the
        // streamed id tells which row it was.
        EXPECT_EQ(base.getName(), row.name) << row.id;
        EXPECT_EQ(base.getCategory(), row.shop) << row.id;
    }
    // Reached after the base dishes have been checked, so an empty ingredient table skips just the
    // second half.
    SKIP_WHILE_EMPTY(DatabaseNeoStuff());
    for (const NeoStuffRow& row : kNeoStuffs) {
        const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithID(row.id);
        EXPECT_EQ(stuff.getName(), row.name) << row.id;
        EXPECT_EQ(stuff.getNo(), row.no) << row.id;
        EXPECT_EQ(stuff.getTownID(), row.town) << row.id;
        EXPECT_EQ(stuff.getTownNo(), row.townNo) << row.id;
        EXPECT_EQ(stuff.getRequiredFanRank(), row.rank) << row.id;
        EXPECT_EQ(stuff.getCategory(), row.category) << row.id;
    }
}

TEST(GivenRowsTest, CharactersAndMainChefs) {
    SKIP_WHILE_EMPTY(DatabaseCharacter());
    for (const CharacterRow& row : kCharacters) {
        const CCharacterData character = DatabaseCharacter()->getDataWithID(row.id);
        EXPECT_EQ(character.getNo(), row.no) << row.id;
        EXPECT_EQ(character.getName(), row.name) << row.id;
        EXPECT_EQ(character.getShopID(), row.shop) << row.id;
        EXPECT_EQ(character.getSkillName(), row.skill) << row.id;
        // Checked for 0 as well, so a main character that gains a key story fails here.
        EXPECT_EQ(character.getKeyStory(), row.keyStory) << row.id;
        EXPECT_EQ(character.isMain(), row.main) << row.id;
    }
    // The main characters have a table of their own with its own ids, which is why names and shops
    // are checked a second time.
    SKIP_WHILE_EMPTY(DatabaseMainCharacter());
    for (const MainCharacterRow& row : kMainCharacters) {
        const CMainCharacterData chef = DatabaseMainCharacter()->getDataWithID(row.id);
        EXPECT_EQ(chef.getNo(), row.no) << row.id;
        EXPECT_EQ(chef.getName(), row.name) << row.id;
        EXPECT_EQ(chef.getSkillTarget(), row.skillTarget) << row.id;
        EXPECT_EQ(chef.getShopID(), row.shop) << row.id;
        EXPECT_EQ(chef.getPartnerNo(), row.partnerNo) << row.id;
    }
}

TEST(GivenRowsTest, Jobs) {
    SKIP_WHILE_EMPTY(DatabaseJob());
    for (const JobRow& row : kJobs) {
        const CJobData job = DatabaseJob()->getDataWithID(row.id);
        EXPECT_EQ(job.getNo(), row.no) << row.id;
        EXPECT_EQ(job.getName(), row.name) << row.id;
        // As with base dishes, the category of a job is its shop; the kind of job is the separate
        // type below.
        EXPECT_EQ(job.getCategory(), row.shop) << row.id;
        EXPECT_EQ(job.getJobType(), row.type) << row.id;
        EXPECT_EQ(job.getEffect(), row.effect) << row.id;
        EXPECT_EQ(job.getTime(), row.time) << row.id;
        EXPECT_EQ(job.getPrice(), row.price) << row.id;
        // The given egg price is the one returned for false; the value for true is not covered
        // here.
        EXPECT_EQ(job.getEggPriceOnSale(false), row.eggPrice) << row.id;
        // The percentage becomes a fraction, 85 to 0.85. Dividing by 100.0f keeps it from being an
        // integer division that would give 0, and the float comparison allows for rounding.
        EXPECT_FLOAT_EQ(job.getRequiredFanRate(), row.fanRate / 100.0f) << row.id;
        // The same for all the given jobs, so it is a constant here and not a column.
        EXPECT_FLOAT_EQ(job.getSpecialRate(), 0.1f) << row.id;
    }
}

TEST(GivenRowsTest, StoryAndStills) {
    SKIP_WHILE_EMPTY(DatabaseStory());
    for (const StoryRow& row : kStory) {
        const CStoryData chapter = DatabaseStory()->getDataWithID(row.id);
        // The stored town must be 0 for chapters outside the towns, not merely some unused number.
        EXPECT_EQ(chapter.getTown(), row.town) << row.id;
        EXPECT_EQ(chapter.getRank(), row.rank) << row.id;
        EXPECT_EQ(chapter.getTitle(), row.title) << row.id;
        EXPECT_EQ(chapter.getEventNo(), row.event) << row.id;
        EXPECT_EQ(chapter.isSkippable(), row.skippable) << row.id;
        EXPECT_EQ(chapter.isReplayable(), row.replayable) << row.id;
    }
    SKIP_WHILE_EMPTY(DatabaseMemorial());
    // Looked up by id and not by index, since the given ids have gaps.
    for (const StillRow& row : kStills) {
        const CMemorialData still = DatabaseMemorial()->getDataWithID(row.id);
        EXPECT_EQ(still.getFileName(), row.file) << row.id;
        EXPECT_EQ(still.getKeyTalkID(), row.keyTalk) << row.id;
    }
}

TEST(GivenRowsTest, Decorations) {
    SKIP_WHILE_EMPTY(DatabaseEquipment());
    for (const DecorationRun& run : kDecorationRuns) {
        // The end is included: the run from 52 to 63 checks twelve decorations against one set of
        // values.
        for (unsigned int id = run.first; id <= run.last; ++id) {
            const CEquipmentData decoration = DatabaseEquipment()->getDataWithID(id);
            // The names start at position 0 and the ids at 1.
            EXPECT_EQ(decoration.getName(), kDecorationNames[id - 1]) << id;
            EXPECT_EQ(decoration.getFileName(), decorationFile(id)) << id;
            EXPECT_EQ(decoration.getGroupID(), run.group) << id;
            EXPECT_EQ(decoration.getSpeed(), run.speed) << id;
            EXPECT_EQ(decoration.getPrice(), run.price) << id;
            EXPECT_EQ(decoration.getEggPrice(), run.eggs) << id;
            EXPECT_EQ(decoration.isDayNight(), run.dayNight) << id;
            // Holds for all 66 decorations, so the runs carry no column for it; a gimmick among
            // these ids needs one.
            EXPECT_FALSE(decoration.isGimmick()) << id;
            EXPECT_FLOAT_EQ(decoration.getUnlockFanRate(), run.fanRate) << id;
            // The delay is chosen by id because it varies inside a run: 54 has 3 and 55 has 2,
            // while the rest of 52 to 63, like all other decorations, has 0.
            EXPECT_FLOAT_EQ(decoration.getAnimationDelay(), id == 54 ? 3.0f : id == 55 ? 2.0f : 0.0f) << id;
        }
    }
}
