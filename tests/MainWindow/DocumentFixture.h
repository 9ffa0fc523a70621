#pragma once

#include "MainController/MainViewController.h"
#include "MainWindow/DocumentController.h"
#include "MainWindow/SmartDocument.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/Dialogs.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A document controller of the test's own, a folder for the files, and small helpers to read
// what a document or a file holds.
class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        documents = std::make_unique<DocumentController>();
    }
    void TearDown() override {
        // Whatever is left goes without questions.
        for (SmartDocument* document : documents->documents()) document->markSaved();
        fixtures::DialogScript leftovers;
        documents->closeAllDocuments();
        fixtures::pumpEventsUntil([&] { return documents->closingCount() == 0; });
        documents.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // A PDF file with one page per text.
    QString writePdf(const QString& name, const std::vector<std::string>& texts) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixtures::textPdf(texts));
        return file.fileName();
    }
    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The text of each page, trimmed.
    static QStringList pageTexts(const std::shared_ptr<SmartPDFDocument>& doc) {
        QStringList texts;
        for (int i = 0; doc && i < doc->pageCount(); ++i) texts << doc->pageAtIndex(i)->string().trimmed();
        return texts;
    }
    static QStringList pageTexts(const QString& file) {
        return pageTexts(SmartPDFDocument::initWithURL(QUrl::fromLocalFile(file)));
    }
    static QStringList pageTexts(SmartDocument* document) { return pageTexts(document->manager()->pdfDoc()); }

    SmartDocument* open(const QString& file) {
        return documents->openDocumentWithContentsOfURL(QUrl::fromLocalFile(file));
    }
    // Waits until the closed documents have gone.
    void settle() {
        ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return documents->closingCount() == 0; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir folder;
    std::unique_ptr<DocumentController> documents;
};
