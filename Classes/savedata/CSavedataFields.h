#pragma once

// The saved fields of the sections. A field is declared once, on one line in its section, with its name,
// key, default and maximum; the macros at the end of this file turn that line into the field, its
// accessors, its saving and its loading:
//
//     SAVED_COUNTER(Money, "mny", 5000, 99999999)      getMoney, setMoney, addMoney, subMoney
//     UNIT_COUNTER(Exp, "xp", 0, 99999999)             getExp(id), setExp(id, v), addExp(id, n), subExp(id, n)
//
// Every setter clamps to the maximum and marks the section changed; an add saturates before it clamps;
// a sub never goes below 0; a float setter ignores a value that is not finite. A stored value is clamped
// to the maximum when it is read too (a float also to 0 from below), so that no stored number is ever
// larger than the game itself could have made it. The per-id accessors of a unit field answer the default
// for an id that names no unit and ignore a set for one.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Classes/savedata/CSavedataBase.h"

// How a stored number is checked when it is read back; the check guards against values that would make
// the game index past a table or use a record that does not exist.
struct CSavedataLoadRule {
    unsigned cut = CSavedataBase::kNoLimit;  // a larger stored value is read as this
    const CSavedataIDs* knownIDs = nullptr;  // a stored id that is not among these is read as the default

    unsigned apply(unsigned stored, unsigned fallback) const {
        if (knownIDs && !std::binary_search(knownIDs->begin(), knownIDs->end(), stored)) return fallback;
        return std::min(stored, cut);
    }
};

inline CSavedataLoadRule CutOnLoad(unsigned cut) { return {cut, nullptr}; }
inline CSavedataLoadRule KnownIDOnLoad(const CSavedataIDs& ids) { return {CSavedataBase::kNoLimit, &ids}; }

// What each stored type needs: its key operations, its clamp, and which values a setter takes.
template <class T>
struct CSavedataKind;

template <>
struct CSavedataKind<unsigned> {
    static constexpr unsigned kNoMaximum = CSavedataBase::kNoLimit;
    static void save(picojson::object* o, unsigned v, const std::string& k) { CSavedataBase::saveUint(o, v, k); }
    static bool load(const picojson::object* o, unsigned* v, const std::string& k) {
        return CSavedataBase::loadUint(o, v, k);
    }
    static unsigned limit(unsigned value, unsigned maximum) { return std::min(value, maximum); }
    static unsigned limitStored(unsigned value, unsigned maximum) { return limit(value, maximum); }
    static bool accepts(unsigned) { return true; }
};

template <>
struct CSavedataKind<float> {
    static constexpr float kNoMaximum = std::numeric_limits<float>::max();
    static void save(picojson::object* o, float v, const std::string& k) { CSavedataBase::saveFloat(o, v, k); }
    static bool load(const picojson::object* o, float* v, const std::string& k) {
        return CSavedataBase::loadFloat(o, v, k);
    }
    static float limit(float value, float maximum) { return std::min(value, maximum); }
    static float limitStored(float value, float maximum) { return std::clamp(value, 0.0f, maximum); }
    static bool accepts(float value) { return std::isfinite(value); }
};

template <>
struct CSavedataKind<bool> {
    static constexpr bool kNoMaximum = true;
    static void save(picojson::object* o, bool v, const std::string& k) { CSavedataBase::saveBool(o, v, k); }
    static bool load(const picojson::object* o, bool* v, const std::string& k) {
        return CSavedataBase::loadBool(o, v, k);
    }
    static bool limit(bool value, bool) { return value; }
    static bool limitStored(bool value, bool) { return value; }
    static bool accepts(bool) { return true; }
};

template <>
struct CSavedataKind<std::string> {
    inline static const std::string kNoMaximum;
    static void save(picojson::object* o, const std::string& v, const std::string& k) {
        CSavedataBase::saveString(o, v, k);
    }
    static bool load(const picojson::object* o, std::string* v, const std::string& k) {
        return CSavedataBase::loadString(o, v, k);
    }
    static std::string limit(std::string value, const std::string&) { return value; }
    static std::string limitStored(std::string value, const std::string&) { return value; }
    static bool accepts(const std::string&) { return true; }
};

// The arithmetic of counters: an unsigned add saturates at 4294967295, a sub of either kind stops at 0.
inline unsigned CSavedataSum(unsigned value, unsigned amount) { return CSavedataBase::saturatingAdd(value, amount); }
inline float CSavedataSum(float value, float amount) { return value + amount; }
inline unsigned CSavedataLess(unsigned value, unsigned amount) { return value - std::min(amount, value); }
inline float CSavedataLess(float value, float amount) { return value - std::min(amount, value); }

// Applies the load rule to unsigned values only.
inline unsigned CSavedataChecked(unsigned stored, unsigned fallback, const CSavedataLoadRule& rule) {
    return rule.apply(stored, fallback);
}
template <class T>
T CSavedataChecked(T stored, const T&, const CSavedataLoadRule&) {
    return stored;
}

// One value stored under one key.
template <class T>
class CSavedataValue : public CSavedataBase::Field {
public:
    using Kind = CSavedataKind<T>;

    CSavedataValue(CSavedataBase& section, std::string key, T initial, T maximum = Kind::kNoMaximum,
                   CSavedataLoadRule rule = {})
        : Field(section),
          mKey(std::move(key)),
          mDefault(initial),
          mMaximum(maximum),
          mRule(rule),
          mValue(std::move(initial)) {}

    const T& get() const { return mValue; }
    void set(T value) {
        if (!Kind::accepts(value)) return;
        mValue = Kind::limit(std::move(value), mMaximum);
        mSection.markChanged();
    }
    void add(T amount) { set(CSavedataSum(mValue, amount)); }
    void sub(T amount) { set(CSavedataLess(mValue, amount)); }

    void save(picojson::object& object) const override { Kind::save(&object, mValue, mKey); }
    void load(const picojson::object& object) override {
        T stored = mValue;
        if (Kind::load(&object, &stored, mKey))
            mValue = Kind::limitStored(CSavedataChecked(stored, mDefault, mRule), mMaximum);
    }

private:
    std::string mKey;
    T mDefault;
    T mMaximum;
    CSavedataLoadRule mRule;
    T mValue;
};

// A fixed number of values stored under the key with the indexes 0 to count - 1. The accessors number
// them from `first` (a tutorial list counts from 1, a badge list from 0); others are ignored.
template <class T>
class CSavedataList : public CSavedataBase::Field {
public:
    using Kind = CSavedataKind<T>;

    CSavedataList(CSavedataBase& section, std::string key, unsigned count, unsigned first, T initial,
                  T maximum = Kind::kNoMaximum)
        : Field(section),
          mKey(std::move(key)),
          mFirst(first),
          mDefault(initial),
          mMaximum(maximum),
          mValues(count, initial) {}

    T get(unsigned number) const { return has(number) ? mValues[number - mFirst] : mDefault; }
    void set(unsigned number, T value) {
        if (!has(number)) return;
        mValues[number - mFirst] = Kind::limit(std::move(value), mMaximum);
        mSection.markChanged();
    }
    void add(unsigned number, T amount) { set(number, CSavedataSum(get(number), amount)); }

    void save(picojson::object& object) const override {
        for (unsigned i = 0; i < mValues.size(); ++i) Kind::save(&object, mValues[i], CSavedataBase::indexKey(mKey, i));
    }
    void load(const picojson::object& object) override {
        for (unsigned i = 0; i < mValues.size(); ++i) {
            T stored = mValues[i];
            if (Kind::load(&object, &stored, CSavedataBase::indexKey(mKey, i)))
                mValues[i] = Kind::limitStored(stored, mMaximum);
        }
    }

private:
    bool has(unsigned number) const { return number >= mFirst && number - mFirst < mValues.size(); }

    std::string mKey;
    unsigned mFirst;
    T mDefault;
    T mMaximum;
    std::vector<T> mValues;
};

// One value for each unit of a unit-keyed section, stored under the key with the unit id as index.
template <class T>
class CSavedataColumn : public CSavedataBase::Field {
public:
    using Kind = CSavedataKind<T>;

    CSavedataColumn(CSavedataBase& section, std::string key, T initial, T maximum = Kind::kNoMaximum,
                    CSavedataLoadRule rule = {})
        : Field(section),
          mKey(std::move(key)),
          mDefault(initial),
          mMaximum(maximum),
          mRule(rule),
          mValues(section.getUnitIDs().size(), initial) {}

    T get(unsigned id) const {
        int index = mSection.unitIndex(id);
        return index < 0 ? mDefault : mValues[index];
    }
    void set(unsigned id, T value) {
        int index = mSection.unitIndex(id);
        if (index < 0 || !Kind::accepts(value)) return;
        mValues[index] = Kind::limit(std::move(value), mMaximum);
        mSection.markChanged();
    }
    void add(unsigned id, T amount) { set(id, CSavedataSum(get(id), amount)); }
    void sub(unsigned id, T amount) { set(id, CSavedataLess(get(id), amount)); }

    void save(picojson::object& object) const override {
        const CSavedataIDs& ids = mSection.getUnitIDs();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Kind::save(&object, mValues[i], CSavedataBase::indexKey(mKey, ids[i]));
        }
    }
    void load(const picojson::object& object) override {
        const CSavedataIDs& ids = mSection.getUnitIDs();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            T stored = mValues[i];
            if (Kind::load(&object, &stored, CSavedataBase::indexKey(mKey, ids[i]))) {
                mValues[i] = Kind::limitStored(CSavedataChecked(stored, mDefault, mRule), mMaximum);
            }
        }
    }

private:
    std::string mKey;
    T mDefault;
    T mMaximum;
    CSavedataLoadRule mRule;
    std::vector<T> mValues;
};

// Section fields. The optional last argument of the unsigned kinds is a CSavedataLoadRule.
#define SAVED_VALUE_FIELD(Type, Name, ...)                  \
private:                                                    \
    CSavedataValue<Type> m##Name{*this, __VA_ARGS__};       \
                                                            \
public:                                                     \
    const Type& get##Name() const { return m##Name.get(); } \
    void set##Name(Type value) { m##Name.set(std::move(value)); }

#define SAVED_VALUE_ARITHMETIC(Type, Name)               \
    void add##Name(Type amount) { m##Name.add(amount); } \
    void sub##Name(Type amount) { m##Name.sub(amount); }

// get and set with a maximum (CSavedataBase::kNoLimit where every value is one the game can make)
#define SAVED_NUMBER(Name, key, initial, maximum, ...) \
    SAVED_VALUE_FIELD(unsigned, Name, key, initial, maximum __VA_OPT__(, ) __VA_ARGS__)
// get, set, add and sub with a maximum (CSavedataBase::kNoLimit for none)
#define SAVED_COUNTER(Name, key, initial, maximum, ...)                                 \
    SAVED_VALUE_FIELD(unsigned, Name, key, initial, maximum __VA_OPT__(, ) __VA_ARGS__) \
    SAVED_VALUE_ARITHMETIC(unsigned, Name)
#define SAVED_FLOAT(Name, key, initial, maximum)          \
    SAVED_VALUE_FIELD(float, Name, key, initial, maximum) \
    SAVED_VALUE_ARITHMETIC(float, Name)
#define SAVED_FLAG(Name, key, initial) SAVED_VALUE_FIELD(bool, Name, key, initial)
#define SAVED_TEXT(Name, key, initial) SAVED_VALUE_FIELD(std::string, Name, key, initial)

// Lists numbered from `first`.
#define SAVED_LIST_FIELD(Type, Name, key, count, first, initial, ...)                          \
private:                                                                                       \
    CSavedataList<Type> m##Name{*this, key, count, first, initial __VA_OPT__(, ) __VA_ARGS__}; \
                                                                                               \
public:                                                                                        \
    Type get##Name(unsigned number) const { return m##Name.get(number); }                      \
    void set##Name(unsigned number, Type value) { m##Name.set(number, value); }
#define SAVED_FLAG_LIST(Name, key, count, first) SAVED_LIST_FIELD(bool, Name, key, count, first, false)
#define SAVED_COUNTER_LIST(Name, key, count, first, maximum)         \
    SAVED_LIST_FIELD(unsigned, Name, key, count, first, 0u, maximum) \
    void add##Name(unsigned number, unsigned amount) { m##Name.add(number, amount); }

// Unit fields: the accessors take the unit id first.
#define UNIT_FIELD(Type, Prefix, Name, ...)                          \
private:                                                             \
    CSavedataColumn<Type> m##Name{*this, __VA_ARGS__};               \
                                                                     \
public:                                                              \
    Type Prefix##Name(unsigned id) const { return m##Name.get(id); } \
    void set##Name(unsigned id, Type value) { m##Name.set(id, std::move(value)); }

// Only the field, for a section that writes its own accessors.
#define UNIT_COLUMN(Type, Name, ...)                   \
private:                                               \
    CSavedataColumn<Type> m##Name{*this, __VA_ARGS__}; \
                                                       \
public:

#define UNIT_NUMBER(Name, key, initial, maximum, ...) \
    UNIT_FIELD(unsigned, get, Name, key, initial, maximum __VA_OPT__(, ) __VA_ARGS__)
#define UNIT_COUNTER(Name, key, initial, maximum, ...)                                \
    UNIT_FIELD(unsigned, get, Name, key, initial, maximum __VA_OPT__(, ) __VA_ARGS__) \
    void add##Name(unsigned id, unsigned amount) { m##Name.add(id, amount); }         \
    void sub##Name(unsigned id, unsigned amount) { m##Name.sub(id, amount); }
// Prefix is `get` or `is`, as the game names the flag's reader.
#define UNIT_FLAG(Prefix, Name, key, initial) UNIT_FIELD(bool, Prefix, Name, key, initial)
#define UNIT_TEXT(Name, key, initial) UNIT_FIELD(std::string, get, Name, key, initial)

// A fixed number of unsigned values for each unit (decoration slots of a base, dishes of a dish set).
// The key of position p of unit u is key_p_u, or key_u_p when the unit comes first.
class CSavedataColumnList : public CSavedataBase::Field {
public:
    enum class Order { PositionFirst, UnitFirst };

    CSavedataColumnList(CSavedataBase& section, std::string key, unsigned count, Order order,
                        CSavedataLoadRule rule = {})
        : Field(section),
          mKey(std::move(key)),
          mCount(count),
          mOrder(order),
          mRule(rule),
          mValues(section.getUnitIDs().size(), std::vector<unsigned>(count, 0)) {}

    unsigned count() const { return mCount; }
    // Positions from 0.
    unsigned get(unsigned id, unsigned position) const {
        int index = mSection.unitIndex(id);
        return index < 0 || position >= mCount ? 0 : mValues[index][position];
    }
    std::vector<unsigned> getAll(unsigned id) const {
        int index = mSection.unitIndex(id);
        return index < 0 ? std::vector<unsigned>(mCount, 0) : mValues[index];
    }
    void set(unsigned id, unsigned position, unsigned value) {
        int index = mSection.unitIndex(id);
        if (index < 0 || position >= mCount) return;
        mValues[index][position] = value;
        mSection.markChanged();
    }

    void save(picojson::object& object) const override {
        const CSavedataIDs& ids = mSection.getUnitIDs();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            for (unsigned p = 0; p < mCount; ++p) CSavedataBase::saveUint(&object, mValues[i][p], key(ids[i], p));
        }
    }
    void load(const picojson::object& object) override {
        const CSavedataIDs& ids = mSection.getUnitIDs();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            for (unsigned p = 0; p < mCount; ++p) {
                unsigned stored = 0;
                if (CSavedataBase::loadUint(&object, &stored, key(ids[i], p))) mValues[i][p] = mRule.apply(stored, 0);
            }
        }
    }

private:
    std::string key(unsigned id, unsigned position) const {
        return mOrder == Order::PositionFirst ? CSavedataBase::indexKey(CSavedataBase::indexKey(mKey, position), id)
                                              : CSavedataBase::indexKey(CSavedataBase::indexKey(mKey, id), position);
    }

    std::string mKey;
    unsigned mCount;
    Order mOrder;
    CSavedataLoadRule mRule;
    std::vector<std::vector<unsigned>> mValues;
};
