/*
 * Turns the words of the event scripts into numbers, colours and file names. Each lookup owns one
 * table, built on its first call and kept from then on, and passes it to find(). The tables are
 * independent, so one word can mean different things: ジャンプ is 4 as a movement and 1 as an action.
 * Matching is exact, down to full-width signs.
 */
#include "Classes/common/event/CEventVocabulary.h"

#include "Classes/common/CVendraSound.h"

namespace EventVocabulary {
namespace {

template <class Value>
std::optional<Value> find(const std::map<std::string, Value>& table, const std::string& key) {
    // Uses find() and not operator[], which would insert an unknown word and cannot be called on a
    // const table. The value is copied out, so the caller holds nothing of the table.
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// A masked name needs an entry of its own, because the mark is not stripped before the search: ネリネ
// and ネリネ？ are two keys that both give 11.
std::optional<unsigned> character(const std::string& name) {
    static const std::map<std::string, unsigned> table{
        {"ユーカリ", 1},    {"フェンネル", 2}, {"マジョラム", 3},      {"ブーケガルニ", 4}, {"ミツバ", 5},
        {"リンドウ", 6},    {"ネリネ", 11},    {"バジル", 12},         {"オレガノ", 13},    {"ディル", 14},
        {"シオン", 15},     {"キキョウ", 16},  {"チューベローズ", 17}, {"ネリネ？", 11},    {"バジル？", 12},
        {"オレガノ？", 13}, {"ディル？", 14},  {"シオン？", 15},       {"キキョウ？", 16},  {"チューベローズ？", 17},
        {"主人公", 7},      {"ジュリィ", 9},   {"オニオン", 301},      {"王子さま", 302},   {"サフラン", 303},
    };
    return find(table, name);
}

// The six town words are character names too, with the same numbers, but 世界樹 is a key only here.
std::optional<unsigned> background(const std::string& name) {
    static const std::map<std::string, unsigned> table{
        {"ユーカリ", 1}, {"フェンネル", 2}, {"マジョラム", 3}, {"ブーケガルニ", 4},
        {"ミツバ", 5},   {"リンドウ", 6},   {"世界樹", 7},
    };
    return find(table, name);
}

std::optional<unsigned> speakerFigure(const std::string& name) {
    static const std::map<std::string, unsigned> table{{"ジュリィ", 9}};
    return find(table, name);
}

// The answer 0 is a real hit here, as in several tables below. Test whether the optional holds a
// value, not whether the number is zero.
std::optional<unsigned> direction(const std::string& name) {
    static const std::map<std::string, unsigned> table{{"", 0}, {"上", 1}, {"右", 2}, {"左", 3}, {"下", 4}};
    return find(table, name);
}

std::optional<engine::Color3B> colour(const std::string& name) {
    static const std::map<std::string, engine::Color3B> table{{"黒", {0, 0, 0}}, {"白", {255, 255, 255}}};
    return find(table, name);
}

std::optional<unsigned> movement(const std::string& name) {
    static const std::map<std::string, unsigned> table{
        {"リニア", 0}, {"イン", 1}, {"アウト", 2}, {"インアウト", 3}, {"ジャンプ", 4}};
    return find(table, name);
}

std::optional<unsigned> emotion(const std::string& name) {
    static const std::map<std::string, unsigned> table{{"気付く", 0}, {"楽しい", 1}, {"ぐしゃぐしゃ", 2}};
    return find(table, name);
}

std::optional<unsigned> action(const std::string& name) {
    static const std::map<std::string, unsigned> table{{"決めポーズ", 0}, {"ジャンプ", 1}};
    return find(table, name);
}

std::optional<unsigned> side(const std::string& name) {
    static const std::map<std::string, unsigned> table{{"右", 1}, {"左", 2}, {"中央", 3}};
    return find(table, name);
}

// Two words may share an id and differ in the attachment: 通常 gives {1, 0} and 特殊4 gives {1, 3}. A
// caller that compares ids alone takes them for the same.
std::optional<Expression> expression(const std::string& name) {
    static const std::map<std::string, Expression> table{
        {"", {1, 0}},       {"通常", {1, 0}},   {"フィーバー", {2, 0}}, {"喜", {3, 0}},     {"怒", {4, 0}},
        {"哀", {5, 0}},     {"楽", {6, 0}},     {"特殊1", {7, 0}},      {"特殊2", {8, 0}},  {"試食1", {9, 0}},
        {"試食2", {10, 0}}, {"試食3", {11, 0}}, {"登場", {12, 0}},      {"特殊3", {13, 0}}, {"特殊4", {1, 3}},
    };
    return find(table, name);
}

std::optional<unsigned> music(const std::string& name) {
    using S = CVendraSound;
    // The numbers come from the constants of CVendraSound, so a change there carries over. When
    // adding a word, check that it is new: a map keeps only one of two equal keys and gives no
    // warning.
    static const std::map<std::string, unsigned> table{
        {"メインテーマ1", S::BgmMain1}, {"メインテーマ2", S::BgmMain2}, {"ストーリー", S::BgmStory},
        {"コメディ", S::BgmComedy},     {"シリアス", S::BgmSerious},    {"優しい", S::BgmKindness},
        {"ヴェンドラ", S::BgmVendra},   {"王都", S::BgmKingdom},        {"ダンジョン", S::BgmDungeon},
        {"ユーカリ", S::BgmTown1},      {"フェンネル", S::BgmTown2},    {"マジョラム", S::BgmTown3},
        {"ブーケガルニ", S::BgmTown4},  {"ミツバ", S::BgmTown5},        {"リンドウ", S::BgmTown6},
        {"バトル", S::BgmBattle},       {"恋愛", S::BgmLove},           {"雷雨", S::BgmThunderstorm},
    };
    return find(table, name);
}

std::optional<std::string> prop(const std::string& name) {
    static const std::map<std::string, std::string> table{
        {"伝説の実", "legend_stuff_13_1.png"},   {"伝説の実_1", "legend_stuff_13_2.png"},
        {"伝説の実_2", "legend_stuff_13_2.png"}, {"小鳥", "bonus_chara_11_2_0.png"},
        {"キッチンカー", "home_car_back.png"},
    };
    return find(table, name);
}

}  // namespace EventVocabulary
