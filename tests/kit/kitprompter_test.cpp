/*
 * Checks that what is asked through the dbf prompter arrives at the kit's message boxes. A hook
 * stands in for the boxes, records each call and supplies the answer. Hook and prompter are both
 * global, so the test resets them before it checks the records.
 */
#include "kit/kitprompter.h"
#include "kit/msgalert.h"

#include <gtest/gtest.h>

namespace {

TEST(KitPrompter, EngineQuestionsGoToTheKitsMessageBoxes) {
    std::vector<kit::MessageBoxCall> shown;
    kit::SetMessageHook([&](const kit::MessageBoxCall& call) {
        // Stored before the count is compared: the alert is call 1, the first RetryCancel is call
        // 2 and gets true, the next is call 3 and gets false.
        shown.push_back(call);
        return shown.size() == 2; // the first question is answered Cancel, the second Retry
    });
    kit::InstallKitPrompter();
    dbf::Prompter& p = dbf::CurrentPrompter();
    p.Alert("CUSTOMER.dbf not available", "Alert");
    EXPECT_TRUE(p.RetryCancel("Record Lock failed. Retry?", "Select an option"));
    EXPECT_FALSE(p.RetryCancel("Unable to open SYSTEM. Retry?", "Select an option"));
    // Wait does not reach the hook, so the count stays at three.
    p.Wait(1);
    dbf::SetPrompter(nullptr);
    kit::SetMessageHook(nullptr);

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, kit::MessageBoxCall::Kind::Alert);
    EXPECT_EQ(shown[0].text, "CUSTOMER.dbf not available");
    EXPECT_EQ(shown[0].title, "Alert");
    EXPECT_EQ(shown[1].kind, kit::MessageBoxCall::Kind::RetryCancel);
    EXPECT_EQ(shown[2].title, "Select an option");
}

} // namespace
