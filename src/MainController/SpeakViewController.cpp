/*
 * Toggles reading the document aloud through the one process-wide synthesizer. The file-local id
 * records whose text was started, so a closing window ends the speech just when it is its own.
 * Both the destructor and doSpeak() change that id, and a stop clears it along with the speech.
 */
#include "MainController/SpeakViewController.h"

#include "Kit/Speech/SpeechSynthesizer.h"
#include "Kit/VyrLog.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

namespace {

QString& speakingID() {
    static QString id;
    return id;
}

}  // namespace

SpeakViewController::SpeakViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                         QWidget* parent)
    : PDFViewController(std::move(manager), parent) {}

SpeakViewController::~SpeakViewController() {
    // The window whose text is being read goes: its speech ends with it.
    if (manager() && !speakingID().isEmpty() && speakingID() == manager()->id()) {
        SpeechSynthesizer::shared().stopSpeaking();
        speakingID().clear();
    }
}

QString SpeakViewController::speakingDocumentID() { return speakingID(); }

void SpeakViewController::doSpeak() {
    SpeechSynthesizer& synthesizer = SpeechSynthesizer::shared();
    // The synthesizer's state decides, not the id, so a press in one window also stops speech
    // begun in another.
    if (synthesizer.isSpeaking()) {
        VYR_LOG_INFO(QStringLiteral("Manual stop speak"));
        synthesizer.stopSpeaking();
        speakingID().clear();
        return;
    }
    VYR_LOG_INFO(QStringLiteral("Manual start speak"));
    auto doc = manager() ? manager()->pdfDoc() : nullptr;
    const QString text = doc ? doc->string() : QString();
    // A document without text leaves the recorded id as it was.
    if (text.isEmpty()) return;
    speakingID() = manager()->id();
    synthesizer.startSpeakingString(text);
}
