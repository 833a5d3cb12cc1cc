/*
 * Checks that message boxes are recorded in order and handed to a presenter with their text
 * unchanged. The box is a shared object, so the test clears it on entry and exit.
 */
#include "engine/MessageBox.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, RecordsTextAndTitleInOrderAndPresents) {
    engine::setLogToStderr(false);
    engine::MessageBox* box = engine::MessageBox::shared();
    box->clear();
    std::vector<std::string> presented;
    box->setPresenter([&presented](const std::string& text, const std::string& title) {
        presented.push_back(title + "|" + text);
    });

    engine::messageBox("Tilt has been enabled. ", "Accelerometer ON");
    // Percent signs must come through literally; the text is not a format string.
    engine::messageBox("100% %s %n", "Assert error");

    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].text, "Tilt has been enabled. ");
    EXPECT_EQ(box->shown()[0].title, "Accelerometer ON");
    EXPECT_EQ(box->shown()[1].text, "100% %s %n");
    EXPECT_EQ(presented, (std::vector<std::string>{"Accelerometer ON|Tilt has been enabled. ", "Assert error|100% %s %n"}));

    // The presenter refers to a local vector and has to go before that vector does.
    box->setPresenter(nullptr);
    box->clear();
    EXPECT_TRUE(box->shown().empty());
    engine::setLogToStderr(true);
}

}  // namespace
