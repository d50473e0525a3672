/*
 * Splits event script texts into rows and files them by event number. The constructor passes the
 * texts one after another to loadData, which appends to one shared map, so an event spread over
 * several texts keeps its rows in text order. The texts should therefore arrive in the order that
 * scriptNames lists them. Lookups copy rows out and leave the map unchanged.
 */
#include "Classes/database/CEventData.h"

#include "Classes/utility/CCSVReader.h"
#include "Classes/utility/CTextHelpers.h"
#include "Classes/utility/StringValue.h"

namespace {
constexpr std::string_view kRowSeparator = "<EOL>";
constexpr std::size_t kDataStartRow = 3;

// Script columns; column 3 holds the command's name for the writers.
enum Column : std::size_t {
    ColumnID = 0,
    ColumnNo = 1,
    ColumnType = 3,
    ColumnParam1 = 4,
    ColumnParam2 = 5,
    ColumnParam3 = 6,
    ColumnParam4 = 7,
};

constexpr unsigned int kPicnicScripts = 4;
constexpr unsigned int kEventScripts = 70;
// No script text bears this number.
constexpr unsigned int kUnusedEventScript = 49;

// A row that is too short reads as empty text in its missing columns. The static string outlives
// the call, so the returned reference stays valid.
const std::string& field(const std::vector<std::string>& fields, std::size_t column) {
    static const std::string empty;
    return column < fields.size() ? fields[column] : empty;
}
}  // namespace

CEventData::CEventData(const std::vector<std::string>& fields)
    : mID(string2value<unsigned int>(field(fields, ColumnID))),
      mNo(string2value<unsigned int>(field(fields, ColumnNo))),
      mType(string2value<unsigned int>(field(fields, ColumnType))),
      mParam1(field(fields, ColumnParam1)),
      mParam2(field(fields, ColumnParam2)),
      mParam3(field(fields, ColumnParam3)),
      mParam4(replaceString(field(fields, ColumnParam4), "<br>", "\n")) {}

// Gives 4 picnic names followed by 69 event names, 73 in total, since number 49 is left out.
std::vector<std::string> CDatabaseEvent::scriptNames() {
    std::vector<std::string> names;
    for (unsigned int i = 1; i <= kPicnicScripts; ++i) names.push_back("picnic_list_" + std::to_string(i));
    for (unsigned int i = 1; i <= kEventScripts; ++i) {
        if (i != kUnusedEventScript) names.push_back("event_list_" + std::to_string(i));
    }
    return names;
}

CDatabaseEvent::CDatabaseEvent(const std::vector<std::string_view>& texts) {
    for (std::string_view text : texts) loadData(text);
}

void CDatabaseEvent::loadData(std::string_view text) {
    // Data begins at index 3, and the last piece is skipped: five pieces give one data row, index
    // 3. A text must therefore end with the separator, or its last row is lost.
    const auto rows = CCSVReader::getLines(text, kRowSeparator);
    // The header rows, then the data rows; the final piece after the last separator is not a row.
    for (std::size_t i = kDataStartRow; i + 1 < rows.size(); ++i) {
        CEventData row(rows[i]);
        // The event number is read before push_back moves the row's strings away.
        mEvents[row.getNo()].push_back(std::move(row));
    }
}

std::vector<CEventData> CDatabaseEvent::getDataWithNo(unsigned int eventNo) const {
    const auto found = mEvents.find(eventNo);
    return found == mEvents.end() ? std::vector<CEventData>() : found->second;
}

std::vector<unsigned int> CDatabaseEvent::getEventNumbers() const {
    std::vector<unsigned int> numbers;
    // The map iterates by key, which gives the ascending order.
    for (const auto& [number, rows] : mEvents) numbers.push_back(number);
    return numbers;
}
