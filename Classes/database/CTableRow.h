#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The columns of one table, found by the headers of its third row. Where a label column and its
// number column come in a pair, the number column is the one right after the label.
class CTableColumns {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit CTableColumns(const std::vector<std::string>& headers);

    // The position of a header, or npos; a header asked for and absent is remembered.
    std::size_t find(std::string_view header) const;
    // Headers that a reader asked for and the table does not have.
    const std::set<std::string, std::less<>>& missing() const { return mMissing; }

private:
    std::map<std::string, std::size_t, std::less<>> mPositions;
    mutable std::set<std::string, std::less<>> mMissing;
};

// One data row read through the columns of its table. A field beyond the row, or of an absent column,
// reads as empty text and 0.
class CTableRow {
public:
    CTableRow(const CTableColumns& columns, const std::vector<std::string>& fields)
        : mColumns(columns), mFields(fields) {}

    std::size_t column(std::string_view header) const { return mColumns.find(header); }
    std::size_t size() const { return mFields.size(); }

    const std::string& fieldAt(std::size_t index) const;
    unsigned int numberAt(std::size_t index) const;

    unsigned int number(std::string_view header) const;
    // The number column of a label column.
    unsigned int numberOf(std::string_view label) const;
    std::uint64_t number64(std::string_view header) const;
    float fraction(std::string_view header) const;
    bool flag(std::string_view header) const { return number(header) != 0; }
    std::string text(std::string_view header) const { return fieldAt(column(header)); }
    // Text in which every "<br>" becomes a line break.
    std::string textWithBreaks(std::string_view header) const;
    // Every field from this column to the end of the row, joined again with ",".
    std::string textToEnd(std::string_view header) const;

    // `count` numbers starting at a column and then every `step` columns, zeros included.
    std::vector<unsigned int> numbersFrom(std::string_view header, std::size_t step, std::size_t count) const;
    // Numbers of the columns named prefix + 1, prefix + 2, ... up to `count`, zeros included.
    std::vector<unsigned int> numberedColumns(std::string_view prefix, std::size_t count) const;
    // The same with the zeros left out.
    std::vector<unsigned int> nonZeroNumberedColumns(std::string_view prefix, std::size_t count) const;

private:
    const CTableColumns& mColumns;
    const std::vector<std::string>& mFields;
};
