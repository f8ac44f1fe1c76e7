/*
 * Pins the text form in which ad events and tracking records pass their key-value pairs: each pair
 * is written as key, comma, value, then #, in insertion order. The numbered-key helpers and the
 * general Put feed the same list, so a later write can change an earlier pair.
 */
#include <gtest/gtest.h>

#include "sdk/ad/AdEvent.h"
#include "sdk/analy/SdkTrack.h"

using sdk::ad::AdEvent;
using sdk::analy::SdkTrack;
using sdk::analy::Track;

// A repeated key keeps its place and takes the new value: first becomes again, still ahead of y. A
// pair with an empty key is dropped.
TEST(AdEventWire, PairsInInsertionOrder) {
    struct Case {
        AdEvent event;
        const char* wire;
    } cases[] = {
        {AdEvent(), ""},
        {AdEvent().Put1("rv_double"), "ext_key1,rv_double#"},
        {AdEvent().Put12("a", "b").Put("n", 3).Put("big", int64_t{1700000000000}).Put("on", true),
         "ext_key1,a#ext_key2,b#n,3#big,1700000000000#on,True#"},
        {AdEvent().Put("", "dropped").Put2("x"), "ext_key2,x#"},
        {AdEvent().Put1("first").Put2("y").Put1("again"), "ext_key1,again#ext_key2,y#"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.event.WireText(), c.wire);
    EXPECT_EQ(sdk::ad::WireText(nullptr), "");
}

// An absent value writes no pair, and putting one on an existing key removes it: a goes and b
// stays.
TEST(TrackWire, ValuesParamsAndAbsentValues) {
    struct Case {
        Track track;
        const char* expands;
    } cases[] = {
        {SdkTrack::Track512("s_load"), ""},
        {SdkTrack::Track512("game_start", 12, 3), "eb_key1,12#eb_key2,3#"},
        {SdkTrack::Track512("get_dollar", "0.0123", "7"), "eb_key1,0.0123#eb_key2,7#"},
        {SdkTrack::Track512("c_redeem", std::nullopt, "1"), "eb_key2,1#"},
        {SdkTrack::Track512("x", "1", std::nullopt, {{"k", "v"}, {"", "no key"}, {"k2", "w"}}),
         "eb_key1,1#k,v#k2,w#"},
        {Track(512, "y").Put1("a").Put("eb_key1", std::optional<std::string>()).Put2("b"), "eb_key2,b#"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.track.Expands(), c.expands) << c.track.Name();
    EXPECT_EQ(SdkTrack::Track513("s_share_icon").Src(), 513);
    EXPECT_EQ(SdkTrack::Track512("s_load").Src(), 512);
}
