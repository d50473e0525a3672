#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/database/CTableRow.h"
#include "Classes/utility/CCSVReader.h"

// The store of one master-data table: every record in table order and, by id, the last row of each id.
// Records are handed out as copies; an id that no record has yields the default record (id 0).
template <typename T>
class CDatabaseBase {
public:
    static constexpr std::string_view kRowSeparator = "<EOL>";
    // Rows 1 to 3 are the table name, the editor's width hints and the column headers.
    static constexpr std::size_t kHeaderRow = 2;
    static constexpr std::size_t kDataStartRow = 3;

    virtual ~CDatabaseBase() = default;

    unsigned int getNumData() const { return static_cast<unsigned int>(mData.size()); }
    // Unchecked: callers pass an index below getNumData().
    T getDataWithIndex(unsigned int index) const { return mData[index]; }
    virtual T getDataWithID(unsigned int id) const {
        const auto found = mByID.find(id);
        return found == mByID.end() ? T() : found->second;
    }
    const std::vector<T>& getAllData() const { return mData; }

    // Headers that this store reads and its table lacks (a table without data rows lacks none).
    std::set<std::string, std::less<>> missingColumns() const { return mMissingColumns; }

protected:
    // Parses a whole table text; the final piece after the last "<EOL>" is never read.
    void loadData(std::string_view text) {
        const auto rows = CCSVReader::getLines(text, kRowSeparator);
        if (rows.size() <= kDataStartRow + 1) return;
        const CTableColumns columns(rows[kHeaderRow]);
        onBeforeLoadData(static_cast<unsigned int>(rows.size() - 1 - kDataStartRow));
        for (std::size_t i = kDataStartRow; i + 1 < rows.size(); ++i) onReadLine(CTableRow(columns, rows[i]));
        onAfterLoadData();
        mMissingColumns = columns.missing();
    }

    virtual void onBeforeLoadData(unsigned int count) {
        mData.clear();
        mByID.clear();
    }
    // Builds one record; the default appends it.
    virtual void onReadLine(const CTableRow& row) { mData.emplace_back(row); }
    virtual void onAfterLoadData() {
        for (const T& record : mData) mByID.insert_or_assign(record.getID(), record);
    }

    // Copies, in table order, of the records that pass.
    template <typename Predicate>
    std::vector<T> select(Predicate passes) const {
        std::vector<T> found;
        for (const T& record : mData) {
            if (passes(record)) found.push_back(record);
        }
        return found;
    }
    // The first record that passes, or the default record.
    template <typename Predicate>
    T first(Predicate passes) const {
        for (const T& record : mData) {
            if (passes(record)) return record;
        }
        return T();
    }

    std::vector<T> mData;
    std::map<unsigned int, T> mByID;

private:
    std::set<std::string, std::less<>> mMissingColumns;
};
