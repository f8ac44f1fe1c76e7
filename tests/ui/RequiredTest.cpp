/*
 * Checks the lookups a panel uses for something it needs: a present object is returned, a missing
 * one gives null and a line in the log. Logged turns what the log receives during a call into a
 * string to compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/gfx/Text.h"
#include "ui/Required.h"

namespace requiredtest {
struct Service {
    static Service* Instance;
};
Service* Service::Instance = nullptr;
}  // namespace requiredtest

namespace {

using requiredtest::Service;

// Lines the log received while fn ran.
template <class Fn>
std::string Logged(Fn fn) {
    std::string log;
    // The log writes into a local string, so the capture has to be cleared before that string goes
    // away.
    engine::Log::SetCapture(&log);
    fn();
    engine::Log::SetCapture(nullptr);
    return log;
}

TEST(RequiredTest, AMissingServiceIsNamedOnceForEachPanel) {
    Service::Instance = nullptr;
    EXPECT_EQ(Logged([] { EXPECT_EQ(ui::Required<Service>("FirstPanel"), nullptr); }),
              "FirstPanel: requiredtest::Service is missing\n");
    // The same panel and service again: still null, but nothing more is logged.
    EXPECT_EQ(Logged([] { EXPECT_EQ(ui::Required<Service>("FirstPanel"), nullptr); }), "");
    EXPECT_NE(Logged([] { ui::Required<Service>("SecondPanel"); }).find("SecondPanel: "), std::string::npos);

    Service present;
    Service::Instance = &present;
    EXPECT_EQ(Logged([&] { EXPECT_EQ(ui::Required<Service>("ThirdPanel"), &present); }), "");
    // The static pointer must not outlive the local it points to.
    Service::Instance = nullptr;
}

TEST(RequiredTest, AMissingComponentNamesTheNodeAndTheKind) {
    engine::World world;
    engine::Node* label = world.Root().CreateChild("label");
    EXPECT_EQ(Logged([&] { EXPECT_EQ(ui::RequiredComponent<engine::Text>(label, "LabelPanel"), nullptr); }),
              "LabelPanel: engine::Text on label is missing\n");
    EXPECT_NE(Logged([] { ui::RequiredComponent<engine::Text>(nullptr, "LabelPanel"); }).find("gone"),
              std::string::npos);
    auto* text = label->AddComponent<engine::Text>();
    EXPECT_EQ(ui::RequiredComponent<engine::Text>(label, "LabelPanel"), text);
}

}  // namespace
