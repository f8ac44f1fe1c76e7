/*
 * Turns a millisecond timestamp into a sortable date number with integer arithmetic alone.
 */
#include "economy/CalendarDay.h"

namespace economy {

int DateNumber(int64_t msSince1970) {
    constexpr int64_t kMsPerDay = 86400000;
    int64_t days = msSince1970 / kMsPerDay;
    // Division truncates toward zero, so -1 ms gives day 0 with remainder -1; the correction makes
    // it day -1, which is 31 December 1969.
    if (msSince1970 % kMsPerDay < 0) --days;  // floor for times before 1970
    // Civil date from a day count (proleptic Gregorian, eras of 400 years).
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // Months are counted from March, so mp 0 is March and mp 10 is January, which belongs to the
    // next civil year.
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return static_cast<int>(year * 10000 + month * 100 + day);
}

}  // namespace economy
