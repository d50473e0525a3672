/*
 * Keeps a short ranked list of scores for each board, writes it to text and reads it back, and
 * builds the node that shows it. New scores come through add and saved ones through read; both end
 * in insert, which merges repeats, sorts and cuts, so the other methods can rely on rows being
 * ordered and few. The `latest` mark travels with its row through all of this, and it decides
 * which board and which extra row are shown.
 */
#include "host/desktop/Leaderboard.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <sstream>

#include "Classes/common/CFonts.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace host {
namespace {

constexpr char kField = '\t';
constexpr float kRowHeight = 38;
constexpr float kRowGap = 2;
constexpr float kPlateMargin = 22;  // the plate's round ends
constexpr const char* kPlate = "ui_counter.png";
constexpr const char* kNewBadge = "ui_badge_new.png";
constexpr float kBadgeScale = 0.5f;
constexpr const char* kNoName = "-";
constexpr engine::Color3B kInk{90, 52, 38};
constexpr engine::Color3B kMedal{200, 74, 56};
constexpr engine::Color3B kLatestPlate{255, 214, 190};
constexpr std::size_t kMedalRanks = 3;
// Where the parts of a row stand, as shares of its width: the rank's middle, the name's start and width, the right
// ends of the score and the day.
constexpr float kRankAt = 0.08f, kNameAt = 0.15f, kNameWidth = 0.29f, kScoreEnd = 0.76f, kDayEnd = 0.96f;
constexpr float kRankSize = 20, kNameSize = 19, kScoreSize = 19, kDaySize = 14;

// Spaces would break the old "board score" lines, and tabs or line ends the new ones, so names
// with them are refused both when adding and when reading.
bool oneWord(const std::string& board) { return !board.empty() && board.find_first_of(" \t\r\n") == std::string::npos; }

// Empty fields are kept, so a row without a name still has its five fields; an empty line gives
// one empty field.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto end = line.find(kField, start);
        // On the last field `end` is npos, and the length is then at least what is left, which
        // substr cuts to the end of the line.
        fields.push_back(line.substr(start, end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

std::string day(std::int64_t time) {
    // A time of 0 stands for an unknown day and shows as nothing.
    if (time <= 0) return "";
    const std::time_t seconds = time;
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "";
    return fmt::format("{}/{:02}/{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// `x` is where the anchor falls: 0 starts the text there, 0.5 centres it and 1 ends it there. The
// label is returned for further settings, and is null when it could not be made.
engine::Label* caption(engine::Node& row, const std::string& shown, const char* font, float size, float x, float anchor,
                       engine::Color3B colour) {
    auto* label = engine::create<engine::Label>(shown, font, size);
    if (!label) return nullptr;
    label->setAnchorPoint({anchor, 0.5f});
    label->setPosition({x, kRowHeight / 2});
    label->setColor(colour);
    row.addChild(label);
    return label;
}

}  // namespace

bool Leaderboard::add(const std::string& board, Row row) {
    if (!oneWord(board)) return false;
    // The mark is cleared on every board, not just this one, so that one row at most carries it
    // afterwards.
    for (auto& [name, rows] : mBoards)
        for (auto& each : rows) each.latest = false;
    row.latest = true;
    insert(board, std::move(row));
    return true;
}

void Leaderboard::insert(const std::string& board, Row row) {
    auto& rows = mBoards[board];
    // Name and score together make a row the same: one name may hold several scores, and two names
    // may share one.
    const auto same = std::find_if(rows.begin(), rows.end(),
                                   [&](const Row& each) { return each.score == row.score && each.name == row.name; });
    if (same != rows.end()) {
        // Met again: the day it was first reached stays.
        same->latest = same->latest || row.latest;
        // An unknown day gives way to a known one, and of two known days the earlier wins: 0 met
        // by 500 becomes 500, and 500 met by 900 stays.
        if (row.time > 0 && (same->time == 0 || row.time < same->time)) same->time = row.time;
        return;
    }
    rows.push_back(std::move(row));
    // Best first; of equal scores the earlier.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    // Cut only after sorting, so that the lowest goes. That may be the row just added: on a full
    // board, one that ties with the tenth sorts behind it and is dropped.
    if (rows.size() > kBestScores) rows.resize(kBestScores);
}

const std::vector<Leaderboard::Row>& Leaderboard::rows(const std::string& board) const {
    // Gives an unknown board a lasting empty list to refer to, without adding the board to the
    // map.
    static const std::vector<Row> kNone;
    const auto found = mBoards.find(board);
    return found == mBoards.end() ? kNone : found->second;
}

std::string Leaderboard::latestBoard() const {
    for (const auto& [board, rows] : mBoards)
        if (std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row.latest; })) return board;
    // With no row marked, the first board in name order stands in.
    return mBoards.empty() ? std::string() : mBoards.begin()->first;
}

std::string Leaderboard::text() const {
    std::string written;
    for (const auto& [board, rows] : mBoards)
        for (const auto& row : rows) {
            // Works on a copy: separators inside the name turn into spaces, so that the row stays
            // one line of five fields. The board needs no such care, as oneWord has already kept
            // them out.
            std::string name = row.name;
            std::replace_if(
                name.begin(), name.end(), [](char c) { return c == kField || c == '\n' || c == '\r'; }, ' ');
            written += fmt::format("{}\t{}\t{}\t{}\t{}\n", board, row.score, row.time, row.latest ? 1 : 0, name);
        }
    return written;
}

Leaderboard Leaderboard::read(const std::string& text) {
    Leaderboard board;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto fields = split(line);
        Row row;
        std::string name;
        try {
            if (fields.size() == 5) {
                name = fields[0];
                // stoll throws on text that does not start with a number and on one too large; the
                // catch below then drops this line alone.
                row.score = std::stoll(fields[1]);
                row.time = std::stoll(fields[2]);
                row.latest = fields[3] == "1";
                row.name = fields[4];
            } else {
                std::istringstream old(line);
                // A line without exactly five fields is tried as the old form; if no word and
                // number can be read from it, it is skipped.
                if (!(old >> name >> row.score)) continue;
            }
        } catch (const std::exception&) {
            continue;  // a damaged line is left out
        }
        // Through insert and not add, which would mark each row read as the latest and clear the
        // mark that was saved. Lines out of order, repeated or too many are put right on the way.
        if (oneWord(name)) board.insert(name, std::move(row));
    }
    return board;
}

engine::Node* Leaderboard::makeView(const std::string& board, float width) const {
    const auto& all = rows(board);
    std::vector<std::size_t> shown;
    // Holds indexes into the board rather than rows, so that each line can still show its true
    // rank.
    for (std::size_t rank = 0; rank < all.size() && rank < kShownRows; ++rank) shown.push_back(rank);
    const auto latest = std::find_if(all.begin(), all.end(), [](const Row& row) { return row.latest; });
    // The latest row takes the last place when it ranks too low: with index 7 latest, the lines
    // are 0, 1, 2, 3 and 7, and the last reads as rank 8. The list is full whenever this applies,
    // so there is a last entry to replace.
    if (latest != all.end() && std::size_t(latest - all.begin()) >= kShownRows) shown.back() = latest - all.begin();

    auto* view = engine::create<engine::Node>();
    const float height = float(shown.size()) * (kRowHeight + kRowGap);
    view->setContentSize({width, height});
    view->setAnchorPoint({0.5f, 0.5f});
    auto& frames = engine::SpriteFrameCache::instance();
    for (std::size_t line = 0; line < shown.size(); ++line) {
        const std::size_t rank = shown[line];
        const Row& row = all[rank];
        auto* plate = engine::create<engine::Scale9Sprite>();
        if (auto* frame = frames.frame(kPlate)) {
            const auto size = frame->originalSize();
            plate->setSpriteFrame(kPlate);
            // Only the part between the margins stretches sideways, so the round ends keep their
            // shape at any width.
            plate->setInsets({kPlateMargin, 0, size.x - 2 * kPlateMargin, size.y});
        }
        plate->setAnchorPoint({0, 0});
        plate->setContentSize({width, kRowHeight});
        // Positions count from the bottom: five rows make a height of 200, with the first plate at
        // 160 and the last at 0.
        plate->setPosition({0, height - float(line + 1) * (kRowHeight + kRowGap)});
        if (row.latest) plate->setColor(kLatestPlate);
        view->addChild(plate);

        const bool medal = rank < kMedalRanks;
        caption(*plate, fmt::format("{}位", rank + 1), kDisplayFont, kRankSize, width * kRankAt, 0.5f,
                medal ? kMedal : kInk);
        if (auto* name = caption(*plate, row.name.empty() ? kNoName : row.name, kTextFont, kNameSize, width * kNameAt,
                                 0, kInk)) {
            name->setDimensions({width * kNameWidth, kRowHeight});
            name->setAlignment(engine::TextAlign::Left, engine::VerticalAlign::Center);
            name->setShrinkToFit(true);
        }
        // A negative score shows as 0; cast to unsigned as it is, it would become a huge number.
        caption(*plate, commaSeparatedStringWithValue(std::uint64_t(std::max<std::int64_t>(row.score, 0))) + "G",
                kDisplayFont, kScoreSize, width * kScoreEnd, 1, kInk);
        caption(*plate, day(row.time), kTextFont, kDaySize, width * kDayEnd, 1, kInk);
        if (row.latest && frames.frame(kNewBadge)) {
            auto* badge = engine::create<engine::Sprite>();
            badge->setSpriteFrame(kNewBadge);
            badge->setScale(kBadgeScale);
            badge->setPosition({width - kPlateMargin / 2, kRowHeight});
            plate->addChild(badge);
        }
    }
    return view;
}

}  // namespace host
