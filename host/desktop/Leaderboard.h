#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace host {

// The desktop's leaderboard: the best scores sent on this computer, each board best first, with the name they
// were sent under and the day. A score that a name has on the board already makes no second row; the row the
// last score sent made or met is the latest.
class Leaderboard {
public:
    struct Row {
        std::int64_t score = 0;
        std::int64_t time = 0;  // seconds since 1970; 0 for a row kept from before names and days were written
        std::string name;
        bool latest = false;
        bool operator==(const Row&) const = default;
    };
    static constexpr std::size_t kBestScores = 10;
    static constexpr std::size_t kShownRows = 5;

    // False, and nothing kept, for a board whose name is not one word.
    bool add(const std::string& board, Row row);
    const std::vector<Row>& rows(const std::string& board) const;
    bool empty() const { return mBoards.empty(); }

    // One row a line, its fields apart by tabs: board, score, time, latest (1 or 0), name. A line of only
    // "board score" (as files were first written) is read as a row without name and day; a damaged line is left
    // out.
    std::string text() const;
    static Leaderboard read(const std::string& text);

    // The board that the latest score was sent to; empty when there is none.
    std::string latestBoard() const;
    // The rows of a board, ranked, in the game's style: a plate for each with its rank, name, score and day (the
    // computer's local day), the latest one marked. The latest row stands last when it ranks below the shown ones.
    // `width` wide, its rows from the top.
    engine::Node* makeView(const std::string& board, float width) const;

private:
    // Into its place on the board; a row equal in score and name to one there joins it.
    void insert(const std::string& board, Row row);

    std::map<std::string, std::vector<Row>> mBoards;
};

}  // namespace host
