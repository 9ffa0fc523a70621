/*
 * Clicks the help button of each preferences tab and checks the address that would open, which the
 * browser probe records.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QUrl>

#include "Kit/ProductSite.h"
#include "Preferences/GeneralTab.h"
#include "Preferences/ObservedFolders/ObserveFoldersTab.h"
#include "Preferences/Squeeze/SqueezeTab.h"
#include "Preferences/TextRecognitionTab.h"
#include "support/BrowserProbe.h"

namespace {

TEST(HelpLinksTest, EachTabOpensTheHelpPageOfItsTopic) {
    fixtures::BrowserProbe browser;
    GeneralTab general;
    TextRecognitionTab recognition;
    SqueezeTab squeeze;
    ObserveFoldersTab folders;
    const std::pair<QWidget*, QString> cases[] = {
        {&general, "general"}, {&recognition, "ocr"}, {&squeeze, "squeeze"}, {&folders, "folders"}};
    for (const auto& [tab, topic] : cases) {
        // Cleared for each tab, so that the size check below counts the opening of this tab alone.
        browser.opened.clear();
        auto* help = tab->findChild<QAbstractButton*>("helpButton");
        ASSERT_TRUE(help) << topic.toStdString();
        help->click();
        ASSERT_EQ(browser.opened.size(), 1) << topic.toStdString();
        // The topic appears twice, as keyword and as anchor: for "ocr" the address ends in
        // /help?ref=app&kw=ocr#ocr.
        EXPECT_EQ(browser.opened.front().toString(), ProductSite::baseAddress().toString() +
                                                         "/help?ref=app&kw=" + topic + "#" + topic);
    }
}

}  // namespace

