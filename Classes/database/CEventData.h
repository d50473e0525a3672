#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One row of an event script: a command code and its four parameters, kept as text for the event
// screen to convert.
class CEventData {
public:
    CEventData() = default;
    explicit CEventData(const std::vector<std::string>& fields);
    virtual ~CEventData() = default;

    // 0 for a row that always runs; otherwise the row runs only under that filter value.
    unsigned int getID() const { return mID; }
    unsigned int getNo() const { return mNo; }
    unsigned int getType() const { return mType; }
    const std::string& getParam1() const { return mParam1; }
    const std::string& getParam2() const { return mParam2; }
    const std::string& getParam3() const { return mParam3; }
    // Message texts, with line breaks.
    const std::string& getParam4() const { return mParam4; }

private:
    unsigned int mID = 0;
    unsigned int mNo = 0;
    unsigned int mType = 0;
    std::string mParam1;
    std::string mParam2;
    std::string mParam3;
    std::string mParam4;
};

// Every event script, filed by event number. Rows keep the order of the texts; an event number
// without rows yields an empty script.
class CDatabaseEvent {
public:
    // The names of the script texts, in reading order.
    static std::vector<std::string> scriptNames();

    explicit CDatabaseEvent(const std::vector<std::string_view>& texts);
    virtual ~CDatabaseEvent() = default;

    std::vector<CEventData> getDataWithNo(unsigned int eventNo) const;
    // Every event number that has rows, ascending.
    std::vector<unsigned int> getEventNumbers() const;

private:
    void loadData(std::string_view text);

    std::map<unsigned int, std::vector<CEventData>> mEvents;
};
