#pragma once

#include <QString>

#include <memory>

class QMessageBox;

// The question before an error report leaves the machine: a critical alert with the problem
// (its first 255 characters) and the buttons "Send", "Send and Support" (when a support form
// can follow) and "Cancel". Main thread only.
class VyrConsentAlert {
public:
    enum class Answer { Send, SendAndSupport, Cancel };
    static constexpr int maxProblemLength = 255;

    static std::unique_ptr<QMessageBox> make(const QString& problem, bool offerSupport);
    // Shows the alert modally and waits for the answer.
    static Answer run(const QString& problem, bool offerSupport);
};
