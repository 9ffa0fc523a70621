#pragma once

#include "Platform/StringTable.h"

#include <QLocale>

#include <gtest/gtest.h>

// Runs a test with the German string table loaded and a German locale, as a German user sees
// the application; the base state comes back afterwards.
class GermanTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Platform::StringTable::main().load("de"));
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
        QLocale::setDefault(previousLocale);
    }

    QLocale previousLocale;
};
