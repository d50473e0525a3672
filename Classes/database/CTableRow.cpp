/*
 * Finds columns by header text and turns the fields of a row into numbers and text. Lookups go
 * from header to position to field, and an absent header gives npos, which lies beyond any row and
 * so ends at the empty field. Code that adds to a position must test for npos first.
 */
#include "Classes/database/CTableRow.h"

#include "Classes/utility/CTextHelpers.h"
#include "Classes/utility/StringValue.h"

namespace {
// fieldAt returns a reference, so the empty text has to outlive the call.
const std::string kEmpty;
}

CTableColumns::CTableColumns(const std::vector<std::string>& headers) {
    for (std::size_t i = 0; i < headers.size(); ++i) {
        // Unnamed columns are reached only by position, such as the number beside a label. If a
        // header occurs twice, emplace keeps the first.
        if (!headers[i].empty()) mPositions.emplace(headers[i], i);
    }
}

std::size_t CTableColumns::find(std::string_view header) const {
    const auto found = mPositions.find(header);
    if (found != mPositions.end()) return found->second;
    // The set keeps a header once, however many rows ask for it.
    mMissing.emplace(header);
    return npos;
}

const std::string& CTableRow::fieldAt(std::size_t index) const {
    return index < mFields.size() ? mFields[index] : kEmpty;
}

unsigned int CTableRow::numberAt(std::size_t index) const { return string2value<unsigned int>(fieldAt(index)); }

unsigned int CTableRow::number(std::string_view header) const { return numberAt(column(header)); }

unsigned int CTableRow::numberOf(std::string_view label) const {
    const std::size_t position = column(label);
    // Without this test npos + 1 would wrap to 0 and read the first column.
    return position == CTableColumns::npos ? 0 : numberAt(position + 1);
}

std::uint64_t CTableRow::number64(std::string_view header) const {
    return string2value<std::uint64_t>(fieldAt(column(header)));
}

float CTableRow::fraction(std::string_view header) const { return string2value<float>(fieldAt(column(header))); }

std::string CTableRow::textWithBreaks(std::string_view header) const {
    return replaceString(text(header), "<br>", "\n");
}

std::string CTableRow::textToEnd(std::string_view header) const {
    const std::size_t position = column(header);
    std::string joined;
    // Fields "500" and "000G" become "500,000G" again; for npos the loop does not run and the text
    // stays empty.
    for (std::size_t i = position; i < mFields.size(); ++i) {
        if (i > position) joined += ',';
        joined += mFields[i];
    }
    return joined;
}

std::vector<unsigned int> CTableRow::numbersFrom(std::string_view header, std::size_t step, std::size_t count) const {
    const std::size_t position = column(header);
    std::vector<unsigned int> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        // Position 4 with step 2 and count 3 reads columns 4, 6 and 8. An absent header still
        // yields count zeros.
        numbers.push_back(position == CTableColumns::npos ? 0 : numberAt(position + i * step));
    }
    return numbers;
}

std::vector<unsigned int> CTableRow::numberedColumns(std::string_view prefix, std::size_t count) const {
    std::vector<unsigned int> numbers;
    for (std::size_t i = 1; i <= count; ++i) numbers.push_back(number(std::string(prefix) + value2string(i)));
    return numbers;
}

std::vector<unsigned int> CTableRow::nonZeroNumberedColumns(std::string_view prefix, std::size_t count) const {
    std::vector<unsigned int> numbers = numberedColumns(prefix, count);
    // Closes the gaps, so 7, 0, 9 becomes 7, 9 and an index no longer tells the column.
    std::erase(numbers, 0u);
    return numbers;
}
