#include "Classes/utility/CJsonText.h"

#include <cmath>
#include <cstdint>

namespace {

// picojson's own context limits only arrays and throws on a number beyond a double's range; this one limits
// both kinds of container and turns such a number into a failure of the whole text.
class LimitedContext {
public:
    LimitedContext(picojson::value* out, std::size_t depthLeft, bool* outOfRange)
        : mOut(out), mDepthLeft(depthLeft), mOutOfRange(outOfRange) {}

    bool set_null() {
        *mOut = picojson::value();
        return true;
    }
    bool set_bool(bool b) {
        *mOut = picojson::value(b);
        return true;
    }
#ifdef PICOJSON_USE_INT64
    bool set_int64(std::int64_t i) {
        *mOut = picojson::value(i);
        return true;
    }
#endif
    // The parser ignores this answer, so the failure is kept aside and read when the parse ends.
    bool set_number(double number) {
        if (!std::isfinite(number)) {
            *mOutOfRange = true;
            return false;
        }
        *mOut = picojson::value(number);
        return true;
    }
    template <typename Iter>
    bool parse_string(picojson::input<Iter>& in) {
        *mOut = picojson::value(picojson::string_type, false);
        return picojson::_parse_string(mOut->get<std::string>(), in);
    }
    bool parse_array_start() {
        if (mDepthLeft == 0) return false;
        *mOut = picojson::value(picojson::array_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, std::size_t) {
        auto& items = mOut->get<picojson::array>();
        items.emplace_back();
        LimitedContext item(&items.back(), mDepthLeft - 1, mOutOfRange);
        return picojson::_parse(item, in) && !*mOutOfRange;
    }
    bool parse_array_stop(std::size_t) { return true; }
    bool parse_object_start() {
        if (mDepthLeft == 0) return false;
        *mOut = picojson::value(picojson::object_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        LimitedContext member(&mOut->get<picojson::object>()[key], mDepthLeft - 1, mOutOfRange);
        return picojson::_parse(member, in) && !*mOutOfRange;
    }
    bool parse_object_stop() { return true; }

private:
    picojson::value* mOut;
    std::size_t mDepthLeft;
    bool* mOutOfRange;
};

}  // namespace

std::string parseJsonText(picojson::value& out, const std::string& text) {
    bool outOfRange = false;
    LimitedContext context(&out, kMaxJsonDepth, &outOfRange);
    std::string error;
    picojson::_parse(context, text.begin(), text.end(), &error);
    if (outOfRange) return "number out of range";
    return error;
}
